// LevelList.txt, mod files and skins.
#include <filesystem>
#include <string>

#include "Checks.h"
#include "Report.h"
#include "TextScan.h"
#include "platform/platform.h"
#include "shell/ModsAndSkins.h"
#include "shell/Settings.h"
#include "shell/UEngine.h"

namespace fs = std::filesystem;

namespace check {

void checkCampaign(const std::string& missionFolder) {
  const std::string listPath = missionFolder + "/LevelList.txt";
  TextScan list;
  if (!list.open(listPath)) {
    error(listPath, 0, "the campaign has no LevelList.txt");
    return;
  }
  int32_t declared = 0;
  int countLine = 1;
  if (!list.number("the number of levels", &declared, &countLine)) return;
  if (declared < 1) {
    error(listPath, countLine, "the campaign lists no level");
    return;
  }
  if (declared > UEngine::kMaxLevels)
    error(listPath, countLine, "%d levels listed, the game holds %d", declared, UEngine::kMaxLevels);

  // The game's own reader, so the names checked are the names it plays.
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "%s", missionFolder.c_str());
  UEngine* engine = new UEngine();
  engine->readLevelList();

  int found = 0;
  Item name;
  while (list.word(name)) {
    ++found;
    if (found > declared) {
      warning(listPath, name.line, "\"%s\" lies past the %d levels listed and is never played", name.text.c_str(),
              declared);
      continue;
    }
    if (name.text.size() > static_cast<size_t>(UEngine::kLevelNameBytes - 1)) {
      error(listPath, name.line, "level name longer than %d characters", UEngine::kLevelNameBytes - 1);
      continue;
    }
    if (found > UEngine::kMaxLevels) continue;
    if (name.text != engine->levelNames[found - 1])
      error(listPath, name.line, "the game reads this level as \"%s\"", engine->levelNames[found - 1]);
    checkLevel(missionFolder, name.text, listPath, name.line);
  }
  if (found < declared)
    error(listPath, countLine, "%d levels listed but only %d named", declared, found);
  delete engine;
}

void checkModFile(const std::string& modFile) {
  TextScan scan;
  if (!scan.open(modFile)) {
    error(modFile, 0, "the mod file cannot be read");
    return;
  }
  Item lines[3];
  int present = 0;
  while (present < 3 && scan.line(lines[present])) ++present;
  ModInfo mod;
  readModFile(modFile.c_str(), mod);

  if (present < 1 || lines[0].text.empty()) {
    error(modFile, 1, "the first line must hold the mod's name");
  } else if (lines[0].text.size() > sizeof mod.entry - 1) {
    warning(modFile, 1, "the name is shown cut to %zu characters: \"%s\"", sizeof mod.entry - 1, mod.entry);
  }
  if (present >= 3 && lines[2].text.size() > sizeof mod.help - 1)
    warning(modFile, 3, "the description is shown cut to %zu characters: \"%s\"", sizeof mod.help - 1, mod.help);
  if (present < 3) warning(modFile, present + 1, "the third line, a short description, is missing");

  if (present < 2 || mod.missionFolder[0] == '\0') {
    error(modFile, 2, "the second line must name the mod's mission folder");
    return;
  }
  if (lines[1].text.size() > sizeof mod.missionFolder - 1) {
    error(modFile, 2, "the mission folder is longer than %zu characters", sizeof mod.missionFolder - 1);
    return;
  }
  if (!fs::is_directory(mod.missionFolder)) {
    error(modFile, 2, "the mission folder \"%s\" does not exist (it is a path from the game folder)",
          mod.missionFolder);
    return;
  }
  checkCampaign(mod.missionFolder);
}

void checkSkin(const std::string& skinFolder) {
  static const struct {
    const char* file;
    int width, height;
  } kPictures[] = {{"skin_background.bmp", 800, 600},
                   {"skin_exit.bmp", 400, 200},
                   {"skin_paused.bmp", 400, 200},
                   {"skin_popup.bmp", 600, 400}};
  if (!fs::is_directory(skinFolder)) {
    error(skinFolder, 0, "the skin has no folder of pictures");
    return;
  }
  for (const auto& picture : kPictures) {
    const std::string path = skinFolder + "/" + picture.file;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(picture.width) * picture.height]);
    int code = 0;
    if (!fs::exists(path)) {
      error(path, 0, "the skin picture is missing");
    } else if (!platform::loadPictureScaled(path.c_str(), picture.width, picture.height, pixels.get(), &code)) {
      error(path, 0, "the picture does not load (error %d)", code);
    }
  }
}

}  // namespace check
