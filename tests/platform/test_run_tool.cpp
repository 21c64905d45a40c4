// A tool started beside the running program and polled once a frame, as
// the job board runs korvane-gen (the Windows calls are in
// test_windows_files.cpp).
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {

// A program beside the tests' own that ends with the status it is given,
// a moment after it starts.
class ToolBeside : public ::testing::Test {
 protected:
  void SetUp() override {
    char self[4096];
    ASSERT_EQ(platform::runningProgram(self, sizeof self), 1);
    // A name of this process's own: the tests run side by side.
    name_ = "korvane-poll-probe-" + std::to_string(::getpid());
    path_ = self;
    path_ = path_.substr(0, path_.rfind('/') + 1) + name_;
    std::FILE* f = std::fopen(path_.c_str(), "w");
    ASSERT_NE(f, nullptr) << path_;
    std::fputs("#!/bin/sh\nsleep 0.3\nexit \"$1\"\n", f);
    std::fclose(f);
    ::chmod(path_.c_str(), 0755);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Polls as the frames do until the run ends; its result.
  static int pollUntilEnded(int run) {
    for (int i = 0; i < 1000; ++i) {
      const int status = platform::pollTool(run);
      if (status != platform::kToolRunning) return status;
      ::usleep(10000);
    }
    return platform::kToolRunning;
  }

  std::string name_;
  std::string path_;
};

TEST_F(ToolBeside, APollSaysItRunsThenGivesItsStatusOnce) {
  const char* args[] = {"3", nullptr};
  const int run = platform::startTool(name_.c_str(), args);
  ASSERT_GE(run, 0);
  EXPECT_EQ(platform::pollTool(run), platform::kToolRunning);  // returned at once
  EXPECT_EQ(pollUntilEnded(run), 3);
  EXPECT_EQ(platform::pollTool(run), -1);  // the run is over and its id free
}

TEST_F(ToolBeside, RunsGoOnSideBySideAndEndEachWithItsOwnStatus) {
  const char* zero[] = {"0", nullptr};
  const char* seven[] = {"7", nullptr};
  const int first = platform::startTool(name_.c_str(), zero);
  const int second = platform::startTool(name_.c_str(), seven);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(pollUntilEnded(second), 7);
  EXPECT_EQ(pollUntilEnded(first), 0);
}

TEST(ToolNotBeside, OnlyProgramsBesideTheGameAreStarted) {
  const char* none[] = {nullptr};
  for (const char* name : {"no-such-tool", "../korvane-poll-probe", "/bin/true", "", ".."}) {
    EXPECT_EQ(platform::startTool(name, none), -1) << name;
  }
  for (int run : {-1, 3, 8, 1000}) EXPECT_EQ(platform::pollTool(run), -1) << run;
}

}  // namespace
#endif
