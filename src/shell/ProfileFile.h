// One player profile on disk: "kvn-profiles/profile%d.pro", slots 1 to 5,
// for the default campaign; a mod's five live in "kvn-profiles/<folder>/",
// named after the mod's campaign folder, so a mod never overwrites the
// campaign's saved games.
//
// The file is plain text, one value or word per line: the used flag, the
// player's name, the level reached, targets hacked, balance, hIQ, the five
// software versions (password cracker, key cracker, modem, spare,
// firewall) and a check value. An empty slot holds just "0".
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/PlayerRecord.h"

constexpr int kProfileSlots = 5;

struct ProfileRecord {
  int32_t used = 0;
  char name[128] = {};
  int32_t level = 0;
  PlayerRecord player;  // the file keeps all but the marker position
  int32_t check = 0;
};

// Room for any profile path: the profile folder and a mission folder name
// of up to 127 characters.
constexpr size_t kProfilePathSize = 192;
constexpr size_t kProfileFolderSize = kProfilePathSize - 32;  // room left for "/profile%d.pro"

// The profile folder of a campaign: "kvn-profiles" for the default campaign
// ("kvn-mission"), otherwise "kvn-profiles/" and the last part of the
// mission folder's path (a name that could leave the folder, such as "..",
// becomes "mod").
void profileFolderOf(const char* missionFolder, char* out, size_t size);

// "<profile folder>/profile%d.pro" for slot index 0 to 4 (the file of slot
// index + 1) of the campaign being played (missionFolder).
void profilePath(int slotIndex, char* out, size_t size);

// The check value: the sum of the level, targets hacked, balance, hIQ, the
// five versions and the character codes of the name (each a signed 8-bit
// value), in 32-bit wrap-around arithmetic.
int32_t profileCheckValue(const ProfileRecord& record);

enum ProfileReadResult { PROFILE_MISSING = -1, PROFILE_EMPTY = 0, PROFILE_USED = 1 };

// Reads the profile at path into record. The used flag is read first; when
// it is 0 (or unreadable) nothing else is read and PROFILE_EMPTY comes back.
// Otherwise the other fields are read in file order; fields missing at the
// end of the file keep the values record held. *checkMatches (may be null)
// is 1 when the stored check value was read and equals profileCheckValue.
ProfileReadResult readProfile(const char* path, ProfileRecord& record, int* checkMatches);

// The text of a profile file, exactly as the reader expects it.
void formatProfile(const ProfileRecord& record, char* out, size_t size);

// Writes a whole file so that a crash never leaves half of it: the text goes
// to a fresh temporary file beside it (platform::createTemporaryFile: never
// one planted there), is flushed to disk and is renamed over
// path, and the folder is flushed so that the rename survives a power cut.
// Returns 1 on success; on failure the old file is left as it was, one line
// is logged, *errorNumber (may be null) gets the system's error number and 0
// comes back.
int saveFileAtomically(const char* path, const char* text, int* errorNumber = nullptr);

// The two halves of saveFileAtomically, kept apart so that a test can stop
// between them: stage writes and flushes the temporary file (tempOut gets
// its path), commit renames it over path.
int stageFile(const char* path, const char* text, char* tempOut, size_t tempSize, int* errorNumber = nullptr);
int commitFile(const char* tempPath, const char* path, int* errorNumber = nullptr);
// How often commitFile has put a file in place since the program started:
// what was read from the game's files before a change of it may be stale.
uint32_t filesStored();

// Saves record into slot index (used flag and check value as stored in
// record; use makeProfile to fill them).
int saveProfile(int slotIndex, const ProfileRecord& record, int* errorNumber = nullptr);

// Empties a slot: the file then holds only the character 0.
int clearProfile(int slotIndex);
