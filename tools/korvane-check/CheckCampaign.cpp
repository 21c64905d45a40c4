// LevelList.txt, mod files and skins.
#include <memory>
#include <string>

#include "Checks.h"
#include "FileAccess.h"
#include "GameRules.h"
#include "Report.h"
#include "TextScan.h"
#include "engine/AssetNames.h"
#include "platform/platform.h"
#include "shell/ModsAndSkins.h"
#include "engine/Settings.h"
#include "shell/UEngine.h"
#include "sound/gvSound.h"
#include "world/LevelRules.h"

namespace check {

// Reads LevelList.txt twice, once through the engine's reader and once word by word, and compares
// the two, so a name the game would read differently is reported. It returns early when there is
// no usable count; a count that is too large is only reported and the names are still checked.
// gSettings.missionFolder keeps this campaign's folder after the return.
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
  // Freed by the delete at the end of the function, so a return added in between would have to
  // free it as well.
  UEngine* engine = new UEngine();
  engine->readLevelList();

  int found = 0;
  int accepted = 0;  // the names the game keeps, in its order
  Item name;
  while (list.word(name)) {
    ++found;
    // found goes on counting past the declared number. With 3 declared and 4 named, the fourth
    // gets this warning and the "only named" error at the end stays silent.
    if (found > declared) {
      warning(listPath, name.line, "\"%s\" lies past the %d levels listed and is never played", name.text.c_str(),
              declared);
      continue;
    }
    // The game keeps the first 255 characters of a name, when that part may
    // be played.
    const std::string keptName = name.text.substr(0, UEngine::kLevelNameBytes - 1);
    const bool nameAccepted = levelNameAcceptable(keptName.c_str());
    const bool leaves = nameAccepted && levelFolderLeavesCampaign(missionFolder.c_str(), keptName.c_str());
    // Mirrors which names take a slot in the engine's list. The folder test runs only on a name
    // that was already acceptable, so leaves also tells the two refusal messages below apart.
    const bool kept = found <= UEngine::kMaxLevels && nameAccepted && !leaves;
    if (name.text.size() > static_cast<size_t>(UEngine::kLevelNameBytes - 1)) {
      error(listPath, name.line, "level name longer than %d characters", UEngine::kLevelNameBytes - 1);
      // A name that is too long still takes a slot when its cut form is accepted. Without this
      // step each later name would be compared with the slot before its own.
      if (kept) ++accepted;
      continue;
    }
    // No message is needed here: found is at most declared, so the count was already reported as
    // more than the game holds.
    if (found > UEngine::kMaxLevels) continue;
    if (!kept) {
      if (leaves)
        error(listPath, name.line,
              "level folder %s leads outside the campaign folder: the game refuses it and plays the next level",
              displayPath(missionFolder + "/" + name.text).c_str());
      else
        error(listPath, name.line,
              "level name \"%s\" is an absolute path or holds \"..\": the game refuses it and plays the next level",
              name.text.c_str());
      continue;
    }
    // The slot in the engine's list, not the position in the file. If the second of three names is
    // refused, the third is compared with levelNames[1]. The levelCount test must come first, as
    // it keeps the index inside the names that were read.
    const int played = accepted++;
    if (played >= engine->levelCount || name.text != engine->levelNames[played])
      error(listPath, name.line, "the game reads this level as \"%s\"",
            played < engine->levelCount ? engine->levelNames[played] : "");
    checkLevel(missionFolder, name.text, listPath, name.line);
  }
  if (found < declared)
    error(listPath, countLine, "%d levels listed but only %d named", declared, found);
  delete engine;
}

// Takes the raw lines from TextScan and the stored fields from readModFile. The raw lengths show
// what the fixed fields had to cut, which the stored text alone cannot tell.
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

  // Without a folder there is no campaign to follow, so the checks stop here; the faults in the
  // name and description above do not stop them.
  if (present < 2 || mod.missionFolder[0] == '\0') {
    error(modFile, 2, "the second line must name the mod's mission folder");
    return;
  }
  // Must come before the folder test, since a path cut to fit could name a different folder.
  if (lines[1].text.size() > sizeof mod.missionFolder - 1) {
    error(modFile, 2, "the mission folder is longer than %zu characters", sizeof mod.missionFolder - 1);
    return;
  }
  if (!isFolder(mod.missionFolder)) {
    error(modFile, 2, "the mission folder \"%s\" does not exist (it is a path from the game folder)",
          mod.missionFolder);
    return;
  }
  checkCampaign(mod.missionFolder);
}

