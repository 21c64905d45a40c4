// Running one of the game's own tools (korvane-gen) from the game: the
// program beside the running one, without a shell, its output discarded.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Finds its own folder through /proc/self/exe, forks and execs the tool there, then polls the
// child without blocking so that whileWaiting runs between polls on the caller's thread.
int runToolBeside(const char* name, const char* const* args, void (*whileWaiting)(void*), void* context) {
#if defined(__EMSCRIPTEN__)
  (void)name;
  (void)args;
  (void)whileWaiting;
  (void)context;
  return -1;
#else
  if (name == nullptr || std::strchr(name, '/') != nullptr) return -1;
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  std::string program(self);
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return -1;
  // Keeps the slash: /a/bin/game with name "gen" gives /a/bin/gen.
  program = program.substr(0, slash + 1) + name;
  if (::access(program.c_str(), X_OK) != 0) return -1;

  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies;
  for (const char* const* a = args; a != nullptr && *a != nullptr; ++a) copies.emplace_back(*a);
  // Pointers are taken only once copies is full, since its growth moves the strings and would
  // leave earlier pointers dangling.
  for (std::string& c : copies) argv.push_back(c.data());
  argv.push_back(nullptr);

  // argv is complete before the fork, so the child allocates nothing before execv.
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    // A failed execv arrives here as status 127, while a tool ended by a signal gives -1.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    if (whileWaiting != nullptr) whileWaiting(context);
    ::usleep(50000);
  }
#endif
}

}  // namespace platform
