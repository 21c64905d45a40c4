// Making the special files of the tests: FIFOs and symbolic links exist as
// such on Linux only. Cases that need them skip themselves on Windows, where
// the game's own refusals of devices are tested with device names
// (tests/platform/test_windows_files.cpp).
#pragma once

#include <gtest/gtest.h>

#if defined(_WIN32)
#define KORVANE_SKIP_WITHOUT_POSIX_FILES() GTEST_SKIP() << "FIFOs and symbolic links are Linux files"
inline int mkfifo(const char*, int) { return -1; }
inline int symlink(const char*, const char*) { return -1; }
#else
#include <sys/stat.h>
#include <unistd.h>
#define KORVANE_SKIP_WITHOUT_POSIX_FILES() (void)0
#endif