// Checks each picture independently, so one run reports all the bad ones.
void checkSkin(const std::string& skinFolder) {
  static const struct {
    const char* file;
    int width, height;
  } kPictures[] = {{"skin_background.bmp", 800, 600},
                   {"skin_exit.bmp", 400, 200},
                   {"skin_paused.bmp", 400, 200},
                   {"skin_popup.bmp", 600, 400}};
  if (!isFolder(skinFolder)) {
    error(skinFolder, 0, "the skin has no folder of pictures");
    return;
  }
  // The skin's text colour is optional; a special file in its place would
  // be read as missing.
  const std::string colourPath = skinFolder + "/textcolour.txt";
  if (kindOf(colourPath) == Kind::Other) reportUnreadable(colourPath, Read::NotRegular);
  for (const auto& picture : kPictures) {
    const std::string path = skinFolder + "/" + picture.file;
    // One 32-bit pixel per point of the target size: 800 x 600 gives 480000 entries. The size must
    // match the width and height passed to the loader.
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(picture.width) * picture.height]);
    int code = 0;
    // The kind is settled before loading, because opening a FIFO for reading can block until
    // something writes to it.
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing) {
      error(path, 0, "the skin picture is missing");
    } else if (kind != Kind::Regular) {
      error(path, 0, "the skin picture is not a regular file");
    } else if (!platform::loadPictureScaled(path.c_str(), picture.width, picture.height, pixels.get(), &code)) {
      error(path, 0, "the picture does not load (error %d)", code);
    }
  }
}

// Returns the mission folder named in the settings, or kvn-mission when the file cannot be opened
// or ends too early. A folder that was reported as missing is still returned.
std::string checkSettings() {
  // The log is the game's own: a special file at its name is replaced.
  if (kindOf("Korvane.log") == Kind::Other)
    warning("Korvane.log", 0, "not a regular file (a FIFO or a device): the game replaces it with its log");
  const std::string path = "Korvane.ini";
  TextScan scan;
  if (!scan.open(path)) return "kvn-mission";
  Item skin, folder;
  if (!scan.word(skin)) {
    warning(path, 1, "Korvane.ini is empty: the defaults are used");
    return "kvn-mission";
  }
  if (!isFolder("kvn-skin/" + skin.text))
    error(path, skin.line, "the skin \"%s\" is not a folder in kvn-skin", skin.text.c_str());
  int32_t value = 0;
  int line = 0;
  // The values are known only by their order: skin, number, three colours, folder. Once one cannot
  // be read, the place of the rest is lost and the default is returned.
  if (!scan.number("the unused number", &value, &line)) return "kvn-mission";
  static const char* const kColours[] = {"the red of the text colour", "the green of the text colour",
                                         "the blue of the text colour"};
  for (const char* colour : kColours) {
    if (!scan.number(colour, &value, &line)) return "kvn-mission";
    if (value < 0 || value > 255) warning(path, line, "%s is %d; only 0 to 255 count", colour, value);
  }
  if (!scan.word(folder)) {
    error(path, scan.currentLine(), "the file ends where the mission folder should be");
    return "kvn-mission";
  }
  if (folder.text.size() > 127) error(path, folder.line, "the mission folder is longer than 127 characters");
  if (!isFolder(folder.text))
    error(path, folder.line, "the mission folder \"%s\" does not exist", folder.text.c_str());
  return folder.text;
}

// A playlist that cannot be opened is passed over without a message. Too high a count is reported,
// yet the tracks up to that count are still checked.
void checkPlaylist() {
  const std::string path = kMusicPlaylist;
  TextScan scan;
  if (!scan.open(path)) return;
  int32_t declared = 0;
  int countLine = 1;
  if (!scan.number("the number of tracks", &declared, &countLine)) return;
  if (declared > Playlist::kCapacity)
    error(path, countLine, "%d tracks listed, the playlist holds %d", declared, Playlist::kCapacity);
  int present = 0;
  Item track;
  while (scan.word(track)) {
    if (++present > declared) {
      warning(path, track.line, "\"%s\" lies past the %d tracks listed", track.text.c_str(), declared);
      continue;
    }
    // Existence is tested first, so a missing track gets one plain message; soundRefusal is asked
    // only about regular files, and an empty answer means no objection.
    if (!isRegularFile(track.text)) {
      error(path, track.line, "track %s does not exist", track.text.c_str());
    } else if (const std::string refusal = soundRefusal(track.text); !refusal.empty()) {
      error(path, track.line, "track %s %s", track.text.c_str(), refusal.c_str());
    }
  }
  if (present < declared) error(path, countLine, "%d tracks listed but only %d named", declared, present);
}

}  // namespace check
