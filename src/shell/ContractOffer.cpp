#include "shell/ContractOffer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/gvWindow.h"
#include "engine/DataFile.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "engine/entryWindows.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "shell/MenuState.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {

const char kOffer[] = "N - the job board: three contracts made and proven here (about half a minute)";
const char kContractPrefix[] = "kvn-mission-extra/contract";
// The mark korvane-gen leaves in every campaign it makes.
const char kGeneratorMark[] = "korvane-gen.txt";
// Every contract after the first of a campaign pays its fee as the next
// level starts; the last one's is paid when the next job starts.
constexpr int kLastContractFee = 500;
constexpr int kBoardJobs = 3;
constexpr int kContractsPerJob = 3;
const char* const kDifficulties[kBoardJobs] = {"easy", "normal", "hard"};

struct Waiting {
  UEngine* engine;
  int job;
  uint32_t seed;
  int frames;
};

// One frame of the notice while korvane-gen runs: the window stays alive and
// the dots show that something happens.
void drawWaiting(void* context) {
  Waiting& w = *static_cast<Waiting*>(context);
  pumpMessages();
  ++w.frames;
  char line[128];
  std::snprintf(line, sizeof line, "Job board: making job %d of %d (contract %u) and proving every level%.*s",
                w.job + 1, kBoardJobs, w.seed, (w.frames / 6) % 4, "...");
  if (w.engine->titleWindow != nullptr) w.engine->titleWindow->draw();
  w.engine->device->drawText(120, 420, line);
  w.engine->device->endFrame();
}

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// One line of job.txt into out: 0 when the file ends or the line does not fit.
int readJobLine(std::FILE* file, char* out, size_t capacity) {
  char line[128];
  if (std::fgets(line, sizeof line, file) == nullptr) return 0;
  size_t length = std::strlen(line);
  if (length == 0 || line[length - 1] != '\n') return 0;  // too long, or the last line cut off
  line[--length] = '\0';
  if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
  if (length >= capacity) return 0;
  std::memcpy(out, line, length + 1);
  return 1;
}

int readJobNumber(std::FILE* file, int lo, int hi, int& out) {
  char text[16];
  if (!readJobLine(file, text, sizeof text) || text[0] == '\0') return 0;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return 0;
  out = static_cast<int>(v);
  return 1;
}

// The board, three columns side by side, and what the keys do.
void drawBoard(UEngine& engine, const JobSummary* jobs, int count) {
  if (engine.titleWindow != nullptr) engine.titleWindow->draw();
  // Inside the title screen's band, below the logo and its caption.
  RenderDevice& d = *engine.device;
  d.drawText(40, 374, "JOB BOARD - each job proven winnable with what you hold now");
  for (int i = 0; i < count; ++i) {
    const JobSummary& j = jobs[i];
    const int x = 40 + i * 250;
    char line[96];
    std::snprintf(line, sizeof line, "%d - %s, %d contracts", i + 1, j.difficulty, j.contracts);
    d.drawText(x, 389, line);
    std::snprintf(line, sizeof line, "client: %s", j.client);
    d.drawText(x, 402, line);
    std::snprintf(line, sizeof line, "target: %s", j.target);
    d.drawText(x, 415, line);
    std::snprintf(line, sizeof line, "pay: about $%d", j.pay);
    d.drawText(x, 428, line);
    std::snprintf(line, sizeof line, "risk: closest trace %d s", j.tightest);
    d.drawText(x, 441, line);
  }
  char keys[96];
  std::snprintf(keys, sizeof keys, "Press 1 to %d to take a job, Esc to take none.", count);
  d.drawText(40, 456, keys);
  d.endFrame();
}

}  // namespace

const char* contractOfferLine() { return kOffer; }

