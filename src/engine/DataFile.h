// Opening the text files the game reads (levels, help, messages, mods,
// skins, settings, profiles): regular files only, and never more of one
// than a cap, so that a FIFO, a device or a huge file is a missing file
// instead of a hang.
#pragma once

#include <cstdint>
#include <cstdio>

// More text than any game file needs; a reader sees at most this much.
constexpr int64_t kMaxTextFileBytes = int64_t{1} << 20;

// Null when path is missing or is not a regular file. *note (may be null)
// then holds "" for a missing file and " (not a regular file)" otherwise,
// for the caller to add to its one log line about it.
std::FILE* openTextFile(const char* path, const char** note = nullptr);
