// Level data stays inside its level folder: host names, message paths and
// host files that would lead out of it (by name or by a link), or that are
// not regular files, are refused with one log line each.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/RenderDevice.h"
#include "world/LevelRules.h"
#include "world/UGameLevelManager.h"
#include "support/LinuxOnly.h"
#include "support/WorldFixture.h"

namespace {

TEST(LevelRules, HostNamesAndMessagePaths) {
  struct NameCase {
    const char* name;
    bool ok;
  };
  // Two dots are refused anywhere in a host name, even in "a..b", which leads nowhere; single
  // dots, dashes and underscores pass. Both kinds of slash are refused on every platform.
  const NameCase hosts[] = {{"bank", true},   {"a.b-c_d", true},    {"", false},        {"..", false},
                            {"a..b", false},  {"../outside", false}, {"a/b", false},     {"a\\b", false},
                            {"/etc", false}};
  for (const NameCase& c : hosts) EXPECT_EQ(hostNameAcceptable(c.name), c.ok) << c.name;

  // Message paths start in the level's pm folder, so one step up still stays in the level.
  // "x/../../../y" goes into x, back to pm, up to the level and then out of it, and is refused. A
  // leading slash does no harm, as the path is joined to the folder and not taken from the root.
  const NameCase messages[] = {{"hello.pm", true},        {"sub/hello.pm", true},     {"../hello.pm", true},
                               {"./x/../hello.pm", true},  {"/hello.pm", true},        {"..", false},
                               {"../..", false},          {"../../etc/hostname", false},
                               {"x/../../../y", false}};
  for (const NameCase& c : messages) EXPECT_EQ(messagePathStaysInLevel(c.name), c.ok) << c.name;
}

class LevelRulesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    device = std::make_unique<RenderDevice>();
    world = std::make_unique<UGameLevelManager>(device.get(), nullptr);
    writeFile("outside/secret.txt", "a file outside the level\n");
    // Given with its full folder because it becomes the target of links at different depths, and a
    // relative target would mean a different place in each.
    outside = folder() + "/outside/secret.txt";
  }
  void TearDown() override {
    // The manager goes before the device it points to, and both before the base class ends the
    // test's world.
    world.reset();
    device.reset();
    WorldTest::TearDown();
  }
  // The target is stored as it stands, and a relative one is followed from the folder of the link,
  // not from the working folder. The folder that is to hold the link must exist already.
  void link(const std::string& target, const std::string& levelFile) {
    ASSERT_EQ(symlink(target.c_str(), ("kvn-mission/lvl/" + levelFile).c_str()), 0) << levelFile;
  }
  // Counts each place where the text occurs in the log. The tests compare with 1, so a refusal
  // logged twice fails as well as one not logged.
  int count(const std::string& part) const {
    int n = 0;
    const std::string log = logText();
    for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
    return n;
  }

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<UGameLevelManager> world;
  std::string outside;
};

TEST_F(LevelRulesTest, HostNamesThatLeaveTheLevelAreRefused) {
  writeLevelFile("targetlist.txt", "3\n1 ../../outside\n1 bank\n0 a\\b\n");
  writeLevelFile("bank/system.def", "NORMAL pw 0 0 10 0 0\n");
  world->LoadLevel("lvl");
  // A refused name takes no slot: bank is second in the list but becomes hosts[0], and it alone
  // gives the command line a host word.
  ASSERT_EQ(world->hostCount, 1);
  EXPECT_STREQ(world->hosts[0].name, "bank");
  EXPECT_EQ(world->commandLine.hostWords.count, 1);
  EXPECT_EQ(count("host ../../outside refused, a host name may not hold \"/\", \"\\\" or \"..\""), 1);
  EXPECT_EQ(count("host a\\b refused"), 1);
}

TEST_F(LevelRulesTest, MessagePathsThatLeaveTheLevelAreRefused) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  // The four messages are one whose path climbs out, one that climbs no further than the level,
  // one with a harmless name that is a link to the outside, and one that does not exist.
  writeLevelFile("pm_list.txt", "4\n0 1 ../../../../etc/hostname\n0 2 ../note.pm\n0 3 linked.pm\n0 4 missing.pm\n0\n0\n0\n");
  writeLevelFile("note.pm", "inside the level\n");
  makeFolder("kvn-mission/lvl/pm");
  link(outside, "pm/linked.pm");
  world->LoadLevel("lvl");
  ASSERT_EQ(world->timedMessageCount, 2);  // a missing message is only missed when shown
  // The accepted path is stored with its ".." in place, not shortened.
  EXPECT_STREQ(world->timedMessages[0].path, "kvn-mission/lvl/pm/../note.pm");
  EXPECT_STREQ(world->timedMessages[1].path, "kvn-mission/lvl/pm/missing.pm");
  EXPECT_EQ(count("message ../../../../etc/hostname refused, it leads outside the level folder"), 1);
  EXPECT_EQ(count("message linked.pm refused, it leads outside the level folder"), 1);
}

