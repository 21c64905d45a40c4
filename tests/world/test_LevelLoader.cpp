// Loading a level folder into the world: hosts, messages, goals, level.ini,
// the windows and the log, and what missing or oversized files give.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "support/WorldFixture.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// Builds small level folders on disk, loads them through UGameLevelManager and checks the public
// tables, windows, session state and log text that result. Each test writes its files first, calls
// LoadLevel and then reads the results; tests that load twice call clearLevel in between. The
// fixture makes a fresh device and world per test, while the session, clock, log and file helpers
// come from WorldTest. Level state belongs to a load, but the player record lives on in the world,
// so several expected values depend on what an earlier load or the constructor left there.
class LevelLoaderTest : public WorldTest {
 protected:
  // The base fixture is set up first, then the device, then the world, because the world is handed
  // a raw pointer to the device and does not share ownership through the unique_ptr.
  void SetUp() override {
    WorldTest::SetUp();
    device = std::make_unique<RenderDevice>();
    world = std::make_unique<UGameLevelManager>(device.get(), nullptr);
  }
  // Exact reverse of SetUp: the world goes while the device it points to still exists, and the
  // base fixture is torn down last.
  void TearDown() override {
    world.reset();
    device.reset();
    WorldTest::TearDown();
  }

  // A level with one host of every kind, messages of every section, two
  // goals and a level.ini.
  void writeFullLevel() {
    // The first line is the host count, then one line per host with its listed flag and folder
    // name. The flags alternate from 1, and the hosts stand in the order of their type numbers 0
    // to 6; FullLevelFieldByField relies on both, so a host added or moved here changes its loops.
    writeLevelFile("targetlist.txt", "7\n1 bank\n0 vault\n1 shop\n0 wall\n1 dial\n0 relay\n1 gate\n");
    // Fields in order: kind, password, key bits, balance, a number these tests do not check, then
    // the map x and y. The stored map position is shifted: 100 40 here is expected as 110, 90.
    writeLevelFile("bank/system.def", "NORMAL secret 64 1000 30 100 40\n");
    // The text is exactly 12 characters with no line end, which is the file size the full level
    // test expects.
    writeLevelFile("bank/files/ledger.txt", "twelve bytes");
    writeLevelFile("vault/system.def", "ATM none 0 5000 25 10 10\n");
    writeLevelFile("shop/system.def", "E-COMMERCE guest 128 250 45 30 20\n");
    // An "rn" password with two digits asks for a random one of that length, so rn12 gives 12
    // characters and rn04 on the gate gives 4.
    writeLevelFile("wall/system.def", "FIREWALL rn12 512 0 90 60 30\n");
    writeLevelFile("dial/system.def", "PPP XEC 32 0 15 90 90\n");
    writeLevelFile("relay/system.def", "PROXY guest 0 0 70 120 60\n");
    writeLevelFile("gate/system.def", "ROUTER rn04 0 0 80 200 70\n");
    // Four sections follow each other, each with its own count: timed (minutes, seconds, message),
    // upload (file, host, message), delete (file, host, message) and player file (file, message,
    // no host). The counts alone separate the sections, so a wrong one shifts everything after it.
    writeLevelFile("pm_list.txt",
                   "2\n0 30 hello.pm\n2 5 voice.wav\n"
                   "1\nplan.doc bank thanks.pm\n"
                   "1\nledger.txt bank gone.pm\n"
                   "1\nledger.txt got.pm\n");
    // The money goal comes first, then the goal count, then three lines per goal: "file host
    // kind", title, detail. Kind 1 is checked as GOAL_FILE_ON_HOST and kind 4 as GOAL_HOST_HACKED.
    // The missing final line end is deliberate input for the check on the last detail text.
    writeLevelFile("goallist.txt",
                   "3000\n2\n"
                   "plan.doc bank 1\nUpload the plan\nPut plan.doc on bank.\n"
                   "none vault 4\nOpen the vault\nCrack and decrypt vault.");  // no line end at the end
    // The first three fields are balance, password cracker and key cracker version; the last two
    // are the player's map position. A -1 leaves the player's present value alone, so here the
    // password cracker stays at 1 while the key cracker becomes 2.
    writeLevelFile("level.ini", "5000 -1 2 -1 -1 50 50\n");
  }

