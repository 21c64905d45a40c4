// Shared pieces of the fuzz targets: a private temporary folder in which a
// target lays out the game files its reader expects, and file writing.
// Every target is deterministic: the headless clock never moves by itself
// and nothing depends on the wall clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A temporary folder made once per process (removed at exit), with no
// trailing slash. Short, so paths built from it fit the game's 127-character
// folder settings.
const std::string& folder();

// Writes bytes to path (relative paths are inside folder()), making its
// folders. Returns false when it cannot.
bool writeFile(const std::string& path, const uint8_t* data, size_t size);
bool writeText(const std::string& path, const char* text);

// Puts the game clock back to its start, so that what a reader seeds from
// the clock (random passwords) is the same for the same input.
void startClock();

// Changes into folder() (the game reads relative to the working directory).
// So every path handed to libFuzzer must be absolute (scripts/fuzz does so).
void enterFolder();

}  // namespace fuzz
