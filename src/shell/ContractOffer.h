// The end of the default campaign, and of every contract campaign, offers a
// job board: three short campaigns of contract levels made by korvane-gen
// (beside the game) in the game folder's mods, each proven winnable from
// the player's own money and software before it is shown. The job taken
// becomes the campaign in force (as the GAME MOD list makes one, and kept
// in Korvane.ini), with the player carried into it; the others are removed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/ProfileFile.h"

class UEngine;

// The line shown on the game-finished screen when the offer stands.
const char* contractOfferLine();
// Whether the finished campaign leads to the board: the default one, or a
// contract campaign korvane-gen made.
bool contractOfferStands(const char* missionFolder);

// A folder name for the campaign of seed, "contract<seed>", moved on to the
// next seed while kvn-mission-extra already holds one of that name. Returns
// the seed used; the folder's path from the game folder goes to out.
uint32_t contractFolderFor(uint32_t seed, char* out, size_t capacity);

// One job of the board, as korvane-gen's job.txt in its folder says it.
struct JobSummary {
  char folder[96] = {};  // "kvn-mission-extra/contract<seed>"
  char client[48] = {};
  char target[48] = {};
  int pay = 0;       // dollars beyond what the player starts with
  int tightest = 0;  // seconds the tightest trace leaves at two keys a second
  char difficulty[12] = {};
  int contracts = 0;
};

// Reads folder/job.txt. 0 when it is missing or garbled (a line too long,
// a number that is not one), with a log line.
int readJobSummary(const char* folder, JobSummary& out);

// The player the board is made for: the game in progress (slot) of the
// campaign just finished, with the fee of its last contract when it was a
// contract campaign. 0 when the slot holds no player.
int playerForBoard(int slotIndex, ProfileRecord& out);

// Makes the chosen job the campaign in force: the player saved into the
// same slot of its profiles at its first level, the mission folder set
// and written to Korvane.ini, its level list read. 1 when it can be played.
int takeJob(UEngine& engine, const JobSummary& job, const ProfileRecord& player, int slotIndex);

// Removes a job's campaign folder and its mod file (a job not taken).
void removeJob(const JobSummary& job);

// The board is made and proven one korvane-gen run after another while the
// frames go on (the title screen shows a notice meanwhile), then shows the
// jobs side by side and takes the one chosen (1, 2 or 3; Esc takes none).
// The outcome, for the screen, goes to message.
//
// Starts making the board: 1 while its first run goes; 0 when it cannot
// be made (message says why).
int startContractBoard(char* message, size_t capacity);

// One frame while the board is made: the notice while korvane-gen runs,
// the next job's run started when one ends.
enum BoardMaking : int {
  BOARD_MAKING = 0,  // still making it
  BOARD_READY = 1,   // the jobs are there: stepContractBoard from the next step on
  BOARD_OVER = 2,    // no board after all (message says why)
};
int stepBoardMaking(UEngine& engine, char* message, size_t capacity);

// One frame of the board: the jobs drawn, or the key that chose taken
// (the jobs not taken removed). 1 while it stays up; 0 once it is left,
// message saying what became of it.
int stepContractBoard(UEngine& engine, char* message, size_t capacity);

// Tests: the program beside the game that makes the jobs, in place of
// korvane-gen (nullptr: korvane-gen again).
void useBoardGenerator(const char* name);

// The game ends while the board is made or shown: waits for the run of
// korvane-gen that goes on and removes every job made for it.
void abandonContractBoard();
