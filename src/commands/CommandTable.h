// The console command table, generated from the command list
// (CommandList.h): one row per command with its handler and its busy rules,
// and one entry per keyword in Tab completion order. Dispatch, the busy
// check and the completion list are all read from it.
#pragma once

#include <cstdint>

#include "commands/CommandIds.h"
#include "world/LevelSession.h"

class UGameLevelManager;
class WordList;

using CommandHandler = void (*)(LevelSession& session, UGameLevelManager& lm, const char* argument);

// A state of the console in which a command may be refused.
enum class BusyWhen : uint8_t { Never, Connected, CommandHeld, TraceRuns, TransferRuns, DownloadRuns, UploadRuns };

struct BusyRule {
  BusyWhen when;
  const char* message;
  bool printsCommand;  // the number printed: currentCommand, or else 0
};

struct CommandRow {
  static constexpr int kMaxRules = 3;
  int32_t id;  // the number printed in busy refusals and kept in currentCommand
  CommandHandler handler;
  BusyRule rules[kMaxRules];  // checked in this order; unused ones are Never
};

struct CommandWord {
  const char* word;
  int32_t id;    // the command it runs
  bool offered;  // false: Tab never completes to it
};

extern const CommandRow kCommandRows[];
extern const int kCommandRowCount;
// Every keyword and alias, in completion order.
extern const CommandWord kCommandWords[];
extern const int kCommandWordCount;

// The row of the command whose keyword equals word exactly (case-sensitive),
// or null when none does.
const CommandRow* findCommand(const char* word);
// The command number of findCommand(word), or -1.
int32_t findCommandKeyword(const char* word);
// The row of command number id, or null.
const CommandRow* commandRow(int32_t id);

// The busy rules: when another operation holds the console, returns the
// refusal message of the first rule of id that holds and stores the number
// to print in *number; otherwise returns null.
const char* busyRefusal(int32_t id, const ConsoleState& console, const LevelState& run,
                        int32_t* number);

// Adds every offered keyword to words, in completion order.
void addCommandWords(WordList& words);
