// The software store: the price list and the order of its refusals.
#include <gtest/gtest.h>

#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "support/LevelSessionTest.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

class Store : public LevelSessionTest {
 protected:
  void SetUp() override {
    LevelSessionTest::SetUp();
    startFixtureLevel("filelab");
  }
  // Sets the owned versions straight on the player, past the store's price and order checks.
  // decrypter goes to keyCrackerVersion.
  void setVersions(int cracker, int decrypter, int modem, int firewall) {
    level->player.passwordCrackerVersion = cracker;
    level->player.keyCrackerVersion = decrypter;
    level->player.modemVersion = modem;
    level->player.firewallVersion = firewall;
  }
};

TEST_F(Store, PriceListShowsWhatIsNotOwned) {
  std::string text = consoleSession({"update"});
  setVersions(2, 4, 3, 5);
  text += consoleSession({"update"});
  setVersions(4, 5, 4, 5);
  text += consoleSession({"update"});
  expectTranscript("store_price_lists", text);
}

// An order is tested for a known code, then ownership, then money, then skipped versions. pc20
// with $0 at version 2 is called owned, not too dear; pc30 with $100 at version 1 lacks funds
// before the skip matters.
TEST_F(Store, OrdersAreCheckedInOrder) {
  const char* const kConnecting =
      "\n> connecting to store.ZavivuRav...\n[store.ZavivuRav] connected.\n[store.ZavivuRav] processing update code.";
  const char* const kBye = "\n[store.ZavivuRav] disconnected.";
  struct Case {
    const char* code;
    int balance;
    int crackerVersion;
    // Points into the strings built below, which therefore have to outlive the loop over the
    // cases.
    const char* lines;  // after the three connecting lines
    int balanceAfter;
    int crackerAfter;
  };
  const std::string invalid = std::string("\n[store.ZavivuRav] ERROR : invalid code.") + kBye;
  const std::string owned = std::string("\n[store.ZavivuRav] ERROR : item already purchased. Refund issued.") + kBye;
  const std::string poor = std::string("\n[store.ZavivuRav] ERROR : not enough funds to purchase item.") + kBye;
  // Unlike the three refusals above, this one and the accepted order end without the disconnected
  // line.
  const std::string skip =
      "\n[store.ZavivuRav] You must purchase one version at a time."
      "\n[store.ZavivuRav] You can't skip intermediate versions.";
  const std::string bought =
      "\n[store.ZavivuRav] code accepted.\n[store.ZavivuRav] authorized $ 2000 for item [pc20]";
  // The first and last rows set the price limit of pc20: 2000 buys it and leaves 0, 1999 does not.
  // A refused order leaves the balance as it was, also where the text speaks of a refund.
  const Case cases[] = {
      {"pc20", 2000, 1, bought.c_str(), 0, 2},      // exactly enough
      {"PC20", 99999, 1, invalid.c_str(), 99999, 1},  // codes are case-sensitive
      {"pc99", 99999, 1, invalid.c_str(), 99999, 1},
      {"pc20", 0, 2, owned.c_str(), 0, 2},            // owned comes before money
      {"pc20", 5000, 3, owned.c_str(), 5000, 3},
      {"pc30", 100, 1, poor.c_str(), 100, 1},         // money comes before the skip
      {"pc30", 8000, 1, skip.c_str(), 8000, 1},
      {"pc20", 1999, 1, poor.c_str(), 1999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " with $" + std::to_string(c.balance));
    level->player.balance = c.balance;
    level->player.passwordCrackerVersion = c.crackerVersion;
    // Leaves just this order's lines to compare; balance and version are set anew for each row as
    // well.
    level->consoleWindow->clear();
    level->buySoftware(c.code);
    EXPECT_EQ(windowLines(*level->consoleWindow), std::string(kConnecting) + c.lines + "\n");
    EXPECT_EQ(level->player.balance, c.balanceAfter);
    EXPECT_EQ(level->player.passwordCrackerVersion, c.crackerAfter);
  }
}

TEST_F(Store, EachSlotRisesOneVersionAtATime) {
  level->player.balance = 100000;
  typeLine("update crk20");
  typeLine("update mdm2");
  typeLine("update fwl20");
  // Accepted only because fwl20 came first; on its own it would skip a version.
  typeLine("update fwl30");
  typeLine("update crk30");
  EXPECT_EQ(level->player.keyCrackerVersion, 3);
  EXPECT_EQ(level->player.modemVersion, 2);
  EXPECT_EQ(level->player.firewallVersion, 3);
  EXPECT_EQ(level->player.passwordCrackerVersion, 1);
  // Three orders at 2000 and two at 4000 make 14000, so 86000 is left.
  EXPECT_EQ(level->player.balance, 100000 - 2000 - 2000 - 2000 - 4000 - 4000);
  EXPECT_EQ(session.level.console.currentCommand, 0);
}
