// The text window kit: rectangular windows on the text screen and the
// operations that draw into them. Positions are 1-based (column, row) and
// all arithmetic is 16-bit signed, linear and unclipped; the cell buffer
// itself refuses writes outside it.
#pragma once

#include <cstdint>

#include "console/console.h"

// --- Screen cells, colours and the window record -------------------------

std::int16_t cellIndex(std::int16_t column, std::int16_t row);
std::int16_t makeAttr(std::int16_t fg, std::int16_t bg);

struct TextWindow {
  std::int16_t x;       // column of the left border
  std::int16_t y;       // row of the top border
  std::int16_t width;   // interior columns
  std::int16_t height;  // interior rows
  std::int16_t right;   // column of the right border, x + width + 1
  std::int16_t bottom;  // row of the bottom border, y + height + 1
  std::int16_t fg;
  std::int16_t bg;
  std::int16_t spare;   // the caller's own; the kit stores it and never reads it
  std::int16_t slot;    // save slot held by a framed panel, 0 for none
  std::int16_t cursor;  // cell of the next write without a position
  std::int16_t attr;    // makeAttr(fg, bg); its low byte goes into cells
};

constexpr std::int16_t defaultFillAtStart = 176;
extern std::int16_t defaultFill;  // fill of writePadded when asked for 0

// The whole screen, colours 0 on 1; its positions are screen positions.
extern TextWindow screenWindow;
void makeScreenWindow();  // the program's one static initialisation

TextWindow* createWindow(TextWindow* record, std::int16_t x, std::int16_t y, std::int16_t width,
                         std::int16_t height, std::int16_t fg, std::int16_t bg, std::int16_t spare,
                         std::int16_t slot);
std::int16_t windowFg(const TextWindow* w);
std::int16_t windowBg(const TextWindow* w);
void setWindowBg(TextWindow* w, std::int16_t bg);
void moveCursor(TextWindow* w, std::int16_t col, std::int16_t row);
void putChar(TextWindow* w, std::int16_t ch, std::int16_t col, std::int16_t row);
void putCharColoured(TextWindow* w, std::int16_t ch, std::int16_t col, std::int16_t row,
                     std::int16_t fg, std::int16_t bg);
void clearWindow(TextWindow* w);
void recolourRun(TextWindow* w, std::int16_t col, std::int16_t row, std::int16_t bg,
                 std::int16_t count);
std::int16_t centreColumn(const TextWindow* w, const char* s);
void writeText(TextWindow* w, const char* s, std::int16_t col, std::int16_t row);
void writeTextColoured(TextWindow* w, const char* s, std::int16_t col, std::int16_t row,
                       std::int16_t fg, std::int16_t bg);
void writePadded(TextWindow* w, const char* s, std::int16_t col, std::int16_t row,
                 std::int16_t fieldWidth, std::int16_t fill);
char* padRight(char* s, std::int16_t length);

// --- Fatal errors ---------------------------------------------------------

// Clears the screen, shows the normal cursor, writes the message ("ERROR: ...")
// to standard output with no line end and ends the program with status 255.
[[noreturn]] void fatalError(const char* message);

// --- Framed panels and saved backgrounds ----------------------------------

struct SaveSlot {
  std::uint8_t* buffer;  // the cells beneath one open panel, row by row
  std::int16_t inUse;
};

constexpr int saveSlotCount = 6;
extern SaveSlot saveSlots[saveSlotCount];  // slot k is saveSlots[k - 1]

void openPanel(TextWindow* panel, std::int16_t save);  // save 1 keeps what lies beneath
void drawPanel(TextWindow* panel);
void closePanel(TextWindow* panel);
void saveBackground(TextWindow* panel, std::int16_t slot);
void restoreBackground(TextWindow* panel, std::int16_t slot);

// --- Colour-coded strings ---------------------------------------------------

// "|NN" switches the foreground of the characters after it to colour NN
// (16 stands for 128, black blinking); every character has the window's bg.
void writeColourCoded(TextWindow* w, const char* s, std::int16_t col, std::int16_t row);

// --- Key sets and key codes -------------------------------------------------

// An ordinary key is its byte; an extended key is 100 + its scan code.
using KeyCode = std::int16_t;
enum : KeyCode {
  keyBackspace = 8,
  keyEnter = 13,
  keyCtrlX = 24,
  keyEsc = 27,
  keySpace = 32,
  keyF1 = 159,
  keyF2 = 160,
  keyHome = 171,
  keyUp = 172,
  keyPgUp = 173,
  keyLeft = 175,
  keyRight = 177,
  keyEnd = 179,
  keyDown = 180,
  keyPgDn = 181,
  keyDel = 183,
};

// A pattern of byte values; "a..b" adds the bytes strictly between a and b.
using KeySet = const char*;

extern const char fieldCharKeys[];  // Enter, Backspace, Esc, ' ' to '~'
extern const char fieldExitKeys[];  // F1-F6, Up, PgUp, Down, PgDn (scan codes)
extern const char fieldEditKeys[];  // Home, Left, Right, End, Del (scan codes)
extern const char fieldEndKeys[];   // Enter, Esc

std::int16_t keySetMatch(std::uint8_t c, KeySet set);
KeyCode readFilteredKey(KeySet ordinary, KeySet extended, bool upperCase);
bool hasNonPrintable(const char* text);

// --- Line-input field -------------------------------------------------------

constexpr std::int16_t fieldFgAtStart = 14;
constexpr std::int16_t fieldBgAtStart = 4;
extern std::int16_t fieldFg;
extern std::int16_t fieldBg;
extern std::uint8_t lastFieldKey;

bool editField(TextWindow* w, char* text, std::int16_t column, std::int16_t row, std::int16_t width,
               bool padResult);

// --- Message box ------------------------------------------------------------

void messageBox(const char* text, std::int16_t column, std::int16_t row, std::int16_t fg,
                std::int16_t bg, std::int16_t delayMs);

// --- The kit's state --------------------------------------------------------

// Every setting and the save-slot pool as a freshly started program finds
// them, with screenWindow made and the backgrounds still held given back.
void resetWindowKit();
