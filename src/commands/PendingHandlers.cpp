// Placeholders for the console commands, message steps and goal steps that
// are still being written. Each one frees the console slot and does nothing
// else, so that the executor and the level tick can already call every one
// of them.
//
// Whoever implements one of these: define it in its own file and delete its
// placeholder here; delete this file when it is empty.
#include "commands/CommandHandlers.h"
#include "commands/ConsoleState.h"
#include "world/UGameLevelManager.h"

namespace {
void freeConsole() { gConsole.currentCommand = 0; }
}  // namespace

// File commands.
void cmdLs(UGameLevelManager&, const char*) { freeConsole(); }
void cmdLsLocal(UGameLevelManager&, const char*) { freeConsole(); }
void cmdCat(UGameLevelManager&, const char*) { freeConsole(); }
void cmdCatLocal(UGameLevelManager&, const char*) { freeConsole(); }
void cmdDel(UGameLevelManager&, const char*) { freeConsole(); }
void cmdDownload(UGameLevelManager&, const char*) { freeConsole(); }
void cmdUpload(UGameLevelManager&, const char*) { freeConsole(); }
void cmdRecv(UGameLevelManager&, const char*) { freeConsole(); }
void cmdPlay(UGameLevelManager&, const char*) { freeConsole(); }

// Money, scan and network commands.
void cmdTransfer(UGameLevelManager&, const char*) { freeConsole(); }
void cmdScan(UGameLevelManager&, const char*) { freeConsole(); }
void cmdNetstat(UGameLevelManager&, const char*) { freeConsole(); }
void cmdKilltrace(UGameLevelManager&, const char*) { freeConsole(); }
void cmdRehash(UGameLevelManager&, const char*) { freeConsole(); }
void cmdHelp(UGameLevelManager&, const char*) { freeConsole(); }
void cmdBounceHelp(UGameLevelManager&, const char*) { freeConsole(); }
void cmdClear(UGameLevelManager&, const char*) { freeConsole(); }
void cmdHiddenExit(UGameLevelManager&, const char*) { freeConsole(); }

// The software store.
void cmdUpdate(UGameLevelManager&, const char*) { freeConsole(); }

// Private messages and goals.
void UGameLevelManager::addPrivateMessage(PrivateMessage&) {}
void UGameLevelManager::messageDisplayStep() {}
void UGameLevelManager::messageDeliveryStep() {}
void UGameLevelManager::goalsOverlayStep() {}