  // Declared before the world so that plain member destruction, which runs in reverse order, would
  // also destroy the world first.
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<UGameLevelManager> world;
};

// Checks both sides of the seeding: passwords within one load differ, and a load at the same clock
// value repeats them.
TEST_F(LevelLoaderTest, HostsOfALevelDrawDifferentRandomPasswords) {
  // Hosts load within the same millisecond; the sequence is seeded once
  // per level load from the game clock.
  writeLevelFile("targetlist.txt", "3\n1 a\n1 b\n1 c\n");
  for (const char* name : {"a", "b", "c"}) writeLevelFile(std::string(name) + "/system.def", "NORMAL rn16 0 0 10 0 0");
  // One zero for each of the four message sections; the goal file below needs two, for the money
  // and the goal count.
  writeLevelFile("pm_list.txt", "0\n0\n0\n0\n");
  writeLevelFile("goallist.txt", "0\n0\n");
  setClock(5000);
  world->LoadLevel("lvl");
  ASSERT_EQ(world->hostCount, 3);
  // Copied into std::string because the later loads refill the same host table; pointers into it
  // would end up comparing the new passwords with themselves.
  const std::string a = world->hosts[0].password, b = world->hosts[1].password, c = world->hosts[2].password;
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  world->clearLevel(session);
  world->LoadLevel("lvl");  // the same clock: the same sequence
  EXPECT_EQ(world->hosts[0].password, a);
  EXPECT_EQ(world->hosts[2].password, c);
  world->clearLevel(session);
  // A single step of the clock is enough to change the seed, and with it the first host's
  // password.
  advanceClock(1);
  world->LoadLevel("lvl");
  EXPECT_NE(world->hosts[0].password, a);
}

// Nothing is loaded here, so these are the constructor's values. Other tests build on them, such
// as the balance of 100, the tool versions of 1 and the map position 27, 80.
TEST_F(LevelLoaderTest, ConstructionSetsThePlayerRecordAndIdleJobs) {
  EXPECT_EQ(world->player.hIQ, 0);
  EXPECT_EQ(world->player.targetsHacked, 0);
  EXPECT_EQ(world->player.balance, 100);
  EXPECT_EQ(world->player.localhostMapX, 27);
  EXPECT_EQ(world->player.localhostMapY, 80);
  EXPECT_EQ(world->player.passwordCrackerVersion, 1);
  EXPECT_EQ(world->player.keyCrackerVersion, 1);
  EXPECT_EQ(world->player.modemVersion, 1);
  EXPECT_EQ(world->player.spareVersion, 0);
  EXPECT_EQ(world->player.firewallVersion, 1);
  EXPECT_EQ(session.level.traced, 0);
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(world->hostCount, 0);
  EXPECT_EQ(world->consoleWindow, nullptr);
  EXPECT_EQ(world->commandLine.commandWords.count, 0);
  EXPECT_EQ(world->device, device.get());
}

