// crack, decrypt, abort and login.
#include <cstdint>
#include <cstring>

#include "commands/CommandHandlers.h"
#include "commands/CommandIds.h"
#include "commands/ConsoleOutput.h"
#include "world/AttackSpeeds.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// A fifth of the trace time (truncated) is taken off; never below 1.
void wearDownByAFifth(gvTargetHost& host) {
  // Integer division decides the step: 30 loses 6 and becomes 24, while 4 / 5 is 0, so values from
  // 1 to 4 stay as they are.
  host.traceTime -= host.traceTime / 5;
  if (host.traceTime < 1) host.traceTime = 1;
}

}  // namespace

// Checks the host, then arms the crack job and the trace countdown and returns; no password is
// worked out here. Each refusal puts currentCommand back to 0, since the executor stored CMD_CRACK
// there before the call and a number left behind would read as a command still in progress.
void cmdCrack(LevelSession& session, UGameLevelManager& lm, const char* argument) {
  gvWindow* console = lm.consoleWindow;
  // The lookup result is stored before it is checked, so an unknown name replaces an earlier
  // selection with a negative index.
  session.level.console.selectedHost = lm.FindHost(argument);
  if (session.level.console.selectedHost < 0) {
    out(console, "\n> ERROR : [%s] destination host is unreachable.\n", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  gvTargetHost& host = lm.hosts[session.level.console.selectedHost];
  if (host.password[0] == '\0') {
    out(console, "\n> ERROR : [%s] has no password.\n", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  if (host.passwordCracked == 1) {
    out(console, "\n> loading cracker ... done!");
    out(console, "\n> error : %s already cracked ... aborting.", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  if (std::strlen(host.password) > static_cast<size_t>(PasswordCrackJob::kMaxPassword)) {
    // The cracker holds 31 characters; a longer password can only be typed.
    out(console, "\n> loading cracker ... done!");
    out(console, "\n> error : %s password longer than %d characters ... aborting.", argument,
        PasswordCrackJob::kMaxPassword);
    out(console, "\n> If you know the password, just type : [login password hostname] to login");
    session.level.console.currentCommand = 0;
    return;
  }
  out(console, "\n> loading cracker ... done!");
  out(console, "\n> cracking password for : %s", argument);
  out(console, "\n> type [abort], to abort cracking.");
  out(console, "\n> If you know the password, just type : [login password hostname] to login");

  session.kept.crackSecondsPerChar = crackerSecondsPerChar(lm.player.passwordCrackerVersion);
  session.level.crackJob.start(host.password, session.level.console.selectedHost);
  session.level.traceTimer.start(kCrackTraceSeconds, CMD_CRACK, session.level.console.selectedHost);
  // Only cracker version 1 shortens the host's trace time, whereas cmdDecrypt does so whatever the
  // decrypter version. The cut lands at the start and cmdAbort does not give it back, so starting
  // and aborting three times takes 30 to 24, 20 and 16.
  if (lm.player.passwordCrackerVersion == 1) wearDownByAFifth(host);  // trace times are never below 1
  // currentCommand keeps CMD_CRACK until the crack completes or is aborted.
}

// Follows the same path as cmdCrack with the key in place of the password: keyBits of 0 means
// there is nothing to decrypt, and keyDecrypted of 1 ends the command before a job or countdown is
// touched.
void cmdDecrypt(LevelSession& session, UGameLevelManager& lm, const char* argument) {
  gvWindow* console = lm.consoleWindow;
  session.level.console.selectedHost = lm.FindHost(argument);
  if (session.level.console.selectedHost < 0) {
    out(console, "\n> ERROR : [%s] destination host is unreachable.", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  gvTargetHost& host = lm.hosts[session.level.console.selectedHost];
  if (host.keyBits == 0) {
    out(console, "\n> ERROR : [%s] has no encryption key.", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  if (host.keyDecrypted == 1) {
    out(console, "\n> ERROR : key for [%s] already decrypted!", argument);
    session.level.console.currentCommand = 0;
    return;
  }
  out(console, "\n> decrypting key for  [%s]", argument);
  out(console, "\n> type [abort], to abort decrypting.");

  session.kept.decryptBitsPerSecond = decrypterBitsPerSecond(lm.player.keyCrackerVersion);
  session.level.decryptJob.start(host.keyBits, session.level.console.selectedHost);
  session.level.traceTimer.start(kDecryptTraceSeconds, CMD_DECRYPT, session.level.console.selectedHost);
  wearDownByAFifth(host);
  // currentCommand keeps CMD_DECRYPT until the decryption completes or is aborted.
}

// Has no busy rules in the command list, so it can run while other work is under way. The executor
// has already overwritten the number of the crack or decryption with CMD_ABORT, and clearing the
// slot here therefore releases both.
void cmdAbort(LevelSession& session, UGameLevelManager& lm, const char*) {
  gvWindow* console = lm.consoleWindow;
  session.level.console.currentCommand = 0;
  if (session.level.crackJob.idle && session.level.decryptJob.idle) {
    out(console, "\n> error : no crack or decryption in progress.");
  } else {
    out(console, "\n> crack aborted!");
    out(console, "\n> type [update] to buy a faster cracker/decrypter.");
    // Only an attack's countdown: a connection made after the countdown of
    // an earlier attack ended keeps its own.
    if (session.level.traceTimer.owner != CMD_CONNECT) {
      session.level.traceTimer.stop();
      out(lm.traceWindow, "\ntrace monitor  : idle");
    }
    session.level.crackJob.idle = 1;
    session.level.decryptJob.idle = 1;
    // Without a connection the selection belonged to the attack alone and is dropped; a connected
    // session keeps its host index.
    if (!session.level.console.connected) session.level.console.selectedHost = -1;
  }
  // Transfers, downloads and uploads are checked on their own, so they stop whether or not a crack
  // or decryption was found above.
  if (session.level.transferJob.runs()) {
    out(console, "\n> money transfer aborted.");
    out(console, "\n> type [update] to buy a faster modem for transfers.");
    session.level.transferJob.stop();
  }
  if (session.level.downloadJob.runs()) {
    out(console, "\n> download aborted.");
    out(console, "\n> type [update] to buy a faster modem for downloads.");
    session.level.downloadJob.stop();
  }
  if (session.level.uploadJob.runs()) {
    out(console, "\n> upload aborted.");
    out(console, "\n> type [update] to buy a faster modem for uploadse.");
    session.level.uploadJob.stop();
  }
  lm.setActivityIcon(kIconIdle);
}

// Finishes within the call: it splits the argument, finds the host and compares passwords. Success
// only marks the host as hacked; connecting is a separate command. The slot is cleared first, so
// the early returns need no reset.
void cmdLogin(LevelSession& session, UGameLevelManager& lm, const char* argument) {
  gvWindow* console = lm.consoleWindow;
  session.level.console.currentCommand = 0;

  // "password hostname": the password ends at the first blank.
  const char* space = std::strchr(argument, ' ');
  if (space == nullptr) {
    out(console, "\n> ERROR : missing password.");
    out(console, "\n> Please type : login password hostname");
    out(console, "\n");
    return;
  }
  // Zero-filled because memcpy brings no terminator; the length check keeps at least one zero
  // after the copied text.
  char password[CommandLine::kLineSize * 4] = {};
  const size_t passwordLength = static_cast<size_t>(space - argument);
  if (passwordLength >= sizeof password) return;  // longer than any typed line
  std::memcpy(password, argument, passwordLength);

  const char* name = space;
  while (*name == ' ') ++name;
  char hostName[CommandLine::kLineSize * 4] = {};
  size_t nameLength = 0;
  // Stops at the next blank and leaves the last byte zero. From "abc  bank now" the password is
  // abc, the host is bank and the rest is ignored.
  while (name[nameLength] != '\0' && name[nameLength] != ' ' && nameLength + 1 < sizeof hostName) {
    hostName[nameLength] = name[nameLength];
    ++nameLength;
  }
  if (nameLength == 0) {
    out(console, "\n> ERROR : missing hostname.");
    out(console, "\n> Please type : login password hostname");
    out(console, "\n");
    return;
  }

  out(console, "\n> trying login :  [%s]@[%s]", password, hostName);
  const int32_t index = lm.FindHost(hostName);
  if (index < 0) {
    out(console, "\n> ERROR : destination host unreachable.");
    out(console, "\n");
    return;
  }
  gvTargetHost& host = lm.hosts[index];
  lm.commandLine.hostWords.add(host.name);
  if (host.isHacked()) {
    out(console, "\n> ERROR : host password already hacked.");
    return;
  }
  if (std::strcmp(password, host.password) == 0) {
    // The right password opens the key as well.
    host.passwordCracked = 1;
    host.keyDecrypted = 1;
    host.listed = 1;
    out(console, "\n> Success : system pasword matches and hacked.");
    out(console, "\n> Type : [connect %s] to connect to this host.", host.name);
    return;
  }
  out(console, "\n> ERROR : wrong password!");
  // Each wrong guess costs 2: 10 becomes 8, 2 drops to 0 and is raised to 1, and 1 is left alone.
  if (host.traceTime > 1) {
    host.traceTime -= 2;
    if (host.traceTime < 1) host.traceTime = 1;
  }
}
