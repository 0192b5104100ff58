// Framed panels: a light top edge, a dark bottom edge and a blank interior,
// and the six save slots that keep what lay beneath the open panels.
#include "textwin/heap.h"
#include "textwin/textwin.h"

SaveSlot saveSlots[saveSlotCount];

namespace {

constexpr std::int16_t upperHalfBlock = 223;
constexpr std::int16_t lowerHalfBlock = 220;
constexpr std::int16_t white = 15;
constexpr std::int16_t darkGrey = 8;

bool isSlotNumber(std::int16_t slot) { return slot >= 1 && slot <= saveSlotCount; }

SaveSlot& slotNumbered(std::int16_t slot) { return saveSlots[slot - 1]; }

// The panel that took each slot in use. A slot number alone is no proof of
// a hold: a record created with another panel's slot number, or a copy of an
// open panel's record, names a slot whose cells belong to someone else and
// may not even cover its rectangle.
const TextWindow* slotHolders[saveSlotCount];

// A number that names no slot, a slot already given back or a slot another
// panel took is no hold on any saved cells.
bool holdsSlot(const TextWindow* panel) {
  return isSlotNumber(panel->slot) && slotNumbered(panel->slot).inUse == 1 &&
         slotHolders[panel->slot - 1] == panel;
}

std::int16_t lowestFreeSlot() {
  for (std::int16_t slot = 1; slot <= saveSlotCount; ++slot)
    if (slotNumbered(slot).inUse == 0) return slot;
  return 0;
}

// The saved rectangle takes in the border rows and columns: (height + 2)
// rows of (width + 2) cells, two bytes each.
std::size_t rectangleBytes(const TextWindow* panel) {
  const int rows = panel->bottom - panel->y + 1;
  const int columns = panel->right - panel->x + 1;
  return rows > 0 && columns > 0 ? static_cast<std::size_t>(rows) * columns * 2 : 0;
}

// Visits the rectangle's cells in the order of saving: row by row from the
// top, each row from left to right.
template <typename Visit>
void forEachRectangleCell(const TextWindow* panel, Visit visit) {
  for (std::int16_t row = panel->y; row <= panel->bottom; ++row)
    for (std::int16_t column = panel->x; column <= panel->right; ++column)
      visit(cellIndex(column, row));
}

}  // namespace

// A panel that already holds a slot keeps it and the cells of its first
// opening; it is only drawn again.
void openPanel(TextWindow* panel, std::int16_t save) {
  if (save == 1 && !holdsSlot(panel)) {
    const std::int16_t slot = lowestFreeSlot();
    if (slot == 0) fatalError("ERROR: Unknown error!");
    saveBackground(panel, slot);
    panel->slot = slot;
    slotNumbered(slot).inUse = 1;
    slotHolders[slot - 1] = panel;
  }
  drawPanel(panel);
}

// The edges lie on the border rows, outside the panel's interior, so they
// are drawn at screen positions through the whole-screen window.
void drawPanel(TextWindow* panel) {
  for (std::int16_t i = 0; i < panel->width; ++i)
    putCharColoured(&screenWindow, upperHalfBlock, static_cast<std::int16_t>(panel->x + 1 + i),
                    panel->y, white, panel->bg);
  for (std::int16_t i = 0; i < panel->width; ++i)
    putCharColoured(&screenWindow, lowerHalfBlock, static_cast<std::int16_t>(panel->x + 1 + i),
                    panel->bottom, darkGrey, panel->bg);
  clearWindow(panel);
}

// A panel that holds no slot has nothing of its own to put back.
void closePanel(TextWindow* panel) {
  if (!holdsSlot(panel)) return;
  SaveSlot& slot = slotNumbered(panel->slot);
  restoreBackground(panel, panel->slot);
  kitRelease(slot.buffer);
  slot.buffer = nullptr;
  slot.inUse = 0;
  slotHolders[panel->slot - 1] = nullptr;
  panel->slot = 0;
}

// Only a free slot takes a new background: the cells of an open panel stay
// with that panel. Whatever a free slot still holds is no panel's.
void saveBackground(TextWindow* panel, std::int16_t slotNumber) {
  if (!isSlotNumber(slotNumber) || slotNumbered(slotNumber).inUse != 0) return;
  SaveSlot& slot = slotNumbered(slotNumber);
  kitRelease(slot.buffer);
  slot.buffer = static_cast<std::uint8_t*>(kitAllocate(rectangleBytes(panel)));
  if (slot.buffer == nullptr) fatalError("ERROR: Not enuff memory!");
  std::uint8_t* next = slot.buffer;
  forEachRectangleCell(panel, [&next](int cell) {
    *next++ = videoCells.charAt(cell);
    *next++ = videoCells.attrAt(cell);
  });
}

// Only the panel's own slot is put back: a buffer saved for another panel
// may be smaller than this panel's rectangle.
void restoreBackground(TextWindow* panel, std::int16_t slotNumber) {
  if (slotNumber != panel->slot || !holdsSlot(panel)) return;
  const std::uint8_t* next = slotNumbered(slotNumber).buffer;
  forEachRectangleCell(panel, [&next](int cell) {
    videoCells.put(cell, next[0], next[1]);
    next += 2;
  });
}