TEST_F(LevelRulesTest, HostFilesMustBeRegularFilesInsideTheLevel) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  writeLevelFile("targetlist.txt", "1\n1 bank\n");
  writeLevelFile("bank/system.def", "NORMAL none 0 0 10 0 0\n");
  writeLevelFile("bank/files/plain.txt", "plain\n");
  writeLevelFile("shared.txt", "shared inside the level\n");
  link("/etc/passwd", "bank/files/passwd");
  link(outside, "bank/files/secret.txt");
  // From bank/files two steps up is the level folder, so this link ends at the level's own
  // shared.txt and has to be accepted.
  link("../../shared.txt", "bank/files/shared.txt");
  makeFolder("kvn-mission/lvl/bank/files/folder");
  // Opening a FIFO for reading waits for a writer, so the load must find out what it is without
  // opening it.
  ASSERT_EQ(mkfifo("kvn-mission/lvl/bank/files/fifo", 0600), 0);
  link(outside, "bank/msg_hacked.pm");
  world->LoadLevel("lvl");
  const gvTargetHost& bank = world->hosts[0];
  // Of the six entries in the folder two remain. They are checked by index, so the test also
  // relies on plain.txt coming before shared.txt.
  ASSERT_EQ(bank.fileCount, 2);
  EXPECT_STREQ(bank.files[0].name, "plain.txt");
  EXPECT_STREQ(bank.files[1].name, "shared.txt");  // a link that stays in the level is a file
  EXPECT_EQ(count("bank : file passwd refused (leads outside the level folder)"), 1);
  EXPECT_EQ(count("bank : file secret.txt refused (leads outside the level folder)"), 1);
  EXPECT_EQ(count("bank : file folder refused (not a regular file)"), 1);
  EXPECT_EQ(count("bank : file fifo refused (not a regular file)"), 1);
  EXPECT_EQ(count("bank : msg_hacked.pm refused (leads outside the level folder)"), 1);
  EXPECT_FALSE(levelFileUsable("kvn-mission/lvl/bank/msg_hacked.pm"));  // so it is never delivered
}

TEST_F(LevelRulesTest, AHostFolderLinkedOutsideGivesAPlainHost) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();
  // The balance of 5000 tells the two outcomes apart: had this file been read through the link,
  // the host would hold 5000 and not 0. The name "bank" itself is acceptable, so only the check of
  // the file can catch this.
  writeFile("outside/system.def", "BANK secret 0 5000 10 0 0\n");
  writeLevelFile("targetlist.txt", "1\n1 bank\n");
  makeFolder("kvn-mission/lvl");
  link(folder() + "/outside", "bank");
  world->LoadLevel("lvl");
  ASSERT_EQ(world->hostCount, 1);
  EXPECT_EQ(world->hosts[0].hostBalance, 0);
  EXPECT_EQ(count("bank : system.def refused (leads outside the level folder), using a plain host"), 1);
}

}  // namespace

// A load resolves the level folder once for all its checks: inside the
// scope every file is judged as without it, and a check against another
// folder is not misled by it.
TEST_F(LevelRulesTest, ChecksInsideALoadsFolderScopeJudgeAsWithoutIt) {
  KORVANE_SKIP_WITHOUT_POSIX_FILES();  // its cases need a link
  writeLevelFile("inside.txt", "inside\n");
  link(outside, "linked.txt");
  makeFolder("kvn-mission/lvl/folder");
  const char* level = "kvn-mission/lvl/";
  const struct {
    const char* path;
    LevelFileCheck expected;
  } cases[] = {{"kvn-mission/lvl/inside.txt", LEVEL_FILE_OK},
               {"kvn-mission/lvl/linked.txt", LEVEL_FILE_OUTSIDE},
               {"kvn-mission/lvl/folder", LEVEL_FILE_NOT_REGULAR},
               {"kvn-mission/lvl/missing.txt", LEVEL_FILE_MISSING},
               {"kvn-mission/lvl/../../outside/secret.txt", LEVEL_FILE_OUTSIDE}};
  for (const auto& c : cases) EXPECT_EQ(checkLevelFile(c.path, level), c.expected) << c.path;
  {
    const LevelFolderScope scope(level);
    for (const auto& c : cases) EXPECT_EQ(checkLevelFile(c.path, level), c.expected) << "scoped " << c.path;
    // The scope is still open for the level here. If its resolved folder were used for every
    // check, this file would be judged against the level and come out as outside.
    const std::string outsideFolder = folder() + "/outside";
    EXPECT_EQ(checkLevelFile(outside.c_str(), outsideFolder.c_str()), LEVEL_FILE_OK);
  }
  {
    // A level folder that does not exist contains nothing, so even a good file counts as outside
    // it, both here and within a scope opened for that folder.
    const LevelFolderScope missing("kvn-mission/nowhere/");
    EXPECT_EQ(checkLevelFile("kvn-mission/lvl/inside.txt", "kvn-mission/nowhere/"), LEVEL_FILE_OUTSIDE);
  }
}
