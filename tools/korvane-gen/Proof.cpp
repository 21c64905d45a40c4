/*
 * Proves a generated campaign and repairs it level by level until it passes or the remake budget
 * runs out. The mod file is checked once, then a loop checks levels in this process and, when they
 * have no findings, plays the whole campaign twice in child processes. A level that fails is
 * regenerated from a new sub-seed, together with those after it, and the loop starts over. The
 * campaign in memory and its files on disk must change together, so a remake during the proof also
 * rewrites the level list and the level's files.
 */
#include "Proof.h"

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <sstream>

#include "Checks.h"
#include "Report.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace gen {

namespace {

// What one run of korvane-play found.
struct PlayRun {
  // Handle from startToolBeside; negative means the tool did not start.
  int run = -1;
  // Path of the file that receives the tool's output, filled in by startPlay; finishPlay reads the
  // file and deletes it.
  char output[4096] = "";
  std::string text;
  // Exit status, meaningful only after finishPlay.
  int status = -1;
};

// Starts the tool without waiting, so two runs can overlap, each with its own PlayRun. All level
// scripts go into one command line in campaign order, so a single run covers the whole campaign.
bool startPlay(const ProofOptions& options, const GenCampaign& campaign, bool typist, PlayRun& run) {
  std::vector<std::string> args = {"--quiet", "--game", options.gameFolder,
                                   "--mod", fs::path(options.modFile).filename().string()};
  args.push_back("--step");
  args.push_back(std::to_string(options.stepMs));
  // Every countdown must stop with five seconds left, also for a player who
  // types two keys a second.
  args.push_back("--margin");
  args.push_back("5");
  if (typist) {
    // 500 ms a key is 1000 / 500 = two keys a second.
    args.push_back("--key-ms");
    args.push_back("500");
  }
  for (const GenLevel& level : campaign.levels) args.push_back(scriptPath(options.campaignFolder, level));
  // These pointers look into the strings of args, so args must not change from here until the tool
  // has been started. The list ends with a null pointer.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::fflush(stdout);
  run.run = platform::startToolBeside(options.player.c_str(), argv.data(), run.output, sizeof run.output);
  return run.run >= 0;
}

void finishPlay(PlayRun& run) {
  const int status = platform::finishTool(run.run);
  // A negative result becomes 3, which proveCampaign does not treat as fatal by itself, so the
  // output is still searched for the level that was not won.
  run.status = status >= 0 ? status : 3;
  std::ifstream in(run.output, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.text = text.str();
  // Closed before the removal because some systems refuse to delete an open file.
  in.close();
  std::remove(run.output);
}

// The first level the run did not win, or -1; why, in reason.
int firstUnwon(const GenCampaign& campaign, const PlayRun& run, std::string& reason) {
  for (size_t i = 0; i < campaign.levels.size(); ++i) {
    const std::string& folder = campaign.levels[i].folder;
    // The word must open a line, so "NOT ACCOMPLISHED" does not count as a win; the second test
    // covers the very first line, which has no newline before it. The space after the folder keeps
    // a name such as "a1" from matching "a10".
    if (run.text.find("\nACCOMPLISHED " + folder + " ") != std::string::npos ||
        run.text.rfind("ACCOMPLISHED " + folder + " ", 0) == 0)
      continue;
    reason = "not won";
    std::istringstream lines(run.text);
    std::string line;
    // The last matching line wins; if none matches, the reason stays "not won".
    while (std::getline(lines, line))
      if (line.find(folder) != std::string::npos &&
          (line.rfind("LOST", 0) == 0 || line.rfind("NOT ACCOMPLISHED", 0) == 0 || line.find("waitfor") != std::string::npos ||
           line.find("note") != std::string::npos))
        reason = line;
    return int(i);
  }
  return -1;
}

// korvane-check on one level, in this process. Returns the number of findings.
int checkLevel(const ProofOptions& options, const GenLevel& level, int line) {
  const fs::path extra = fs::path(options.campaignFolder).parent_path();
  const std::string mission = fs::path(options.campaignFolder).filename().string();
  std::error_code ec;
  // The working directory belongs to the whole process. The checker is given paths relative to the
  // folder above the campaign, and the old directory must be restored before returning so that
  // relative paths used elsewhere still resolve.
  const fs::path was = fs::current_path(ec);
  fs::current_path(extra, ec);
  // The counts live in the checker's shared report, so it is reset first to make the sum below
  // belong to this level alone.
  check::resetReport();
  check::setDisplayBase((fs::path("kvn-mission-extra")).string());
  check::checkLevel(mission, level.folder, mission + "/LevelList.txt", line);
  const int findings = check::errorCount() + check::warningCount();
  fs::current_path(was, ec);
  return findings;
}

// Checks the mod file from the game folder, since its path is given relative to that; warnings
// count as findings just as errors do.
int checkWhole(const ProofOptions& options) {
  std::error_code ec;
  const fs::path was = fs::current_path(ec);
  fs::current_path(options.gameFolder, ec);
  check::resetReport();
  check::setDisplayBase("");
  check::checkModFile("kvn-mission-extra/" + fs::path(options.modFile).filename().string());
  const int findings = check::errorCount() + check::warningCount();
  fs::current_path(was, ec);
  return findings;
}

bool writeLevelList(const GenCampaign& campaign, const std::string& folder) {
  std::string list = std::to_string(campaign.levels.size()) + "\n";
  for (const GenLevel& level : campaign.levels) list += level.folder + "\n";
  return writeNewFile((fs::path(folder) / "LevelList.txt").string(), list);
}

// The levels after one made again start from what it leaves the player
// with, so they are made again too.
bool remakeFollowing(GenCampaign& campaign, int index, std::vector<bool>& checked, const ProofOptions& options) {
  // Goes in ascending order, since each level builds on the one before. With five levels and index
  // 2, levels 3 and 4 are remade and lose their checked mark.
  for (int j = index + 1; j < campaign.levelCount; ++j) {
    if (!remakeLevel(campaign, j, "follows a level made again", &options.campaignFolder)) return false;
    checked[size_t(j)] = false;
  }
  return true;
}

}  // namespace

std::string modTitle(const GenCampaign& campaign) {
  // The list shows 15 characters: the longest form that fits, every form
  // naming the seed and the difficulty, so no two campaigns share a title.
  const std::string seed = std::to_string(campaign.seed), difficulty = difficultyName(campaign.difficulty);
  // With a four-letter difficulty, the first form takes 11 characters plus the seed and fits up to
  // 4 digits, the second takes 9 and fits up to 6, and the third takes 5 and fits up to 10.
  for (const std::string& title : {"Job " + seed + " (" + difficulty + ")", "Job " + seed + " " + difficulty,
                                   seed + " " + difficulty})
    if (title.size() <= 15) return title;
  return seed + " " + difficulty.substr(0, 4);
}

// Serves both first creation and replacement: an empty folder name in the slot means the level was
// never made. A null campaignFolder keeps the work in memory, and an empty reason prints nothing.
// False means that 50 sub-seeds gave no level or that writing failed.
bool remakeLevel(GenCampaign& campaign, int index, const std::string& reason, const std::string* campaignFolder) {
  GenLevel& slot = campaign.levels[size_t(index)];
  const bool first = slot.folder.empty();
  // The old files go first, while the slot still holds the names they are found by; the new level
  // may get another folder name.
  if (campaignFolder && !first) {
    std::error_code ec;
    fs::remove_all(fs::path(*campaignFolder) / slot.folder, ec);
    fs::remove(scriptPath(*campaignFolder, slot), ec);
  }
  for (int tries = 0; tries < 50; ++tries) {
    // A first creation tries 0, 1, 2 and so on; a remake of a level at sub-seed 2 starts with 3.
    // The number is stored even when the attempt fails, so no rejected sub-seed is tried again.
    const int subSeed = first && tries == 0 ? 0 : campaign.subSeeds[size_t(index)] + 1;
    campaign.subSeeds[size_t(index)] = subSeed;
    // Emptied before makeLevel, which receives the whole campaign, so the rejected level is no
    // longer in it.
    slot = GenLevel{};
    GenLevel made = makeLevel(campaign, index, subSeed);
    if (made.folder.empty()) continue;
    slot = std::move(made);
    if (!reason.empty())
      std::printf("korvane-gen: level %d %s; made again from sub-seed %d as %s\n", index + 1, reason.c_str(), subSeed,
                  slot.folder.c_str());
    if (campaignFolder) {
      // The list holds folder names, so it is rewritten with each remade level.
      if (!writeLevelList(campaign, *campaignFolder)) return false;
      if (!writeLevel(campaign, index, *campaignFolder).empty()) return false;
    }
    return true;
  }
  return false;
}

bool proveCampaign(GenCampaign& campaign, const ProofOptions& options) {
  // Shared by checker findings and lost plays. Levels remade only because they follow another are
  // not counted, and a limit of 0 allows no remake at all.
  int remakes = 0;
  // Marks survive from one round of the loop to the next, so levels before a remade one are not
  // checked again.
  std::vector<bool> checked(campaign.levels.size(), false);
  if (checkWhole(options) > 0) {
    std::printf("korvane-gen: korvane-check finds fault with the mod file\n");
    return false;
  }
  for (;;) {
    // The checker first: cheap, and a level it finds fault with is made again
    // at once.
    for (size_t i = 0; i < campaign.levels.size(); ++i) {
      while (!checked[i]) {
        // The + 2 turns the index into the level's line in LevelList.txt: 1 for counting from one,
        // 1 for the count line.
        const int findings = checkLevel(options, campaign.levels[i], int(i) + 2);
        if (findings == 0) {
          checked[i] = true;
          break;
        }
        if (++remakes > options.maxRemakes) return false;
        const std::string why = "(" + campaign.levels[i].folder + ") has " + std::to_string(findings) +
                                " korvane-check finding(s)";
        if (!remakeLevel(campaign, int(i), why, &options.campaignFolder)) return false;
        // The mark of level i is still false here, so the while loop checks the new version before
        // moving on.
        if (!remakeFollowing(campaign, int(i), checked, options)) return false;
      }
    }
    // Then both plays at once: the script's own speed and a typist's.
    PlayRun fast, typist;
    if (!startPlay(options, campaign, false, fast) || !startPlay(options, campaign, true, typist)) {
      std::printf("korvane-gen: cannot start %s\n", options.player.c_str());
      return false;
    }
    finishPlay(fast);
    finishPlay(typist);
    // These statuses end the proof at once, without spending a remake.
    if (fast.status == 2 || typist.status == 2 || fast.status > 3) {
      std::printf("korvane-gen: korvane-play could not play the walkthroughs:\n%s", fast.text.c_str());
      return false;
    }
    std::string whyFast, whyTypist;
    const int a = firstUnwon(campaign, fast, whyFast);
    const int b = firstUnwon(campaign, typist, whyTypist);
    // Success needs both: every level won in both outputs, and both runs ending with status 0.
    if (a < 0 && b < 0 && fast.status == 0 && typist.status == 0) return true;
    int level = a;
    std::string why = "(" + (a >= 0 ? campaign.levels[size_t(a)].folder : std::string()) + ") was not won by its walkthrough: " + whyFast;
    if (a < 0 || (b >= 0 && b < a)) {
      level = b;
      why = "(" + campaign.levels[size_t(b)].folder + ") was not won at two keys a second: " + whyTypist;
    }
    if (level < 0) {
      std::printf("korvane-gen: korvane-play did not finish the campaign:\n%s", fast.text.c_str());
      return false;
    }
    if (++remakes > options.maxRemakes) return false;
    if (!remakeLevel(campaign, level, why, &options.campaignFolder)) return false;
    // Cleared by hand because remakeFollowing resets only the levels after this one; the next
    // round checks it before playing again.
    checked[size_t(level)] = false;
    if (!remakeFollowing(campaign, level, checked, options)) return false;
  }
}

}  // namespace gen