bool contractOfferStands(const char* missionFolder) {
  if (missionFolder == nullptr) return false;
  if (std::strcmp(missionFolder, "kvn-mission") == 0) return true;
  if (!startsWith(missionFolder, kContractPrefix) || std::strchr(missionFolder + 1, '.') != nullptr) return false;
  char mark[192];
  std::snprintf(mark, sizeof mark, "%s/%s", missionFolder, kGeneratorMark);
  return platform::pathKind(mark) == platform::PATH_REGULAR;
}

uint32_t contractFolderFor(uint32_t seed, char* out, size_t capacity) {
  for (int tries = 0; tries < 1000; ++tries, ++seed) {
    std::snprintf(out, capacity, "%s%u", kContractPrefix, seed);
    char mod[160];
    std::snprintf(mod, sizeof mod, "%s.mod", out);
    std::error_code error;
    if (!std::filesystem::exists(out, error) && !std::filesystem::exists(mod, error)) return seed;
  }
  return seed;
}

int readJobSummary(const char* folder, JobSummary& out) {
  out = JobSummary{};
  copyText(out.folder, sizeof out.folder, folder);
  char path[160];
  std::snprintf(path, sizeof path, "%s/job.txt", folder);
  std::FILE* file = openTextFile(path);
  if (file == nullptr) {
    gShellLog.print("\nUEngine :: job board: no %s", path);
    return 0;
  }
  const int ok = readJobLine(file, out.client, sizeof out.client) && readJobLine(file, out.target, sizeof out.target) &&
                 readJobNumber(file, -10000000, 10000000, out.pay) && readJobNumber(file, 0, 999, out.tightest) &&
                 readJobLine(file, out.difficulty, sizeof out.difficulty) &&
                 readJobNumber(file, 1, UEngine::kMaxLevels, out.contracts);
  std::fclose(file);
  if (!ok) gShellLog.print("\nUEngine :: job board: %s is garbled, the job is not offered", path);
  return ok;
}

int playerForBoard(int slotIndex, ProfileRecord& out) {
  char path[kProfilePathSize];
  profileReadPath(slotIndex, path, sizeof path);
  out = ProfileRecord{};
  if (readProfile(path, out, nullptr) != PROFILE_USED) return 0;
  if (std::strcmp(gSettings.missionFolder, "kvn-mission") != 0 && out.player.balance < 10000000 - kLastContractFee)
    out.player.balance += kLastContractFee;
  return 1;
}

int takeJob(UEngine& engine, const JobSummary& job, const ProfileRecord& player, int slotIndex) {
  char previous[sizeof gSettings.missionFolder];
  copyText(previous, sizeof previous, gSettings.missionFolder);
  copyText(gSettings.missionFolder, sizeof gSettings.missionFolder, job.folder);
  if (engine.readLevelList() == 0) {
    gShellLog.print("\nUEngine :: job board: %s has no level to play", job.folder);
    copyText(gSettings.missionFolder, sizeof gSettings.missionFolder, previous);
    engine.readLevelList();
    return 0;
  }
  // The player goes on in the same slot of the new campaign, at its start.
  ProfileRecord carried = player;
  carried.used = 1;
  carried.level = 0;
  carried.check = profileCheckValue(carried);
  if (!saveProfile(slotIndex, carried)) gShellLog.print("\nUEngine :: job board: the player could not be carried into %s", job.folder);
  engine.saveIniSettings();  // the next start begins with this campaign; a failure is told
  gShellLog.print("\nUEngine :: job board: took %s (%s job for %s) with [%d] levels.", job.folder, job.difficulty,
                  job.client, engine.levelCount);
  return 1;
}

void removeJob(const JobSummary& job) {
  // Only what the board made: a contract folder and its mod file.
  if (!startsWith(job.folder, kContractPrefix) || std::strstr(job.folder, "..") != nullptr) return;
  std::error_code error;
  std::filesystem::remove_all(job.folder, error);
  char mod[160];
  std::snprintf(mod, sizeof mod, "%s.mod", job.folder);
  std::filesystem::remove(mod, error);
}

