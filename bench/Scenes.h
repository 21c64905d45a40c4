// The screens the benchmarks time, run by the game's own engine on the
// headless platform inside the built game folder.
#pragma once

#include <string>

// Changes into the built game folder (once); false when it is not there.
bool enterGameFolder();
// gEngine.Init() once, in the game folder; false without the folder.
bool engineStarted();

// The level of the shipped campaign with the most hosts, pending messages
// and goals ("" when the campaign cannot be read).
std::string busiestCampaignLevel();

// Writes a level at the format's limits into a new temporary mission
// folder and returns the folder ("" on failure): 100 hosts of 50 files
// each, 100 timed, 100 upload, 100 delete and 100 player-file messages,
// none of them ever due, and 100 goals, none of them met.
std::string writeLevelAtTheLimits(const char* levelName);

// Puts gEngine into a running level in its busiest state: every host listed
// and hacked (hosts named by goals stay unhacked when every goal would
// hold, so that the level does not end while it is timed), the console, scan
// and message windows full, the longest message of the level shown, a
// connection to the last host with a wire transfer half done, a bounce link
// through every other host, the goals overlay open and the pointer on the
// map. Returns "" when ready, else what went wrong.
std::string startBusyLevel(const char* missionFolder, const char* levelName);

// One frame of the running level as the game runs it (gEngine.Frame: the
// loss test, the goal test, the tick and the render), 16 ms after the last.
void levelFrame();
// True while the level started by startBusyLevel still runs.
bool levelStillRunning();
