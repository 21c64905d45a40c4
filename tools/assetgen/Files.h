// Writing the generated files: 24-bit BMP pictures and 16-bit PCM WAV sounds,
// each written to a temporary name and renamed, so an interrupted build never
// leaves half a file in the game folder.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Creates every missing folder on the way to path's parent. Returns false on failure.
bool makeParentFolders(const std::string& path);

bool writeBmp(const std::string& path, const Canvas& picture);

// A PNG picture (for the desktop); pixels of the transparent colour are
// left fully transparent.
bool writePng(const std::string& path, const Canvas& picture, Rgb transparent);

// Mono samples in -1..1, written as 16-bit PCM at the given rate.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

// A text file, written the same way.
bool writeTextFile(const std::string& path, const std::string& text);

// Every file written so far, as its path was given: the generator hands the
// list to the install, which installs these and nothing else of the build's
// game folder.
const std::vector<std::string>& writtenFiles();

// A whole text file, or an empty string when it cannot be read.
std::string readText(const std::string& path);
bool fileExists(const std::string& path);

// Counts of what was written, for the summary line.
extern int gPicturesWritten;
extern int gSoundsWritten;
