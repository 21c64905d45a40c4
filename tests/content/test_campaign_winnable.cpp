// Every level of the shipped campaigns can be won, in order, from a new
// player's start: money and software carry over from level to level as in a
// real game, and each level is played with the commands its briefing and
// messages teach (docs/walkthrough-notes.md). A level edit that makes a
// crack miss its trace, a transfer outlast its connection or the money run
// short for a needed purchase fails here.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/ConsoleState.h"
#include "support/GameplayTest.h"
#include "engine/Settings.h"
#include "simulation/LevelTickState.h"
#include "simulation/TraceState.h"

namespace fs = std::filesystem;

namespace {

// One line of a level's play: a command, then wait until the job it starts
// (crack, decryption, transfer, download, upload) has finished. "link a b"
// stands for clicking those hosts' markers on the map into the bounce link;
// "login-cracked host" types login with the password the cracker line shows.
struct Level {
  const char* mission;
  const char* name;
  std::vector<std::string> play;
};

const std::vector<Level> kCampaigns = {
    {"kvn-mission", "l01-firstlight", {"crack pawnbroker", "decrypt pawnbroker"}},
    {"kvn-mission", "l02-deadletter",
     {"decrypt civic-archive", "connect civic-archive", "ls", "download permits.db", "logout"}},
    {"kvn-mission", "l03-tillroll",
     {"crack kestrel-mart", "decrypt kestrel-mart", "connect kestrel-mart", "transfer 1600", "logout",
      "update pc20", "crack teller-9", "decrypt teller-9", "connect teller-9", "transfer 1400", "logout",
      "connect teller-9", "transfer 1000", "logout"}},
    {"kvn-mission", "l04-notary",
     {"connect notary-front", "cat clerk-memo.txt", "logout", "scan registrar", "crack registrar",
      "login-cracked registrar", "connect registrar", "transfer 1200", "logout", "login brinewater notary-vault",
      "connect notary-vault", "transfer 1500", "download deed-4471.txt", "logout", "update crk20", "update mdm2"}},
    {"kvn-mission", "l05-causeway",
     {"crack tollgate", "decrypt tollgate", "crack pier-watch", "decrypt pier-watch", "crack harbor-ledger",
      "decrypt harbor-ledger", "link tollgate pier-watch", "connect harbor-ledger", "transfer 1000",
      "download manifest-77.log", "logout"}},
    {"kvn-mission", "l06-pressroom",
     {"recv halcyra-memo.txt", "crack daily-wire", "decrypt daily-wire", "connect daily-wire",
      "upload halcyra-memo.txt", "del retraction-notice.txt", "logout", "decrypt halcyra-pr", "connect halcyra-pr",
      "transfer 2500", "del lantern-dossier.txt", "logout"}},
    {"kvn-mission", "l07-glasswork",
     {"crack payroll-atm", "decrypt payroll-atm", "connect payroll-atm", "transfer 2600", "killtrace", "logout",
      "update pc30", "update crk30",
      "connect cam-relay-1", "transfer 300", "rehash", "killtrace", "logout",
      "connect cam-relay-2", "transfer 300", "rehash", "killtrace", "logout",
      "connect cam-relay-3", "transfer 300", "rehash", "killtrace", "logout",
      "connect cam-relay-4", "transfer 300", "rehash", "killtrace", "logout",
      "crack glass-proxy", "decrypt glass-proxy", "crack evidence-locker", "decrypt evidence-locker",
      "link glass-proxy", "connect evidence-locker", "download watchlist.txt", "rehash", "killtrace", "logout"}},
    {"kvn-mission", "l08-lanternfall",
     {"scan vasquel-laptop", "crack vasquel-laptop", "decrypt vasquel-laptop", "connect vasquel-laptop",
      "cat keyring.txt", "killtrace", "logout", "login ninefold-lantern halcyra-core", "crack backbone",
      "decrypt backbone", "crack glass-proxy-2", "decrypt glass-proxy-2", "link backbone glass-proxy-2",
      "connect halcyra-core", "download glasshouse-dossier.txt", "del master-index.db", "transfer 2000",
      "killtrace", "logout", "connect halcyra-core", "transfer 1000", "killtrace", "logout",
      "connect press-mirror", "upload glasshouse-dossier.txt", "logout"}},
};

const std::vector<Level> kMod = {
    {"kvn-mission-extra/tidewater", "t01-ferryoffice",
     {"crack ferry-office", "decrypt ferry-office", "connect ferry-office", "download timetable-1998.txt",
      "logout"}},
    {"kvn-mission-extra/tidewater", "t02-salvage",
     {"crack buoy-router", "decrypt buoy-router", "crack seawall", "decrypt seawall", "crack salvage-atm",
      "decrypt salvage-atm", "link buoy-router seawall", "connect salvage-atm", "transfer 2000", "logout"}},
    {"kvn-mission-extra/tidewater", "t03-museum",
     {"recv restored-index.txt", "recv last-ferry.kvml", "connect harbour-museum", "cat curator-note.txt",
      "upload restored-index.txt", "logout", "login saltmarsh harbour-board", "connect harbour-board",
      "del demolition-order.txt", "logout"}},
};

class CampaignWinnable : public GameplayTest {
 protected:
  bool lost = false;
  bool won = false;

