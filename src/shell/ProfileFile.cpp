#include "shell/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/AtomicWrite.h"
#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "platform/platform.h"
#include "shell/ModsAndSkins.h"
#include "engine/Settings.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The folder as written, the same folder however it is spelt: "./" parts,
// doubled and trailing separators dropped, '\\' taken as '/'.
void normalFolder(const char* folder, char* out, size_t size) {
  size_t used = 0;
  const char* c = folder != nullptr ? folder : "";
  if (isSeparator(*c) && used + 1 < size) out[used++] = '/';  // an absolute path stays one
  while (*c != '\0') {
    while (isSeparator(*c)) ++c;
    const char* end = c;
    while (*end != '\0' && !isSeparator(*end)) ++end;
    const size_t length = static_cast<size_t>(end - c);
    const bool here = length == 1 && c[0] == '.';
    if (length > 0 && !here) {
      const bool first = used == 0 || (used == 1 && out[0] == '/');
      if (!first && used + 1 < size) out[used++] = '/';
      for (size_t i = 0; i < length && used + 1 < size; ++i) out[used++] = c[i];
    }
    c = end;
  }
  out[used < size ? used : size - 1] = '\0';
}

// One byte of a folder name kept as it is: nothing that could leave
// kvn-profiles, read as a separator or end in ".pro".
bool keptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

constexpr size_t kEncodedRoom = 200;  // of the folder name, under a file system's 255

}  // namespace

void profileFolderOf(const char* missionFolder, char* out, size_t size) {
  char folder[300];
  normalFolder(missionFolder, folder, sizeof folder);
  if (std::strcmp(folder, kDefaultCampaignFolder) == 0) {
    std::snprintf(out, size, "kvn-profiles");
    return;
  }
  // "+" and the path with each "/" as "+" and every other byte but letters,
  // digits, "-" and "_" as "%XX": one name per campaign folder, none of them
  // a profile file's name, "." or "..", nor the last part of a path (the
  // folders of earlier versions).
  char name[4 * sizeof folder] = "+";
  size_t used = 1;
  for (const char* c = folder; *c != '\0'; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '/') {
      name[used++] = '+';
    } else if (keptAsIs(byte)) {
      name[used++] = static_cast<char>(byte);
    } else {
      std::snprintf(name + used, sizeof name - used, "%%%02X", byte);
      used += 3;
    }
  }
  name[used] = '\0';
  if (used > kEncodedRoom) {
    // Too long for a file name: its start, and a hash of the whole path
    // after a "#" that no name above holds.
    uint64_t hash = 1469598103934665603ull;
    for (const char* c = folder; *c != '\0'; ++c) {
      hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    }
    size_t keep = kEncodedRoom - 17;
    while (keep > 0 && (name[keep - 1] == '%' || (keep > 1 && name[keep - 2] == '%'))) --keep;  // whole escapes only
    std::snprintf(name + keep, sizeof name - keep, "#%016llx", static_cast<unsigned long long>(hash));
  }
  std::snprintf(out, size, "kvn-profiles/%s", name);
}

void legacyProfileFolderOf(const char* missionFolder, char* out, size_t size) {
  char folder[300];
  normalFolder(missionFolder, folder, sizeof folder);
  if (std::strcmp(folder, kDefaultCampaignFolder) == 0) {
    std::snprintf(out, size, "kvn-profiles");
    return;
  }
  const char* slash = std::strrchr(folder, '/');
  const char* name = slash != nullptr ? slash + 1 : folder;
  const bool unusable = name[0] == '\0' || std::strcmp(name, "..") == 0;
  std::snprintf(out, size, "kvn-profiles/%s", unusable ? "mod" : name);
}

void profilePath(int slotIndex, char* out, size_t size) {
  char folder[kProfileFolderSize];
  profileFolderOf(gSettings.missionFolder, folder, sizeof folder);
  std::snprintf(out, size, "%s/profile%d.pro", folder, slotIndex + 1);
}

void profileReadPath(int slotIndex, char* out, size_t size) {
  profilePath(slotIndex, out, size);
  if (platform::pathKind(out) != platform::PATH_MISSING) return;
  // A mod's players saved by an earlier version, until the slot is saved
  // or emptied in the new place.
  char folder[kProfileFolderSize];
  legacyProfileFolderOf(gSettings.missionFolder, folder, sizeof folder);
  char legacy[kProfilePathSize];
  std::snprintf(legacy, sizeof legacy, "%s/profile%d.pro", folder, slotIndex + 1);
  if (std::strcmp(folder, "kvn-profiles") != 0 && platform::pathKind(legacy) == platform::PATH_REGULAR) {
    std::snprintf(out, size, "%s", legacy);
  }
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
  const int capacity = static_cast<int>(tempSize);
  if (!atomicTemporaryFits(path, capacity)) {
    gShellLog.print("\nsaveFileAtomically() - path too long : %s", path);
    keepError(errorNumber, ENAMETOOLONG);
    return 0;
  }
  // A game folder without "kvn-profiles" gets one, so a first save works.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  const AtomicWriteResult staged = stageAtomicWrite(path, text, std::strlen(text), tempOut, capacity);
  if (staged.ok()) return 1;
  keepError(errorNumber, staged.error);
  if (staged.step == ATOMIC_NOT_WRITTEN) {
    gShellLog.print("\nsaveFileAtomically() - failed to write %s", tempOut);
  } else {
    gShellLog.print("\nsaveFileAtomically() - failed to write %s.tmp", path);
  }
  return 0;
}

namespace {
uint32_t gFilesStored = 0;
}

uint32_t filesStored() { return gFilesStored; }

int commitFile(const char* tempPath, const char* path, int* errorNumber) {
  ++gFilesStored;  // also on failure: whoever read the file before reads it again
  const AtomicWriteResult committed = commitAtomicWrite(tempPath, path);
  if (!committed.ok()) {
    keepError(errorNumber, committed.error);
    gShellLog.print("\nsaveFileAtomically() - failed to replace %s", path);
    return 0;
  }
  // The new name is in the folder's entries: those go to the disk too, or a
  // power cut could bring back the old file, or none.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!platform::flushFolderToDisk(folder.c_str()))
    gShellLog.print("\nsaveFileAtomically() - failed to flush the folder of %s", path);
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

int clearProfile(int slotIndex, int* errorNumber) {
  char path[kProfilePathSize];
  profilePath(slotIndex, path, sizeof path);
  return saveFileAtomically(path, "0", errorNumber);
}
