// The level manager's part of a running level that every level starts
// afresh: the jobs, the traced flag, why the level was lost and the
// count of the player's files. The level start (resetConsoleState) puts it
// back to the values written here in one assignment, so a field added here
// needs nothing more.
#pragma once

#include <cstdint>

#include "world/JobRecords.h"

struct LevelRunState {
  KeyDecryptJob decryptJob;
  PasswordCrackJob crackJob;
  TraceTimer traceTimer;
  TransferJob transferJob;  // dollars from the connected host to the player
  TransferJob downloadJob;  // a file of the connected host to localFiles
  TransferJob uploadJob;    // a file of localFiles to the connected host
  int32_t traced = 0;           // 1 once traced in this level
  char lossReason[200] = {};    // why the level was lost, one line ("" while not lost)
  int32_t localFileCount = 0;   // files of localFiles in use: none at a level start
};
