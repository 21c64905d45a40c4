/*
 * Loads a list of music paths from a text file into the global gPlaylist and plays them on the
 * music channel. loadPlaylist fills the paths and derives a display name from each. The play
 * functions share trackIndex, and both nextTrack and autoNextTrack go through playCurrentTrack.
 * After a full round in which no track plays, a flag keeps autoNextTrack idle until
 * playCurrentTrack runs again.
 */
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/DataFile.h"
#include "engine/LogFile.h"
#include "engine/NumberText.h"
#include "sound/gvSound.h"

Playlist gPlaylist;

// Setting count to 0 is what empties the list; texts in later slots stay there but lie beyond
// count.
void resetPlaylist() {
  gPlaylist.count = 0;
  gPlaylist.trackIndex = 0;
  gPlaylist.paths[0][0] = '\0';
  gPlaylist.names[0][0] = '\0';
}

namespace {

// Reads one white-space-separated word into out (capacity bytes). Returns 1
// for a word that fits, 0 at the end of the file, -1 for a word too long
// to keep (the whole word is consumed).
int readWord(FILE* file, char* out, int capacity) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(c)) c = std::fgetc(file);
  if (c == EOF) return 0;
  int length = 0;
  int tooLong = 0;
  while (c != EOF && !std::isspace(c)) {
    // One byte is held back for the NUL. With capacity 4, "abcdef" leaves "abc" in out, and the
    // loop still runs to the word's end so that the next call starts on a new word.
    if (length < capacity - 1) {
      out[length++] = static_cast<char>(c);
    } else {
      tooLong = 1;
    }
    c = std::fgetc(file);
  }
  out[length] = '\0';
  return tooLong ? -1 : 1;
}

}  // namespace

void loadPlaylist(const char* path) {
  resetPlaylist();
  const char* note = "";
  FILE* file = openTextFile(path, &note);
  if (file == nullptr) {
    gDataLog.print("\nError : failed to load playlist!%s", note);
    return;
  }

  int announced = 0;
  if (!readInt32(file, &announced) || announced < 0) {
    gDataLog.write("\n Playlist : no entry count, the playlist is empty");
    std::fclose(file);
    return;
  }
  if (announced > Playlist::kCapacity) {
    gDataLog.print("\n Playlist : %d entries listed, only the first %d are kept", announced,
                   Playlist::kCapacity);
    announced = Playlist::kCapacity;
  }

  for (int entry = 0; entry < announced; ++entry) {
    // Slots follow count, not entry, so a skipped path leaves no gap: if entry 1 is too long,
    // entry 2 goes into slot 1.
    char* target = gPlaylist.paths[gPlaylist.count];
    int got = readWord(file, target, Playlist::kPathLength);
    if (got == 0) {
      gDataLog.print("\n Playlist : %d entries listed, %d found", announced, entry);
      break;
    }
    if (got < 0) {
      gDataLog.print("\n Playlist : entry %d is longer than %d characters, skipped", entry,
                     Playlist::kPathLength - 1);
      target[0] = '\0';
      continue;
    }
    trackNameOf(target, gPlaylist.names[gPlaylist.count], Playlist::kPathLength);
    gDataLog.print("\n Playlist : [%d] %s", gPlaylist.count, target);
    ++gPlaylist.count;
  }
  std::fclose(file);
}

void trackNameOf(const char* path, char* out, int capacity) {
  if (capacity <= 0) return;
  const char* start = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') start = p + 1;
  }
  // Searching from start ignores dots in folder names. "music/dark-city_2.wav" gives "dark city
  // 2", ".wav" stays whole, and "music/" has nothing after the separator, so the full path is
  // copied.
  const char* end = std::strrchr(start, '.');
  if (end == nullptr || end == start) end = start + std::strlen(start);
  if (end == start) {
    std::snprintf(out, static_cast<size_t>(capacity), "%s", path);
    return;
  }
  int length = 0;
  for (const char* p = start; p < end && length < capacity - 1; ++p) {
    out[length++] = *p == '-' || *p == '_' ? ' ' : *p;
  }
  out[length] = '\0';
}

void playCurrentTrack(gvSound* sound) {
  gPlaylist.autoAdvanceStopped = 0;
  if (sound == nullptr || gPlaylist.count <= 0) return;
  if (gPlaylist.trackIndex < 0 || gPlaylist.trackIndex >= gPlaylist.count) gPlaylist.trackIndex = 0;
  sound->playSoundFile(gvSound::kMusicChannel, gPlaylist.paths[gPlaylist.trackIndex], 0);
}

void nextTrack(gvSound* sound) {
  gPlaylist.trackIndex += 1;
  if (gPlaylist.trackIndex >= gPlaylist.count || gPlaylist.trackIndex < 0) gPlaylist.trackIndex = 0;
  playCurrentTrack(sound);
}

void autoNextTrack(gvSound* sound) {
  if (sound == nullptr || gPlaylist.count <= 0 || gPlaylist.autoAdvanceStopped) return;
  for (int32_t tries = 0; tries < gPlaylist.count; ++tries) {
    // nextTrack clears autoAdvanceStopped through playCurrentTrack, so the flag has to be set
    // after the loop. With 3 tracks and trackIndex 1, the tries are 2, 0, 1.
    nextTrack(sound);
    if (sound->isChannelPlaying(gvSound::kMusicChannel)) return;
  }
  gPlaylist.autoAdvanceStopped = 1;
  gSoundLog.write("\nautoNextTrack() - no track of the playlist plays; music waits for F4 or F5.");
}

// The pointer leads into gPlaylist, so a later loadPlaylist can change the text behind it.
const char* currentTrackName() {
  if (gPlaylist.count <= 0 || gPlaylist.trackIndex < 0 || gPlaylist.trackIndex >= gPlaylist.count) {
    return "";
  }
  return gPlaylist.names[gPlaylist.trackIndex];
}
