// One player profile on disk: "kvn-profiles/profile%d.pro", slots 1 to 5,
// for the default campaign; a mod's five live in a folder of kvn-profiles
// named after the mod's campaign folder (its whole path), so a mod never
// overwrites another campaign's saved games.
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

// Room for any profile path: "kvn-profiles/", a folder name of at most 200
// characters and "/profile%d.pro".
constexpr size_t kProfilePathSize = 256;
constexpr size_t kProfileFolderSize = kProfilePathSize - 32;  // room left for "/profile%d.pro"

// The profile folder of a campaign: "kvn-profiles" for the default campaign
// ("kvn-mission"), otherwise "kvn-profiles/+" and the mission folder's path
// with "/" as "+" and each byte but letters, digits, "-" and "_" as "%XX"
// (so "kvn-mission-extra/tidewater" has "kvn-profiles/+kvn-mission-extra+
// tidewater"): no two campaign folders share one, and none is the name of a
// profile file, "." or "..". A name longer than 200 characters keeps its
// start and ends in "#" and a hash of the path.
void profileFolderOf(const char* missionFolder, char* out, size_t size);

// Where earlier versions kept a mod's profiles: "kvn-profiles/" and the last
// part of the mission folder's path ("mod" for "..").
void legacyProfileFolderOf(const char* missionFolder, char* out, size_t size);

// "<profile folder>/profile%d.pro" for slot index 0 to 4 (the file of slot
// index + 1) of the campaign being played (missionFolder): where it is saved.
void profilePath(int slotIndex, char* out, size_t size);

// Where the slot is read from: profilePath, or the file an earlier version
// saved in the legacy folder while profilePath holds nothing yet.
void profileReadPath(int slotIndex, char* out, size_t size);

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

// Empties a slot: the file then holds only the character 0. Returns 1, or
// 0 with *errorNumber (may be null) saying why.
int clearProfile(int slotIndex, int* errorNumber = nullptr);