  void SetUp() override {
    GameplayTest::SetUp();
    const fs::path game = KORVANE_GAME_DIR;
    if (!fs::exists(game / "kvn-mission" / "l01-firstlight" / "targetmap.bmp")) GTEST_SKIP() << "no game folder";
    for (const char* folder : {"kvn-mission", "kvn-mission-extra", "kvn-resources"})
      fs::copy(game / folder, fs::path(folder) / "", fs::copy_options::recursive);
  }

  // Time passes as the shell sees it: a frame, then the loss and end tests.
  void step() {
    advanceClock(200);
    frame(200);
    for (int h = 0; h < level->hostCount; ++h)
      if (level->hosts[h].traceLog) gTrace.globalTrace += 0.2f;  // the render's growth
    if (level->levelLost()) lost = true;
    if (level->levelFinished()) won = true;
  }

  bool busy() const {
    return !level->crackJob.idle || !level->decryptJob.idle || gConsole.transferRemaining > kNoJob ||
           gConsole.downloadRemaining > kNoJob || gConsole.uploadRemaining > kNoJob;
  }

  void run(const std::string& line) {
    if (line.compare(0, 5, "link ") == 0) {
      gConsole.bounceCount = 0;
      size_t at = 5;
      while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        int host = level->FindHost(line.substr(at, end - at).c_str());
        ASSERT_GE(host, 0) << line;
        gConsole.bounceLink[gConsole.bounceCount++] = host;
        at = end + 1;
      }
      return;
    }
    if (line.compare(0, 14, "login-cracked ") == 0) {
      std::string shown = level->crackerWindow->rowText(level->crackerWindow->cursorRow);
      ASSERT_NE(shown.find("match  : "), std::string::npos) << shown;
      type("login " + shown.substr(shown.find(": ") + 2) + " " + line.substr(14));
      return;
    }
    type(line);
    for (int i = 0; i < 600 && busy() && !lost; ++i) step();
    step();
  }

  void play(const Level& l) {
    SCOPED_TRACE(std::string(l.mission) + "/" + l.name);
    std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", l.mission);
    lost = won = false;
    gTrace.globalTrace = 0.0f;
    loadInstalledLevel(l.name);
    for (const std::string& line : l.play) {
      run(line);
      ASSERT_FALSE(lost) << "traced or broke after: " << line << " at " << gLevelTick.levelSeconds << " s";
      ASSERT_FALSE(won) << "the level ended before: " << line;
    }
    for (int i = 0; i < 150 && !won && !lost; ++i) step();
    EXPECT_TRUE(won) << "goals not met, balance " << level->player.balance;
    EXPECT_FALSE(lost);
  }
};

TEST_F(CampaignWinnable, DefaultCampaignInOrder) {
  for (const Level& l : kCampaigns) {
    play(l);
    if (HasFatalFailure() || !won) return;
  }
  EXPECT_GE(level->player.balance, 4000);
}

TEST_F(CampaignWinnable, TidewaterModInOrder) {
  for (const Level& l : kMod) {
    play(l);
    if (HasFatalFailure() || !won) return;
  }
}

}  // namespace
