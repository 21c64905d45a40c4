// The file commands: listing, printing, deleting and showing files on the
// connected host or on localhost, starting downloads and uploads, and
// receiving the files a level's story hands over.
#include <cstdio>
#include <cstring>

#include "commands/CommandHandlers.h"
#include "commands/FileHelpers.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "engine/GameClock.h"
#include "engine/LogFile.h"
#include "engine/Settings.h"
#include "world/AttackSpeeds.h"
#include "world/DataPaths.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

const char* const kNotConnected = "\n> ERROR : Not connected to a host. Use the [connect] command.";
const char* const kKvmlRefused =
    "\n> ERROR : can't [cat] .kvml files. Use the [play] command to view this file.";

// Null and "" both count as no argument, so handlers can test once before using the string.
bool isEmpty(const char* argument) { return argument == nullptr || argument[0] == '\0'; }

// Call only after consoleIsConnected has returned true. The index is not checked, and without a
// connection selectedHost is -1, which would reach in front of the array.
gvTargetHost& connectedHost(LevelSession& session, UGameLevelManager& level) { return level.hosts[session.level.console.selectedHost]; }

// Prints every local file named exactly name into the console; returns how
// many there were.
int32_t printLocalFiles(UGameLevelManager& level, const char* name) {
  // Names in the local list need not be unique: cmdRecv appends without looking for an existing
  // entry. Two files of one name are therefore both printed, and the count tells the caller
  // whether to report a missing file.
  int32_t matches = 0;
  for (int32_t i = 0; i < level.localFileCount; ++i) {
    if (std::strcmp(level.localFiles[i].name, name) != 0) continue;
    level.consoleWindow->print("\n");
    level.consoleWindow->displayFile(level.localFiles[i].path, 0);
    ++matches;
  }
  return matches;
}

// Shows a picture file in the play window at (x, y).
void openPlayWindow(LevelSession& session, UGameLevelManager& level, const char* name, const char* picture, int32_t x, int32_t y) {
  level.consoleWindow->print("\n> play://[%s]", name);
  session.level.console.playWindowOpen = 1;
  // The level owns at most one play window, so a second picture replaces the first. On the first
  // play the pointer may be null, which delete accepts.
  delete level.playWindow;
  level.playWindow = new gvWindow(level.device);
  level.playWindow->create(x, y, 560, 260, picture);
}

// Ends the command with a refusal line; the command slot is free again.
void refuse(LevelSession& session, gvWindow& console, const char* line) {
  // The line goes through "%s" so that a percent sign in it could not be read as a format.
  console.print("%s", line);
  session.level.console.currentCommand = 0;
}

// What download and upload share before they look for their file: a
// connection, the transfer icon, the transfer window cleared, and a file
// name. Returns false when the transfer cannot start.
bool beginFileTransfer(LevelSession& session, UGameLevelManager& level, const char* verb, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  // Checked before the icon and the transfer window are touched, so a refusal for want of a
  // connection leaves both as they were.
  if (!consoleIsConnected(session)) {
    refuse(session, console, kNotConnected);
    return false;
  }
  level.setActivityIcon(kIconTransfer);
  level.transferWindow->clear();
  console.print("\n> starting %s...", verb);
  if (isEmpty(argument)) {
    console.print("\n> ERROR : usage : %s filename ", verb);
    session.level.console.currentCommand = 0;
    return false;
  }
  // True promises the caller a live connection and a non-empty name. cmdDownload relies on both
  // when it takes the connected host and searches its files.
  return true;
}

// Like refuse, but the line contains the file name. Freeing the slot matters here, as a transfer
// that never starts has no later step to do it.
void refuseMissingFile(LevelSession& session, gvWindow& console, const char* name) {
  console.print("\n> ERROR : file not found : %s", name);
  session.level.console.currentCommand = 0;
}

// Leaves the command slot alone, because cmdPlay has freed it before any file is looked at.
void refusePlay(UGameLevelManager& level) {
  level.consoleWindow->print("\n> error : only .kvml files can be played.");
  level.consoleWindow->print("\n> use the [cat] command to view this file.");
}

}  // namespace

