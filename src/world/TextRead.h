// Bounded readers for the level's hand-edited text files: nothing read from
// a file is ever written past the array it goes to.
#pragma once

#include <cstddef>
#include <cstdio>

// Reads one white-space-separated word into out, keeping at most size - 1
// characters; the rest of a longer word is skipped, so the items after it
// stay in step. False at the end of the file.
bool readWord(FILE* file, char* out, int size);

// Reads one whole line into out without its line end ("\n" or "\r\n"),
// keeping at most size - 1 characters and skipping the rest of a longer
// line. False at the end of the file with nothing read.
bool readLine(FILE* file, char* out, int size);

// snprintf that reports truncation: true when the whole text fit.
bool formatText(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