TEST_F(LevelLoaderTest, FullLevelFieldByField) {
  writeFullLevel();
  // Starts from a nonzero value so that the zero expected below proves a reset. The check covers
  // LoadLevel and resetConsoleState together and does not tell which of them clears it.
  session.level.trace.globalTrace = 1500.0f;
  world->LoadLevel("lvl");
  world->resetConsoleState(session);  // the level start that always follows a load

  EXPECT_EQ(session.level.trace.globalTrace, 0.0f);
  EXPECT_STREQ(gDataPaths.levelFolder, "lvl");
  // An ASSERT, since the lines below index the host table up to 6 and mean nothing if fewer hosts
  // were loaded.
  ASSERT_EQ(world->hostCount, 7);
  const char* names[] = {"bank", "vault", "shop", "wall", "dial", "relay", "gate"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_STREQ(world->hosts[i].name, names[i]);
    // The index doubles as the expected type because targetlist.txt names the hosts in type order:
    // bank is NORMAL and 0, gate is ROUTER and 6.
    EXPECT_EQ(world->hosts[i].type, i);
    EXPECT_EQ(world->hosts[i].listed, i % 2 == 0 ? 1 : 0);
  }
  const gvTargetHost& bank = world->hosts[0];
  EXPECT_STREQ(bank.password, "secret");
  EXPECT_EQ(bank.keyBits, 64);
  EXPECT_EQ(bank.hostBalance, 1000);
  EXPECT_EQ(bank.mapX, 110);
  EXPECT_EQ(bank.mapY, 90);
  ASSERT_EQ(bank.fileCount, 1);
  EXPECT_STREQ(bank.files[0].path, "kvn-mission/lvl/bank/files/ledger.txt");
  EXPECT_EQ(bank.files[0].size, 12);
  EXPECT_TRUE(world->hosts[1].isHacked());        // "none" with no key
  EXPECT_EQ(world->hosts[2].isPublic, 1);         // guest
  // The characters are random, so the length is all that can be checked.
  EXPECT_EQ(std::strlen(world->hosts[3].password), 12u);
  EXPECT_STREQ(world->hosts[4].password, "");     // "XEC" alone
  EXPECT_EQ(world->hosts[5].isPublic, 0);         // a guest PROXY is not public
  // Although it is not public, the guest password still counts as cracked, so the two flags have
  // to be set independently.
  EXPECT_EQ(world->hosts[5].passwordCracked, 1);
  EXPECT_EQ(std::strlen(world->hosts[6].password), 4u);

  // Only the listed hosts are known for completion.
  const WordList& hosts = world->commandLine.hostWords;
  ASSERT_EQ(hosts.count, 4);
  EXPECT_STREQ(hosts.words[0], "bank");
  EXPECT_STREQ(hosts.words[1], "shop");
  EXPECT_STREQ(hosts.words[2], "dial");
  EXPECT_STREQ(hosts.words[3], "gate");

  ASSERT_EQ(world->timedMessageCount, 2);
  EXPECT_EQ(world->timedMessages[0].minutes, 0);
  EXPECT_EQ(world->timedMessages[0].seconds, 30);
  // The list holds bare file names; the loader puts the level's pm folder in front. writeFullLevel
  // writes none of these message files, so registering a message must not depend on its file being
  // there.
  EXPECT_STREQ(world->timedMessages[0].path, "kvn-mission/lvl/pm/hello.pm");
  EXPECT_EQ(world->timedMessages[1].minutes, 2);
  EXPECT_STREQ(world->timedMessages[1].path, "kvn-mission/lvl/pm/voice.wav");
  ASSERT_EQ(world->uploadMessageCount, 1);
  EXPECT_STREQ(world->uploadMessages[0].fileName, "plan.doc");
  EXPECT_STREQ(world->uploadMessages[0].hostName, "bank");
  EXPECT_STREQ(world->uploadMessages[0].path, "kvn-mission/lvl/pm/thanks.pm");
  ASSERT_EQ(world->deleteMessageCount, 1);
  EXPECT_STREQ(world->deleteMessages[0].fileName, "ledger.txt");
  EXPECT_STREQ(world->deleteMessages[0].hostName, "bank");
  EXPECT_STREQ(world->deleteMessages[0].path, "kvn-mission/lvl/pm/gone.pm");
  ASSERT_EQ(world->playerFileMessageCount, 1);
  EXPECT_STREQ(world->playerFileMessages[0].fileName, "ledger.txt");
  EXPECT_STREQ(world->playerFileMessages[0].path, "kvn-mission/lvl/pm/got.pm");
  EXPECT_EQ(world->timedMessages[0].delivered, 0);
  EXPECT_EQ(world->inboxCount, 0);
  // -1 stands for no current message, as 0 would be the first inbox entry.
  EXPECT_EQ(world->inboxCurrent, -1);

  EXPECT_EQ(world->moneyGoal, 3000);
  ASSERT_EQ(world->goalCount, 2);
  EXPECT_STREQ(world->goals[0].fileName, "plan.doc");
  EXPECT_STREQ(world->goals[0].hostName, "bank");
  EXPECT_EQ(world->goals[0].kind, GOAL_FILE_ON_HOST);
  EXPECT_STREQ(world->goals[0].title, "Upload the plan");
  EXPECT_STREQ(world->goals[0].detail, "Put plan.doc on bank.");
  EXPECT_EQ(world->goals[1].kind, GOAL_HOST_HACKED);
  EXPECT_STREQ(world->goals[1].detail, "Crack and decrypt vault.");  // keeps its last character

  // level.ini: 5000, -1, 2, -1, -1, 50, 50.
  EXPECT_EQ(world->player.balance, 5000);
  EXPECT_EQ(world->player.passwordCrackerVersion, 1);
  EXPECT_EQ(world->player.keyCrackerVersion, 2);
  EXPECT_EQ(world->player.modemVersion, 1);
  EXPECT_EQ(world->player.firewallVersion, 1);
  // Shifted like a host position but with its own y offset: 50 50 in level.ini becomes 60, 95,
  // that is +10 and +45, where the bank's y moved by 50.
  EXPECT_EQ(world->player.localhostMapX, 60);
  EXPECT_EQ(world->player.localhostMapY, 95);

  const char* keywords[] = {"crack",    "decrypt", "abort",   "connect", "logout",     "logoff", "transfer", "scan",
                            "ls",       "cat",     "del",     "help",    "bouncehelp", "login",  "clear",    "download",
                            "upload",   "update",  "ul",      "dl",      "dir",        "view",   "recv",     "cls",
                            "play",     "rehash",  "lslocal", "catlocal", "netstat",   "killtrace"};
  // The shipped keywords keep their relative order (which word a prefix
  // completes to); a command added later may stand anywhere among them.
  const WordList& offered = world->commandLine.commandWords;
  // Subsequence match: found is both the number matched and the index of the next keyword wanted.
  // After "ls" it is 9, so an extra word before "cat" adds 0 and "cat" then makes it 10. The found
  // < 30 test keeps keywords[found] inside the array once all are matched.
  int found = 0;
  for (int i = 0; i < offered.count && found < 30; ++i) found += std::strcmp(offered.words[i], keywords[found]) == 0;
  // A missing or swapped keyword leaves found short of 30, because the scan does not go back.
  EXPECT_EQ(found, 30);

  EXPECT_STREQ(world->commandLine.prompt, "[vortel@localhost]");
  // Compares pointers: the command line must echo into the very console window this load created.
  EXPECT_EQ(world->commandLine.echoWindow, world->consoleWindow);
}

