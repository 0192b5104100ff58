// The Windows half of replacing a file.
#include "common/replacement_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "common/windows/system_text.h"

namespace {

bool failed(std::string* reason, DWORD error) {
  *reason = systemReason(error);
  return false;
}

// The name's directory, where the fresh file is made so that moving it in
// place is a rename on one volume.
std::wstring directoryOf(const std::wstring& name) {
  // The separator stays in the result: "C:\a.txt" gives "C:\", and "C:a.txt" gives "C:", the
  // current directory of that drive, where the file itself would be.
  const std::size_t separator = name.find_last_of(L"\\/:");
  if (separator == std::wstring::npos) return L".";
  return name.substr(0, separator + 1);
}

// The descriptor keeps owning this handle: _close closes both, so no caller closes it by itself.
HANDLE handleOf(const ReplacementFiles& files) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(files.fd));
}

// A directory cannot be replaced, nor a file the user may not write: both
// are refused before anything is made, as moving over them would be.
bool mayReplace(const std::wstring& name, std::string* reason) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // No file under the name yet is fine. A missing directory is another error and fails here.
    return error == ERROR_FILE_NOT_FOUND || failed(reason, error);
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return failed(reason, ERROR_ACCESS_DENIED);
  return true;
}

}  // namespace

bool beginReplacement(ReplacementFiles& files, std::string* reason) {
  const std::wstring wideName = wideText(files.name);
  if (!mayReplace(wideName, reason)) return false;
  wchar_t temporary[MAX_PATH];
  if (GetTempFileNameW(directoryOf(wideName).c_str(), L"dox", 0, temporary) == 0)
    return failed(reason, GetLastError());
  files.temporary = utf8Text(temporary);
  // Others may read it meanwhile: the packer reads its file back before the
  // file takes the name.
  const HANDLE handle = CreateFileW(temporary, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(reason, GetLastError());
  files.fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
  if (files.fd < 0) {
    CloseHandle(handle);
    return failed(reason, ERROR_TOO_MANY_OPEN_FILES);
  }
  return true;
}

bool flushReplacement(ReplacementFiles& files, std::string* reason) {
  const char* bytes = files.pending.data();
  std::size_t length = files.pending.size();
  // Goes on after a write that took only part of the bytes.
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(handleOf(files), bytes, static_cast<DWORD>(length), &written, nullptr))
      return failed(reason, GetLastError());
    bytes += written;
    length -= written;
  }
  files.pending.clear();
  return true;
}

bool finishReplacement(ReplacementFiles& files, std::string* reason) {
  // The text has to be on disk before it takes the old name, and flushing needs the handle still
  // open.
  if (!FlushFileBuffers(handleOf(files))) return failed(reason, GetLastError());
  const int fd = files.fd;
  // Given up before the close, so that abandonReplacement never closes the same descriptor twice,
  // even when this close fails.
  files.fd = -1;
  if (_close(fd) != 0) return failed(reason, ERROR_WRITE_FAULT);
  if (!MoveFileExW(wideText(files.temporary).c_str(), wideText(files.name).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return failed(reason, GetLastError());
  // The temporary name no longer exists; emptied, it leaves abandonReplacement nothing to delete.
  files.temporary.clear();
  return true;
}

void abandonReplacement(ReplacementFiles& files) {
  // Closed first, as a file opened without sharing cannot be deleted while it is open.
  if (files.fd >= 0) _close(files.fd);
  files.fd = -1;
  if (!files.temporary.empty()) DeleteFileW(wideText(files.temporary).c_str());
  files.temporary.clear();
  files.pending.clear();
}
