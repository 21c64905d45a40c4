// What level data may name. A level is a shared folder, so its names and
// links are untrusted: nothing in it may lead outside the level folder.
// The level loader refuses what breaks these rules, and the level checker
// reports it with the same functions.
#pragma once

// A host name from targetlist.txt (also the host's folder name): not empty,
// and without "/", "\" or "..".
bool hostNameAcceptable(const char* name);

// A level name from LevelList.txt (the level's folder inside the campaign
// folder): not empty, not an absolute path, and no ".." among its parts,
// so that it never names a folder outside the campaign.
bool levelNameAcceptable(const char* name);

// True when the level folder name of campaign missionFolder exists but,
// links resolved, lies outside the campaign folder (a linked level folder
// would play a level from anywhere). A missing folder does not leave.
bool levelFolderLeavesCampaign(const char* missionFolder, const char* name);

// A message file word from pm_list.txt, taken inside the level's "pm"
// folder: true while the path it makes stays inside the level folder
// (".." may climb out of "pm", never out of the level).
bool messagePathStaysInLevel(const char* word);

enum LevelFileCheck {
  LEVEL_FILE_OK = 0,           // a regular file inside the level folder
  LEVEL_FILE_MISSING = 1,
  LEVEL_FILE_NOT_REGULAR = 2,  // a folder, a FIFO, a device, a socket
  LEVEL_FILE_OUTSIDE = 3,      // a link (or a linked folder) leading out of the level
};

// How a file of a level stands on disk, every link resolved; levelFolder is
// the level's folder ("kvn-mission/l01-firstlight").
LevelFileCheck checkLevelFile(const char* path, const char* levelFolder);

// While one lives, checkLevelFile resolves this level folder's links only
// once rather than for every file: a load checks every file of the level
// (thousands at the format's limits) against the same folder. One is made
// for each load, so a folder changed between two loads is seen; other
// folders are resolved at each check as before.
class LevelFolderScope {
 public:
  explicit LevelFolderScope(const char* levelFolder);
  ~LevelFolderScope();
  LevelFolderScope(const LevelFolderScope&) = delete;
  LevelFolderScope& operator=(const LevelFolderScope&) = delete;

  static constexpr int kPathSize = 4096;
  char folder[1024] = {};
  char resolved[kPathSize] = {};
  int resolvedOk = 0;
  const LevelFolderScope* outer = nullptr;
};

// The reason a check gives, for a log line or a report ("" for
// LEVEL_FILE_OK).
const char* levelFileProblem(LevelFileCheck check);
