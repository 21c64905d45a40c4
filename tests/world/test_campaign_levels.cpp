// Every level the game ships (the campaign and each mod's campaign) loads
// without a complaint, and its goals and messages name hosts of the level.
// A level author's slip shows here instead of in a game that cannot be won.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "support/WorldFixture.h"
#include "world/UGameLevelManager.h"

namespace {

class CampaignLevelsTest : public WorldTest {};

// The main campaign comes first when it has a LevelList.txt, then each folder of kvn-mission-extra
// that has one. The error_code form of directory_iterator makes a missing extra folder an empty
// loop instead of an exception.
std::vector<std::string> missionFolders() {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(KORVANE_SOURCE_DIR) / "content";
  std::vector<std::string> folders;
  if (fs::exists(content / "kvn-mission" / "LevelList.txt")) folders.push_back((content / "kvn-mission").string());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(content / "kvn-mission-extra", ec))
    if (fs::exists(entry.path() / "LevelList.txt")) folders.push_back(entry.path().string());
  return folders;
}

TEST_F(CampaignLevelsTest, EveryShippedLevelLoadsCleanly) {
  const std::vector<std::string> folders = missionFolders();
  if (folders.empty()) GTEST_SKIP() << "no campaign in content/";
  auto device = std::make_unique<RenderDevice>();
  // One manager loads every level in turn, so state left over from one level would show in the
  // next. It holds a pointer to the device, which is declared first and so outlives it.
  auto world = std::make_unique<UGameLevelManager>(device.get(), nullptr);
  for (const std::string& folder : folders) {
    std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", folder.c_str());
    FILE* list = std::fopen((folder + "/LevelList.txt").c_str(), "r");
    ASSERT_NE(list, nullptr) << folder;
    int levels = 0;
    // If the count cannot be read, levels stays 0: the failure is recorded, the loop is passed
    // over and the next folder still gets its turn.
    EXPECT_EQ(std::fscanf(list, "%d", &levels), 1) << folder;
    for (int level = 0; level < levels; ++level) {
      char name[128];
      ASSERT_EQ(std::fscanf(list, "%127s", name), 1) << folder << ": fewer levels than LevelList.txt declares";
      SCOPED_TRACE(folder + "/" + name);
      // Reopened before the clear and the load, so that the checks below judge the lines of this
      // level and a complaint is traced to the right one.
      LogFile::reopen("Korvane.log");
      world->clearLevel(session);
      world->LoadLevel(name);

      EXPECT_GT(world->hostCount, 0);
      // The money goal is kept apart from the goals array, so it counts as one more: no listed
      // goals and a moneyGoal of 5000 give 1, which passes.
      EXPECT_GT(world->goalCount + (world->moneyGoal > 0 ? 1 : 0), 0) << "a level with nothing to do";
      for (const std::string& line : logLines("gvTargetHost::load() - ")) {
        // Each number is the length of the literal beside it, which makes these prefix tests; what
        // follows, such as a host name, is free. Changing a text means changing its number too.
        const bool routine = line.compare(0, 37, "gvTargetHost::load() - loading target") == 0 ||
                             line.compare(0, 28, "gvTargetHost::load() - done.") == 0 ||
                             line.compare(0, 48, "gvTargetHost::load() - generated random password") == 0;
        EXPECT_TRUE(routine) << line;
      }
      for (const std::string& line : logLines("UGameLevelManager::LoadLevel() - ")) {
        // The host lines above must match a known harmless text, while here only known complaints
        // fail. A new complaint worded otherwise has to be added to this list.
        for (const char* complaint : {"dropped", " ends ", "fewer than three", "no targetlist", "no pm_list", "no goallist"})
          EXPECT_EQ(line.find(complaint), std::string::npos) << line;
      }
      for (int g = 0; g < world->goalCount; ++g) {
        const LevelGoal& goal = world->goals[g];
        EXPECT_GE(goal.kind, GOAL_FILE_ON_HOST) << goal.title;
        EXPECT_LE(goal.kind, GOAL_HOST_EMPTY) << goal.title;
        // A GOAL_PLAYER_FILE goal is not tied to a host, so its hostName is left unchecked.
        if (goal.kind != GOAL_PLAYER_FILE) {
          EXPECT_GE(world->FindHost(goal.hostName), 0) << goal.title;
        }
      }
      for (int m = 0; m < world->uploadMessageCount; ++m)
        EXPECT_GE(world->FindHost(world->uploadMessages[m].hostName), 0) << world->uploadMessages[m].path;
      for (int m = 0; m < world->deleteMessageCount; ++m)
        EXPECT_GE(world->FindHost(world->deleteMessages[m].hostName), 0) << world->deleteMessages[m].path;
    }
    std::fclose(list);
  }
}

}  // namespace
