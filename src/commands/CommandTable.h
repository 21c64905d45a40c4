// The console command table: one row per command with its words, its
// handler, its busy rules and where its words stand in Tab completion.
// Dispatch, the busy check and the completion list are all read from it,
// so a new command is one new row (and its handler).
#pragma once

#include <cstdint>

#include "commands/ConsoleState.h"

class UGameLevelManager;
class WordList;

using CommandHandler = void (*)(UGameLevelManager& lm, const char* argument);

// A state of the console in which a command may be refused.
enum class BusyWhen : uint8_t { Never, Connected, CommandHeld, TraceRuns, TransferRuns, DownloadRuns, UploadRuns };

struct BusyRule {
  BusyWhen when;
  const char* message;
  bool printsCommand;  // the number printed: currentCommand, or else 0
};

struct CommandWord {
  const char* word;
  int8_t completionRank;  // place in the completion list, -1: never offered
};

struct CommandRow {
  static constexpr int kMaxWords = 2;
  static constexpr int kMaxRules = 3;
  int32_t id;  // the number printed in busy refusals and kept in currentCommand
  CommandHandler handler;
  CommandWord words[kMaxWords];  // the keyword and its alias; unused ones have a null word
  BusyRule rules[kMaxRules];     // checked in this order; unused ones are Never
};

extern const CommandRow kCommandRows[];
extern const int kCommandRowCount;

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
const char* busyRefusal(int32_t id, const ConsoleState& console, const TraceTimer& trace,
                        int32_t* number);

// Adds every offered keyword to words, in completion order.
void addCommandWords(WordList& words);