TEST_F(LevelLoaderTest, WindowsArePlacedAsTheLevelScreenNeeds) {
  writeFullLevel();
  writeLevelFile("levelintro.txt", "Briefing line one\nline two\n");
  world->LoadLevel("lvl");
  struct Place {
    gvWindow* window;
    int x, y, width, height, textX, textY, columns, rows;
  };
  // Filled after LoadLevel, as the window pointers are null before it. The text origin is in
  // screen coordinates, not relative to the window: the scan window at 10, 175 has its text at 12,
  // 190. Plain windows use that +2, +15 margin, while the help, level intro and goals windows use
  // wider ones.
  const Place places[] = {
      {world->backgroundWindow, 0, 0, 800, 600, 2, 15, 114, 46},
      {world->scanWindow, 10, 175, 252, 228, 12, 190, 36, 17},
      {world->consoleWindow, 10, 325, 560, 265, 12, 340, 80, 20},
      {world->quickHelpWindow, 100, 100, 580, 400, 115, 145, 82, 30},
      {world->levelIntroWindow, 100, 100, 580, 400, 115, 120, 82, 30},
      {world->goalsWindow, 100, 100, 580, 400, 115, 120, 82, 30},
      {world->introTextWindow, 85, 95, 630, 420, 87, 110, 90, 32},
      {world->introBackgroundWindow, 0, 0, 800, 600, 2, 15, 114, 46},
  };
  for (const Place& p : places) {
    ASSERT_NE(p.window, nullptr);
    EXPECT_EQ(p.window->x, p.x);
    EXPECT_EQ(p.window->y, p.y);
    EXPECT_EQ(p.window->width, p.width);
    EXPECT_EQ(p.window->height, p.height);
    EXPECT_EQ(p.window->textX, p.textX);
    EXPECT_EQ(p.window->textY, p.textY);
    EXPECT_EQ(p.window->columns, p.columns);
    EXPECT_EQ(p.window->rows, p.rows);
  }
  EXPECT_NE(world->playWindow, nullptr);
  EXPECT_EQ(world->playWindow->columns, 0);  // constructed, placed only by the play command
  // levelintro.txt is shown in two windows, so one row is checked in each.
  EXPECT_STREQ(world->introTextWindow->rowText(0), "Briefing line one");
  EXPECT_STREQ(world->levelIntroWindow->rowText(1), "line two");
  // The windows with pictures hold bitmap slots; clearLevel gives them back.
  int slotsInUse = 0;
  // Counts over the whole device, which is new for each test, so slots taken by anything else in
  // the load would show up in the total too.
  for (int i = 0; i < RenderDevice::kSlots; ++i) slotsInUse += device->slot(i).inUse;
  EXPECT_EQ(slotsInUse, 9);
  world->clearLevel(session);
  slotsInUse = 0;
  for (int i = 0; i < RenderDevice::kSlots; ++i) slotsInUse += device->slot(i).inUse;
  EXPECT_EQ(slotsInUse, 0);
  // The pointer must be null after clearLevel, not left pointing at a destroyed window.
  EXPECT_EQ(world->consoleWindow, nullptr);
}

