// connect and logout, and the two host operations a connection uses.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "commands/CommandHandlers.h"
#include "commands/CommandIds.h"
#include "commands/ConsoleOutput.h"
#include "console/gvWindow.h"
#include "engine/Settings.h"
#include "world/DataPaths.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

// Only a host that is not public gets the mark. cmdConnect calls this after its last check, so a
// refused attempt leaves no log on the target.
void gvTargetHost::plantTraceLog() {
  if (isPublic == 0) traceLog = 1;
}

void gvTargetHost::showFile(gvWindow* window, const char* fileName) const {
  out(window, "\n");
  const int32_t index = findFile(fileName);
  // A missing file shows just the newline above, with no error, so a host without a motd.txt still
  // connects normally.
  if (index >= 0 && window != nullptr) window->displayFile(files[index].path, 0);
}

namespace {

// How much a host of the bounce link adds to a connection's countdown, per
// second of its trace time.
int32_t bounceWeight(int32_t type) {
  switch (type) {
    case HOST_FIREWALL: return 2;
    case HOST_ROUTER: return 3;
    case HOST_PROXY: return 4;
    default: return 1;
  }
}

// Longest countdown a connection starts; keeps the milliseconds in range
// whatever trace times a level file holds.
constexpr int64_t kMaxTraceSeconds = 2000000;

// Undoes what cmdConnect has set up to its last check. The trace timer, the prompt and the trace
// times are changed only after that, so they need no undoing here.
void failConnection(LevelSession& session) {
  session.level.console.selectedHost = -1;
  session.level.console.currentCommand = 0;
  session.level.console.connected = 0;
}

// The bounce link outlives a level, so an index stored in it may lie beyond the hosts of the
// current one.
bool validHost(const UGameLevelManager& lm, int32_t index) {
  return index >= 0 && index < lm.hostCount;
}

}  // namespace

