// The five timed operations, advanced once per frame by the level tick:
// wire transfer, download, upload, password crack and key decryption.
#include <cstdint>
#include <cstring>

#include "commands/ConsoleOutput.h"
#include "commands/ConsoleState.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "world/UGameLevelManager.h"
#include "world/ValueRanges.h"

namespace {

// hIQ points for hacking a host, by HostType.
int32_t hackPoints(int32_t type) {
  static const int32_t kPoints[kHostTypeCount] = {100, 200, 300, 400, 150, 500, 400};
  return type >= 0 && type < kHostTypeCount ? kPoints[type] : kPoints[HOST_NORMAL];
}

// What is left of a job of total units moving rate units a second, started
// at operationStartTime, in whole units.
int32_t remainingOf(int32_t total, int32_t rate) {
  const int64_t elapsed = static_cast<int64_t>(getTimeMs()) - gConsole.operationStartTime;
  return static_cast<int32_t>(total - (static_cast<int64_t>(rate) * elapsed) / 1000);
}

// The file transfer progress line: "d/l" or "u/l", the percentage and the
// megabytes moved of the file's size.
void printFileProgress(gvWindow* window, const char* direction, int32_t percent, int32_t fileSize) {
  out(window, "\r%s stat : [%d %%] %d Mb(%d Mb)", direction, percent + 1,
      static_cast<int32_t>(static_cast<int64_t>(percent) * fileSize / 100), fileSize);
}

void printNotSaved(gvWindow* window, const char* reason) {
  out(window, "\nFile not saved!");
  out(window, "\nReason : %s", reason);
}

int32_t percentOf(int32_t total, double remaining) {
  if (total == 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(total) - static_cast<int64_t>(remaining)) *
                              100 / total);
}

}  // namespace

void UGameLevelManager::wireTransferStep() {
  if (!(gConsole.transferRemaining > kNoJob)) return;
  const int32_t host = gConsole.selectedHost;
  if (host < 0 || host >= hostCount) {  // the connection is gone: nothing to book
    gConsole.transferRemaining = kNoJob;
    return;
  }
  if (gConsole.transferRemaining > 0.0) {
    gConsole.transferRemaining = remainingOf(gConsole.transferAmount, gConsole.transferRate);
    const int32_t p = percentOf(gConsole.transferAmount, gConsole.transferRemaining);
    out(transferWindow, "\rPercent Xfered : [%d %%] [$%3.2f]", p + 1, gConsole.transferRemaining);
    if (gConsole.transferRemaining > 0.0) return;
  }
  gvTargetHost& h = hosts[host];
  // Saturating sums: a rich host cannot wrap the account round to a debt.
  player.hIQ = addMoney(player.hIQ, gConsole.transferAmount);
  player.balance = addMoney(player.balance, gConsole.transferAmount);
  h.hostBalance = addMoney(h.hostBalance, -static_cast<int64_t>(gConsole.transferAmount));
  out(transferWindow, "\rPercent Xfered : [100 %%]");
  out(transferWindow, "\nWire transfer completed.");
  out(transferWindow, "\nFinal balance : $%d", h.hostBalance);
  gConsole.transferRemaining = kNoJob;
  gConsole.currentCommand = 0;
  executeSystemCommand(CMD_SCAN, h.name);
}

void UGameLevelManager::downloadStep() {
  if (!(gConsole.downloadRemaining > kNoJob)) return;
  const int32_t host = gConsole.selectedHost;
  if (host < 0 || host >= hostCount || gConsole.downloadFile < 0 ||
      gConsole.downloadFile >= hosts[host].fileCount) {
    gConsole.downloadRemaining = kNoJob;  // the file is gone: nothing to store
    return;
  }
  const HostFile& f = hosts[host].files[gConsole.downloadFile];
  if (gConsole.downloadRemaining > 0.0) {
    gConsole.downloadRemaining = remainingOf(gConsole.downloadSize, gConsole.downloadRate);
    const int32_t p = percentOf(gConsole.downloadSize, gConsole.downloadRemaining);
    printFileProgress(transferWindow, "d/l", p, f.size);
    if (gConsole.downloadRemaining > 0.0) return;
  }
  out(transferWindow, "\rd/l stat : [100 %%]");
  out(transferWindow, "\nDownload completed.");
  gConsole.downloadRemaining = kNoJob;
  gConsole.currentCommand = 0;
  for (int32_t i = 0; i < localFileCount; ++i) {
    if (std::strcmp(localFiles[i].name, f.name) == 0) {
      printNotSaved(transferWindow, "file already exists");
      return;
    }
  }
  if (localFileCount >= kMaxHostFiles) {
    printNotSaved(transferWindow, "no free space");
    return;
  }
  localFiles[localFileCount++] = f;
  out(transferWindow, "\nFile saved on localhost.");
  commandLine.fileWords.clear();
  commandLine.fileWords.addNames(localFiles, localFileCount);
}

