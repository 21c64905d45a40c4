// What the player knows about the hosts: the scan of one host, the list of
// known hosts, and the search for trace logs.
#include <cstring>
#include <iterator>

#include "commands/CommandHandlers.h"
#include "commands/FileHelpers.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/Settings.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

// hostTypeIcon indexes the table by type, so a host type added without its icon stops the build
// instead of reading past the end.
static_assert(std::size(kHostTypeIcons) == kHostTypeCount, "an activity icon per host type");

const char* hostTypeIcon(int32_t type) {
  // A type outside the table gets the normal host's icon, so the result is never null for a bad
  // type.
  if (type < 0 || type >= kHostTypeCount) return kHostTypeIcons[HOST_NORMAL];
  return kHostTypeIcons[type];
}

namespace {

// What the scan window shows of a host, from the host as it is now.
void showScan(LevelSession& session, UGameLevelManager& level, int32_t index) {
  const gvTargetHost& host = level.hosts[index];
  gvWindow& scan = *level.scanWindow;
  // Decides how much is revealed: until the host is hacked the status stays UNKNOWN and the
  // password is shown only by its length.
  const bool hacked = host.isHacked();
  scan.clear();
  scan.print("scan: %s\n...................................", host.name);
  if (hacked) {
    scan.print(std::strcmp(host.password, "guest") == 0 ? "\nstatus          : public access"
                                                        : "\nstatus          : HACKED");
  } else {
    scan.print("\nstatus          : UNKNOWN");
  }
  if (host.keyBits != 0) {
    scan.print("\nkey encryption  : YES [%d bit]", host.keyBits);
  } else {
    scan.print("\nkey encryption  : NO");
  }
  // Does not depend on the hack: a password of "none" reads as login NO even while the status is
  // still UNKNOWN.
  scan.print(std::strcmp(host.password, "none") == 0 ? "\nlogin           : NO" : "\nlogin           : YES");
  if (hacked) {
    scan.print("\npassword        : %s", host.password);
  } else {
    scan.print("\npassword        : ");
    scan.print("[%d chars]", static_cast<int>(std::strlen(host.password)));
  }
  scan.print("\ntracetime       : %d s", host.traceTime);
  if (host.hostBalance == 0) {
    scan.print("\naccount balance : EMPTY");
  } else {
    scan.print("\naccount balance : %d $", host.hostBalance);
  }
  scan.print("\nfiles on host   : %d ", host.fileCount);
  // Remembers what the window now shows. scanRefreshStep compares against these two values, and
  // without the second one it would redraw on every call after a change.
  session.level.console.scanShownHost = index;
  session.level.console.scanShownTraceTime = host.traceTime;
}

}  // namespace

void cmdScan(LevelSession& session, UGameLevelManager& level, const char* argument) {
  // Freed before any check, so the early return for an unknown host leaves the console ready as
  // well.
  session.level.console.currentCommand = 0;
  if (argument == nullptr) argument = "";
  const int32_t index = level.FindHost(argument);
  if (index < 0) {
    level.consoleWindow->print("\n> [%s] destination host is unreachable.", argument);
    return;
  }
  if (gSettings.sfxOn && level.sound != nullptr) level.sound->playSoundFile(1, kSoundScan, 0);

  showScan(session, level, index);
  gvTargetHost& host = level.hosts[index];
  // From here on netstat lists the host, and Tab can complete its name. Scanning it again is
  // harmless, since the word list drops duplicates.
  host.listed = 1;
  level.commandLine.hostWords.add(host.name);
  level.setActivityIcon(hostTypeIcon(host.type));
}

// A player plans against the trace time the scan shows: once a connection
// has worn the host down, the old figure would promise a longer trace.
void UGameLevelManager::scanRefreshStep(LevelSession& session) {
  const int32_t index = session.level.console.scanShownHost;
  // A negative index means no scan to refresh. The range test must come before hosts[index] is
  // read below.
  if (index < 0 || index >= hostCount || scanWindow == nullptr) return;
  // Only the trace time triggers a redraw: if 60 was shown and the host now has 55, showScan
  // prints and stores 55, and the next call finds them equal. A changed balance or file count
  // appears only along with such a redraw or a new scan.
  if (hosts[index].traceTime != session.level.console.scanShownTraceTime) showScan(session, *this, index);
}

void cmdNetstat(LevelSession& session, UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  console.print("\n[Net]work [Stat]us");
  console.print("\n-------------------");
  for (int32_t i = 0; i < level.hostCount; ++i) {
    // The number is the host's place in the table, not a running count: with only hosts 0 and 2
    // listed, the lines read [1] and [3].
    if (level.hosts[i].listed == 1) console.print("\n[%d] %s", i + 1, level.hosts[i].name);
  }
  console.print("\n-------------------");
  console.print("\n[%d]   -total hosts.", level.hostCount);
}

void cmdKilltrace(LevelSession& session, UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  // Only the connected host's log can be deleted. This happens before the sweep over all hosts, so
  // a log just deleted is no longer reported there.
  if (consoleIsConnected(session)) {
    gvTargetHost& host = level.hosts[session.level.console.selectedHost];
    console.print("\n> searching for logs.... ");
    if (host.traceLog == 1) {
      host.traceLog = 0;
      console.print("\n> found & deleted!");
    } else {
      console.print("\n> not found.");
    }
  }
  console.print("\n\n---launching spider to seek tracing logs...");
  for (int32_t i = 0; i < level.hostCount; ++i) {
    if (level.hosts[i].traceLog == 1) console.print("\n] [%s] - is tracing you.", level.hosts[i].name);
  }
  console.print("\nfinished.");
  // Scales the counter to percent: 500 prints as 25.00%, and 2000 would be 100.00%.
  console.print("\nglobal trace at : %3.2f%%", session.level.trace.globalTrace * 0.05);
}