TEST_F(LevelLoaderTest, LogLinesInOrder) {
  writeFullLevel();
  // Replaces the seven-host list with one host to keep the log short. The goal on vault stays in
  // goallist.txt and is still expected in the log, so goals are not dropped for naming a host the
  // level lacks.
  writeLevelFile("targetlist.txt", "1\n1 bank\n");
  world->LoadLevel("lvl");
  const std::vector<std::string> expected = {
      "UGameLevelManager::LoadLevel() ------------------------------------------",
      "UGameLevelManager::LoadLevel() - start loading level : [lvl]",
      "UGameLevelManager::LoadLevel() - all windows created.",
      "UGameLevelManager::LoadLevel() - player console created.",
      "UGameLevelManager::LoadLevel() - loading targetlist.",
      "UGameLevelManager::LoadLevel() - targetlist loaded.",
      "UGameLevelManager::LoadLevel() - loading private messages.",
      "UGameLevelManager::LoadLevel() - 2 timed messages",
      "UGameLevelManager::LoadLevel() - kvn-mission/lvl/pm/hello.pm",
      "UGameLevelManager::LoadLevel() - kvn-mission/lvl/pm/voice.wav",
      "UGameLevelManager::LoadLevel() - 1 file upload messages",
      "UGameLevelManager::LoadLevel() - kvn-mission/lvl/pm/thanks.pm",
      "UGameLevelManager::LoadLevel() - 1 file deleted messages",
      "UGameLevelManager::LoadLevel() - kvn-mission/lvl/pm/gone.pm",
      "UGameLevelManager::LoadLevel() - 1 player file messages",
      "UGameLevelManager::LoadLevel() - kvn-mission/lvl/pm/got.pm",
      "UGameLevelManager::LoadLevel() - loading level goals.",
      "UGameLevelManager::LoadLevel() - 2 goals. 3000 money needed",
      "UGameLevelManager::LoadLevel() - Goal no : 1",
      "UGameLevelManager::LoadLevel() - Upload the plan",
      "UGameLevelManager::LoadLevel() - Put plan.doc on bank.",
      "UGameLevelManager::LoadLevel() - Goal no : 2",
      "UGameLevelManager::LoadLevel() - Open the vault",
      "UGameLevelManager::LoadLevel() - Crack and decrypt vault.",
      "UGameLevelManager::LoadLevel() - level goals loaded.",
      "UGameLevelManager::LoadLevel() - level loaded.",
      "UGameLevelManager::LoadLevel() - loading [level.ini]",
  };
  // Compares the full list, so an added, missing or reordered loader line fails here. Note that
  // "level loaded." comes before level.ini is read.
  EXPECT_EQ(logLines("UGameLevelManager::"), expected);
  // The host loader's lines sit between "loading targetlist." and "targetlist loaded.".
  const std::string log = logText();
  const size_t hostLine = log.find("\ngvTargetHost::load() - loading target bank");
  EXPECT_GT(hostLine, log.find("loading targetlist."));
  // This also catches a missing host line: find would then give npos, which passes the check above
  // but is not less than a real position.
  EXPECT_LT(hostLine, log.find("targetlist loaded."));
}