void cmdLs(LevelSession& session, UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  if (consoleIsConnected(session)) {
    const gvTargetHost& host = connectedHost(session, level);
    console.print("\n> listing %d file(s) on %s : ", host.fileCount, host.name);
    for (int32_t i = 0; i < host.fileCount; ++i) printListingLine(console, host.files[i]);
  } else {
    console.print("\n> listing %d file(s) on localhost : ", level.localFileCount);
    for (int32_t i = 0; i < level.localFileCount; ++i) printListingLine(console, level.localFiles[i]);
  }
  console.print("\n> Type [cat filename] to see the contents of a file.");
  // Both hints name commands that beginFileTransfer refuses without a connection, so localhost
  // listings leave them out.
  if (session.level.console.connected == 1) {
    console.print("\n> Type [download filename] to download a file.");
    console.print("\n> Type [upload filename]   to upload a file.");
  }
  session.level.console.currentCommand = 0;
}

// Ignores the connection, so the player can see their own files while logged in to a host, where
// ls lists the host's.
void cmdLsLocal(LevelSession& session, UGameLevelManager& level, const char*) {
  gvWindow& console = *level.consoleWindow;
  console.print("\n> listing %d file(s) on localhost : ", level.localFileCount);
  for (int32_t i = 0; i < level.localFileCount; ++i) printListingLine(console, level.localFiles[i]);
  console.print("\n> Type [cat filename] to see the contents of a file.");
  session.level.console.currentCommand = 0;
}

void cmdCat(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  const bool empty = isEmpty(argument);
  if (empty) {
    console.print("\n> ERROR : usage : cat filename ");
    // The function goes on after the usage line, so a null argument is replaced before the code
    // below reads it.
    argument = "";
  }
  // Decided from the name before any search, so a .kvml name is refused whether or not such a file
  // exists.
  if (isKvmlName(argument)) {
    console.print("%s", kKvmlRefused);
    return;
  }
  if (consoleIsConnected(session)) {
    gvTargetHost& host = connectedHost(session, level);
    // Looked up here first because showFile says nothing when the file is missing.
    if (host.findFile(argument) >= 0) {
      console.print("\n> displaying contents of file : [%s]\n", argument);
      host.showFile(&console, argument);
    } else if (!empty) {
      console.print("\n> ERROR: file not found : %s", argument);
    }
    return;
  }
  if (printLocalFiles(level, argument) == 0) console.print("\n> ERROR: file not found : %s", argument);
}

// The counterpart of cmdCat that reads the player's files even while connected. Unlike cmdCat it
// returns at once on an empty argument.
void cmdCatLocal(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  if (isEmpty(argument)) {
    console.print("\n> ERROR : usage : catlocal filename ");
    return;
  }
  if (isKvmlName(argument)) {
    console.print("%s", kKvmlRefused);
    return;
  }
  if (printLocalFiles(level, argument) == 0) console.print("\n> ERROR: file not found : %s", argument);
}

void cmdDel(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  if (isEmpty(argument)) {
    console.print("\n> ERROR : Usage : del filename");
    return;
  }
  // While connected only the host's list is searched. A local file of the same name is left alone,
  // and a name found only locally is reported as missing.
  if (consoleIsConnected(session)) {
    gvTargetHost& host = connectedHost(session, level);
    const int32_t index = host.findFile(argument);
    if (index < 0) {
      console.print("\n> ERROR : File not found : %s", argument);
      return;
    }
    removeFileAt(host.files, host.fileCount, index);
  } else {
    const int32_t index = lastLocalFile(level, argument);
    if (index < 0) {
      console.print("\n> ERROR : File not found : %s", argument);
      return;
    }
    removeFileAt(level.localFiles, level.localFileCount, index);
  }
  console.print("\n> %s deleted.", argument);
  // Has to come after the removal, so that the words are rebuilt from the list without the deleted
  // file.
  rebuildFileWords(session, level);
}

void cmdDownload(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  if (!beginFileTransfer(session, level, "download", argument)) return;
  const gvTargetHost& host = connectedHost(session, level);
  const int32_t index = host.findFile(argument);
  if (index < 0) {
    refuseMissingFile(session, console, argument);
    return;
  }
  console.print("\n> download in progress...");
  level.transferWindow->print("\nDownloading %s\n", argument);
  // The job gets the file's index, not its name, so the index means the right file only while the
  // host's list keeps its order. The size and the speed for the player's modem version are fixed
  // at this moment, and a later change of either does not reach this call.
  session.level.downloadJob.start(host.files[index].size, fileMbPerSecond(level.player.modemVersion), index);
  // currentCommand keeps the download's id until the transfer step completes it.
}

void cmdUpload(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  if (!beginFileTransfer(session, level, "upload", argument)) return;
  // An upload reads from the player's files, so the name is searched locally although a connection
  // is required.
  const int32_t index = lastLocalFile(level, argument);
  if (index < 0) {
    refuseMissingFile(session, console, argument);
    return;
  }
  console.print("\n> upload in progress...");
  console.print("\n> type [abort], to abort the upload.");
  level.transferWindow->print("\nuploading %s\n", argument);
  // As with a download, a successful start leaves currentCommand standing, whereas each refusal
  // above clears it. The index refers to the local list.
  session.level.uploadJob.start(level.localFiles[index].size, fileMbPerSecond(level.player.modemVersion), index);
}

