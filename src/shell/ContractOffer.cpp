#include "shell/ContractOffer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/gvWindow.h"
#include "engine/DataFile.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "shell/MenuState.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {

const char kOffer[] = "N - the job board: three jobs, each made and proven here (about half a minute)";
const char kContractPrefix[] = "kvn-mission-extra/contract";
// The mark korvane-gen leaves in every campaign it makes.
const char kGeneratorMark[] = "korvane-gen.txt";
// Every contract after the first of a campaign pays its fee as the next
// level starts; the last one's is paid when the next job starts.
constexpr int kLastContractFee = 500;
constexpr int kBoardJobs = 3;
constexpr int kContractsPerJob = 3;
const char* const kDifficulties[kBoardJobs] = {"easy", "normal", "hard"};
const char* gGenerator = "korvane-gen";  // the program beside the game that makes a job

// The dots after the notice grow by one this often, so the player sees
// that something happens while a job is made.
constexpr int32_t kDotMs = 400;

// The board in the making, kept from frame to frame.
struct Board {
  ProfileRecord player;
  int known = 0;  // player holds the game in progress (its money and software shape the jobs)
  char money[16] = {}, cracker[8] = {}, decrypter[8] = {}, modem[8] = {}, firewall[8] = {};
  JobSummary jobs[kBoardJobs];
  int count = 0;    // jobs made and proven
  int job = 0;      // the job being made
  // A job with the client and target of one already on the board is made
  // again from the next seed, a few times at most.
  int retries = 3;
  uint32_t seed = 0;
  char folder[96] = {};  // where the run makes its campaign
  int run = -1;          // korvane-gen's run; -1 when none goes
  int32_t startedAt = 0; // game clock when it started
};
Board gBoard;

// Starts korvane-gen on job gBoard.job. false when it could not be started.
bool startJobRun() {
  Board& b = gBoard;
  b.seed = contractFolderFor(b.seed, b.folder, sizeof b.folder);
  char seedText[16], levels[8];
  std::snprintf(seedText, sizeof seedText, "%u", b.seed);
  std::snprintf(levels, sizeof levels, "%d", kContractsPerJob);
  const char* career[] = {"--seed", seedText, "--levels", levels, "--difficulty", kDifficulties[b.job],
                          "--money", b.money, "--cracker", b.cracker, "--decrypter", b.decrypter,
                          "--modem", b.modem, "--firewall", b.firewall, b.folder, nullptr};
  const char* fresh[] = {"--seed", seedText, "--levels", levels, "--difficulty", kDifficulties[b.job], b.folder, nullptr};
  gShellLog.print("\nUEngine :: job board: making contract campaign %u in %s", b.seed, b.folder);
  b.run = platform::startTool(gGenerator, b.known ? career : fresh);
  b.startedAt = getTimeMs();
  return b.run >= 0;
}

// What a run of korvane-gen that ended with status left for the board.
void takeRunResult(int status) {
  Board& b = gBoard;
  ++b.seed;
  if (status != 0) {
    gShellLog.print("\nUEngine :: korvane-gen ended with %d: no job from it", status);
    ++b.job;
    return;
  }
  JobSummary& made = b.jobs[b.count];
  if (!readJobSummary(b.folder, made)) {
    removeJob(made);
    ++b.job;
    return;
  }
  bool repeated = false;
  for (int k = 0; k < b.count; ++k)
    repeated |= std::strcmp(b.jobs[k].client, made.client) == 0 && std::strcmp(b.jobs[k].target, made.target) == 0;
  if (repeated && b.retries-- > 0) {
    removeJob(made);  // the same job once more, from the next seed
    return;
  }
  ++b.count;
  ++b.job;
}

// Removes the jobs made so far (a run under way makes its own folder).
void dropJobs() {
  Board& b = gBoard;
  for (int i = 0; i < b.count; ++i) removeJob(b.jobs[i]);
  b.count = 0;
}

