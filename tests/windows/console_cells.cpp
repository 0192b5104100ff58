// Reads the cells of another program's console, as the user sees them:
// attaches to the console of the process given and prints the window of its
// active screen buffer, each row as "text|attributes", the text in UTF-8 and
// each cell's attribute as two hex digits; the first line is the window's
// size.
//
//   console_cells.exe <process id>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  // Taken before the console changes: attaching may point the standard
  // handles at it.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  FreeConsole();
  if (!AttachConsole(static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)))) return 3;
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) return 4;
  const SMALL_RECT window = info.srWindow;
  const int columns = window.Right - window.Left + 1, rows = window.Bottom - window.Top + 1;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns) * rows);
  SMALL_RECT read = window;
  if (!ReadConsoleOutputW(screen, cells.data(),
                          {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, {0, 0}, &read))
    return 5;
  std::string out = std::to_string(columns) + "x" + std::to_string(rows) + "\n";
  for (int row = 0; row < rows; ++row) {
    std::wstring text;
    std::string attributes;
    for (int column = 0; column < columns; ++column) {
      const CHAR_INFO& cell = cells[static_cast<std::size_t>(row) * columns + column];
      text += cell.Char.UnicodeChar ? cell.Char.UnicodeChar : L' ';
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", cell.Attributes & 0xFF);
      attributes += hex;
    }
    char utf8[1024];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           utf8, sizeof utf8, nullptr, nullptr);
    out += std::string(utf8, length) + "|" + attributes + "\n";
  }
  // The bytes go out unchanged, whatever the console's code page.
  DWORD written = 0;
  WriteFile(output, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  return 0;
}