TEST_F(LevelLoaderTest, LevelIniDefaultsAndShortFiles) {
  writeFullLevel();
  // Removes one file from the full level, using the path relative to the working directory, so the
  // rest of the load stays normal.
  std::remove("kvn-mission/lvl/level.ini");
  world->player.balance = 1200;
  world->LoadLevel("lvl");
  EXPECT_EQ(world->player.balance, 1700);  // 500 on top of what the player had
  EXPECT_TRUE(contains(logText(), "\nUGameLevelManager::LoadLevel() - no level.ini file, using defaults."));

  world->clearLevel(session);
  // Two of the seven fields. The balance is replaced, not added to: 1700 becomes 300.
  writeLevelFile("level.ini", "300 3");
  // A value other than the constructor's 1, so that the check below can tell a kept field from one
  // reset to its default.
  world->player.keyCrackerVersion = 4;
  world->LoadLevel("lvl");
  EXPECT_EQ(world->player.balance, 300);
  EXPECT_EQ(world->player.passwordCrackerVersion, 3);
  EXPECT_EQ(world->player.keyCrackerVersion, 4);  // later fields keep their values
  // The stored position is left as it was; the shift applied to coordinates read from the file
  // must not be added to it, which would give 37.
  EXPECT_EQ(world->player.localhostMapX, 27);
}

TEST_F(LevelLoaderTest, MissingLevelFilesGiveAnEmptyButLoadedLevel) {
  world->LoadLevel("lvl");  // nothing in the level folder at all
  EXPECT_EQ(world->hostCount, 0);
  EXPECT_EQ(world->timedMessageCount + world->uploadMessageCount + world->deleteMessageCount +
                world->playerFileMessageCount,
            0);
  EXPECT_EQ(world->goalCount, 0);
  EXPECT_EQ(world->moneyGoal, 0);
  // The command words do not come from the level files. Unlike the full level test, this expects
  // exactly 30, so a new command changes the number here and in the clearLevel test.
  EXPECT_EQ(world->commandLine.commandWords.count, 30);
  const std::string log = logText();
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no targetlist.txt, the level has no hosts."));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no pm_list.txt, the level has no private messages."));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - no goallist.txt, the level has no goals."));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - level loaded."));
  EXPECT_EQ(world->FindHost("bank"), -1);
}

TEST_F(LevelLoaderTest, CountsAreBoundedByTheirTables) {
  std::string targets = "150\n";
  // None of these hosts gets a system.def, and they must still fill the table.
  for (int i = 0; i < 150; ++i) targets += "1 h" + std::to_string(i) + "\n";
  writeLevelFile("targetlist.txt", targets);
  std::string messages = "102\n";
  for (int i = 0; i < 102; ++i) messages += "1 " + std::to_string(i) + " m" + std::to_string(i) + ".pm\n";
  // After the 102 timed entries come one upload message, a delete count of -4 with no entries, and
  // a player file count of 0.
  messages += "1\nf.txt h0 up.pm\n-4\n0\n";
  writeLevelFile("pm_list.txt", messages);
  std::string goals = "0\n101\n";
  for (int i = 0; i < 101; ++i) goals += "f h" + std::to_string(i) + " 5\ntitle\ndetail\n";
  writeLevelFile("goallist.txt", goals);
  world->LoadLevel("lvl");

  EXPECT_EQ(world->hostCount, 100);
  EXPECT_STREQ(world->hosts[99].name, "h99");
  EXPECT_EQ(world->commandLine.hostWords.count, 100);
  EXPECT_EQ(world->timedMessageCount, 100);
  // The first 100 entries are kept and the surplus m100 and m101 dropped, so the last slot holds
  // m99.
  EXPECT_STREQ(world->timedMessages[99].path, "kvn-mission/lvl/pm/m99.pm");
  ASSERT_EQ(world->uploadMessageCount, 1);  // the section after the cut is still read in step
  EXPECT_STREQ(world->uploadMessages[0].path, "kvn-mission/lvl/pm/up.pm");
  EXPECT_EQ(world->deleteMessageCount, 0);  // a negative count is 0
  EXPECT_EQ(world->goalCount, 100);
  EXPECT_STREQ(world->goals[99].hostName, "h99");
  const std::string log = logText();
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - 50 hosts dropped, the table holds 100"));
  // The log gives the surplus, not the count in the file: 102 - 100 = 2.
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - 2 timed messages dropped, the table holds 100"));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - 1 goals dropped, the table holds 100"));
  EXPECT_TRUE(contains(log, "\nUGameLevelManager::LoadLevel() - 0 file deleted messages"));
}