void UGameLevelManager::uploadStep() {
  if (!(gConsole.uploadRemaining > kNoJob)) return;
  const int32_t host = gConsole.selectedHost;
  if (host < 0 || host >= hostCount || gConsole.uploadFile < 0 ||
      gConsole.uploadFile >= localFileCount) {
    gConsole.uploadRemaining = kNoJob;
    return;
  }
  const HostFile& f = localFiles[gConsole.uploadFile];
  gvTargetHost& h = hosts[host];
  if (gConsole.uploadRemaining > 0.0) {
    gConsole.uploadRemaining = remainingOf(gConsole.uploadSize, gConsole.uploadRate);
    const int32_t p = percentOf(gConsole.uploadSize, gConsole.uploadRemaining);
    printFileProgress(transferWindow, "u/l", p, f.size);
    if (gConsole.uploadRemaining > 0.0) return;
  }
  out(transferWindow, "\rPercent d/l : [100 %%]");
  out(transferWindow, "\nupload completed.");
  gConsole.uploadRemaining = kNoJob;
  gConsole.currentCommand = 0;
  if (h.findFile(f.name) >= 0) {
    printNotSaved(transferWindow, "file already exists");
    return;
  }
  if (h.fileCount >= kMaxHostFiles) {
    printNotSaved(transferWindow, "no free space");
    return;
  }
  h.files[h.fileCount++] = f;
  out(transferWindow, "\nFile saved on remote host.");
  commandLine.fileWords.clear();
  commandLine.fileWords.addNames(h.files, h.fileCount);
}

void UGameLevelManager::crackStep() {
  if (!crackJob.idle) {
    crackJob.advance(gConsole.crackSecondsPerChar);
    out(crackerWindow, "\nmatch  : %s", crackJob.progressText());
    if (crackJob.hit) playEffect(sound, kSoundHit);
    return;
  }
  if (!crackJob.finished) return;
  // Acted on once, whatever it finds: a flag left set would hand the
  // password of whatever host came next to the player.
  crackJob.finished = 0;
  gConsole.currentCommand = 0;
  endAttackCountdown(CMD_CRACK, "trace monitor  : idle ");
  const int32_t index = crackJob.host;
  if (index < 0 || index >= hostCount) return;
  if (gConsole.selectedHost == index) gConsole.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.passwordCracked == 1) return;  // known another way meanwhile: nothing to mark
  host.passwordCracked = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(CMD_SCAN, host.name);
  gConsole.currentCommand = 0;
}

void UGameLevelManager::decryptStep() {
  if (!decryptJob.idle) {
    decryptJob.advance(gConsole.decryptBitsPerSecond);
    out(crackerWindow, "\nkey : %s", decryptJob.progressText());
    if (decryptJob.hit) {
      playEffect(sound, kSoundHit);
      decryptJob.hit = 0;
    }
    return;
  }
  if (!decryptJob.finished) return;
  decryptJob.finished = 0;  // acted on once, as the crack's
  gConsole.currentCommand = 0;
  endAttackCountdown(CMD_DECRYPT, "trace monitor  : idle");
  const int32_t index = decryptJob.host;
  if (index < 0 || index >= hostCount) return;
  if (gConsole.selectedHost == index) gConsole.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.keyDecrypted != 0) return;  // known another way meanwhile
  host.keyDecrypted = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(CMD_SCAN, host.name);
  gConsole.currentCommand = 0;
}

void UGameLevelManager::endAttackCountdown(int32_t attack, const char* idleLine) {
  // A later attack, or a connection made once that attack's countdown had
  // ended, runs a countdown of its own: that one goes on.
  if (traceTimer.owner != attack) return;
  traceTimer.stop();
  clearWindow(traceWindow);
  out(traceWindow, "%s", idleLine);
}
