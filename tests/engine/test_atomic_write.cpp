// The one way the game writes a whole file: a temporary file beside it,
// flushed and renamed over it. Whatever step fails, the old file is left
// as it was and nothing stays at a temporary name.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/AtomicWrite.h"
#include "support/GameFolderTest.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

class AtomicWriteTest : public GameFolderTest {
 protected:
  bool anyTemporaryBeside(const std::string& path) const {
    for (const char* suffix : {".tmp", ".tmp1", ".tmp2", ".tmp3"}) {
      if (exists(path + suffix)) return true;
    }
    return false;
  }
};

TEST_F(AtomicWriteTest, TheWholeBufferReplacesTheOldFile) {
  writeFile("saved.ini", "old text that is longer than the new one\n");
  writeFile("saved.ini.tmp", "a leftover of a write broken off");
  const char data[] = {'o', 'n', 'e', '\0', 't', 'w', 'o'};  // a zero byte is data too

  const AtomicWriteResult result = writeFileAtomically("saved.ini", data, sizeof data);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(readFile("saved.ini"), std::string(data, sizeof data));
  EXPECT_FALSE(anyTemporaryBeside("saved.ini"));
}

TEST_F(AtomicWriteTest, EachFailingStepSaysWhyAndKeepsTheOldFile) {
  const struct {
    const char* what;
    const char* path;
    std::function<void()> prepare;
    AtomicWriteStep step;
    int error;
  } cases[] = {
      {"no folder", "missing/saved.ini", [] {}, ATOMIC_NO_TEMPORARY, ENOENT},
      {"folders at every temporary name", "saved.ini", [this] { blockWrites("saved.ini"); },
       ATOMIC_NO_TEMPORARY, EISDIR},
      {"a folder at the path", "taken", [this] { writeFile("taken/inside.txt", "kept"); },
       ATOMIC_NOT_REPLACED, EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::strcmp(c.path, "saved.ini") == 0) writeFile(c.path, "old");
    c.prepare();
    const AtomicWriteResult result = writeFileAtomically(c.path, "new", 3);
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(result.error, c.error);
    if (std::strcmp(c.path, "saved.ini") == 0) {
      EXPECT_EQ(readFile(c.path), "old");
    }
    if (c.step == ATOMIC_NOT_REPLACED) {
      EXPECT_FALSE(anyTemporaryBeside(c.path));
    }
    unblockWrites("saved.ini");
  }
  EXPECT_EQ(readFile("taken/inside.txt"), "kept");
}

TEST_F(AtomicWriteTest, ANameThatCannotHoldEveryTemporaryNameIsRefusedBeforeAnythingIsTouched) {
  writeFile("saved.ini", "old");
  writeFile("saved.ini.tmp", "leftover");
  char temporary[14];  // "saved.ini.tmp" fits, "saved.ini.tmp3" does not
  EXPECT_FALSE(atomicTemporaryFits("saved.ini", sizeof temporary));
  EXPECT_TRUE(atomicTemporaryFits("saved.ini", sizeof temporary + 1));

  const AtomicWriteResult result = stageAtomicWrite("saved.ini", "new", 3, temporary, sizeof temporary);
  EXPECT_EQ(result.step, ATOMIC_PATH_TOO_LONG);
  EXPECT_EQ(result.error, ENAMETOOLONG);
  EXPECT_STREQ(temporary, "");
  EXPECT_EQ(readFile("saved.ini.tmp"), "leftover");
  EXPECT_EQ(readFile("saved.ini"), "old");
}

#if !defined(_WIN32)
// A write the system refuses half-way (here: over the size a process may
// write) is removed, and the old file kept. Run in a child, whose limit
// dies with it.
TEST_F(AtomicWriteTest, AWriteThatFailsHalfWayIsRemoved) {
  writeFile("saved.ini", "old");
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    const rlimit limit{8, 8};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const std::string text(64 * 1024, 'x');
    const AtomicWriteResult result = writeFileAtomically("saved.ini", text.data(), text.size());
    ::_exit(result.step == ATOMIC_NOT_WRITTEN && result.error == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile("saved.ini"), "old");
  EXPECT_FALSE(anyTemporaryBeside("saved.ini"));
}
#endif

}  // namespace
