// Loading one host folder: system.def with its special passwords, the files
// folder, and what a broken definition still gives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/LogFile.h"
#include "platform/headless/headless.h"
#include "support/WorldFixture.h"
#include "world/gvTargetHost.h"

namespace {

// Sets up a host the way the level loader does, with a name first and the folder of that name read
// afterwards.
class HostLoaderTest : public WorldTest {
 protected:
  // The name has to be in place before load(), because it selects the folder below the level
  // folder that is read. The caller owns the returned host, and the level files must be written
  // before the call.
  std::unique_ptr<gvTargetHost> loadHost(const char* name) {
    auto host = std::make_unique<gvTargetHost>();
    std::snprintf(host->name, sizeof host->name, "%s", name);
    host->load();
    return host;
  }
};

// Builds the stored form of a password: the mark XEC followed by the scrambled text. The loader
// must undo it, so a definition holding scrambled("Open42") has to give the password Open42 again.
// The buffer cuts the plain text at 127 characters.
std::string scrambled(const char* plain) {
  char text[128];
  std::snprintf(text, sizeof text, "%s", plain);
  scramblePassword(text);
  return std::string("XEC") + text;
}

// The definition holds the items in file order: type, password, key bits, balance, trace time, x
// and y. The numbers after it are what the host must hold once load() is done, not what was
// written.
struct HostCase {
  const char* name;
  std::string definition;
  int type;
  const char* password;  // null: a random password, checked apart
  int passwordCracked, isPublic, keyBits, keyDecrypted, hostBalance, traceTime, mapX, mapY;
};

// Map positions are moved by 10 and 50, so bank's "100 40" gives 110 and 90. A key of 0 bits
// counts as decrypted from the start, and the passwords "none" and "guest" as cracked. "guest"
// makes shop public but not the proxy. XEC with nothing behind it, as for dial, is an empty
// password.
TEST_F(HostLoaderTest, EveryHostTypeAndSpecialPassword) {
  const HostCase cases[] = {
      {"bank", "NORMAL secret 64 1000 30 100 40", 0, "secret", 0, 0, 64, 0, 1000, 30, 110, 90},
      {"atm", "ATM\nnone\n0\n500\n20\n5 5\n", 1, "none", 1, 0, 0, 1, 500, 20, 15, 55},
      {"shop", "E-COMMERCE guest 128 0 45 0 0", 2, "guest", 1, 1, 128, 0, 0, 45, 10, 50},
      {"wall", "FIREWALL " + scrambled("Open42") + " 256 7 60 200 10", 3, "Open42", 0, 0, 256, 0, 7, 60, 210, 60},
      {"dial", "PPP XEC 32 1 2 3 4", 4, "", 0, 0, 32, 0, 1, 2, 13, 54},
      {"proxy", "PROXY guest 0 0 80 20 30", 5, "guest", 1, 0, 0, 1, 0, 80, 30, 80},
      {"router", "ROUTER letmein 0 0 90 -5 -10", 6, "letmein", 0, 0, 0, 1, 0, 90, 5, 40},
  };
  for (const HostCase& c : cases) {
    writeLevelFile(std::string(c.name) + "/system.def", c.definition);
    const auto host = loadHost(c.name);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host->type, c.type);
    EXPECT_STREQ(host->password, c.password);
    EXPECT_EQ(host->passwordCracked, c.passwordCracked);
    EXPECT_EQ(host->isPublic, c.isPublic);
    EXPECT_EQ(host->keyBits, c.keyBits);
    EXPECT_EQ(host->keyDecrypted, c.keyDecrypted);
    EXPECT_EQ(host->hostBalance, c.hostBalance);
    EXPECT_EQ(host->traceTime, c.traceTime);
    EXPECT_EQ(host->mapX, c.mapX);
    EXPECT_EQ(host->mapY, c.mapY);
    EXPECT_EQ(host->fileCount, 0);
    EXPECT_EQ(host->traceLog, 0);
    // A host can be open from the start: atm and proxy have a known password and no key. The
    // shop's password is known too, but its 128-bit key keeps it closed.
    EXPECT_EQ(host->isHacked(), c.passwordCracked == 1 && c.keyDecrypted == 1);
  }
  // The log is not reopened between the cases, so it holds one loading line for each of the seven
  // hosts.
  EXPECT_EQ(logLines("gvTargetHost::load() - loading target ").size(), 7u);
  EXPECT_TRUE(contains(logText(), "\ngvTargetHost::load() - loading target bank"));
  EXPECT_TRUE(contains(logText(), "\ngvTargetHost::load() - done. 0 files "));
}

