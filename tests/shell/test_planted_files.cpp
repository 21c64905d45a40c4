// Links and FIFOs planted at the fixed names the game reads and writes: a
// write never goes through a link (to a file outside the game folder) and
// never leaves a link at the target, and nothing hangs on a FIFO. A hang is
// the fault looked for, so those cases run in a child process with an alarm.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "ShellFixture.h"
#include "engine/LogFile.h"
#include "engine/entryWindows.h"
#include "platform/platform.h"
#include "shell/ModsAndSkins.h"
#include "shell/ProfileFile.h"
#include "shell/UEngine.h"

namespace {

// The exit status of body run in a child process, or -1 when it had not
// ended after 5 s.
int inChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isRegularNotLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class PlantedFiles : public ShellFolder {
 protected:
  void SetUp() override {
    ShellFolder::SetUp();
    // Outside the game folder: what a planted link points at.
    victim_ = folder() + "-victim.txt";
    FILE* f = std::fopen(victim_.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("victim\n", f);
    std::fclose(f);
  }
  void TearDown() override {
    std::remove(victim_.c_str());
    ShellFolder::TearDown();
  }
  std::string victimText() const {
    std::string text;
    FILE* f = std::fopen(victim_.c_str(), "r");
    if (f == nullptr) return text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  void linkToVictim(const std::string& path) { ASSERT_EQ(::symlink(victim_.c_str(), path.c_str()), 0) << path; }
  void fifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

  std::string victim_;
};

struct Writer {
  const char* target;
  int (*write)();
};

int writeProfile() {
  ProfileRecord record;
  record.used = 1;
  std::strcpy(record.name, "neo");
  record.check = profileCheckValue(record);
  return saveProfile(0, record);
}
int writeSound() {
  gEngine.saveSoundSettings();
  return 1;
}
int writeIni() {
  gEngine.saveIniSettings();
  return 1;
}
int writeWindow() { return writeWindowSetting(1); }

const Writer kWriters[] = {
    {"kvn-profiles/profile1.pro", writeProfile},
    {"KorvaneSound.ini", writeSound},
    {"Korvane.ini", writeIni},
    {platform::kWindowSettingsFile, writeWindow},
};

TEST_F(PlantedFiles, ALinkAtATemporaryNameIsNeverWrittenThrough) {
  makeFolder("kvn-profiles");
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.target);
    const std::string temporary = std::string(writer.target) + ".tmp";
    linkToVictim(temporary);
    EXPECT_EQ(writer.write(), 1);
    EXPECT_EQ(victimText(), "victim\n");
    EXPECT_TRUE(isRegularNotLink(writer.target));
    EXPECT_NE(readFile(writer.target), "");
    EXPECT_FALSE(exists(temporary));  // the link itself is gone, its target kept

    // A link at the target is replaced by the file, not written through.
    std::remove(writer.target);
    linkToVictim(writer.target);
    EXPECT_EQ(writer.write(), 1);
    EXPECT_EQ(victimText(), "victim\n");
    EXPECT_TRUE(isRegularNotLink(writer.target));
  }
}

TEST_F(PlantedFiles, AFifoAtATemporaryNameDoesNotHangTheSave) {
  makeFolder("kvn-profiles");
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.target);
    fifo(std::string(writer.target) + ".tmp");
    EXPECT_EQ(inChild([&] { return writer.write() == 1 ? 0 : 1; }), 0);
    EXPECT_TRUE(isRegularNotLink(writer.target));
  }
}

TEST_F(PlantedFiles, TheLogReplacesALinkOrAFifoAtItsName) {
  std::remove("Korvane.log");
  linkToVictim("Korvane.log");
  LogFile::reopen("Korvane.log");
  gShellLog.write("through a link?");
  EXPECT_EQ(victimText(), "victim\n");
  EXPECT_TRUE(isRegularNotLink("Korvane.log"));
  EXPECT_EQ(logText(), "through a link?");

  std::remove("Korvane.log");
  fifo("Korvane.log");
  EXPECT_EQ(inChild([] {
              LogFile::reopen("Korvane.log");
              gShellLog.write("no hang");
              return 0;
            }),
            0);
  EXPECT_TRUE(isRegularNotLink("Korvane.log"));
  EXPECT_EQ(readFile("Korvane.log"), "no hang");
  LogFile::reopen("Korvane.log");
}

TEST_F(PlantedFiles, ASkinColourThatIsAFifoIsNotUsedAndDoesNotHang) {
  makeFolder("kvn-skin/default.skin");
  fifo("kvn-skin/default.skin/textcolour.txt");
  EXPECT_EQ(inChild([] {
              int rgb[3] = {1, 2, 3};
              return readSkinTextColour("default.skin", rgb) == 0 && rgb[0] == 1 ? 0 : 1;
            }),
            0);
}

}  // namespace
