// What the asset generator needs to know about the committed campaigns: the
// levels in play order, each host's type, marker position and listing, the
// player's marker, and the sound messages the levels name. The level files
// are read with the game's own readers (world/formats), so the maps always
// match the levels.
#pragma once

#include <string>
#include <vector>

struct MapHost {
  std::string name;
  std::string type;
  bool listed = false;
  bool isPublic = false;
  int screenX = 0, screenY = 0;  // marker position on the level screen
};

struct CampaignLevel {
  std::string folder;  // mission folder / level folder, relative to the content root
  std::string name;    // level folder name
  std::vector<MapHost> hosts;
  int playerX = 37, playerY = 100;  // the player's marker on the level screen
  // False when the marker can stand elsewhere: a saved game resumed at this
  // level starts the player at (37, 100), while one played through carries
  // the previous level's position. The map then draws no home of its own.
  bool homeFixed = true;
  std::vector<std::string> soundMessages;  // pm/*.wav files named by pm_list.txt
};

// Reads "<contentRoot>/<mission>/LevelList.txt" and every level it names.
// The player's marker carries over from level to level as in play: a level
// without a position in level.ini keeps the previous one.
std::vector<CampaignLevel> readCampaign(const std::string& contentRoot, const std::string& mission);

// Folder names of the mods' campaigns: line 2 of every kvn-mission-extra/*.mod.
std::vector<std::string> readModMissions(const std::string& contentRoot);