// The words rn04 to rn16 ask for a random password of that many letters. Its text can't be
// foretold, so the test checks its length and that the letters lie in a to t.
TEST_F(HostLoaderTest, RandomPasswordsHaveTheirLengthAndLettersAToT) {
  const struct {
    const char* word;
    size_t length;
  } cases[] = {{"rn04", 4}, {"rn08", 8}, {"rn12", 12}, {"rn16", 16}};
  for (const auto& c : cases) {
    writeLevelFile("vault/system.def", std::string("NORMAL ") + c.word + " 0 0 10 0 0");
    // A fresh log in each round keeps the count of password lines at one; with the earlier rounds
    // still in it, the second round would find two.
    LogFile::reopen("Korvane.log");
    const auto host = loadHost("vault");
    SCOPED_TRACE(c.word);
    ASSERT_EQ(std::strlen(host->password), c.length);
    for (size_t i = 0; i < c.length; ++i) {
      EXPECT_GE(host->password[i], 'a');
      EXPECT_LE(host->password[i], 't');
    }
    EXPECT_EQ(host->passwordCracked, 0);
    const auto lines = logLines("gvTargetHost::load() - generated random password : ");
    ASSERT_EQ(lines.size(), 1u);
    // The log may tell how long the password is but not what it is, or a player could read it
    // there.
    EXPECT_EQ(lines[0], "gvTargetHost::load() - generated random password : " + std::to_string(c.length) +
                            " letters (kept out of the log)");
    advanceClock(1);
  }
}

// The folder holds 60 files and one subfolder. In name order the two a- files come first, so f00
// lands in slot 2 and f47 in slot 49, where the list is full; f48 to f57 are left out.
TEST_F(HostLoaderTest, FilesFolderIsSortedCappedAt50WithSizesClamped) {
  writeLevelFile("store/system.def", "NORMAL pw 0 0 10 0 0");
  for (int i = 0; i < 58; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "files/f%02d.dat", i);
    // The sizes run from 10 to 580 bytes, which lie inside the limits, so f00 must keep its 10.
    writeLevelFile(std::string("store/") + name, std::string(static_cast<size_t>(i + 1) * 10, 'x'));
  }
  writeLevelFile("store/files/a-big.bin", std::string(20000, 'b'));
  writeLevelFile("store/files/a-empty.txt", "");
  makeFolder("kvn-mission/lvl/store/files/a-folder");
  const auto host = loadHost("store");
  ASSERT_EQ(host->fileCount, 50);
  EXPECT_STREQ(host->files[0].name, "a-big.bin");
  // Sizes are held between 1 and 5000: the 20000 bytes of a-big.bin are cut to 5000 and the empty
  // file counts as 1.
  EXPECT_EQ(host->files[0].size, 5000);
  EXPECT_STREQ(host->files[0].path, "kvn-mission/lvl/store/files/a-big.bin");
  EXPECT_STREQ(host->files[1].name, "a-empty.txt");
  EXPECT_EQ(host->files[1].size, 1);
  EXPECT_STREQ(host->files[2].name, "f00.dat");  // a folder is no file
  EXPECT_EQ(host->files[2].size, 10);
  EXPECT_STREQ(host->files[49].name, "f47.dat");
  for (int i = 0; i < host->fileCount; ++i) {
    EXPECT_STRNE(host->files[i].name, ".");
    EXPECT_STRNE(host->files[i].name, "..");
  }
  EXPECT_TRUE(contains(logText(), "\ngvTargetHost::load() - done. 50 files "));
}

