// targetlist.txt: a level's hosts. White-space-separated items: the number
// of hosts, then per host its listed flag (1: the player knows it from the
// start) and its name (one word, also its folder in the level folder).
//
// The game reads it here (UGameLevelManager::loadTargetList, which also
// bounds the count by its table), so does the asset generator for the
// maps; the campaign generator writes it here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The host count. False (and *count 0) when the file holds no number; a
// negative count is 0.
bool readTargetCount(std::FILE* file, int32_t* count);

// One entry: the flag, then the name into name (size bytes; a longer name is
// cut, the items after it stay in step). False at the end of the file or
// when the flag is not a number.
bool readTargetEntry(std::FILE* file, int32_t* listed, char* name, int size);

// The text of a list of count hosts: the count on the first line, then
// one entry a line. False when out (size bytes) is too small.
bool formatTargetCount(int32_t count, char* out, size_t size);
bool formatTargetEntry(int32_t listed, const char* name, char* out, size_t size);
