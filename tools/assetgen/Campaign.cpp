/*
 * Turns a campaign's text files into CampaignLevel records for the picture tools: the hosts of
 * each level, the place of the player's marker and the names of its sound messages. Hosts and
 * level.ini go through the format readers the game uses, so limits and offsets agree with it.
 * Levels must be read in list order, because one PlayerRecord is carried through them all. Files
 * that are absent or cut short leave defaults or shorter lists and raise no error. The folders of
 * mod campaigns are gathered separately, from the .mod files.
 */
#include "Campaign.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "Files.h"
#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "world/WorldRecords.h"
#include "world/formats/LevelIni.h"
#include "world/formats/SystemDef.h"
#include "world/formats/TargetList.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word must be a number: "12" gives 12, while "12x" gives the fallback. stoi() throws on
// a word without digits or one too large for an int, and that ends in the fallback too.
int toInt(const std::string& s, int fallback) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    return used == s.size() ? v : fallback;
  } catch (...) {
    return fallback;
  }
}

}  // namespace

std::vector<CampaignLevel> readCampaign(const std::string& root, const std::string& mission) {
  std::vector<CampaignLevel> levels;
  std::vector<std::string> list = words(readText(root + "/" + mission + "/LevelList.txt"));
  if (list.empty()) return levels;
  // A count that is no number gives no levels, and one above 50 is cut to 50. The loop also stops
  // at the end of the words, so a count of 5 with three names gives three levels.
  int count = std::clamp(toInt(list[0], 0), 0, 50);
  // Declared outside the loop on purpose: a level that does not set the marker takes over the
  // position the level before it left here.
  PlayerRecord player;
  player.localhostMapX = kNewGameMarkerX;
  player.localhostMapY = kNewGameMarkerY;
  for (int i = 1; i <= count && i < int(list.size()); ++i) {
    CampaignLevel level;
    level.name = list[i];
    level.folder = mission + "/" + list[i];
    std::string base = root + "/" + level.folder;

    // The hosts as the game loads them: as many as its table holds.
    if (std::FILE* targets = openTextFile((base + "/targetlist.txt").c_str())) {
      int32_t hostCount = 0;
      readTargetCount(targets, &hostCount);
      for (int32_t h = 0; h < hostCount && h < kMaxHosts; ++h) {
        int32_t listed = 0;
        char name[128];
        // A broken entry ends the list, but the hosts read before it are kept.
        if (!readTargetEntry(targets, &listed, name, sizeof name)) break;
        MapHost host;
        host.listed = listed == 1;
        host.name = name;
        if (std::FILE* file = openTextFile((base + "/" + host.name + "/system.def").c_str())) {
          auto def = std::make_unique<SystemDef>();
          readSystemDef(file, *def);
          std::fclose(file);
          // A host whose system.def is missing or incomplete is still added, with its name and
          // listed flag and the defaults of MapHost for the rest.
          if (def->complete()) {
            host.type = def->typeWord;
            // The password "guest" marks a host as public, except on proxies and routers.
            host.isPublic = std::string(def->password) == "guest" && def->type != HOST_PROXY && def->type != HOST_ROUTER;
            host.screenX = def->screenX();
            host.screenY = def->screenY();
          }
        }
        level.hosts.push_back(host);
      }
      std::fclose(targets);
    }

    // The player's marker, as the game places it: a level.ini value sets
    // it, a level without one keeps where the last level put it.
    bool setHere = false;
    if (std::FILE* file = openTextFile((base + "/level.ini").c_str())) {
      const LevelIni ini = readLevelIni(file);
      std::fclose(file);
      applyLevelIni(ini, player, gDataLog, "assetgen - level.ini");
      setHere = ini.sets(kIniMapX) && ini.sets(kIniMapY);
    }
    level.playerX = player.localhostMapX;
    level.playerY = player.localhostMapY;
    // True where the position is this level's own or still that of a new game. If level 1 has no
    // level.ini, level 2 sets both coordinates elsewhere and level 3 sets none, then 1 and 2 are
    // fixed, while 3 only inherits the place from 2.
    level.homeFixed = setHere || (level.playerX == kNewGameMarkerX && level.playerY == kNewGameMarkerY);

    std::vector<std::string> pm = words(readText(base + "/pm_list.txt"));
    // Looks at every word of the file, whatever section it stands in; a bare ".wav" without a name
    // is not taken.
    for (const std::string& w : pm)
      if (w.size() > 4 && w.compare(w.size() - 4, 4, ".wav") == 0) level.soundMessages.push_back(w);
    levels.push_back(level);
  }
  return levels;
}

std::vector<std::string> readModMissions(const std::string& root) {
  std::vector<std::string> out;
  std::string dir = root + "/kvn-mission-extra";
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".mod") == 0) names.push_back(n);
  }
  closedir(d);
  // readdir() promises no order, so sorting keeps the result the same on every machine.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::istringstream in(readText(dir + "/" + n));
    std::string line;
    // The first line of a .mod file is its title and is read only to get past it; the second names
    // the mission folder. A file without a second line adds nothing.
    std::getline(in, line);
    if (std::getline(in, line) && !line.empty()) {
      // getline() leaves the carriage return of a Windows line ending, which would otherwise
      // become part of the folder name.
      if (line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
  }
  return out;
}
