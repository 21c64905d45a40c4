/*
 * Makes a fresh contract campaign with the separate tool korvane-gen and puts it in force.
 * makeContractCampaign takes a starting seed from the clock, lets contractFolderFor move it on
 * past names already in use, and runs the tool with drawWaiting as the callback that keeps the
 * title screen drawn. Exit status 0 switches gSettings.missionFolder and reloads the level list;
 * with another status the current campaign stays.
 */
#include "shell/ContractOffer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/gvWindow.h"
#include "engine/LogFile.h"
#include "engine/entryWindows.h"
#include "graphics/RenderDevice.h"
#include "platform/platform.h"
#include "engine/Settings.h"
#include "shell/TextCopy.h"
#include "shell/UEngine.h"

namespace {

const char kOffer[] = "N - a new contract campaign, made and proven here (about half a minute)";

struct Waiting {
  UEngine* engine;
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
  // The precision of %.*s cuts the dots to between 0 and 3, one more every six frames: frame 5
  // shows none, frame 6 one, frame 18 three, and frame 24 none again.
  std::snprintf(line, sizeof line, "Making contract campaign %u and proving every level%.*s", w.seed,
                (w.frames / 6) % 4, "...");
  if (w.engine->titleWindow != nullptr) w.engine->titleWindow->draw();
  w.engine->device->drawText(200, 420, line);
  w.engine->device->endFrame();
}

}  // namespace

const char* contractOfferLine() { return kOffer; }

bool contractOfferStands(const char* missionFolder) {
  return missionFolder != nullptr && std::strcmp(missionFolder, "kvn-mission") == 0;
}

uint32_t contractFolderFor(uint32_t seed, char* out, size_t capacity) {
  for (int tries = 0; tries < 1000; ++tries, ++seed) {
    std::snprintf(out, capacity, "kvn-mission-extra/contract%u", seed);
    char mod[160];
    std::snprintf(mod, sizeof mod, "%s.mod", out);
    std::error_code error;
    // A name counts as free when neither the folder nor its .mod file is found; with contract7.mod
    // present, contract8 is tried next.
    if (!std::filesystem::exists(out, error) && !std::filesystem::exists(mod, error)) return seed;
  }
  return seed;
}

int makeContractCampaign(UEngine& engine, char* message, size_t capacity) {
  char folder[96];
  const uint32_t seed = contractFolderFor(platform::wallClockMs() % 100000u, folder, sizeof folder);
  char seedText[16];
  std::snprintf(seedText, sizeof seedText, "%u", seed);
  const char* args[] = {"--seed", seedText, "--levels", "8", "--difficulty", "normal", folder, nullptr};
  gShellLog.print("\nUEngine :: making contract campaign %u in %s", seed, folder);
  Waiting waiting{&engine, seed, 0};
  const int status = platform::runToolBeside("korvane-gen", args, drawWaiting, &waiting);
  if (status != 0) {
    gShellLog.print("\nUEngine :: korvane-gen ended with %d: no contract campaign", status);
    std::snprintf(message, capacity, "%s", status < 0 ? "No contract campaign: korvane-gen is not beside the game."
                                                      : "No contract campaign could be proven - see Korvane.log.");
    return 0;
  }
  // The folder has to be set before readLevelList, which looks for the levels there, and
  // levelCount is logged after that so it counts the new campaign.
  copyText(gSettings.missionFolder, sizeof gSettings.missionFolder, folder);
  engine.readLevelList();
  gShellLog.print("\nUEngine :: contract campaign %u ready with [%d] levels.", seed, engine.levelCount);
  std::snprintf(message, capacity, "Contract %u is ready: CONNECT plays it. Press a key.", seed);
  return 1;
}
