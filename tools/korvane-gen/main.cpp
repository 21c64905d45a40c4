// korvane-gen: makes a campaign of contract levels from a seed and proves
// every level winnable before it hands it over.
//
//   korvane-gen --seed N --levels K [--difficulty easy|normal|hard] [--money M]
//               [--cracker V] [--decrypter V] [--modem V] [--firewall V] [--replace] OUT
//
// OUT is a campaign folder inside a game folder's kvn-mission-extra; the mod
// file that puts it in the GAME MOD list is written beside it. The proof:
// korvane-check (linked in) finds nothing, and korvane-play (the program
// beside this one) wins the whole campaign with the walkthroughs from a new
// player's start, at its own speed and at two keys a second, every trace
// countdown stopping with five seconds to spare. A level that fails is
// made again from its next sub-seed. The campaign is made and
// proven in a work folder beside OUT and moved to OUT only when proven.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Campaign.h"
#include "Place.h"
#include "Proof.h"
#include "engine/LogFile.h"
#include "platform/headless/headless.h"
#include "shell/UEngine.h"

namespace fs = std::filesystem;
using namespace gen;

namespace {

constexpr long long kMaxSeed = 4294967295ll;
constexpr long long kMaxMoney = 10000000ll;

void printUsage(FILE* to) {
  std::fprintf(to,
               "usage: korvane-gen --seed N --levels K [--difficulty easy|normal|hard] [--money M] [--cracker V]\n"
               "                   [--decrypter V] [--modem V] [--firewall V] [--replace] [--no-proof] OUT\n"
               "  Writes a campaign of K (1 to %d) contract levels from seed N (0 to %lld) to the\n"
               "  folder OUT, which must lie in a game folder's kvn-mission-extra (e.g.\n"
               "  kvn-mission-extra/contract7), and the mod file OUT.mod beside it. Every level is\n"
               "  checked with korvane-check and won by its walkthrough (OUT/walkthrough/LEVEL.kvp)\n"
               "  with korvane-play before the campaign is moved to OUT; a level that fails is made\n"
               "  again from its next sub-seed. A campaign at OUT that korvane-gen did not write\n"
               "  (or a mod OUT.mod of another campaign) is replaced only with --replace.\n"
               "  The career starts from the player given: money M (0 to %lld, default a new\n"
               "  player's few hundred, at least %d) and the software versions (cracker 1-4, decrypter 1-5,\n"
               "  modem 1-4, firewall 1-5, default 1); the first level sets them, the later ones\n"
               "  keep what the player holds and pay a fee of $%d for the contract before.\n"
               "Exit status: 0 proven, 1 the campaign could not be proven or written, 2 a usage mistake.\n",
               UEngine::kMaxLevels, kMaxSeed, kMaxMoney, kLeastStartMoney, kContractFee);
}

// A usage mistake: what was wrong, then the usage.
int usage(const std::string& mistake) {
  std::fprintf(stderr, "korvane-gen: %s\n", mistake.c_str());
  printUsage(stderr);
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
  bool prove = true, replace = false;
  Career career;
  std::string out;
  const std::string levelRange = "1 to " + std::to_string(UEngine::kMaxLevels);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--seed" || arg == "--levels" || arg == "--difficulty" || arg == "--money" ||
                            arg == "--cracker" || arg == "--decrypter" || arg == "--modem" || arg == "--firewall";
    if (takesValue && i + 1 >= argc) return usage(arg + " needs a value");
    if (arg == "--seed") {
      if (!number(argv[++i], 0, kMaxSeed, seed)) return usage("seed must be 0 to " + std::to_string(kMaxSeed));
    } else if (arg == "--levels") {
      if (!number(argv[++i], 1, UEngine::kMaxLevels, levels)) return usage("levels must be " + levelRange);
    } else if (arg == "--difficulty") {
      const std::string d = argv[++i];
      if (d == "easy") difficulty = Difficulty::Easy;
      else if (d == "normal") difficulty = Difficulty::Normal;
      else if (d == "hard") difficulty = Difficulty::Hard;
      else return usage("difficulty must be easy, normal or hard");
    } else if (arg == "--money") {
      long long v = 0;
      if (!number(argv[++i], 0, kMaxMoney, v)) return usage("money must be 0 to " + std::to_string(kMaxMoney));
      career.money = int(v);
    } else if (arg == "--cracker" || arg == "--decrypter" || arg == "--modem" || arg == "--firewall") {
      const long long top = arg == "--cracker" || arg == "--modem" ? 4 : 5;
      long long v = 0;
      if (!number(argv[++i], 1, top, v)) return usage(arg.substr(2) + " must be 1 to " + std::to_string(top));
      int& slot = arg == "--cracker" ? career.cracker : arg == "--decrypter" ? career.decrypter
                                     : arg == "--modem" ? career.modem : career.firewall;
      slot = int(v);
    } else if (arg == "--no-proof") {
      prove = false;
    } else if (arg == "--replace") {
      replace = true;
    } else if (arg == "--help" || arg == "-h") {
      printUsage(stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage("unknown option " + arg);
    } else if (!out.empty()) {
      return usage("one campaign folder only (" + out + " and " + arg + " given)");
    } else if (arg.empty()) {
      return usage("the campaign folder OUT is empty");
    } else {
      out = arg;
    }
  }
  if (seed < 0) return usage("--seed N is missing (0 to " + std::to_string(kMaxSeed) + ")");
  if (levels < 0) return usage("--levels K is missing (" + levelRange + ")");
  if (out.empty()) return usage("the campaign folder OUT is missing");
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
  const std::string modFile = (extra / (name + ".mod")).string();
  const Existing existing = examineTarget(campaignFolder.string(), modFile, replace);
  if (!existing.mayReplace) {
    std::fprintf(stderr, "korvane-gen: %s\n", existing.refusal.c_str());
    return 2;
  }

  const auto started = std::chrono::steady_clock::now();
  WorkFolder work;
  const std::string noWork = work.make(extra.string(), name);
  if (!noWork.empty()) {
    std::fprintf(stderr, "korvane-gen: %s\n", noWork.c_str());
    return 1;
  }
  GenCampaign campaign;
  campaign.seed = static_cast<uint32_t>(seed);
  campaign.levelCount = static_cast<int>(levels);
  campaign.difficulty = difficulty;
  campaign.start = career;
  campaign.cast = makeCast(campaign.seed);
  campaign.levels.resize(size_t(levels));
  campaign.subSeeds.assign(size_t(levels), 0);
  for (int i = 0; i < campaign.levelCount; ++i) {
    if (!remakeLevel(campaign, i, "", nullptr)) {
      std::fprintf(stderr, "korvane-gen: level %d could not be made\n", i + 1);
      return 1;
    }
  }
  const std::string failed = writeCampaign(campaign, work.campaignFolder(), work.modFile());
  if (!failed.empty()) {
    std::fprintf(stderr, "korvane-gen: %s\n", failed.c_str());
    return 1;
  }
  std::printf("korvane-gen: %d %s contract level(s) from seed %u written%s\n", campaign.levelCount,
              difficultyName(difficulty), campaign.seed, prove ? ", proving them" : "");

  if (prove) {
    ProofOptions options;
    options.campaignFolder = work.campaignFolder();
    options.modFile = work.modFile();
    options.gameFolder = work.gameFolder();
    const bool proven = proveCampaign(campaign, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!proven) {
      std::printf("korvane-gen: the campaign could not be proven (%.1f s); nothing was written to %s\n", seconds,
                  out.c_str());
      return 1;
    }
    std::printf("korvane-gen: proven in %.1f s: korvane-check finds nothing, and the walkthroughs win every level "
                "from a new player's start, also at two keys a second with 5 s to spare on every trace\n",
                seconds);
  }
  const std::string unmoved = work.moveIntoPlace(campaignFolder.string(), modFile);
  work.remove();
  if (!unmoved.empty()) {
    std::fprintf(stderr, "korvane-gen: %s\n", unmoved.c_str());
    return 1;
  }
  std::printf("korvane-gen: the campaign is in %s\n", out.c_str());
  if (prove)
    std::printf("korvane-gen: play it with GAME MOD \"%s\"\n",
                campaign.levels.empty() ? "" : modTitle(campaign).c_str());
  std::fflush(stdout);
  std::_Exit(0);
}
