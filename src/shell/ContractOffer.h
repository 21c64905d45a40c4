// The end of the default campaign offers a new campaign of contract levels,
// made by korvane-gen (beside the game) in the game folder's mods and proven
// winnable before it is offered; choosing it makes it the campaign in force.
#pragma once

#include <cstddef>
#include <cstdint>

class UEngine;

// The line shown on the game-finished screen when the offer stands.
const char* contractOfferLine();
// Whether the finished campaign leads to the offer: the default one.
bool contractOfferStands(const char* missionFolder);

// A folder name for the campaign of seed, "contract<seed>", moved on to the
// next seed while kvn-mission-extra already holds one of that name. Returns
// the seed used; the folder's path from the game folder goes to out.
uint32_t contractFolderFor(uint32_t seed, char* out, size_t capacity);

// Makes and proves the campaign, showing a notice on the title screen while
// korvane-gen works; on success selects it as the campaign in force (as the
// GAME MOD list does). The outcome, for the screen, goes to message.
// Returns 1 when the campaign is ready.
int makeContractCampaign(UEngine& engine, char* message, size_t capacity);
