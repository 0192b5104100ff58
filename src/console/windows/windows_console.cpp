#include "console/windows/windows_console.h"

#include <algorithm>

#include "common/windows/system_text.h"
#include "console/console.h"
#include "console/windows/cell_record.h"

namespace {

constexpr WORD surroundAttributes = 0x07;  // blank black around the screen
constexpr DWORD cursorSize = 25;           // percent of the cell: the usual underline cursor
constexpr int hungUp = 128 + 1;            // as a terminal that hangs up ends the program

int widthOf(const SMALL_RECT& window) { return window.Right - window.Left + 1; }
int heightOf(const SMALL_RECT& window) { return window.Bottom - window.Top + 1; }

void writeConsole(HANDLE screen, std::u16string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(screen, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return;
    text.remove_prefix(written);
  }
}

std::u16string utf16Of(std::string_view utf8) {
  const std::wstring wide = wideText(utf8);
  return {wide.begin(), wide.end()};
}

}  // namespace

WindowsConsole::WindowsConsole(const ConsoleHandles& handles) : handles_(handles) {
  shown_.fill(unknown);
}

// Every wait and every question about input shows the screen first. The
// window's size is asked for each time: a console does not always say when
// it changed.
void WindowsConsole::show() {
  const std::lock_guard lock(output_);
  if (handedBack_) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handles_.screen, &info)) return;
  const int columns = widthOf(info.srWindow), rows = heightOf(info.srWindow);
  if (columns != windowColumns_ || rows != windowRows_) {
    windowColumns_ = columns;
    windowRows_ = rows;
    fitBuffer(info);
    GetConsoleScreenBufferInfo(handles_.screen, &info);
    firstRow_ = 0;
    noticeShown_ = false;
  }
  const ScreenView view = screenView(videoCells, columns, rows);
  if (!view.fits) {
    showNotice(columns, rows);
    return;
  }
  if (noticeShown_ || view.firstRow != firstRow_) {
    blankAll(info.dwSize.X, info.dwSize.Y);
    noticeShown_ = false;
    firstRow_ = view.firstRow;
  }
  const COORD origin{static_cast<SHORT>(info.srWindow.Left + view.left),
                     static_cast<SHORT>(info.srWindow.Top + view.top)};
  showCells(view, origin);
  placeCursor(view, origin);
}

// The buffer is made as large as the window, so it has nothing to scroll.
void WindowsConsole::fitBuffer(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  const COORD size{static_cast<SHORT>(widthOf(info.srWindow)),
                   static_cast<SHORT>(heightOf(info.srWindow))};
  if (size.X != info.dwSize.X || size.Y != info.dwSize.Y)
    SetConsoleScreenBufferSize(handles_.screen, size);
}

