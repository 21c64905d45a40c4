// The timed operations, advanced once per frame by the level tick: the
// wire transfer, the two file transfers (download and upload, one step),
// the password crack and the key decryption.
#include <cstdint>
#include <cstring>

#include "commands/ConsoleOutput.h"
#include "commands/CommandIds.h"
#include "world/LevelSession.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "world/UGameLevelManager.h"
#include "world/WorldRecords.h"
#include "world/ValueRanges.h"

namespace {

// hIQ points for hacking a host, by HostType.
int32_t hackPoints(int32_t type) {
  static const int32_t kPoints[kHostTypeCount] = {100, 200, 300, 400, 150, 500, 400};
  return type >= 0 && type < kHostTypeCount ? kPoints[type] : kPoints[HOST_NORMAL];
}

// The texts of the two file transfers, which differ only in these.
struct FileTransferTexts {
  const char* direction;  // of the progress line
  const char* doneLine;
  const char* completedLine;
  const char* savedLine;
};
constexpr FileTransferTexts kDownloadTexts{"d/l", "\rd/l stat : [100 %]", "\nDownload completed.",
                                           "\nFile saved on localhost."};
constexpr FileTransferTexts kUploadTexts{"u/l", "\rPercent d/l : [100 %]", "\nupload completed.",
                                         "\nFile saved on remote host."};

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

bool holdsFileNamed(const HostFile* files, int32_t count, const char* name) {
  for (int32_t i = 0; i < count && i < kMaxHostFiles; ++i) {
    if (std::strcmp(files[i].name, name) == 0) return true;
  }
  return false;
}

}  // namespace

void UGameLevelManager::wireTransferStep() {
  if (!gSession.level.transferJob.runs()) return;
  const int32_t host = gSession.level.console.selectedHost;
  if (host < 0 || host >= hostCount) {  // the connection is gone: nothing to book
    gSession.level.transferJob.stop();
    return;
  }
  if (gSession.level.transferJob.remaining > 0.0) {
    gSession.level.transferJob.advance();
    out(transferWindow, "\rPercent Xfered : [%d %%] [$%3.2f]", gSession.level.transferJob.percentDone() + 1,
        gSession.level.transferJob.remaining);
    if (gSession.level.transferJob.remaining > 0.0) return;
  }
  gvTargetHost& h = hosts[host];
  const int32_t amount = gSession.level.transferJob.size;
  // Saturating sums: a rich host cannot wrap the account round to a debt.
  player.hIQ = addMoney(player.hIQ, amount);
  player.balance = addMoney(player.balance, amount);
  h.hostBalance = addMoney(h.hostBalance, -static_cast<int64_t>(amount));
  out(transferWindow, "\rPercent Xfered : [100 %%]");
  out(transferWindow, "\nWire transfer completed.");
  out(transferWindow, "\nFinal balance : $%d", h.hostBalance);
  gSession.level.transferJob.stop();
  gSession.level.console.currentCommand = 0;
  executeSystemCommand(CMD_SCAN, h.name);
}

void UGameLevelManager::fileTransferStep(FileTransfer which) {
  const bool download = which == FileTransfer::Download;
  TransferJob& job = download ? gSession.level.downloadJob : gSession.level.uploadJob;
  if (!job.runs()) return;
  const int32_t host = gSession.level.console.selectedHost;
  if (host < 0 || host >= hostCount) {  // the connection is gone: nothing to store
    job.stop();
    return;
  }
  gvTargetHost& remote = hosts[host];
  const HostFile* from = download ? remote.files : localFiles;
  const int32_t fromCount = download ? remote.fileCount : localFileCount;
  HostFile* to = download ? localFiles : remote.files;
  int32_t& toCount = download ? localFileCount : remote.fileCount;
  const FileTransferTexts& texts = download ? kDownloadTexts : kUploadTexts;
  if (job.file < 0 || job.file >= fromCount) {  // the file is gone
    job.stop();
    return;
  }
  const HostFile& f = from[job.file];
  if (job.remaining > 0.0) {
    job.advance();
    printFileProgress(transferWindow, texts.direction, job.percentDone(), f.size);
    if (job.remaining > 0.0) return;
  }
  out(transferWindow, "%s", texts.doneLine);
  out(transferWindow, "%s", texts.completedLine);
  job.stop();
  gSession.level.console.currentCommand = 0;
  if (holdsFileNamed(to, toCount, f.name)) {
    printNotSaved(transferWindow, "file already exists");
    return;
  }
  if (toCount >= kMaxHostFiles) {
    printNotSaved(transferWindow, "no free space");
    return;
  }
  to[toCount++] = f;
  out(transferWindow, "%s", texts.savedLine);
  commandLine.fileWords.clear();
  commandLine.fileWords.addNames(to, toCount);
}

void UGameLevelManager::crackStep() {
  if (!gSession.level.crackJob.idle) {
    gSession.level.crackJob.advance(gSession.kept.crackSecondsPerChar);
    out(crackerWindow, "\nmatch  : %s", gSession.level.crackJob.progressText());
    if (gSession.level.crackJob.hit) playEffect(sound, kSoundHit);
    return;
  }
  if (!gSession.level.crackJob.finished) return;
  // Acted on once, whatever it finds: a flag left set would hand the
  // password of whatever host came next to the player.
  gSession.level.crackJob.finished = 0;
  gSession.level.console.currentCommand = 0;
  endAttackCountdown(CMD_CRACK, "trace monitor  : idle ");
  const int32_t index = gSession.level.crackJob.host;
  if (index < 0 || index >= hostCount) return;
  if (gSession.level.console.selectedHost == index) gSession.level.console.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.passwordCracked == 1) return;  // known another way meanwhile: nothing to mark
  host.passwordCracked = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(CMD_SCAN, host.name);
  gSession.level.console.currentCommand = 0;
}

void UGameLevelManager::decryptStep() {
  if (!gSession.level.decryptJob.idle) {
    gSession.level.decryptJob.advance(gSession.kept.decryptBitsPerSecond);
    out(crackerWindow, "\nkey : %s", gSession.level.decryptJob.progressText());
    if (gSession.level.decryptJob.hit) {
      playEffect(sound, kSoundHit);
      gSession.level.decryptJob.hit = 0;
    }
    return;
  }
  if (!gSession.level.decryptJob.finished) return;
  gSession.level.decryptJob.finished = 0;  // acted on once, as the crack's
  gSession.level.console.currentCommand = 0;
  endAttackCountdown(CMD_DECRYPT, "trace monitor  : idle");
  const int32_t index = gSession.level.decryptJob.host;
  if (index < 0 || index >= hostCount) return;
  if (gSession.level.console.selectedHost == index) gSession.level.console.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.keyDecrypted != 0) return;  // known another way meanwhile
  host.keyDecrypted = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(CMD_SCAN, host.name);
  gSession.level.console.currentCommand = 0;
}

void UGameLevelManager::endAttackCountdown(int32_t attack, const char* idleLine) {
  // A later attack, or a connection made once that attack's countdown had
  // ended, runs a countdown of its own: that one goes on.
  if (gSession.level.traceTimer.owner != attack) return;
  gSession.level.traceTimer.stop();
  clearWindow(traceWindow);
  out(traceWindow, "%s", idleLine);
}
