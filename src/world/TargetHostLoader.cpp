// gvTargetHost::load: a host folder (system.def and the files folder) into
// one record. Level authors edit these folders by hand, so every item is
// checked and a broken definition still gives a usable host.
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "platform/platform.h"
#include "world/DataPaths.h"
#include "world/LevelRules.h"
#include "world/TextRead.h"
#include "world/ValueRanges.h"
#include "world/formats/SystemDef.h"
#include "world/gvTargetHost.h"

namespace {

// The host loader's own pseudo-random generator: a 32-bit linear
// congruential generator, seeded once per level load, so every host of the
// level draws its letters from the same sequence (hosts load within the
// same millisecond: a seed per host gave them the same password).
struct HostRandom {
  uint32_t state = 1;
  void seed(uint32_t value) { state = value; }
  int32_t next() {  // 0 to 32767
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 16) & 0x7fffu);
  }
};
HostRandom gHostRandom;

void makeRandomPassword(char* password, int letters) {
  for (int i = 0; i < letters; ++i) password[i] = static_cast<char>('a' + gHostRandom.next() % 20);
  password[letters] = '\0';
}

}  // namespace

void gvTargetHost::seedRandomPasswords(uint32_t seed) { gHostRandom.seed(seed); }

void gvTargetHost::load() {
  // The host folder path, kept: the data path builder reuses its buffer.
  char folder[1024];
  formatText(folder, sizeof folder, "%s", levelPath(name));
  char definitionPath[1100];
  formatText(definitionPath, sizeof definitionPath, "%s/system.def", folder);

  char levelFolder[1024];
  formatText(levelFolder, sizeof levelFolder, "%s", levelPath(""));

  // Every file of the host is a regular file inside the level, links
  // resolved; anything else is refused with one line.
  const LevelFileCheck definitionCheck = checkLevelFile(definitionPath, levelFolder);
  // The numbers as read, before they are cut to their ranges.
  int64_t readBalance = hostBalance;
  int64_t readTraceTime = traceTime;
  FILE* definition = definitionCheck == LEVEL_FILE_OK ? openTextFile(definitionPath) : nullptr;
  gHostLog.print("\ngvTargetHost::load() - loading target %s", name);

  if (definition == nullptr) {
    if (definitionCheck == LEVEL_FILE_OK || definitionCheck == LEVEL_FILE_MISSING)
      gHostLog.print("\ngvTargetHost::load() - %s : no system.def, using a plain host", name);
    else
      gHostLog.print("\ngvTargetHost::load() - %s : system.def refused (%s), using a plain host", name,
                     levelFileProblem(definitionCheck));
  } else {
    const char* problem = nullptr;
    SystemDef def;
    readSystemDef(definition, def);
    if (!def.hasType) {
      problem = "empty system.def";
    } else {
      if (def.type >= 0) {
        type = def.type;
      } else {
        gHostLog.print("\ngvTargetHost::load() - %s : unknown host type, using NORMAL", name);
      }

      if (def.hasPassword) {
        static_assert(sizeof password == SystemDef::kPasswordSize);
        std::memcpy(password, def.password, sizeof password);
        static const struct { const char* word; int letters; } kRandom[] = {
            {"rn04", 4}, {"rn08", 8}, {"rn12", 12}, {"rn16", 16}};
        if (std::strcmp(password, "guest") == 0) {
          passwordCracked = 1;
          isPublic = 1;
        }
        if (std::strcmp(password, "none") == 0) passwordCracked = 1;
        for (const auto& random : kRandom) {
          if (std::strcmp(password, random.word) == 0) {
            makeRandomPassword(password, random.letters);
            // The log is a plain file beside the game: the password itself
            // would give the puzzle away, so only its length is noted.
            gHostLog.print("\ngvTargetHost::load() - generated random password : %d letters (kept out of the log)",
                           random.letters);
          }
        }
        if (std::strncmp(password, "XEC", 3) == 0) {
          std::memmove(password, password + 3, std::strlen(password + 3) + 1);
          scramblePassword(password);
        }

        // Read whole, cut below: a number past 32 bits is cut to the near
        // end of its range.
        if (def.numberCount > kDefKeyBits) keyBits = cutNumber(def.numbers[kDefKeyBits]);
        if (def.numberCount > kDefMoney) readBalance = def.numbers[kDefMoney];
        if (def.numberCount > kDefTraceTime) readTraceTime = def.numbers[kDefTraceTime];
        if (def.complete()) {
          mapX = def.screenX();
          mapY = def.screenY();
        } else {
          problem = "system.def is short or garbled";
        }
      } else {
        problem = "system.def has no password";
      }
    }
    if (problem != nullptr) gHostLog.print("\ngvTargetHost::load() - %s : %s", name, problem);
    std::fclose(definition);
  }
  if (keyBits == 0) keyDecrypted = 1;
  if (readTraceTime < 1) readTraceTime = 1;  // a trace time below a second is a second, as it always was
  char where[200];
  formatText(where, sizeof where, "gvTargetHost::load() - %s", name);
  hostBalance = keepInRange(readBalance, kMoneyRange, gHostLog, where, "account balance");
  traceTime = keepInRange(readTraceTime, kTraceSecondsRange, gHostLog, where, "trace time");

  // The files folder: sorted by name, "." and ".." skipped, at most 50.
  char pattern[1100];
  formatText(pattern, sizeof pattern, "%s/files/*.*", folder);
  // Room for refused entries too, so they do not crowd out good files.
  constexpr int kListed = 4 * kMaxHostFiles;
  const std::unique_ptr<platform::FolderEntry[]> entries(new platform::FolderEntry[kListed]);
  const int listed = platform::listFolder(pattern, entries.get(), kListed);
  for (int i = 0; i < listed && fileCount < kMaxHostFiles; ++i) {
    const platform::FolderEntry& entry = entries[i];
    if (std::strcmp(entry.name, ".") == 0 || std::strcmp(entry.name, "..") == 0) continue;
    HostFile& file = files[fileCount];
    // A path too long for the record would name some other file: skip it.
    if (!formatText(file.path, sizeof file.path, "%s/files/%s", folder, entry.name)) continue;
    const LevelFileCheck check = checkLevelFile(file.path, levelFolder);
    if (check != LEVEL_FILE_OK) {
      gHostLog.print("\ngvTargetHost::load() - %s : file %s refused (%s)", name, entry.name, levelFileProblem(check));
      continue;
    }
    formatText(file.name, sizeof file.name, "%s", entry.name);
    int64_t size = entry.size;
    if (size < 1) size = 1;
    if (size > 5000) size = 5000;
    file.size = static_cast<int32_t>(size);
    ++fileCount;
  }

  // The message files of the host folder are read later, in play; a bad
  // one is told here once and then never delivered.
  static const char* const kMessageFiles[] = {"msg_hacked.pm", "msg_trashed.pm", "msg_connect.pm"};
  for (const char* message : kMessageFiles) {
    char path[1100];
    formatText(path, sizeof path, "%s/%s", folder, message);
    const LevelFileCheck check = checkLevelFile(path, levelFolder);
    if (check != LEVEL_FILE_OK && check != LEVEL_FILE_MISSING)
      gHostLog.print("\ngvTargetHost::load() - %s : %s refused (%s)", name, message, levelFileProblem(check));
  }

  if (type == HOST_PROXY || type == HOST_ROUTER) isPublic = 0;
  gHostLog.print("\ngvTargetHost::load() - done. %d files ", fileCount);
}
