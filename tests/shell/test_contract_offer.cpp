// The job board's parts that touch the game folder: the summaries korvane-gen
// leaves, which campaigns lead to a board, taking a job (the player carried
// into it, the choice kept in Korvane.ini) and removing the jobs not taken.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/Settings.h"
#include "shell/ContractOffer.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {

class ContractOffer : public ShellFolder {
 protected:
  // A finished player in slot index of the campaign in force.
  void savePlayer(int slot, int balance, int cracker, int decrypter) {
    ProfileRecord r;
    r.used = 1;
    copyText(r.name, "Ada");
    r.level = 0;
    r.player.balance = balance;
    r.player.hIQ = 4321;
    r.player.passwordCrackerVersion = cracker;
    r.player.keyCrackerVersion = decrypter;
    r.player.modemVersion = 2;
    r.player.firewallVersion = 3;
    r.check = profileCheckValue(r);
    ASSERT_EQ(saveProfile(slot, r), 1);
  }
  void writeJob(const std::string& folder) {
    writeFile(folder + "/job.txt", "Noor Halvey\nOrison Holdings\n2800\n12\nhard\n3\n");
    writeFile(folder + "/LevelList.txt", "3\nc01-a\nc02-b\nc03-c\n");
    writeFile(folder + "/korvane-gen.txt", "korvane-gen --seed 9\n");
    writeFile(folder + ".mod", "Job 9 (hard)\n" + folder + "\n3 jobs, hard\n");
  }
};

TEST_F(ContractOffer, JobSummaryReadOrRefused) {
  writeFile("kvn-mission-extra/contract9/job.txt", "Noor Halvey\nOrison Holdings\n2800\n12\nhard\n3\n");
  JobSummary job;
  ASSERT_EQ(readJobSummary("kvn-mission-extra/contract9", job), 1);
  EXPECT_STREQ(job.client, "Noor Halvey");
  EXPECT_STREQ(job.target, "Orison Holdings");
  EXPECT_EQ(job.pay, 2800);
  EXPECT_EQ(job.tightest, 12);
  EXPECT_STREQ(job.difficulty, "hard");
  EXPECT_EQ(job.contracts, 3);
  EXPECT_STREQ(job.folder, "kvn-mission-extra/contract9");

  const std::string garbled[] = {
      "",                                                             // empty
      "Noor Halvey\nOrison Holdings\n2800\n12\nhard\n",               // short
      "Noor Halvey\nOrison Holdings\n2800\n12\nhard\n3",              // the last line cut off
      std::string(300, 'n') + "\nOrison Holdings\n2800\n12\nhard\n3\n",  // a client too long
      "Noor Halvey\nOrison Holdings\nlots\n12\nhard\n3\n",            // pay not a number
      "Noor Halvey\nOrison Holdings\n2800\n-4\nhard\n3\n",            // a trace below 0
      "Noor Halvey\nOrison Holdings\n2800\n12\nhard\n999\n",          // more levels than a campaign holds
  };
  for (const std::string& text : garbled) {
    writeFile("kvn-mission-extra/contract9/job.txt", text);
    EXPECT_EQ(readJobSummary("kvn-mission-extra/contract9", job), 0) << text;
  }
  EXPECT_EQ(readJobSummary("kvn-mission-extra/contract404", job), 0);
  EXPECT_NE(log().find("job board: no kvn-mission-extra/contract404/job.txt"), std::string::npos);
}

TEST_F(ContractOffer, BoardFollowsTheDefaultAndEveryGeneratedCampaign) {
  writeJob("kvn-mission-extra/contract9");
  writeFile("kvn-mission-extra/contract10/LevelList.txt", "1\nc01-a\n");  // no mark: not korvane-gen's
  writeFile("kvn-mission-extra/tidewater/korvane-gen.txt", "x\n");
  EXPECT_TRUE(contractOfferStands("kvn-mission"));
  EXPECT_TRUE(contractOfferStands("kvn-mission-extra/contract9"));
  EXPECT_FALSE(contractOfferStands("kvn-mission-extra/contract10"));
  EXPECT_FALSE(contractOfferStands("kvn-mission-extra/tidewater"));
  EXPECT_FALSE(contractOfferStands("kvn-mission-extra/contract9/../../x"));
  EXPECT_FALSE(contractOfferStands(nullptr));
}

