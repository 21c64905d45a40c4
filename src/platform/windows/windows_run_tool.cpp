// Running one of the game's own tools on Windows: name.exe beside the
// running program, started with CreateProcessW (no shell, no console window
// of its own), its output thrown away or kept in a temporary file.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/platform.h"
#include "platform/windows/windows_calls.h"
#include "platform/windows/windows_text.h"

namespace {

// One argument quoted so that the child's C library reads it back as it was
// (the rules of CommandLineToArgvW: backslashes count only before a quote).
void appendQuoted(const std::wstring& argument, std::wstring* line) {
  if (!line->empty()) line->push_back(L' ');
  // An empty argument takes the quoted path too: it becomes "" on the line, since without quotes
  // it would vanish and shift the arguments after it.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line->append(argument);
    return;
  }
  line->push_back(L'"');
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows what they mean. Before a quote they
    // are doubled and one more escapes the quote: a\"b gives a\\\"b inside the quotes. Before
    // anything else they go out unchanged, as in C:\my dir.
    if (c == L'"') line->append(backslashes * 2 + 1, L'\\');
    else line->append(backslashes, L'\\');
    backslashes = 0;
    line->push_back(c);
  }
  line->append(backslashes * 2, L'\\');
  line->push_back(L'"');
}

// Gives the tool's full path, or an empty string when the name does not convert, holds a separator
// or colon, or leads to no plain file. Refusing those characters keeps the lookup within the
// program's own folder.
std::wstring programBeside(const char* name) {
  std::wstring wide;
  if (!wincall::widePath(name, &wide)) return std::wstring();
  if (wide.find_first_of(L"\\/:") != std::wstring::npos) return std::wstring();
  const std::wstring folder = wintext::programFolder();
  if (folder.empty()) return std::wstring();
  std::wstring program = folder + L"\\" + wide;
  // The size test keeps the pointer from starting before the string. Case is ignored, so tool.EXE
  // stays as it is, while tool and tool.v2 gain .exe.
  if (program.size() < 4 || CompareStringOrdinal(program.c_str() + program.size() - 4, 4, L".exe", 4, TRUE) != CSTR_EQUAL)
    program += L".exe";
  const DWORD attributes = GetFileAttributesW(program.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::wstring();
  return program;
}

// A handle must carry the inherit flag before a child can receive it. An invalid handle passes
// through unchanged, so the caller can test the result afterwards.
HANDLE inheritable(HANDLE handle) {
  if (handle != INVALID_HANDLE_VALUE) SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

// Opened for both reading and writing because spawn may use this one handle as input, output and
// error.
HANDLE openNul() {
  return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

// Starts program with args, its input from NUL and its output into output
// (NUL when INVALID_HANDLE_VALUE). Only those handles are handed to the
// child. The process handle, or null.
HANDLE spawn(const std::wstring& program, const char* const* args, HANDLE output) {
  std::wstring line;
  appendQuoted(program, &line);
  for (const char* const* a = args; a != nullptr && *a != nullptr; ++a) {
    std::wstring wide;
    if (!wintext::widen(*a, &wide)) return nullptr;
    appendQuoted(wide, &line);
  }
  const HANDLE input = inheritable(openNul());
  const HANDLE out = output != INVALID_HANDLE_VALUE ? inheritable(output) : input;
  if (input == INVALID_HANDLE_VALUE) return nullptr;

  // The attribute list keeps a pointer to this array rather than a copy, so the array must live
  // until CreateProcessW has returned. When NUL serves both ways the handle is listed once.
  HANDLE handles[2] = {input, out};
  const DWORD handleCount = out == input ? 1 : 2;
  SIZE_T attributeBytes = 0;
  // This first call is expected to fail; it only reports how many bytes the list needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeBytes);
  std::string attributeBuffer(attributeBytes, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
  const bool listed = attributeBytes > 0 && InitializeProcThreadAttributeList(attributes, 1, 0, &attributeBytes) &&
                      UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                                handleCount * sizeof(HANDLE), nullptr, nullptr);

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input;
  startup.StartupInfo.hStdOutput = out;
  startup.StartupInfo.hStdError = out;
  if (listed) startup.lpAttributeList = attributes;
  PROCESS_INFORMATION process{};
  // The command line is passed as a writable buffer because CreateProcessW may change it in place.
  // Inheritance must be TRUE for the standard handles to reach the child.
  const BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT |
                                          (listed ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                      nullptr, nullptr, &startup.StartupInfo, &process);
  if (listed) DeleteProcThreadAttributeList(attributes);
  // The child has its own copy by now. A separate output handle is left open here, as it belongs
  // to the caller.
  CloseHandle(input);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Takes over the handle and closes it. The process must have ended already, or the code read would
// be STILL_ACTIVE. Codes above 0x7FFFFFFF come out negative: 0xC0000005 gives -1073741819.
int exitStatusOf(HANDLE process) {
  DWORD code = 0;
  const int status = GetExitCodeProcess(process, &code) ? static_cast<int>(code) : -1;
  CloseHandle(process);
  return status;
}

constexpr int kMaxRuns = 8;
// A run's number is its index here, and null marks a free slot. Each stored handle is owned by the
// table until pollTool or finishTool takes it out.
HANDLE gRuns[kMaxRuns] = {};

}  // namespace

namespace platform {

int runningProgram(char* out, int capacity) {
  if (out == nullptr || capacity <= 1) return 0;
  wchar_t path[32768];
  const DWORD got = GetModuleFileNameW(nullptr, path, 32768);
  // A result equal to the buffer size means the path was cut short, so it counts as failure.
  if (got == 0 || got >= 32768) return 0;
  std::string text;
  // The capacity includes the closing zero: a path of 10 bytes needs 11. On failure out is left
  // untouched.
  if (!wintext::narrow(path, &text) || text.size() + 1 > static_cast<size_t>(capacity)) return 0;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

int startTool(const char* name, const char* const* args) {
  int slot = 0;
  while (slot < kMaxRuns && gRuns[slot] != nullptr) ++slot;
  // Checked before anything is started, so a child never runs without a place to keep its handle.
  if (slot == kMaxRuns) return -1;
  const std::wstring program = programBeside(name);
  if (program.empty()) return -1;
  const HANDLE process = spawn(program, args, INVALID_HANDLE_VALUE);
  if (process == nullptr) return -1;
  gRuns[slot] = process;
  return slot;
}

int pollTool(int run) {
  if (run < 0 || run >= kMaxRuns || gRuns[run] == nullptr) return -1;
  const HANDLE process = gRuns[run];
  const DWORD waited = WaitForSingleObject(process, 0);
  if (waited == WAIT_TIMEOUT) return kToolRunning;
  // The slot is freed once the tool has ended, so its status is handed out once. The same number
  // may then belong to a later run.
  gRuns[run] = nullptr;
  if (waited != WAIT_OBJECT_0) {
    CloseHandle(process);
    return -1;
  }
  return exitStatusOf(process);
}

int startToolBeside(const char* name, const char* const* args, char* outputPath, int outputCapacity) {
  if (outputPath == nullptr || outputCapacity <= 0) return -1;
  // Cleared first and filled only once the tool has started, so a failure from here on leaves an
  // empty path.
  outputPath[0] = '\0';
  int slot = 0;
  while (slot < kMaxRuns && gRuns[slot] != nullptr) ++slot;
  if (slot == kMaxRuns) return -1;
  const std::wstring program = programBeside(name);
  if (program.empty()) return -1;
  wchar_t folder[MAX_PATH + 1];
  wchar_t file[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // With 0 as its number, GetTempFileNameW also creates the file. That is why it is opened below
  // with TRUNCATE_EXISTING and deleted on the failures that follow.
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"kvn", 0, file) == 0) return -1;
  std::string path;
  if (!wintext::narrow(file, &path) || path.size() + 1 > static_cast<size_t>(outputCapacity)) {
    DeleteFileW(file);
    return -1;
  }
  const HANDLE output = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    DeleteFileW(file);
    return -1;
  }
  const HANDLE process = spawn(program, args, output);
  CloseHandle(output);
  if (process == nullptr) {
    DeleteFileW(file);
    return -1;
  }
  std::memcpy(outputPath, path.c_str(), path.size() + 1);
  gRuns[slot] = process;
  return slot;
}

// Waits without a time limit, then frees the run like pollTool. An output file from
// startToolBeside stays on disk.
int finishTool(int run) {
  if (run < 0 || run >= kMaxRuns || gRuns[run] == nullptr) return -1;
  const HANDLE process = gRuns[run];
  gRuns[run] = nullptr;
  if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) {
    CloseHandle(process);
    return -1;
  }
  return exitStatusOf(process);
}

}  // namespace platform
