// The checker's only ways to look at the file system. A level folder is
// untrusted: a name may be too long for the system, a file may be a FIFO,
// a device or a link to one, a folder may not be listable. Every call here
// takes an error code (a failure is an answer, never an exception), and a
// read never blocks on a special file nor takes more than its cap.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/DataFile.h"

namespace check {

// What the path names, links followed. Errors of every kind (missing,
// name too long, no permission, a loop of links) are Missing.
enum class Kind { Missing, Regular, Folder, Other };
Kind kindOf(const std::string& path);
inline bool isFolder(const std::string& path) { return kindOf(path) == Kind::Folder; }
inline bool isRegularFile(const std::string& path) { return kindOf(path) == Kind::Regular; }
inline bool exists(const std::string& path) { return kindOf(path) != Kind::Missing; }

// Texts are read up to the game's own cap: the game sees no more of a file.
constexpr size_t kMaxTextBytes = static_cast<size_t>(kMaxTextFileBytes);

enum class Read { Ok, Missing, NotRegular, TooLarge };
// Reads a regular file into out with the game's own open (checked before
// the open and again on the descriptor, so a FIFO or a device is never
// waited on), at most kMaxTextBytes (TooLarge: out holds that much, what the
// game reads).
Read readText(const std::string& path, std::string& out);

// The names in a folder (no "." or ".."), at most cap of them, in the order
// the system gives; empty when the folder cannot be read. *more is set when
// there were more than cap.
constexpr size_t kMaxFolderEntries = 4096;
std::vector<std::string> folderNames(const std::string& folder, bool* more = nullptr,
                                     size_t cap = kMaxFolderEntries);

}  // namespace check
