#include "shell/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "platform/platform.h"
#include "shell/ModsAndSkins.h"
#include "engine/Settings.h"

void profileFolderOf(const char* missionFolder, char* out, size_t size) {
  // The folder as written, without "./" in front and separators at the end.
  const char* start = missionFolder != nullptr ? missionFolder : "";
  while (start[0] == '.' && (start[1] == '/' || start[1] == '\\')) start += 2;
  size_t length = std::strlen(start);
  while (length > 0 && (start[length - 1] == '/' || start[length - 1] == '\\')) --length;
  const size_t defaultLength = std::strlen(kDefaultCampaignFolder);
  if (length == defaultLength && std::strncmp(start, kDefaultCampaignFolder, length) == 0) {
    std::snprintf(out, size, "kvn-profiles");
    return;
  }
  size_t nameStart = length;
  while (nameStart > 0 && start[nameStart - 1] != '/' && start[nameStart - 1] != '\\') --nameStart;
  const int nameLength = static_cast<int>(length - nameStart);
  const char* name = start + nameStart;
  const bool unusable = nameLength == 0 || (nameLength == 1 && name[0] == '.') ||
                        (nameLength == 2 && name[0] == '.' && name[1] == '.');
  if (unusable) {
    std::snprintf(out, size, "kvn-profiles/mod");
  } else {
    std::snprintf(out, size, "kvn-profiles/%.*s", nameLength, name);
  }
}

void profilePath(int slotIndex, char* out, size_t size) {
  char folder[kProfileFolderSize];
  profileFolderOf(gSettings.missionFolder, folder, sizeof folder);
  std::snprintf(out, size, "%s/profile%d.pro", folder, slotIndex + 1);
}

namespace {

// The player record's numbers a profile keeps, in file order (after the
// level); the reader, the writer and the check value all follow it.
constexpr int32_t PlayerRecord::*kStoredFields[] = {
    &PlayerRecord::targetsHacked,          &PlayerRecord::balance,           &PlayerRecord::hIQ,
    &PlayerRecord::passwordCrackerVersion, &PlayerRecord::keyCrackerVersion, &PlayerRecord::modemVersion,
    &PlayerRecord::spareVersion,           &PlayerRecord::firewallVersion,
};

}  // namespace

int32_t profileCheckValue(const ProfileRecord& record) {
  // Unsigned sums wrap without undefined behaviour; the result is the
  // 32-bit signed value the sum wraps to.
  uint32_t sum = static_cast<uint32_t>(record.level);
  for (int32_t PlayerRecord::*field : kStoredFields) sum += static_cast<uint32_t>(record.player.*field);
  for (const char* c = record.name; *c != '\0'; ++c) {
    sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*c)));
  }
  return static_cast<int32_t>(sum);
}

ProfileReadResult readProfile(const char* path, ProfileRecord& record, int* checkMatches) {
  if (checkMatches != nullptr) *checkMatches = 0;
  std::FILE* file = openTextFile(path);
  if (file == nullptr) return PROFILE_MISSING;

  int32_t used = 0;
  if (!readInt32(file, &used) || used == 0) {
    record.used = 0;
    std::fclose(file);
    return PROFILE_EMPTY;
  }
  record.used = used;

  // Each field is read only while the ones before it were: a short file
  // leaves the rest as they were.
  int ok = std::fscanf(file, "%127s", record.name) == 1;
  ok = ok && readInt32(file, &record.level);
  for (int32_t PlayerRecord::*field : kStoredFields) {
    if (!ok) break;
    ok = readInt32(file, &(record.player.*field));
  }
  int32_t stored = 0;
  const int checkRead = ok && readInt32(file, &stored);
  std::fclose(file);
  if (checkRead) record.check = stored;
  if (checkMatches != nullptr) *checkMatches = checkRead && stored == profileCheckValue(record);
  return PROFILE_USED;
}

void formatProfile(const ProfileRecord& record, char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  size_t used = 0;
  // Appends while there is room; snprintf cuts the last piece and ends it.
  auto put = [&](const char* format, auto value) {
    if (used >= size) return;
    const int n = std::snprintf(out + used, size - used, format, value);
    if (n > 0) used += static_cast<size_t>(n);
  };
  put("%d\n", record.used);
  put("%s\n", record.name);
  put("%d\n", record.level);
  for (int32_t PlayerRecord::*field : kStoredFields) put("%d\n", record.player.*field);
  put("%d\n", record.check);
}

namespace {

// The error number of the failure just met (errno, or ENAMETOOLONG for a
// path too long), for the player to be told why.
void keepError(int* errorNumber, int value) {
  if (errorNumber != nullptr) *errorNumber = value != 0 ? value : EIO;
}

}  // namespace

int stageFile(const char* path, const char* text, char* tempOut, size_t tempSize, int* errorNumber) {
  // Every temporary name tried must fit tempOut.
  if (!platform::temporaryFileName(path, platform::kTemporaryNames - 1, tempOut, static_cast<int>(tempSize))) {
    gShellLog.print("\nUEngine::saveFile() - path too long : %s", path);
    keepError(errorNumber, ENAMETOOLONG);
    return 0;
  }
  // A game folder without "kvn-profiles" gets one, so a first save works.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  errno = 0;
  // A fresh file of its own: whatever was planted at the temporary name (a
  // link out of the game folder, a FIFO) is never written through.
  std::FILE* file = platform::createTemporaryFile(path, tempOut, static_cast<int>(tempSize));
  if (file == nullptr) {
    keepError(errorNumber, errno);
    gShellLog.print("\nUEngine::saveFile() - failed to write %s.tmp", path);
    return 0;
  }
  const size_t length = std::strlen(text);
  int ok = std::fwrite(text, 1, length, file) == length;
  ok = ok && std::fflush(file) == 0;
  ok = ok && platform::flushFileToDisk(file);
  const int writeError = errno;
  const int closed = std::fclose(file) == 0;
  if (!ok || !closed) {
    keepError(errorNumber, !ok ? writeError : errno);
    gShellLog.print("\nUEngine::saveFile() - failed to write %s", tempOut);
    std::remove(tempOut);
    return 0;
  }
  return 1;
}

namespace {
uint32_t gFilesStored = 0;
}

uint32_t filesStored() { return gFilesStored; }

int commitFile(const char* tempPath, const char* path, int* errorNumber) {
  ++gFilesStored;  // also on failure: whoever read the file before reads it again
  errno = 0;
  if (!platform::replaceWithTemporary(tempPath, path)) {
    keepError(errorNumber, errno);
    gShellLog.print("\nUEngine::saveFile() - failed to replace %s", path);
    return 0;
  }
  // The new name is in the folder's entries: those go to the disk too, or a
  // power cut could bring back the old file, or none.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!platform::flushFolderToDisk(folder.c_str()))
    gShellLog.print("\nUEngine::saveFile() - failed to flush the folder of %s", path);
  return 1;
}

int saveFileAtomically(const char* path, const char* text, int* errorNumber) {
  char temp[1100];
  if (!stageFile(path, text, temp, sizeof temp, errorNumber)) return 0;
  return commitFile(temp, path, errorNumber);
}

int saveProfile(int slotIndex, const ProfileRecord& record, int* errorNumber) {
  char path[kProfilePathSize];
  char text[512];
  profilePath(slotIndex, path, sizeof path);
  formatProfile(record, text, sizeof text);
  return saveFileAtomically(path, text, errorNumber);
}

int clearProfile(int slotIndex) {
  char path[kProfilePathSize];
  profilePath(slotIndex, path, sizeof path);
  return saveFileAtomically(path, "0");
}
