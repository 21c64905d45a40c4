// Proving a generated campaign: the checker finds nothing and the scripted
// player wins it; levels that fail are made again.
#pragma once

#include <string>

#include "Campaign.h"

namespace gen {

struct ProofOptions {
  std::string campaignFolder;  // kvn-mission-extra/NAME, absolute
  std::string modFile;         // kvn-mission-extra/NAME.mod
  std::string gameFolder;      // the folder holding kvn-mission-extra
  std::string player = "korvane-play";  // the scripted player, beside this program
  int maxRemakes = 40;         // level remakes before giving up
  int stepMs = 40;             // game time of one frame in the plays (25 frames a second)
};

// Makes level index from its next sub-seed (the first time: sub-seed 0).
// With a campaign folder the old level is replaced there and reason, when
// not empty, is printed as why the level was made again.
bool remakeLevel(GenCampaign& campaign, int index, const std::string& reason, const std::string* campaignFolder);

bool proveCampaign(GenCampaign& campaign, const ProofOptions& options);

// The name the GAME MOD list shows.
std::string modTitle(const GenCampaign& campaign);

}  // namespace gen
