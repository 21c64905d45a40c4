// One handler per console command. executeSystemCommand has applied the
// busy rules and put the command's number into currentCommand before a
// handler runs; every handler puts it back to 0 before it returns, except
// after the successful start of a crack, decryption, connection, transfer,
// download, upload or the hidden exit, which keep their number.
//
// argument is never null here: the unknown command and commands typed
// without an argument get "".
#pragma once

class UGameLevelManager;

// Unknown word (CommandId 0).
void cmdUnknown(UGameLevelManager& lm);

// Connection commands.
void cmdConnect(UGameLevelManager& lm, const char* argument);
void cmdLogout(UGameLevelManager& lm, const char* argument);

// Password and key attacks.
void cmdCrack(UGameLevelManager& lm, const char* argument);
void cmdDecrypt(UGameLevelManager& lm, const char* argument);
void cmdAbort(UGameLevelManager& lm, const char* argument);
void cmdLogin(UGameLevelManager& lm, const char* argument);

// File commands.
void cmdLs(UGameLevelManager& lm, const char* argument);
void cmdLsLocal(UGameLevelManager& lm, const char* argument);
void cmdCat(UGameLevelManager& lm, const char* argument);
void cmdCatLocal(UGameLevelManager& lm, const char* argument);
void cmdDel(UGameLevelManager& lm, const char* argument);
void cmdDownload(UGameLevelManager& lm, const char* argument);
void cmdUpload(UGameLevelManager& lm, const char* argument);
void cmdRecv(UGameLevelManager& lm, const char* argument);
void cmdPlay(UGameLevelManager& lm, const char* argument);

// Money, scan and network commands.
void cmdTransfer(UGameLevelManager& lm, const char* argument);
void cmdScan(UGameLevelManager& lm, const char* argument);
void cmdNetstat(UGameLevelManager& lm, const char* argument);
void cmdKilltrace(UGameLevelManager& lm, const char* argument);
void cmdRehash(UGameLevelManager& lm, const char* argument);
void cmdHelp(UGameLevelManager& lm, const char* argument);
void cmdBounceHelp(UGameLevelManager& lm, const char* argument);
void cmdClear(UGameLevelManager& lm, const char* argument);
void cmdHiddenExit(UGameLevelManager& lm, const char* argument);

// The software store.
void cmdUpdate(UGameLevelManager& lm, const char* argument);
