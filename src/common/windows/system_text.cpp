/*
 * Converts text between UTF-8 and UTF-16 by asking the system for the length first and then
 * filling a string of that size; error messages are fetched as UTF-16 and leave through the same
 * conversion.
 */
#include "common/windows/system_text.h"

#include <windows.h>

std::wstring wideText(std::string_view utf8) {
  // The system call treats a zero length as an error, so empty text returns early.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // The explicit length means no terminator is counted: the two bytes C3 A9 give a size of 1.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

std::string systemReason(unsigned long error) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer; inserts stay
  // unexpanded because no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure there is no buffer to free, and the number stands in for the message.
  if (length == 0) return "system error " + std::to_string(error);
  std::wstring reason(text, length);
  LocalFree(text);
  // The message ends with a line end, and a long one may hold others.
  for (wchar_t& c : reason)
    if (c == L'\r' || c == L'\n') c = L' ';
  while (!reason.empty() && reason.back() == L' ') reason.pop_back();
  return utf8Text(reason);
}