// The notice while korvane-gen runs: the window stays alive and the dots
// show that something happens.
void drawWaiting(UEngine& engine) {
  const Board& b = gBoard;
  const int32_t dots = ((getTimeMs() - b.startedAt) / kDotMs) % 4;
  char line[128];
  std::snprintf(line, sizeof line, "Job board: making job %d of %d (contract %u) and proving every level%.*s",
                b.job + 1, kBoardJobs, b.seed, static_cast<int>(dots), "...");
  if (engine.titleWindow != nullptr) engine.titleWindow->draw();
  engine.device->drawText(120, 420, line);
  engine.device->endFrame();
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

int startContractBoard(char* message, size_t capacity) {
  abandonContractBoard();  // nothing is left of an earlier one
  Board& b = gBoard;
  b.known = playerForBoard(gMenu.profileSlot, b.player);
  const PlayerRecord& p = b.player.player;
  std::snprintf(b.money, sizeof b.money, "%d", p.balance < 0 ? 0 : p.balance);
  std::snprintf(b.cracker, sizeof b.cracker, "%d", p.passwordCrackerVersion);
  std::snprintf(b.decrypter, sizeof b.decrypter, "%d", p.keyCrackerVersion);
  std::snprintf(b.modem, sizeof b.modem, "%d", p.modemVersion);
  std::snprintf(b.firewall, sizeof b.firewall, "%d", p.firewallVersion);
  b.seed = platform::wallClockMs() % 100000u;
  if (startJobRun()) return 1;
  std::snprintf(message, capacity, "%s", "No job board: korvane-gen is not beside the game.");
  return 0;
}

int stepBoardMaking(UEngine& engine, char* message, size_t capacity) {
  Board& b = gBoard;
  const int status = platform::pollTool(b.run);
  if (status != platform::kToolRunning) {
    b.run = -1;
    if (status < 0) {
      // It could not be run after all (or was killed): none of the board stays.
      dropJobs();
      std::snprintf(message, capacity, "%s", "No job board: korvane-gen is not beside the game.");
      return BOARD_OVER;
    }
    takeRunResult(status);
    if (b.job >= kBoardJobs && b.count == 0) {
      std::snprintf(message, capacity, "%s", "No job could be proven - see Korvane.log.");
      return BOARD_OVER;
    }
    if (b.job >= kBoardJobs) {
      emptyKeyQueue();  // keys pressed while the board was made choose nothing
      return BOARD_READY;
    }
    if (!startJobRun()) {
      dropJobs();
      std::snprintf(message, capacity, "%s", "No job board: korvane-gen is not beside the game.");
      return BOARD_OVER;
    }
  }
  drawWaiting(engine);
  return BOARD_MAKING;
}

int stepContractBoard(UEngine& engine, char* message, size_t capacity) {
  Board& b = gBoard;
  const int32_t key = popKey();
  const bool none = key == 27;
  const int chosen = key >= '1' && key < '1' + b.count ? key - '1' : -1;
  if (!none && chosen < 0) {
    drawBoard(engine, b.jobs, b.count);
    return 1;
  }
  for (int i = 0; i < b.count; ++i)
    if (i != chosen) removeJob(b.jobs[i]);
  b.count = 0;
  if (chosen < 0) {
    std::snprintf(message, capacity, "%s", "No job taken. Press a key.");
    return 0;
  }
  const JobSummary& job = b.jobs[chosen];
  if (!takeJob(engine, job, b.player, gMenu.profileSlot)) {
    removeJob(job);
    std::snprintf(message, capacity, "%s", "The job could not be loaded - see Korvane.log.");
    return 0;
  }
  std::snprintf(message, capacity, "Job for %s taken: CONNECT plays it with what you hold. Press a key.", job.client);
  return 0;
}

void useBoardGenerator(const char* name) { gGenerator = name != nullptr ? name : "korvane-gen"; }

void abandonContractBoard() {
  Board& b = gBoard;
  if (b.run >= 0) {
    platform::finishTool(b.run);
    JobSummary half;
    copyText(half.folder, sizeof half.folder, b.folder);
    removeJob(half);
  }
  dropJobs();
  b = Board{};
}
