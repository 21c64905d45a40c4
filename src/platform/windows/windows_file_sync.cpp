// Flushing saved files to the disk on Windows. A file renamed into a folder
// is made durable by the rename itself (MoveFileExW with
// MOVEFILE_WRITE_THROUGH, see windows_c_names.cpp): the folder needs no
// flush of its own.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/windows/windows_text.h"

namespace platform {

int flushFileToDisk(std::FILE* file) {
  if (file == nullptr) return 0;
  if (std::fflush(file) != 0) return 0;
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1) return 0;
  return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) ? 1 : 0;
}

int flushFolderToDisk(const char* folder) {
  if (folder == nullptr) return 0;
  std::wstring wide;
  if (!wintext::widen(folder[0] != '\0' ? folder : ".", &wide)) return 0;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
}

}  // namespace platform