// Runs in two parts: first the checks, each of which may refuse and return, then the effects of an
// established connection. Keep new checks in the first part, or a refusal would leave a running
// trace or a changed prompt behind. argument must not be null, since its first character is read
// when the lookup fails.
void cmdConnect(LevelSession& session, UGameLevelManager& lm, const char* argument) {
  gvWindow* console = lm.consoleWindow;
  session.level.console.selectedHost = lm.FindHost(argument);
  if (session.level.console.selectedHost < 0) {
    if (argument[0] == '\0') {
      out(console, "\n> ERROR : usage : connect hostname ");
    } else {
      out(console, "\n> ERROR : host unreachable : %s ", argument);
    }
    session.level.console.currentCommand = 0;
    return;
  }
  gvTargetHost& target = lm.hosts[session.level.console.selectedHost];

  // Set before access is known, so every refusal from here on has to go through failConnection.
  session.level.console.connected = 1;
  out(console, "\n> connecting to %s...", argument);
  if (!target.isHacked()) {
    out(console, "\n> connection terminated.[access denied!]");
    out(console, "\n> use the [crack] and [decrypt] commands to hack the host.");
    failConnection(session);
    return;
  }

  int64_t bonus = 0;
  playEffect(lm.sound, kSoundConnect);
  if (session.kept.bounceCount > 0) {
    out(console, "\n> initiating bounced connection...");
    for (int32_t i = 0; i < session.kept.bounceCount; ++i) {
      const int32_t index = session.kept.bounceLink[i];
      if (!validHost(lm, index)) continue;
      const gvTargetHost& hop = lm.hosts[index];
      // Added in 64 bits, as a large trace time times its weight can exceed 32. A router with
      // trace time 30 adds 90 and a plain host with 10 adds 10, a bonus of 100.
      bonus += static_cast<int64_t>(hop.traceTime) * bounceWeight(hop.type);
      if (hop.isHacked()) out(console, "\n> bounce-> %s", hop.name);
      if (index == session.level.console.selectedHost) {
        out(console, "\n> Error : ");
        out(console, "\n> please remove the host you are connecting to, from the bounce link.");
        failConnection(session);
        return;
      }
      if (!hop.isHacked()) {
        out(console, "\n> ERROR : can't bounce through : %s", hop.name);
        out(console, "\n> please check bounce link configuration.");
        failConnection(session);
        return;
      }
      // A hacked public host has already had its "bounce->" line printed when it is refused here.
      if (hop.isPublic == 1) {
        out(console, "\n> ERROR : can't bounce through : %s", hop.name);
        out(console, "\n> Public servers are not allowed in bounced links.");
        out(console, "\n> please check bounce link configuration.");
        failConnection(session);
        return;
      }
    }
  }

  target.plantTraceLog();
  out(console, "\n> connection established.");
  target.showFile(console, "motd.txt");
  out(console, "\n> use the [ls] command to see a listing of files.");
  out(console, "\n> use the [logout] command to disconnect from the host.");
  out(console, "\n> use the [upload] command to upload a file.");

  char prompt[CommandLine::kLineSize * 4];
  // The password alone decides the prompt: exactly "guest" or "none" shows guest, anything else
  // root.
  const bool guest =
      std::strcmp(target.password, "guest") == 0 || std::strcmp(target.password, "none") == 0;
  std::snprintf(prompt, sizeof prompt, guest ? "[guest@%s]" : "[root@%s]", target.name);
  lm.commandLine.setPrompt(prompt);

  // Uses the trace times before the wear below, which therefore counts from the next connection
  // on. With target time 20, bonus 100 and firewall version 2, the countdown is 240 seconds.
  int64_t seconds = (static_cast<int64_t>(target.traceTime) + bonus) * lm.player.firewallVersion;
  // 2000000 seconds are 2000000000 ms, just under the 32-bit limit of 2147483647. The cap also
  // makes the cast below lossless.
  if (seconds > kMaxTraceSeconds) seconds = kMaxTraceSeconds;
  session.level.traceTimer.start(static_cast<int32_t>(seconds), CMD_CONNECT, session.level.console.selectedHost);

  // Every connection makes the hosts trace the player sooner next time.
  int32_t wear = target.traceTime / 5;
  // Integer division gives 0 for times under 5, so at least 1 is taken off. 47 loses 9 and becomes
  // 38, while 4 loses 1 and becomes 3. The result never drops below 1.
  if (wear < 1) wear = 1;
  target.traceTime -= wear;
  if (target.traceTime < 1) target.traceTime = 1;
  for (int32_t i = 0; i < session.kept.bounceCount; ++i) {
    const int32_t index = session.kept.bounceLink[i];
    if (!validHost(lm, index)) continue;
    gvTargetHost& hop = lm.hosts[index];
    // Hops lose a flat 3 instead of a fifth, with the same floor: 10 becomes 7, and 3 becomes 1.
    // The target is not worn twice, because a link containing it was refused above.
    if (hop.traceTime > 1) {
      hop.traceTime -= 3;
      if (hop.traceTime < 1) hop.traceTime = 1;
    }
  }

  WordList& fileWords = lm.commandLine.fileWords;
  fileWords.clear();
  fileWords.addNames(target.files, target.fileCount);
  fileWords.addNames(lm.localFiles, lm.localFileCount);

  // The path is built from the name as typed. A host without a usable message file simply sends
  // none.
  const char* messagePath = hostFilePath(argument, "msg_connect.pm");
  if (levelFileUsable(messagePath)) {
    PrivateMessage message;  // copied by the inbox
    std::snprintf(message.path, sizeof message.path, "%s", messagePath);
    lm.addPrivateMessage(session, message);
  }
  // currentCommand keeps CMD_CONNECT until logout.
}

void cmdLogout(LevelSession& session, UGameLevelManager& lm, const char*) {
  gvWindow* console = lm.consoleWindow;
  session.level.console.currentCommand = 0;
  WordList& fileWords = lm.commandLine.fileWords;
  fileWords.clear();
  if (session.level.console.selectedHost == -1 || session.level.console.connected == 0) {
    out(console, "\n>ERROR : not connected.");
    return;
  }
  playEffect(lm.sound, kSoundDisconnect);
  session.level.console.connected = 0;
  session.level.console.selectedHost = -1;
  // Without this the countdown would go on after the player has left the host.
  session.level.traceTimer.stop();
  out(lm.traceWindow, "\ntrace monitor  : idle");

  out(console, "\n> connection terminated.");
  char prompt[CommandLine::kLineSize * 4];
  std::snprintf(prompt, sizeof prompt, "[%s@localhost]", gSettings.playerName);
  lm.commandLine.setPrompt(prompt);

  if (session.level.transferJob.runs()) {
    session.level.transferJob.stop();
    out(console, "\n> wire transfer aborted.");
  }
  // The three jobs are tested separately, so each one running gets its own line. A download must
  // not outlive the connection, because its file index refers to the list of the host just left.
  if (session.level.downloadJob.runs()) {
    session.level.downloadJob.stop();
    out(console, "\n> download aborted.");
  }
  if (session.level.uploadJob.runs()) {
    session.level.uploadJob.stop();
    out(console, "\n> upload aborted.");
  }
  fileWords.addNames(lm.localFiles, lm.localFileCount);
  lm.setActivityIcon(kIconIdle);
}