TEST_F(LevelLoaderTest, CountsLargerThanTheEntriesStopAtTheEndOfTheFile) {
  // Each file promises more than it holds: 5 hosts with 2 present, 3 messages with 1, and 4 goals
  // with 1 that lacks its detail line. The tables must count what was read, not what was
  // announced.
  writeLevelFile("targetlist.txt", "5\n1 bank\n0 vault\n");
  writeLevelFile("pm_list.txt", "3\n0 10 a.pm\n");
  writeLevelFile("goallist.txt", "100\n4\nx bank 4\nHack bank\n");
  world->LoadLevel("lvl");
  EXPECT_EQ(world->hostCount, 2);
  // The vault's listed flag is 0, yet FindHost finds it: the flag affects completion, not lookup.
  EXPECT_EQ(world->FindHost("vault"), 1);
  EXPECT_EQ(world->timedMessageCount, 1);
  ASSERT_EQ(world->goalCount, 1);
  EXPECT_STREQ(world->goals[0].title, "Hack bank");
  // The file ends after the title, so the goal is kept with an empty detail instead of being
  // dropped.
  EXPECT_STREQ(world->goals[0].detail, "");
  EXPECT_TRUE(contains(logText(), "\nUGameLevelManager::LoadLevel() - level loaded."));
}

TEST_F(LevelLoaderTest, GoalWithFewerThanThreeItemsIsKeptWithKindZero) {
  // The first goal line has two items, "bank 4", and no kind. Its title and detail lines must
  // still be consumed, or the second goal would be read from the wrong line.
  writeLevelFile("goallist.txt", "0\n2\nbank 4\nBroken goal\nno kind\nfile host 3\nGood goal\nfine\n");
  world->LoadLevel("lvl");
  ASSERT_EQ(world->goalCount, 2);
  EXPECT_EQ(world->goals[0].kind, GOAL_NONE);
  EXPECT_STREQ(world->goals[0].title, "Broken goal");
  EXPECT_EQ(world->goals[1].kind, GOAL_PLAYER_FILE);
  EXPECT_STREQ(world->goals[1].title, "Good goal");
  // The log numbers goals from 1, so goal 1 is goals[0].
  EXPECT_TRUE(contains(logText(), "\nUGameLevelManager::LoadLevel() - goal 1 has fewer than three items"));
}

TEST_F(LevelLoaderTest, FindHostIsExactAndLogsUnknownNames) {
  writeFullLevel();
  world->LoadLevel("lvl");
  EXPECT_EQ(world->FindHost("bank"), 0);
  EXPECT_EQ(world->FindHost("gate"), 6);
  // The comparison is case-sensitive; a miss gives -1 and writes the name asked for to the log.
  EXPECT_EQ(world->FindHost("Bank"), -1);
  EXPECT_TRUE(contains(logText(), "\nUGameLevelManager::FindHost() - hostname error : Bank"));
}

