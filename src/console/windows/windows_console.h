// The console device on the Windows console: shows the cell buffer on a
// screen buffer of its own, reads key and mouse records, and hands the
// user's console back as it found it on every way out, the ends the system
// brings about (Ctrl-C, Ctrl-Break, closing the window) included.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "console/polled_device.h"
#include "console/screen_view.h"
#include "console/windows/input_records.h"

// What start-up found and made: the handles and the modes to put back.
struct ConsoleHandles {
  HANDLE input;
  HANDLE userScreen;  // the buffer the user's console showed, and shows again
  HANDLE screen;      // the program's own buffer
  DWORD inputMode;    // the input modes to put back
};

class WindowsConsole : public PolledDevice {
 public:
  explicit WindowsConsole(const ConsoleHandles& handles);

  void bell() override;
  void writeStdout(std::string_view text) override;
  [[noreturn]] void exit(int status) override;
  bool mouseAvailable() override;
  bool mouseReset() override;
  int takeMouseMotion() override;
  void mouseSensitivity(int speed, int threshold) override;

  // An end the system asks for, from its own thread: the console goes back
  // to the user at once and the program ends with `status`.
  [[noreturn]] void endFromOutside(int status);

 private:
  static constexpr std::int32_t unknown = -1;
  static constexpr std::uint64_t unknownWrites = ~std::uint64_t{0};

  void show() override;
  void pump(int timeoutMs) override;
  bool keyQueued() const override;
  int takeKey() override;
  bool motionPending() const override;
  std::uint64_t nowMs() const override;
  void showCells(const ScreenView& view, COORD origin);
  void writeRows(int firstRow, int count, COORD at);
  void showNotice(int columns, int rows);
  void placeCursor(const ScreenView& view, COORD origin);
  void fitBuffer(const CONSOLE_SCREEN_BUFFER_INFO& info);
  void blankAll(int columns, int rows);
  void take(const INPUT_RECORD& record);
  void handBack();
  void writeFinalScreen();
  void writeUser(std::u16string_view text, WORD attributes);
  [[noreturn]] void end(int status);

  ConsoleHandles handles_;
  std::mutex output_;  // held while the program's screen is drawn or handed back
  bool handedBack_ = false;
  std::array<std::int32_t, visibleCells> shown_;  // char | attr << 8, or unknown
  std::uint64_t shownWrites_ = unknownWrites;     // the buffer's write count when shown_ was taken
  int windowColumns_ = 0, windowRows_ = 0;
  int firstRow_ = 0;  // the screen row shown at the window's top, 0 before the first frame
  bool noticeShown_ = false;
  int cursorVisible_ = -1;
  COORD cursorAt_{-1, -1};
  std::deque<std::uint8_t> keys_;
  MouseRows mouse_;
  bool counting_ = false;
  int motion_ = 0;
  std::string stdoutText_;  // written once the user's buffer is back
};
