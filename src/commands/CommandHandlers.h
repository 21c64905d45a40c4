// One handler per console command. executeSystemCommand has applied the
// busy rules and put the command's number into currentCommand before a
// handler runs; every handler puts it back to 0 before it returns, except
// after the successful start of a crack, decryption, connection, transfer,
// download, upload or the hidden exit, which keep their number.
//
// argument is never null here: the unknown command and commands typed
// without an argument get "".
#pragma once

#include "commands/CommandList.h"

struct LevelSession;
class UGameLevelManager;

// Unknown word (CommandId 0).
void cmdUnknown(LevelSession& session, UGameLevelManager& lm);

// One per row of the command list, each in the file of its kind:
// ConnectionCommands, AttackCommands, FileCommands, MoneyCommands,
// ScanCommands, ConsoleCommands (help, clear, rehash, the hidden exit) and
// Store.
#define KORVANE_HANDLER(constant, number, handler, ...) \
  void handler(LevelSession& session, UGameLevelManager& lm, const char* argument);
#define KORVANE_NO_HANDLER(constant, keyword)
KORVANE_COMMANDS(KORVANE_HANDLER, KORVANE_NO_HANDLER, KORVANE_HANDLER)
#undef KORVANE_HANDLER
#undef KORVANE_NO_HANDLER