// The expected values show what survives of a bad definition. A null in logged means the loader
// must not name a problem for this host.
struct BrokenCase {
  const char* name;
  const char* definition;  // null: no system.def at all
  const char* logged;      // the problem named in the log
  int type, keyBits, keyDecrypted, hostBalance, traceTime;
  const char* password;
};

// Items read before the fault are kept and the rest fall back to type 0, balance 0 and trace time
// 1. In garbled, "lots" is no number, so reading stops there and the 5 behind it is not taken as
// trace time. An unknown type word becomes type 0 while the other items still count. A trace time
// of 0 is raised to 1 without a complaint.
TEST_F(HostLoaderTest, BrokenDefinitionsStillGiveUsableHosts) {
  const BrokenCase cases[] = {
      {"nodef", nullptr, "gvTargetHost::load() - nodef : no system.def", 0, 0, 1, 0, 1, ""},
      {"empty", "", "gvTargetHost::load() - empty : empty system.def", 0, 0, 1, 0, 1, ""},
      {"alien", "MAINFRAME pw 8 9 10 0 0", "gvTargetHost::load() - alien : unknown host type", 0, 8, 0, 9, 10, "pw"},
      {"lower", "atm pw 8 9 10 0 0", "gvTargetHost::load() - lower : unknown host type", 0, 8, 0, 9, 10, "pw"},
      {"short", "ATM pw 16", "gvTargetHost::load() - short : system.def is short", 1, 16, 0, 0, 1, "pw"},
      {"garbled", "ATM pw 16 lots 5 1 1", "gvTargetHost::load() - garbled : system.def is short", 1, 16, 0, 0, 1,
       "pw"},
      {"zerotrace", "ATM pw 0 5 0 1 1", nullptr, 1, 0, 1, 5, 1, "pw"},
  };
  for (const BrokenCase& c : cases) {
    if (c.definition != nullptr) writeLevelFile(std::string(c.name) + "/system.def", c.definition);
    LogFile::reopen("Korvane.log");
    const auto host = loadHost(c.name);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host->type, c.type);
    EXPECT_EQ(host->keyBits, c.keyBits);
    EXPECT_EQ(host->keyDecrypted, c.keyDecrypted);
    EXPECT_EQ(host->hostBalance, c.hostBalance);
    EXPECT_EQ(host->traceTime, c.traceTime);
    EXPECT_STREQ(host->password, c.password);
    if (c.logged != nullptr) {
      EXPECT_TRUE(contains(logText(), std::string("\n") + c.logged)) << logText();
    } else {
      EXPECT_TRUE(logLines(std::string("gvTargetHost::load() - ") + c.name + " :").empty());
    }
    EXPECT_TRUE(contains(logText(), "\ngvTargetHost::load() - done. 0 files "));
  }
}

// Of the 300 letters 127 are kept, and the other 173 must still be consumed. If they stayed in the
// input, the key bits would be read from the letter p and the later items would be lost.
TEST_F(HostLoaderTest, OverlongPasswordIsCutAndTheItemsAfterItStayInStep) {
  writeLevelFile("long/system.def", "NORMAL " + std::string(300, 'p') + " 64 1000 30 100 40");
  const auto host = loadHost("long");
  EXPECT_EQ(std::strlen(host->password), 127u);
  EXPECT_EQ(host->keyBits, 64);
  EXPECT_EQ(host->hostBalance, 1000);
  EXPECT_EQ(host->traceTime, 30);
  EXPECT_EQ(host->mapX, 110);
}

}  // namespace
