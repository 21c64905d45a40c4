// korvane_assetgen: writes every picture and sound of the game into the game
// folder. Usage: korvane_assetgen <content folder> <game folder> [<list>]
// With a list file, the paths written (relative to the game folder, one a
// line, sorted) go there: the install takes the generated assets from it.
//
// The pictures that depend on levels (target maps, skins) are drawn from the
// committed content, so a level's map always matches its hosts.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/AssetNames.h"
#include "engine/LogFile.h"
#include "Art.h"
#include "Campaign.h"
#include "Files.h"
#include "Sound.h"

namespace {

std::vector<std::string> skinFolders(const std::string& content) {
  std::vector<std::string> out;
  DIR* d = opendir((content + "/kvn-skin").c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".skin") == 0) out.push_back(n);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <content folder> <game folder> [<list of the files written>]\n", argv[0]);
    return 2;
  }
  const std::string content = argv[1], game = argv[2];
  // The level readers are the game's and log what they cut; the generator
  // keeps no log.
  LogFile::reopen(nullptr);
  if (!fontReady()) std::fprintf(stderr, "assetgen: no font found, pictures are drawn without text\n");

  bool ok = true;
  ok &= makeShellPictures(game);
  ok &= makeIcons(game);
  ok &= makeDesktopIcons(game);
  for (const std::string& skin : skinFolders(content))
    ok &= makeSkin(game, skin, readPalette(content + "/kvn-skin/" + skin + "/palette.txt"));

  std::vector<std::string> missions = {"kvn-mission"};
  for (const std::string& m : readModMissions(content)) missions.push_back(m);
  unsigned seed = 1;
  for (const std::string& mission : missions)
    for (const CampaignLevel& level : readCampaign(content, mission)) {
      ok &= makeMap(game, level, seed++);
      for (const std::string& wav : level.soundMessages)
        ok &= makeSoundMessage(game + "/" + level.folder + "/pm/" + wav, wav);
    }
  ok &= makePlayPictures(game);
  ok &= makeEffects(game);
  ok &= makeMusic(game);

  // Every asset the game names was written: a name added to the list
  // without its drawing fails the build here.
  for (const char* name : kAssetNames) {
    FILE* f = std::fopen((game + "/" + name).c_str(), "rb");
    if (f != nullptr) {
      std::fclose(f);
      continue;
    }
    std::fprintf(stderr, "assetgen: %s was not made\n", name);
    ok = false;
  }

  if (argc == 4) {
    std::vector<std::string> written;
    const std::string prefix = game + "/";
    for (const std::string& path : writtenFiles()) {
      if (path.compare(0, prefix.size(), prefix) != 0) {
        std::fprintf(stderr, "assetgen: %s lies outside the game folder\n", path.c_str());
        ok = false;
        continue;
      }
      written.push_back(path.substr(prefix.size()));
    }
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    std::string list;
    for (const std::string& path : written) list += path + "\n";
    ok &= writeTextFile(argv[3], list);
  }

  std::printf("assetgen: %d pictures and %d sounds written to %s\n", gPicturesWritten, gSoundsWritten, game.c_str());
  return ok ? 0 : 1;
}
