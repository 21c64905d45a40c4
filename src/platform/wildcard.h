// The folder listing's wildcard patterns, shared by the listings of every
// operating system so that a pattern picks the same names everywhere.
#pragma once

namespace wildcard {

// '*' matches any run of characters (also none), '?' exactly one; as on the
// system the game was first written for, "*.*" means every name, including
// names without a dot. Case counts.
bool nameMatches(const char* pattern, const char* name);

}  // namespace wildcard
