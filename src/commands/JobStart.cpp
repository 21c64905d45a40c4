/*
 * Fills the gConsole fields of a timed job: its full and remaining amount, its rate and the start
 * time, which all three kinds share, so starting one job overwrites the start time of another.
 */
#include "commands/JobStart.h"

#include "commands/ConsoleState.h"
#include "engine/GameClock.h"

void startTransferJob(int32_t amount, int32_t modemVersion) {
  gConsole.transferAmount = amount;
  gConsole.transferRemaining = amount;
  gConsole.transferRate = 20 * modemVersion;
  gConsole.operationStartTime = getTimeMs();
}

void startDownloadJob(int32_t fileIndex, int32_t size, int32_t modemVersion) {
  gConsole.downloadFile = fileIndex;
  gConsole.downloadSize = size;
  gConsole.downloadRemaining = size;
  // Modem version 3 gives a rate of 150, against 60 for a money transfer.
  gConsole.downloadRate = 50 * modemVersion;
  gConsole.operationStartTime = getTimeMs();
}

void startUploadJob(int32_t fileIndex, int32_t size, int32_t modemVersion) {
  gConsole.uploadFile = fileIndex;
  gConsole.uploadSize = size;
  gConsole.uploadRemaining = size;
  gConsole.uploadRate = 50 * modemVersion;
  gConsole.operationStartTime = getTimeMs();
}