void cmdRecv(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  // A null name becomes "" so it can be printed; the plain name test below then refuses it.
  if (argument == nullptr) argument = "";
  console.print("\nAttempting to receive [%s] ...", argument);
  console.print("\nConnected.");
  console.print("\nReceiving file ");

  // Sized like the field it ends up in, so the copy into file.path below cannot cut it short.
  char path[sizeof(HostFile::path)];
  const int written = std::snprintf(path, sizeof path, "%s/%s/file.repository/%s", gSettings.missionFolder,
                                    gDataPaths.levelFolder, argument);
  gLevelLog.print("\nreceive - %s", path);

  // The name comes from the player: only a plain file name of the level's
  // repository may be received, never a path that leaves the folder, and
  // never one too long to be kept whole.
  const bool plainName = argument[0] != '\0' && std::strchr(argument, '/') == nullptr &&
                         std::strchr(argument, '\\') == nullptr && std::strstr(argument, "..") == nullptr &&
                         std::strlen(argument) < sizeof(HostFile::name);
  // snprintf returns the length it wanted to write, not what it wrote. A result equal to the
  // buffer size already means the last character was lost to the terminator, hence the strict
  // comparison.
  const bool fits = written > 0 && static_cast<size_t>(written) < sizeof path;
  // The order matters: evaluation stops at the first failure, so levelFileUsable is asked only
  // about a plain name and a complete path. All three failures give the same message.
  if (!plainName || !fits || !levelFileUsable(path)) {
    console.print("\n[.. failed!] - no incoming file!");
    return;
  }

  console.print("[..........] completed.");
  // Must come before the append below, which writes at index localFileCount. With a full list the
  // transfer is shown as completed, but nothing is stored.
  if (level.localFileCount >= kMaxHostFiles) {
    console.print("\nFile not saved!");
    console.print("\nReason : no free space");
    return;
  }
  console.print("\n[%s] succesfully received.", argument);
  console.print("\nType [cat %s] to view the file.", argument);
  // Takes the first free slot and counts it in one step: with 3 files the new one goes to index 3
  // and the count becomes 4. Receiving a file twice adds a second entry.
  HostFile& file = level.localFiles[level.localFileCount++];
  std::snprintf(file.name, sizeof file.name, "%s", argument);
  std::snprintf(file.path, sizeof file.path, "%s", path);
  // A fixed size, not the length of the file on disk. It is also what cmdUpload hands to its job
  // if the file is uploaded later.
  file.size = 100;
  // One word is added instead of rebuilding the list, since nothing else has changed.
  level.commandLine.fileWords.add(argument);
}

// Chooses the host's files or the player's by the connection, as cmdCat does. The slot is freed at
// the start, so an open picture does not hold the console as a running command; playWindowOpen
// records it instead.
void cmdPlay(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  session.level.console.currentCommand = 0;
  const bool empty = isEmpty(argument);
  if (empty) argument = "";
  if (consoleIsConnected(session)) {
    if (empty) console.print("\n> error : usage : play filename ");
    const gvTargetHost& host = connectedHost(session, level);
    const int32_t index = host.findFile(argument);
    // The name is searched before its type is tested, so a missing file is reported as missing
    // even when it is not a .kvml name.
    if (index >= 0) {
      if (isKvmlName(argument)) {
        openPlayWindow(session, level, argument, host.files[index].path, 5, 335);
      } else {
        refusePlay(level);
      }
    } else if (!empty) {
      console.print("\n> error : file not found : %s", argument);
    }
    return;
  }
  if (empty) console.print("\n> ERROR : usage : play filename ");
  int32_t matches = 0;
  // Goes through all matches rather than stopping at the first. With two .kvml files of one name,
  // the second openPlayWindow call deletes the window of the first, so the last match stays on the
  // screen.
  for (int32_t i = 0; i < level.localFileCount; ++i) {
    if (std::strcmp(level.localFiles[i].name, argument) != 0) continue;
    ++matches;
    console.print("\n");
    if (isKvmlName(argument)) {
      openPlayWindow(session, level, argument, level.localFiles[i].path, 10, 330);
    } else {
      refusePlay(level);
    }
  }
  if (matches == 0) console.print("\n> ERROR: file not found : %s", argument);
}
