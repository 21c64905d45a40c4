// The timed operations, advanced once per frame by the level tick: the
// wire transfer, the two file transfers (download and upload, one step),
// the password crack and the key decryption.
#include <cstdint>
#include <cstring>

#include "commands/CommandIds.h"
#include "commands/ConsoleOutput.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"
#include "world/ValueRanges.h"
#include "world/WorldRecords.h"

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

void UGameLevelManager::wireTransferStep(LevelSession& session) {
  if (!session.level.transferJob.runs()) return;
  const int32_t host = session.level.console.selectedHost;
  if (host < 0 || host >= hostCount) {  // the connection is gone: nothing to book
    session.level.transferJob.stop();
    return;
  }
  if (session.level.transferJob.remaining > 0.0) {
    session.level.transferJob.advance();
    out(transferWindow, "\rPercent Xfered : [%d %%] [$%3.2f]", session.level.transferJob.percentDone() + 1,
        session.level.transferJob.remaining);
    if (session.level.transferJob.remaining > 0.0) return;
  }
  gvTargetHost& h = hosts[host];
  const int32_t amount = session.level.transferJob.size;
  // Saturating sums: a rich host cannot wrap the account round to a debt.
  player.hIQ = addMoney(player.hIQ, amount);
  player.balance = addMoney(player.balance, amount);
  h.hostBalance = addMoney(h.hostBalance, -static_cast<int64_t>(amount));
  out(transferWindow, "\rPercent Xfered : [100 %%]");
  out(transferWindow, "\nWire transfer completed.");
  out(transferWindow, "\nFinal balance : $%d", h.hostBalance);
  session.level.transferJob.stop();
  session.level.console.currentCommand = 0;
  executeSystemCommand(session, CMD_SCAN, h.name);
}

void UGameLevelManager::fileTransferStep(LevelSession& session, FileTransfer which) {
  const bool download = which == FileTransfer::Download;
  TransferJob& job = download ? session.level.downloadJob : session.level.uploadJob;
  if (!job.runs()) return;
  const int32_t host = session.level.console.selectedHost;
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
  session.level.console.currentCommand = 0;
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

void UGameLevelManager::crackStep(LevelSession& session) {
  if (!session.level.crackJob.idle) {
    session.level.crackJob.advance(session.kept.crackSecondsPerChar);
    out(crackerWindow, "\nmatch  : %s", session.level.crackJob.progressText());
    if (session.level.crackJob.hit) playEffect(sound, kSoundHit);
    return;
  }
  if (!session.level.crackJob.finished) return;
  // Acted on once, whatever it finds: a flag left set would hand the
  // password of whatever host came next to the player.
  session.level.crackJob.finished = 0;
  session.level.console.currentCommand = 0;
  endAttackCountdown(session, CMD_CRACK, "trace monitor  : idle ");
  const int32_t index = session.level.crackJob.host;
  if (index < 0 || index >= hostCount) return;
  if (session.level.console.selectedHost == index) session.level.console.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.passwordCracked == 1) return;  // known another way meanwhile: nothing to mark
  host.passwordCracked = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(session, CMD_SCAN, host.name);
  session.level.console.currentCommand = 0;
}

void UGameLevelManager::decryptStep(LevelSession& session) {
  if (!session.level.decryptJob.idle) {
    session.level.decryptJob.advance(session.kept.decryptBitsPerSecond);
    out(crackerWindow, "\nkey : %s", session.level.decryptJob.progressText());
    if (session.level.decryptJob.hit) {
      playEffect(sound, kSoundHit);
      session.level.decryptJob.hit = 0;
    }
    return;
  }
  if (!session.level.decryptJob.finished) return;
  session.level.decryptJob.finished = 0;  // acted on once, as the crack's
  session.level.console.currentCommand = 0;
  endAttackCountdown(session, CMD_DECRYPT, "trace monitor  : idle");
  const int32_t index = session.level.decryptJob.host;
  if (index < 0 || index >= hostCount) return;
  if (session.level.console.selectedHost == index) session.level.console.selectedHost = -1;
  gvTargetHost& host = hosts[index];
  if (host.keyDecrypted != 0) return;  // known another way meanwhile
  host.keyDecrypted = 1;
  if (host.isHacked()) {
    ++player.targetsHacked;
    player.hIQ += hackPoints(host.type);
  }
  executeSystemCommand(session, CMD_SCAN, host.name);
  session.level.console.currentCommand = 0;
}

void UGameLevelManager::endAttackCountdown(LevelSession& session, int32_t attack, const char* idleLine) {
  // A later attack, or a connection made once that attack's countdown had
  // ended, runs a countdown of its own: that one goes on.
  if (session.level.traceTimer.owner != attack) return;
  session.level.traceTimer.stop();
  clearWindow(traceWindow);
  out(traceWindow, "%s", idleLine);
}
