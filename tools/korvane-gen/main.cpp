// korvane-gen: makes a campaign of contract levels from a seed and proves
// every level winnable before it hands it over.
//
//   korvane-gen --seed N --levels K [--difficulty easy|normal|hard] OUT
//
// OUT is a campaign folder inside a game folder's kvn-mission-extra; the mod
// file that puts it in the GAME MOD list is written beside it. The proof:
// korvane-check (linked in) finds nothing, and korvane-play (the program
// beside this one) wins the whole campaign with the walkthroughs from a new
// player's start, at its own speed and at four keys a second. A level that
// fails is made again from its next sub-seed.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Campaign.h"
#include "Proof.h"
#include "engine/LogFile.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;
using namespace gen;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: korvane-gen --seed N --levels K [--difficulty easy|normal|hard] [--no-proof] OUT\n"
               "  Writes a campaign of K contract levels to the folder OUT, which must lie in a\n"
               "  game folder's kvn-mission-extra (e.g. kvn-mission-extra/contract7), and the\n"
               "  mod file OUT.mod beside it. Every level is checked with korvane-check and won\n"
               "  by its walkthrough (OUT/walkthrough/LEVEL.kvp) with korvane-play before the\n"
               "  campaign is handed over; a level that fails is made again from its next sub-seed.\n"
               "Exit status: 0 proven, 1 the campaign could not be proven or written, 2 a usage mistake.\n");
  return 2;
}

bool number(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The checks log as the game does; the generator keeps no log (the game
  // that may have started it writes its own Korvane.log here).
  LogFile::reopen(nullptr);
  headless::reset();
  long long seed = -1, levels = -1;
  Difficulty difficulty = Difficulty::Normal;
  bool prove = true;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      if (!number(argv[++i], 0, 4294967295ll, seed)) return usage();
    } else if (arg == "--levels" && hasValue) {
      if (!number(argv[++i], 1, 50, levels)) return usage();
    } else if (arg == "--difficulty" && hasValue) {
      const std::string d = argv[++i];
      if (d == "easy") difficulty = Difficulty::Easy;
      else if (d == "normal") difficulty = Difficulty::Normal;
      else if (d == "hard") difficulty = Difficulty::Hard;
      else return usage();
    } else if (arg == "--no-proof") {
      prove = false;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
      out = arg;
    } else {
      return usage();
    }
  }
  if (seed < 0 || levels < 0 || out.empty()) return usage();
  while (out.size() > 1 && out.back() == '/') out.pop_back();

  std::error_code ec;
  const fs::path campaignFolder = fs::absolute(out, ec).lexically_normal();
  const fs::path extra = campaignFolder.parent_path();
  const std::string name = campaignFolder.filename().string();
  if (extra.filename() != "kvn-mission-extra" || !fs::is_directory(extra, ec)) {
    std::fprintf(stderr, "korvane-gen: %s must be a folder in a game folder's kvn-mission-extra\n", out.c_str());
    return 2;
  }
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
      std::fprintf(stderr, "korvane-gen: the campaign folder's name takes a-z, 0-9, '-' and '_' only\n");
      return 2;
    }
  if (fs::exists(campaignFolder, ec) && !fs::exists(campaignFolder / "LevelList.txt", ec) &&
      !fs::is_empty(campaignFolder, ec)) {
    std::fprintf(stderr, "korvane-gen: %s exists and is not a campaign; choose another folder\n", out.c_str());
    return 2;
  }
  fs::remove_all(campaignFolder, ec);

  const auto started = std::chrono::steady_clock::now();
  GenCampaign campaign;
  campaign.seed = static_cast<uint32_t>(seed);
  campaign.levelCount = static_cast<int>(levels);
  campaign.difficulty = difficulty;
  campaign.cast = makeCast(campaign.seed);
  campaign.levels.resize(size_t(levels));
  campaign.subSeeds.assign(size_t(levels), 0);
  for (int i = 0; i < campaign.levelCount; ++i) {
    if (!remakeLevel(campaign, i, "", nullptr)) {
      std::fprintf(stderr, "korvane-gen: level %d could not be made\n", i + 1);
      return 1;
    }
  }
  const std::string modFile = (extra / (name + ".mod")).string();
  const std::string failed = writeCampaign(campaign, campaignFolder.string(), modFile);
  if (!failed.empty()) {
    std::fprintf(stderr, "korvane-gen: %s\n", failed.c_str());
    return 1;
  }
  std::printf("korvane-gen: %d %s contract level(s) from seed %u written to %s\n", campaign.levelCount,
              difficultyName(difficulty), campaign.seed, out.c_str());
  if (!prove) return 0;

  ProofOptions options;
  options.campaignFolder = campaignFolder.string();
  options.modFile = modFile;
  options.gameFolder = extra.parent_path().string();
  const bool proven = proveCampaign(campaign, options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!proven) {
    std::printf("korvane-gen: the campaign could not be proven (%.1f s)\n", seconds);
    return 1;
  }
  std::printf("korvane-gen: proven in %.1f s: korvane-check finds nothing, and the walkthroughs win every level "
              "from a new player's start, also at four keys a second\n",
              seconds);
  std::printf("korvane-gen: play it with GAME MOD \"%s\"\n", campaign.levels.empty() ? "" : modTitle(campaign).c_str());
  std::fflush(stdout);
  std::_Exit(0);
}
