// The numbers of the console commands, from the command list. A typed first
// word is looked up in the keyword table (CommandTable.h); 0 is "no keyword
// matched".
#pragma once

#include <cstdint>

#include "commands/CommandList.h"

#define KORVANE_COMMAND_ID(constant, number, ...) constant = number,
#define KORVANE_NO_ID(constant, keyword)
enum CommandId : int32_t {
  CMD_UNKNOWN = 0,
  KORVANE_COMMANDS(KORVANE_COMMAND_ID, KORVANE_NO_ID, KORVANE_COMMAND_ID)
};
#undef KORVANE_COMMAND_ID
#undef KORVANE_NO_ID
