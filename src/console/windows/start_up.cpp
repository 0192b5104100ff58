// Start-up on the Windows console: refuses to run without one with a single
// error line, makes the program's own screen buffer, and takes the console
// over: key and mouse records instead of lines, no quick-edit selection
// under the mouse, and the console handed back on every end the system can
// bring about.
#include <windows.h>

#include <optional>
#include <string>

#include "common/windows/system_text.h"
#include "console/console.h"
#include "console/windows/spooler_printer.h"
#include "console/windows/windows_console.h"

namespace {

// Records only, each key as it is pressed, the mouse and the window's size
// reported. Ctrl-C stays the system's, as Ctrl-Break and closing the window
// are: each comes to the handler below.
constexpr DWORD programInputMode =
    ENABLE_EXTENDED_FLAGS | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT;

WindowsConsole* running = nullptr;

// On the error output, which stays on the console when the output is sent
// elsewhere; the line end leaves the shell's prompt on a line of its own.
[[noreturn]] void refuse(const std::string& reason) {
  const std::string line = "doxview: " + reason + "\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
  ExitProcess(255);
}

// Runs on a thread of its own. Whatever the event, the program ends as the
// system would end it, with the console given back first.
BOOL WINAPI consoleEvent(DWORD) {
  running->endFromOutside(static_cast<int>(STATUS_CONTROL_C_EXIT));
}

HANDLE makeScreenBuffer() {
  const HANDLE screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen == INVALID_HANDLE_VALUE)
    refuse("cannot make a screen buffer: " + systemReason(GetLastError()));
  return screen;
}

}  // namespace

std::span<const KeyHelp> consoleOwnKeys() {
  static constexpr KeyHelp keys[] = {
      {"Ctrl-C, Ctrl-Break", "end the reader at once, the console as it was found"},
  };
  return keys;
}

void consoleStartUp() {
  ConsoleHandles handles{};
  handles.input = GetStdHandle(STD_INPUT_HANDLE);
  handles.userScreen = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD outputMode = 0;
  if (!GetConsoleMode(handles.input, &handles.inputMode)) refuse("standard input is not a console");
  if (!GetConsoleMode(handles.userScreen, &outputMode)) refuse("standard output is not a console");
  handles.screen = makeScreenBuffer();

  static std::optional<WindowsConsole> console;
  console.emplace(handles);
  running = &*console;
  SetConsoleCtrlHandler(consoleEvent, TRUE);
  SetConsoleMode(handles.input, programInputMode);
  SetConsoleActiveScreenBuffer(handles.screen);
  consoleAttach(*console);
  printerAttach(spoolerPrinter());
}
