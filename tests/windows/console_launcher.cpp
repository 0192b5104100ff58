// Runs a program in the console this one was given (Wine's console window
// in the tests) and keeps the window open after it ends, so that the test
// can read what the program left. Writes the program's process id, then its
// exit status, to a file the test reads:
//
//   console_launcher.exe <status file> <program> [arguments...]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Ctrl-C and Ctrl-Break in the window go to every program on the console:
// this one stays to write the status and keep the window.
BOOL WINAPI stay(DWORD) { return TRUE; }

void note(const wchar_t* path, const char* text) {
  if (FILE* file = _wfopen(path, L"ab")) {
    std::fputs(text, file);
    std::fclose(file);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  SetConsoleCtrlHandler(stay, TRUE);
  std::wstring command;
  for (int at = 2; at < argc; ++at)
    command += (at > 2 ? L" \"" : L"\"") + std::wstring(argv[at]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    note(argv[1], "not started\n");
    return 1;
  }
  char line[64];
  std::snprintf(line, sizeof line, "pid %lu\n", process.dwProcessId);
  note(argv[1], line);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::snprintf(line, sizeof line, "exit %lu\n", status);
  note(argv[1], line);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (;;) Sleep(INFINITE);
}