TEST_F(ContractOffer, TakenJobCarriesThePlayerAndIsKeptInKorvaneIni) {
  copyText(gSettings.missionFolder, "kvn-mission");
  savePlayer(2, 3150, 3, 4);
  ProfileRecord player;
  ASSERT_EQ(playerForBoard(2, player), 1);
  EXPECT_EQ(player.player.balance, 3150);  // the default campaign pays no contract fee
  EXPECT_EQ(playerForBoard(1, player = ProfileRecord{}), 0);
  ASSERT_EQ(playerForBoard(2, player), 1);

  writeJob("kvn-mission-extra/contract9");
  JobSummary job;
  ASSERT_EQ(readJobSummary("kvn-mission-extra/contract9", job), 1);
  UEngine engine;
  ASSERT_EQ(takeJob(engine, job, player, 2), 1);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission-extra/contract9");
  EXPECT_EQ(engine.levelCount, 3);
  EXPECT_NE(readFile("Korvane.ini").find("\nkvn-mission-extra/contract9\n"), std::string::npos);

  // The same player, at the first level of the job, in the same slot.
  ProfileRecord carried;
  char path[kProfilePathSize];
  profileReadPath(2, path, sizeof path);
  ASSERT_EQ(readProfile(path, carried, nullptr), PROFILE_USED);
  EXPECT_STREQ(carried.name, "Ada");
  EXPECT_EQ(carried.level, 0);
  EXPECT_EQ(carried.player.balance, 3150);
  EXPECT_EQ(carried.player.hIQ, 4321);
  EXPECT_EQ(carried.player.passwordCrackerVersion, 3);
  EXPECT_EQ(carried.player.keyCrackerVersion, 4);
  EXPECT_EQ(carried.player.modemVersion, 2);
  EXPECT_EQ(carried.player.firewallVersion, 3);

  // At the end of the job the next board starts with the last contract's fee paid.
  ASSERT_EQ(playerForBoard(2, player), 1);
  EXPECT_EQ(player.player.balance, 3150 + 500);
  engine.releaseAll();
}

TEST_F(ContractOffer, JobWithoutLevelsIsNotTaken) {
  copyText(gSettings.missionFolder, "kvn-mission");
  writeFile("kvn-mission/LevelList.txt", campaignText({"l01"}));
  writeFile("kvn-mission-extra/contract9/job.txt", "a\nb\n1\n1\neasy\n1\n");
  JobSummary job;
  ASSERT_EQ(readJobSummary("kvn-mission-extra/contract9", job), 1);
  UEngine engine;
  EXPECT_EQ(takeJob(engine, job, ProfileRecord{}, 0), 0);
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_EQ(engine.levelCount, 1);
  engine.releaseAll();
}

TEST_F(ContractOffer, OnlyTheBoardsOwnFoldersAreRemoved) {
  writeJob("kvn-mission-extra/contract9");
  writeFile("kvn-mission-extra/tidewater/LevelList.txt", "1\nx\n");
  JobSummary job;
  copyText(job.folder, "kvn-mission-extra/contract9");
  removeJob(job);
  EXPECT_FALSE(exists("kvn-mission-extra/contract9"));
  EXPECT_FALSE(exists("kvn-mission-extra/contract9.mod"));
  for (const char* other : {"kvn-mission-extra/tidewater", "kvn-mission-extra/contract9/../tidewater"}) {
    copyText(job.folder, other);
    removeJob(job);
  }
  EXPECT_TRUE(exists("kvn-mission-extra/tidewater/LevelList.txt"));
}

}  // namespace

namespace {

// The tests' program has no korvane-gen beside it: the board says so and
// the campaign in force stays.
TEST_F(ContractOffer, NoBoardWithoutTheGenerator) {
  copyText(gSettings.missionFolder, "kvn-mission");
  char message[128] = {};
  EXPECT_EQ(startContractBoard(message, sizeof message), 0);
  EXPECT_STREQ(message, "No job board: korvane-gen is not beside the game.");
  EXPECT_STREQ(gSettings.missionFolder, "kvn-mission");
  EXPECT_FALSE(exists("Korvane.ini"));
}

}  // namespace
