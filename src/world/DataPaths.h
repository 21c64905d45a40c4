// Where game content lives: small builders that turn a file name into a
// relative path from the current mission folder, level folder and skin.
//
// Each builder returns a buffer of its own that its next call overwrites;
// copy a result you need to keep. Different builders do not disturb each
// other, so one builder's result may be handed to another.
#pragma once

struct DataPathState {
  static constexpr int kFolderChars = 127;
  char levelFolder[kFolderChars + 1] = {};  // the level being played; set by LoadLevel
};
extern DataPathState gDataPaths;

void resetDataPaths();                     // tests: no level folder
void setLevelFolder(const char* folder);   // keeps at most 127 characters

const char* levelPath(const char* file);                       // mission/level/file
const char* hostFilePath(const char* host, const char* file);  // mission/level/host/file
const char* skinPath(const char* file);                        // kvn-skin/<skinName>/file
const char* missionPath(const char* file);                     // mission/file

// True when path names a regular file that can be opened for reading (not
// a folder, a FIFO or a device).
bool fileExists(const char* path);

// True when path names a regular file inside the current level folder,
// every link resolved: the test for level files found in play (host
// messages, the file repository).
bool levelFileUsable(const char* path);