void WindowsConsole::blankAll(int columns, int rows) {
  const DWORD cells = static_cast<DWORD>(columns) * static_cast<DWORD>(rows);
  DWORD done = 0;
  FillConsoleOutputCharacterW(handles_.screen, L' ', cells, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(handles_.screen, surroundAttributes, cells, COORD{0, 0}, &done);
  shown_.fill(unknown);
  shownWrites_ = unknownWrites;
  cursorVisible_ = -1;
}

// Only rows with a changed cell go out; each run of them in one write. With
// no cell written since the last look, none can have changed.
void WindowsConsole::showCells(const ScreenView& view, COORD origin) {
  if (videoCells.writes == shownWrites_) return;
  shownWrites_ = videoCells.writes;
  std::array<bool, screenRows> changed{};
  for (int shownRow = 0; shownRow < view.rows; ++shownRow) {
    const int first = (view.firstRow - 1 + shownRow) * screenColumns;
    for (int cell = first; cell < first + screenColumns; ++cell) {
      const std::int32_t now = videoCells.charAt(cell) | videoCells.attrAt(cell) << 8;
      if (shown_[cell] != now) changed[shownRow] = true;
      shown_[cell] = now;
    }
  }
  for (int top = 0; top < view.rows; ++top) {
    if (!changed[top]) continue;
    int bottom = top;
    while (bottom + 1 < view.rows && changed[bottom + 1]) ++bottom;
    writeRows(view.firstRow + top, bottom - top + 1,
              COORD{origin.X, static_cast<SHORT>(origin.Y + top)});
    top = bottom;
  }
}

// `count` screen rows from the 1-based `firstRow`, to `at` on the buffer.
void WindowsConsole::writeRows(int firstRow, int count, COORD at) {
  CHAR_INFO rows[screenRows * screenColumns];
  const int first = (firstRow - 1) * screenColumns;
  for (int i = 0; i < count * screenColumns; ++i) {
    const CellRecord shown = cellRecord(videoCells.charAt(first + i), videoCells.attrAt(first + i));
    rows[i].Char.UnicodeChar = static_cast<WCHAR>(shown.ch);
    rows[i].Attributes = shown.attributes;
  }
  SMALL_RECT area{at.X, at.Y, static_cast<SHORT>(at.X + screenColumns - 1),
                  static_cast<SHORT>(at.Y + count - 1)};
  WriteConsoleOutputW(handles_.screen, rows, COORD{screenColumns, static_cast<SHORT>(count)},
                      COORD{0, 0}, &area);
}

void WindowsConsole::placeCursor(const ScreenView& view, COORD origin) {
  const ConsoleState& state = consoleState();
  const int shownRow = state.cursorRow - view.firstRow;
  const int visible =
      state.cursorShape == cursorNormal && shownRow >= 0 && shownRow < view.rows ? 1 : 0;
  if (visible != cursorVisible_) {
    const CONSOLE_CURSOR_INFO cursor{cursorSize, visible ? TRUE : FALSE};
    SetConsoleCursorInfo(handles_.screen, &cursor);
    cursorVisible_ = visible;
    cursorAt_ = COORD{-1, -1};
  }
  if (!visible) return;
  const COORD at{static_cast<SHORT>(origin.X + state.cursorColumn - 1),
                 static_cast<SHORT>(origin.Y + shownRow)};
  if (at.X == cursorAt_.X && at.Y == cursorAt_.Y) return;
  SetConsoleCursorPosition(handles_.screen, at);
  cursorAt_ = at;
}

void WindowsConsole::showNotice(int columns, int rows) {
  if (noticeShown_) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(handles_.screen, &info);
  blankAll(info.dwSize.X, info.dwSize.Y);
  const std::wstring notice = wideText(tooSmallNotice("console window", columns, rows));
  DWORD written = 0;
  WriteConsoleOutputCharacterW(handles_.screen, notice.data(),
                               static_cast<DWORD>(std::min<int>(notice.size(), columns)),
                               COORD{info.srWindow.Left, info.srWindow.Top}, &written);
  const CONSOLE_CURSOR_INFO hidden{cursorSize, FALSE};
  SetConsoleCursorInfo(handles_.screen, &hidden);
  cursorVisible_ = 0;
  noticeShown_ = true;
  firstRow_ = 0;
}

// Waits up to `timeoutMs` for input records and takes all that are there.
// A console that can no longer be read is gone.
void WindowsConsole::pump(int timeoutMs) {
  const DWORD wait = timeoutMs == withoutEnd ? INFINITE : static_cast<DWORD>(timeoutMs);
  const DWORD waited = WaitForSingleObject(handles_.input, wait);
  if (waited == WAIT_TIMEOUT) return;
  DWORD pending = 0;
  if (waited != WAIT_OBJECT_0 || !GetNumberOfConsoleInputEvents(handles_.input, &pending))
    end(hungUp);
  if (pending == 0) return;
  INPUT_RECORD records[64];
  DWORD read = 0;
  if (!ReadConsoleInputW(handles_.input, records, std::min<DWORD>(pending, 64), &read)) end(hungUp);
  for (DWORD i = 0; i < read; ++i) take(records[i]);
}

void WindowsConsole::take(const INPUT_RECORD& record) {
  switch (record.EventType) {
    case KEY_EVENT: {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const DWORD modifiers = key.dwControlKeyState;
      const std::string bytes = pcKeyBytes({
          .down = key.bKeyDown != FALSE,
          .repeat = key.wRepeatCount,
          .virtualKey = key.wVirtualKeyCode,
          .scanCode = key.wVirtualScanCode,
          .ch = static_cast<char16_t>(key.uChar.UnicodeChar),
          .alt = (modifiers & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0,
          .ctrl = (modifiers & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
          .enhanced = (modifiers & ENHANCED_KEY) != 0,
      });
      keys_.insert(keys_.end(), bytes.begin(), bytes.end());
      break;
    }
    case MOUSE_EVENT: {
      const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
      const int rows = mouse_.absorb({
          .row = mouse.dwMousePosition.Y,
          .moved = (mouse.dwEventFlags & MOUSE_MOVED) != 0,
          .wheeled = (mouse.dwEventFlags & MOUSE_WHEELED) != 0,
          .wheelDelta = static_cast<SHORT>(HIWORD(mouse.dwButtonState)),
      });
      if (counting_) motion_ += rows;
      break;
    }
    case WINDOW_BUFFER_SIZE_EVENT: {
      // Fitting the buffer to the window reports the size it was fitted to.
      const COORD size = record.Event.WindowBufferSizeEvent.dwSize;
      const std::lock_guard lock(output_);
      if (size.X != windowColumns_ || size.Y != windowRows_)
        windowColumns_ = windowRows_ = 0;  // the next look redraws it all
      break;
    }
    default: break;
  }
}

bool WindowsConsole::keyQueued() const { return !keys_.empty(); }

int WindowsConsole::takeKey() {
  const int byte = keys_.front();
  keys_.pop_front();
  return byte;
}

bool WindowsConsole::motionPending() const { return motion_ != 0; }

std::uint64_t WindowsConsole::nowMs() const { return GetTickCount64(); }

// The console sounds its bell for the character and shows nothing.
void WindowsConsole::bell() {
  const std::lock_guard lock(output_);
  if (!handedBack_) writeConsole(handles_.screen, u"\a");
}

void WindowsConsole::writeStdout(std::string_view text) { stdoutText_ += text; }

void WindowsConsole::exit(int status) { end(status); }

bool WindowsConsole::mouseAvailable() {
  DWORD buttons = 0;
  return GetNumberOfConsoleMouseButtons(&buttons) && buttons > 0;
}

bool WindowsConsole::mouseReset() {
  if (!mouseAvailable()) return false;
  counting_ = true;
  motion_ = 0;
  return true;
}

int WindowsConsole::takeMouseMotion() {
  pump(0);
  const int motion = motion_;
  motion_ = 0;
  return motion;
}

// The console reports the pointer by cells; there is no speed to set.
void WindowsConsole::mouseSensitivity(int, int) {}

// The user's buffer shows again, with the input modes it had: quick-edit
// among them, which the extended flag lets back in.
void WindowsConsole::handBack() {
  if (handedBack_) return;
  handedBack_ = true;
  SetConsoleActiveScreenBuffer(handles_.userScreen);
  SetConsoleMode(handles_.input, handles_.inputMode | ENABLE_EXTENDED_FLAGS);
}

void WindowsConsole::writeUser(std::u16string_view text, WORD attributes) {
  SetConsoleTextAttribute(handles_.userScreen, attributes);
  writeConsole(handles_.userScreen, text);
}

// The last screen goes onto the user's buffer at its cursor, in its colours;
// the user's own colours are back for what follows.
void WindowsConsole::writeFinalScreen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handles_.userScreen, &info)) return;
  for (const TextRow& row : finalRows(videoCells)) {
    for (const TextRun& run : row) writeUser(run.text, run.attributes);
    writeUser(u"\r\n", info.wAttributes);
  }
  SetConsoleTextAttribute(handles_.userScreen, info.wAttributes);
}

void WindowsConsole::end(int status) {
  if (status == 0) show();
  {
    const std::lock_guard lock(output_);
    handBack();
    if (status == 0) writeFinalScreen();
    endOnOwnLine(stdoutText_);
    writeConsole(handles_.userScreen, utf16Of(stdoutText_));
  }
  ExitProcess(static_cast<UINT>(status));
}

void WindowsConsole::endFromOutside(int status) {
  const std::lock_guard lock(output_);
  handBack();
  ExitProcess(static_cast<UINT>(status));
}
