// Writing a generated campaign in the ordinary level format, with its maps
// drawn by the asset generator's code and a walkthrough per level.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Art.h"
#include "Campaign.h"
#include "Place.h"
#include "Proof.h"
#include "platform/platform.h"
#include "world/formats/LevelIni.h"
#include "world/formats/MapMarkers.h"
#include "world/formats/SystemDef.h"
#include "world/formats/TargetList.h"

namespace fs = std::filesystem;

namespace gen {

namespace {

// Goes through writeNewFile, which makes the parent folders, so callers can name a path in a
// folder that does not exist yet.
bool writeText(const fs::path& path, const std::string& text) { return writeNewFile(path.string(), text); }

// The buffer has room for both strings plus 80 characters for the numbers and separators, so it
// grows with long names.
std::string systemDef(const GenHost& h) {
  std::string text(h.type.size() + h.password.size() + 80, '\0');
  formatSystemDef(h.type.c_str(), h.password.c_str(), h.keyBits, h.money, h.trace, h.x, h.y, text.data(),
                  text.size());
  // Drops the unused zero bytes behind the formatted text; they would otherwise be written into
  // the file.
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Hosts that are not listed get an entry too, with the flag 0, so the count at the top is that of
// all hosts.
std::string targetList(const GenLevel& level) {
  char line[200];
  formatTargetCount(static_cast<int32_t>(level.hosts.size()), line, sizeof line);
  std::string text = line;
  for (const GenHost& h : level.hosts) {
    std::string entry(h.name.size() + 16, '\0');
    formatTargetEntry(h.listed ? 1 : 0, h.name.c_str(), entry.data(), entry.size());
    text += entry.c_str();
  }
  return text;
}

// Only the values set here come from the level. The text buffer allows 32 characters for each
// value.
std::string levelIni(const GenLevel& level) {
  LevelIni ini;
  ini.count = kLevelIniValueCount;
  ini.values[kIniBalance] = level.money;
  ini.values[kIniPasswordCracker] = level.cracker;
  ini.values[kIniKeyCracker] = level.decrypter;
  ini.values[kIniModem] = level.modem;
  ini.values[kIniFirewall] = level.firewall;
  ini.values[kIniMapX] = level.playerX;
  ini.values[kIniMapY] = level.playerY;
  char text[32 * kLevelIniValueCount];
  formatLevelIni(ini, text, sizeof text);
  return text;
}

// The message kind is used directly as the section index, so the kinds must be numbered 0 to 3 and
// their numbers set the order in the file. A kind without messages still writes its count of 0.
// Nothing quotes the fields, so a blank inside a name would add a field to its line.
std::string pmList(const GenLevel& level) {
  std::string sections[4];
  int counts[4] = {0, 0, 0, 0};
  for (const GenMessage& m : level.messages) {
    const int k = static_cast<int>(m.kind);
    ++counts[k];
    switch (m.kind) {
      case GenMessage::Timed:
        sections[k] += std::to_string(m.minutes) + " " + std::to_string(m.seconds) + " " + m.pm + "\n";
        break;
      case GenMessage::Upload:
      case GenMessage::Deleted: sections[k] += m.file + " " + m.host + " " + m.pm + "\n"; break;
      case GenMessage::Held: sections[k] += m.file + " " + m.pm + "\n"; break;
    }
  }
  std::string out;
  for (int k = 0; k < 4; ++k) out += std::to_string(counts[k]) + "\n" + sections[k];
  return out;
}

// Each goal takes three lines. Title and detail have a line of their own and may hold blanks, but
// a newline in either would shift everything after it.
std::string goalList(const GenLevel& level) {
  std::string out = std::to_string(level.moneyGoal) + "\n" + std::to_string(level.goals.size()) + "\n";
  for (const GenGoal& g : level.goals)
    out += g.file + " " + g.host + " " + std::to_string(g.kind) + "\n" + g.title + "\n" + g.detail + "\n";
  return out;
}

}  // namespace

// An error in making the folder is not looked at here, because opening the file then fails and
// gives false.
bool writeNewFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // A file made again (a level's list after a remake) is a new file, never
  // the old one written over: whatever sat at the name is replaced.
  std::FILE* file = platform::createFreshFile(path.c_str());
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The close comes first in the condition, so the file is closed even after a short write. Its
  // result counts because buffered text may reach the disk only now.
  return std::fclose(file) == 0 && written;
}

// Walkthroughs lie beside the level folders, not in them, so clearing a level folder leaves them
// alone.
std::string scriptPath(const std::string& campaignFolder, const GenLevel& level) {
  return (fs::path(campaignFolder) / "walkthrough" / (level.folder + ".kvp")).string();
}

// Returns an empty string on success. A failed write does not stop the rest: ok collects the
// results, and the message names the level folder rather than the file. The index must be that of
// an existing level.
std::string writeLevel(const GenCampaign& campaign, int index, const std::string& campaignFolder) {
  const GenLevel& level = campaign.levels[size_t(index)];
  const fs::path dir = fs::path(campaignFolder) / level.folder;
  std::error_code ec;
  // A level made again can have other hosts and files, so the old folder goes first; leftovers
  // would mix with the new level.
  fs::remove_all(dir, ec);
  bool ok = true;
  for (const GenHost& h : level.hosts) {
    ok &= writeText(dir / h.name / "system.def", systemDef(h));
    // Made even for a host without files, so every host has this folder.
    fs::create_directories(dir / h.name / "files", ec);
    for (const GenFile& f : h.files) ok &= writeText(dir / h.name / "files" / f.name, f.text);
    if (!h.msgConnect.empty()) ok &= writeText(dir / h.name / "msg_connect.pm", h.msgConnect);
    if (!h.msgHacked.empty()) ok &= writeText(dir / h.name / "msg_hacked.pm", h.msgHacked);
  }
  ok &= writeText(dir / "targetlist.txt", targetList(level));
  ok &= writeText(dir / "pm_list.txt", pmList(level));
  for (const GenMessage& m : level.messages) ok &= writeText(dir / "pm" / m.pm, m.text);
  ok &= writeText(dir / "goallist.txt", goalList(level));
  // Only the first level says what the player holds; the later ones have
  // no level.ini, so the player keeps it and gets the fee of the contract
  // before.
  if (index == 0) ok &= writeText(dir / "level.ini", levelIni(level));
  ok &= writeText(dir / "levelintro.txt", level.intro);
  for (const GenFile& f : level.repository) ok &= writeText(dir / "file.repository" / f.name, f.text);

  // The map, as the asset generator draws the shipped ones.
  CampaignLevel map;
  map.folder = level.folder;
  map.name = level.folder;
  for (const GenHost& h : level.hosts) {
    MapHost m;
    m.name = h.name;
    m.type = h.type;
    m.listed = h.listed;
    // The map learns of an open host from its password alone: exactly "guest" makes it public.
    m.isPublic = h.password == "guest";
    // The level files keep the plain position, while the map wants the marker's, so the offset is
    // added only here and for the player below.
    m.screenX = h.x + kHostMarkerOffsetX;
    m.screenY = h.y + kHostMarkerOffsetY;
    map.hosts.push_back(m);
  }
  map.playerX = level.playerX + kPlayerMarkerOffsetX;
  map.playerY = level.playerY + kPlayerMarkerOffsetY;
  map.homeFixed = true;
  ok &= makeMap(campaignFolder, map, level.mapSeed);

  std::string script;
  for (const std::string& line : level.script) script += line + "\n";
  // Written under the level's folder name, so the script of a level made again takes the place of
  // the old one if that name is unchanged.
  ok &= writeText(scriptPath(campaignFolder, level), script);
  return ok ? "" : "cannot write the level " + dir.string();
}

// Stops at the first failure and returns its message, leaving what was already written. The mod
// file comes last, so a failure before it means this call has not touched the mod.
std::string writeCampaign(const GenCampaign& campaign, const std::string& campaignFolder, const std::string& modFile) {
  std::error_code ec;
  fs::create_directories(campaignFolder, ec);
  std::string list = std::to_string(campaign.levels.size()) + "\n";
  for (const GenLevel& level : campaign.levels) list += level.folder + "\n";
  // Also catches a campaign folder that could not be made, since the list cannot be written then.
  if (!writeText(fs::path(campaignFolder) / "LevelList.txt", list)) return "cannot write " + campaignFolder;
  for (size_t i = 0; i < campaign.levels.size(); ++i) {
    const std::string failed = writeLevel(campaign, int(i), campaignFolder);
    if (!failed.empty()) return failed;
  }
  // The mark that tells a later run this campaign is its own to replace.
  const std::string mark = "korvane-gen --seed " + std::to_string(campaign.seed) + " --levels " +
                           std::to_string(campaign.levels.size()) + " --difficulty " +
                           difficultyName(campaign.difficulty) + (campaign.start.money >= 0 ? " --money " + std::to_string(campaign.start.money) : std::string()) +
                           " --cracker " + std::to_string(campaign.start.cracker) + " --decrypter " +
                           std::to_string(campaign.start.decrypter) + " --modem " + std::to_string(campaign.start.modem) +
                           " --firewall " + std::to_string(campaign.start.firewall) + "\n";
  if (!writeText(fs::path(campaignFolder) / kMarkFile, mark)) return "cannot write " + campaignFolder;
  // What the job board shows of the campaign, one value a line: client,
  // target, pay (what the player ends with beyond the start), the tightest
  // trace in seconds, the difficulty, the number of contracts.
  if (!campaign.levels.empty()) {
    // The starting value is also a ceiling: levels with 45, 30 and 60 give 30, but if all were
    // above 999 the board would show 999.
    int tightest = 999;
    for (const GenLevel& level : campaign.levels) tightest = std::min(tightest, level.tightest);
    // A contract's fee arrives with the next level, and the last level has none after it, so one
    // fee is added. Starting with 300 and ending with 2100 gives 1800 plus the fee.
    const int pay = campaign.levels.back().endMoney + kContractFee - campaign.levels.front().money;
    const std::string job = campaign.cast.fixer + "\n" + campaign.cast.company + "\n" + std::to_string(pay) + "\n" +
                            std::to_string(tightest) + "\n" + difficultyName(campaign.difficulty) + "\n" +
                            std::to_string(campaign.levels.size()) + "\n";
    if (!writeText(fs::path(campaignFolder) / kJobFile, job)) return "cannot write " + campaignFolder;
  }
  // The mod: its name (15 characters shown), folder and description (19).
  const std::string name = fs::path(campaignFolder).filename().string();
  const std::string title = modTitle(campaign);
  const size_t jobs = campaign.levels.size();
  const std::string help = std::to_string(jobs) + (jobs == 1 ? " job, " : " jobs, ") + difficultyName(campaign.difficulty);
  // The second line uses the last part of campaignFolder, so the folder passed in must already
  // carry the name the game is to look for.
  if (!writeText(modFile, title + "\nkvn-mission-extra/" + name + "\n" + help + "\n")) return "cannot write " + modFile;
  return "";
}

}  // namespace gen