int makeContractCampaign(UEngine& engine, char* message, size_t capacity) {
  ProfileRecord player;
  const int known = playerForBoard(gMenu.profileSlot, player);
  char money[16], cracker[8], decrypter[8], modem[8], firewall[8];
  std::snprintf(money, sizeof money, "%d", player.player.balance < 0 ? 0 : player.player.balance);
  std::snprintf(cracker, sizeof cracker, "%d", player.player.passwordCrackerVersion);
  std::snprintf(decrypter, sizeof decrypter, "%d", player.player.keyCrackerVersion);
  std::snprintf(modem, sizeof modem, "%d", player.player.modemVersion);
  std::snprintf(firewall, sizeof firewall, "%d", player.player.firewallVersion);

  JobSummary jobs[kBoardJobs];
  int count = 0;
  uint32_t seed = platform::wallClockMs() % 100000u;
  // A job with the client and target of one already on the board is made
  // again from the next seed, a few times at most.
  int retries = 3;
  for (int i = 0; i < kBoardJobs; ++i) {
    char folder[96];
    seed = contractFolderFor(seed, folder, sizeof folder);
    char seedText[16], levels[8];
    std::snprintf(seedText, sizeof seedText, "%u", seed);
    std::snprintf(levels, sizeof levels, "%d", kContractsPerJob);
    const char* career[] = {"--seed", seedText, "--levels", levels, "--difficulty", kDifficulties[i],
                            "--money", money, "--cracker", cracker, "--decrypter", decrypter,
                            "--modem", modem, "--firewall", firewall, folder, nullptr};
    const char* fresh[] = {"--seed", seedText, "--levels", levels, "--difficulty", kDifficulties[i], folder, nullptr};
    gShellLog.print("\nUEngine :: job board: making contract campaign %u in %s", seed, folder);
    Waiting waiting{&engine, i, seed, 0};
    const int status = platform::runToolBeside("korvane-gen", known ? career : fresh, drawWaiting, &waiting);
    ++seed;
    if (status < 0) {
      std::snprintf(message, capacity, "%s", "No job board: korvane-gen is not beside the game.");
      return 0;
    }
    if (status != 0) {
      gShellLog.print("\nUEngine :: korvane-gen ended with %d: no job from it", status);
      continue;
    }
    if (!readJobSummary(folder, jobs[count])) {
      removeJob(jobs[count]);
      continue;
    }
    bool repeated = false;
    for (int k = 0; k < count; ++k)
      repeated |= std::strcmp(jobs[k].client, jobs[count].client) == 0 && std::strcmp(jobs[k].target, jobs[count].target) == 0;
    if (repeated && retries-- > 0) {
      removeJob(jobs[count]);
      --i;
      continue;
    }
    ++count;
  }
  if (count == 0) {
    std::snprintf(message, capacity, "%s", "No job could be proven - see Korvane.log.");
    return 0;
  }

  emptyKeyQueue();  // keys pressed while the board was made choose nothing
  int chosen = -1;
  for (;;) {
    pumpMessages();
    const int32_t key = popKey();
    if (key == 27) break;
    if (key >= '1' && key < '1' + count) {
      chosen = key - '1';
      break;
    }
    drawBoard(engine, jobs, count);
  }
  for (int i = 0; i < count; ++i)
    if (i != chosen) removeJob(jobs[i]);
  if (chosen < 0) {
    std::snprintf(message, capacity, "%s", "No job taken. Press a key.");
    return 0;
  }
  if (!takeJob(engine, jobs[chosen], player, gMenu.profileSlot)) {
    removeJob(jobs[chosen]);
    std::snprintf(message, capacity, "%s", "The job could not be loaded - see Korvane.log.");
    return 0;
  }
  std::snprintf(message, capacity, "Job for %s taken: CONNECT plays it with what you hold. Press a key.",
                jobs[chosen].client);
  return 1;
}
