/*
 * Reads the campaign's text files into records that the map pictures can be drawn from.
 * readCampaign() goes from LevelList.txt to each level's folder and there to the target list, the
 * host definitions, level.ini and the message list; readModMissions() finds further mission
 * folders to pass to it. Files are split into words by blanks and line ends, so an item is found
 * by its position and not by its line. Counts are clamped and checked against the words present,
 * so a short file gives fewer records.
 */
#include "Campaign.h"

#include <dirent.h>

#include <algorithm>
#include <sstream>

#include "Files.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word must be a number: "12" gives 12, but "12x", "x" and a number too large for int
// give the fallback.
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
  int count = std::clamp(toInt(list[0], 0), 0, 50);
  // Kept outside the loop because a level that sets no position takes over that of the level
  // before.
  int playerX = 37, playerY = 100;
  for (int i = 1; i <= count && i < int(list.size()); ++i) {
    CampaignLevel level;
    level.name = list[i];
    level.folder = mission + "/" + list[i];
    std::string base = root + "/" + level.folder;

    std::vector<std::string> targets = words(readText(base + "/targetlist.txt"));
    int hostCount = targets.empty() ? 0 : std::clamp(toInt(targets[0], 0), 0, 200);
    // Host h has its flag at word 1 + 2h and its name at 2 + 2h. Checking the later one covers
    // both, so a list that ends in the middle of a pair drops that host.
    for (int h = 0; h < hostCount && 2 + 2 * h < int(targets.size()); ++h) {
      MapHost host;
      host.listed = targets[1 + 2 * h] == "1";
      host.name = targets[2 + 2 * h];
      std::vector<std::string> def = words(readText(base + "/" + host.name + "/system.def"));
      // A shorter definition leaves the host at its defaults, but it still joins the level.
      if (def.size() >= 7) {
        host.type = def[0];
        host.isPublic = def[1] == "guest" && host.type != "PROXY" && host.type != "ROUTER";
        // The same shift as in the game: "100 40" in the file is drawn at 110, 90.
        host.screenX = toInt(def[5], 0) + 10;
        host.screenY = toInt(def[6], 0) + 50;
      }
      level.hosts.push_back(host);
    }

    std::vector<std::string> ini = words(readText(base + "/level.ini"));
    bool setHere = false;
    if (ini.size() >= 7) {
      int x = toInt(ini[5], -1), y = toInt(ini[6], -1);
      // -1, or a word that is no number, keeps the old value, and x and y are treated apart.
      if (x != -1) playerX = x + 10;
      if (y != -1) playerY = y + 45;
      setHere = x != -1 && y != -1;
    }
    level.playerX = playerX;
    level.playerY = playerY;
    // True when this level sets both values itself, or when the position is still the one the
    // campaign starts with.
    level.homeFixed = setHere || (playerX == 37 && playerY == 100);

    std::vector<std::string> pm = words(readText(base + "/pm_list.txt"));
    for (const std::string& w : pm)
      if (w.size() > 4 && w.compare(w.size() - 4, 4, ".wav") == 0) level.soundMessages.push_back(w);
    levels.push_back(level);
  }
  return levels;
}

// The second line of a .mod file names its mission folder. The names are sorted because readdir()
// promises no order. A missing folder gives an empty list.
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
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::istringstream in(readText(dir + "/" + n));
    std::string line;
    std::getline(in, line);
    if (std::getline(in, line) && !line.empty()) {
      if (line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
  }
  return out;
}
