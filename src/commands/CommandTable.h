// The console keyword table and the busy rules.
#pragma once

#include <cstdint>

#include "commands/ConsoleState.h"

struct CommandKeyword {
  const char* word;
  int32_t id;
};

// Every keyword with its command number, aliases included.
extern const CommandKeyword kCommandKeywords[];
extern const int kCommandKeywordCount;

// The command number whose keyword equals word exactly (case-sensitive),
// or -1 when none does.
int32_t findCommandKeyword(const char* word);

// The busy rules: when another operation holds the console, returns the
// refusal message of the first rule of id that holds and stores the number
// to print in *number; otherwise returns null.
const char* busyRefusal(int32_t id, const ConsoleState& console, const TraceTimer& trace,
                        int32_t* number);
