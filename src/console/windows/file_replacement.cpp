/*
 * Writes a file's new contents to a temporary file beside it and moves that over the old one only
 * after a flush to disk, so the old contents stay until then. beginReplacement must succeed before
 * writeReplacement, which gathers bytes in `pending`; finishReplacement flushes, closes and
 * renames. They share the FileReplacement's descriptor and temporary name, from which
 * abandonReplacement undoes whatever stage was reached.
 */
#include "console/file_replacement.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "console/windows/system_text.h"

namespace {

constexpr std::size_t flushSize = 1 << 16;

bool failed(std::string* reason, DWORD error) {
  *reason = systemReason(error);
  return false;
}

// The name's directory, where the fresh file is made so that moving it in
// place is a rename on one volume.
std::wstring directoryOf(const std::wstring& name) {
  const std::size_t separator = name.find_last_of(L"\\/:");
  // A bare name lies in the current directory; otherwise the separator is kept, so "C:a.txt" gives
  // "C:".
  if (separator == std::wstring::npos) return L".";
  return name.substr(0, separator + 1);
}

HANDLE handleOf(const FileReplacement* file) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(file->fd));
}

// A directory cannot be replaced, nor a file the user may not write: both
// are refused before anything is made, as moving over them would be.
bool mayReplace(const std::wstring& name, std::string* reason) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A name that does not exist yet is no failure: there is nothing to replace.
    return error == ERROR_FILE_NOT_FOUND || failed(reason, error);
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return failed(reason, ERROR_ACCESS_DENIED);
  return true;
}

bool flushPending(FileReplacement* file, std::string* reason) {
  const char* bytes = file->pending.data();
  std::size_t length = file->pending.size();
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(handleOf(file), bytes, static_cast<DWORD>(length), &written, nullptr))
      return failed(reason, GetLastError());
    // Goes on from where WriteFile stopped, should it take only part.
    bytes += written;
    length -= written;
  }
  file->pending.clear();
  return true;
}

}  // namespace

bool beginReplacement(FileReplacement* file, const char* name, std::string* reason) {
  file->name = name;
  const std::wstring wideName = wideText(name);
  if (!mayReplace(wideName, reason)) return false;
  wchar_t temporary[MAX_PATH];
  if (GetTempFileNameW(directoryOf(wideName).c_str(), L"dox", 0, temporary) == 0)
    return failed(reason, GetLastError());
  file->temporary = utf8Text(temporary);
  // GetTempFileNameW, given 0, has already created the file, so it is opened as an existing one.
  const HANDLE handle = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Kept now, since the clean-up's own system calls may overwrite it.
    const DWORD error = GetLastError();
    abandonReplacement(file);
    return failed(reason, error);
  }
  file->fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
  if (file->fd < 0) {
    // The descriptor would have owned the handle; without one it is closed here, before the
    // delete, which an open unshared handle would block.
    CloseHandle(handle);
    abandonReplacement(file);
    return failed(reason, ERROR_TOO_MANY_OPEN_FILES);
  }
  return true;
}

bool writeReplacement(FileReplacement* file, const char* bytes, std::size_t length,
                      std::string* reason) {
  file->pending.append(bytes, length);
  return file->pending.size() < flushSize || flushPending(file, reason);
}

bool finishReplacement(FileReplacement* file, std::string* reason) {
  if (!flushPending(file, reason)) return false;
  if (!FlushFileBuffers(handleOf(file))) return failed(reason, GetLastError());
  const int fd = file->fd;
  // Cleared even if closing fails, so that abandonReplacement does not close it twice.
  file->fd = -1;
  if (_close(fd) != 0) return failed(reason, ERROR_WRITE_FAULT);
  // Must follow the close: the file was opened without sharing.
  if (!MoveFileExW(wideText(file->temporary).c_str(), wideText(file->name).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return failed(reason, GetLastError());
  file->temporary.clear();
  return true;
}

void abandonReplacement(FileReplacement* file) {
  if (file->fd >= 0) _close(file->fd);
  file->fd = -1;
  if (!file->temporary.empty()) DeleteFileW(wideText(file->temporary).c_str());
  file->temporary.clear();
  file->pending.clear();
}
