// Running one of the game's own tools (korvane-gen from the game,
// korvane-play from korvane-gen): the program beside the running one,
// without a shell, its output discarded or kept in a temporary file. The
// game polls its run once a frame; korvane-gen waits for its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// The program name beside the running one, or "" when there is none.
std::string programBeside(const char* name) {
  if (name == nullptr || std::strchr(name, '/') != nullptr) return std::string();
  char self[4096];
  if (!platform::runningProgram(self, sizeof self)) return std::string();
  std::string program(self);
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return std::string();
  program = program.substr(0, slash + 1) + name;
  // A program file, not the folder itself ("", "..") or one beside it.
  struct stat info {};
  if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  if (::access(program.c_str(), X_OK) != 0) return std::string();
  return program;
}

// Starts program with args, its standard input from /dev/null and its
// output into outputFd (-1: /dev/null too). The child's pid, or -1.
pid_t spawn(const std::string& program, const char* const* args, int outputFd) {
  std::vector<std::string> copies;
  copies.push_back(program);
  for (const char* const* a = args; a != nullptr && *a != nullptr; ++a) copies.emplace_back(*a);
  std::vector<char*> argv;
  for (std::string& c : copies) argv.push_back(c.data());
  argv.push_back(nullptr);

  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) ::dup2(null, 0);
  const int out = outputFd >= 0 ? outputFd : null;
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

constexpr int kMaxRuns = 8;
pid_t gRuns[kMaxRuns] = {0};

// A free run id, or -1.
int freeRun() {
  int slot = 0;
  while (slot < kMaxRuns && gRuns[slot] != 0) ++slot;
  return slot < kMaxRuns ? slot : -1;
}

}  // namespace

namespace platform {

int runningProgram(char* out, int capacity) {
  if (out == nullptr || capacity <= 1) return 0;
  const ssize_t length = ::readlink("/proc/self/exe", out, static_cast<size_t>(capacity) - 1);
  if (length <= 0) return 0;
  out[length] = '\0';
  return 1;
}

int startTool(const char* name, const char* const* args) {
  const int slot = freeRun();
  if (slot < 0) return -1;
  const std::string program = programBeside(name);
  if (program.empty()) return -1;
  const pid_t pid = spawn(program, args, -1);
  if (pid < 0) return -1;
  gRuns[slot] = pid;
  return slot;
}

int pollTool(int run) {
  if (run < 0 || run >= kMaxRuns || gRuns[run] == 0) return -1;
  const pid_t pid = gRuns[run];
  int status = 0;
  const pid_t done = ::waitpid(pid, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return kToolRunning;
  gRuns[run] = 0;
  return done == pid ? exitStatus(status) : -1;
}

int startToolBeside(const char* name, const char* const* args, char* outputPath, int outputCapacity) {
  if (outputPath == nullptr || outputCapacity <= 0) return -1;
  outputPath[0] = '\0';
  const int slot = freeRun();
  if (slot < 0) return -1;
  const std::string program = programBeside(name);
  if (program.empty()) return -1;
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr && folder[0] == '/' ? folder : "/tmp") + "/korvane-run.XXXXXX";
  if (path.size() + 1 > static_cast<size_t>(outputCapacity)) return -1;
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  std::memcpy(outputPath, path.c_str(), path.size() + 1);
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);  // the child's output
  const pid_t pid = spawn(program, args, fd);
  ::close(fd);
  if (pid < 0) {
    ::unlink(path.c_str());
    outputPath[0] = '\0';
    return -1;
  }
  gRuns[slot] = pid;
  return slot;
}

int finishTool(int run) {
  if (run < 0 || run >= kMaxRuns || gRuns[run] == 0) return -1;
  const pid_t pid = gRuns[run];
  gRuns[run] = 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return exitStatus(status);
}

}  // namespace platform