TEST_F(LevelLoaderTest, ClearLevelKeepsThePlayerRecordAndTheNextLevelReplacesTheHosts) {
  writeFullLevel();
  world->LoadLevel("lvl");
  // Changed after the load, so the values seen after clearLevel cannot have come from level.ini.
  world->player.hIQ = 400;
  world->player.modemVersion = 3;
  world->commandLine.fileWords.add("ledger.txt");
  // The timer, both jobs and the bounce count are put in a busy state first; otherwise the checks
  // after clearLevel would pass without it doing anything.
  session.level.traceTimer.start(50);
  session.level.crackJob.idle = 0;
  session.level.decryptJob.idle = 0;
  session.kept.bounceCount = 2;

  world->clearLevel(session);
  EXPECT_EQ(world->commandLine.hostWords.count, 0);
  EXPECT_EQ(world->commandLine.commandWords.count, 0);
  EXPECT_EQ(world->commandLine.fileWords.count, 1);  // rebuilt on demand, not cleared
  EXPECT_EQ(session.level.traceTimer.active, 0);
  EXPECT_EQ(session.level.crackJob.idle, 1);
  EXPECT_EQ(session.level.decryptJob.idle, 1);
  // clearLevel drops the bounce link, whereas resetConsoleState keeps it, as the last test checks.
  EXPECT_EQ(session.kept.bounceCount, 0);
  EXPECT_EQ(world->player.balance, 5000);
  EXPECT_EQ(world->player.hIQ, 400);
  EXPECT_EQ(world->player.modemVersion, 3);

  // writeFile takes the whole path, which is needed here because this level folder is "next" and
  // not "lvl".
  writeFile("kvn-mission/next/targetlist.txt", "1\n1 solo\n");
  writeFile("kvn-mission/next/solo/system.def", "NORMAL pw 0 0 10 0 0");
  world->LoadLevel("next");
  ASSERT_EQ(world->hostCount, 1);
  EXPECT_STREQ(world->hosts[0].name, "solo");
  EXPECT_EQ(world->commandLine.hostWords.count, 1);
  // 30 again and not 60: the words of the first level must be gone before the second load adds its
  // own.
  EXPECT_EQ(world->commandLine.commandWords.count, 30);
  // The "next" folder has no level.ini, so the default 500 is added to the 5000 carried over from
  // the first level.
  EXPECT_EQ(world->player.balance, 5500);
}

TEST_F(LevelLoaderTest, ResetConsoleStateStartsTheLevel) {
  writeFullLevel();
  world->LoadLevel("lvl");
  // Each field is moved away from its start value before the call, so that every check below shows
  // a real reset, or for the bounce count a real survival.
  session.level.console.currentCommand = CMD_CRACK;
  session.level.console.connected = 1;
  session.level.console.selectedHost = 3;
  session.level.downloadJob.remaining = 12.0;
  session.level.console.levelExitPending = 1;
  session.kept.bounceCount = 2;
  session.level.tick.paused = 1;
  session.level.tick.consoleFocus = 0;
  world->localFileCount = 4;

  world->resetConsoleState(session);
  // The load creates these status windows, and the reset must leave their idle text in the first
  // row.
  EXPECT_STREQ(world->traceWindow->rowText(0), "trace monitor  : idle");
  EXPECT_STREQ(world->crackerWindow->rowText(0), "cracker        : idle");
  EXPECT_EQ(session.level.console.currentCommand, 0);
  EXPECT_EQ(session.level.console.connected, 0);
  // -1 because 0 is a valid index into the host table.
  EXPECT_EQ(session.level.console.selectedHost, -1);
  // The start value is -1.0, not 0, so code that reads the download job must not take 0 as its
  // idle state.
  EXPECT_EQ(session.level.downloadJob.remaining, -1.0);
  EXPECT_EQ(session.level.console.levelExitPending, 0);
  EXPECT_EQ(session.kept.bounceCount, 2);  // the bounce link survives a level start
  EXPECT_EQ(session.level.tick.paused, 0);
  EXPECT_EQ(session.level.tick.consoleFocus, 1);
  EXPECT_EQ(world->localFileCount, 0);
}

}  // namespace
