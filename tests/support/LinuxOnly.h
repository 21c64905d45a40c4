// What only Linux has, for the cases that need it: FIFOs and symbolic links
// (the Windows build's refusals of devices are tested with device names in
// tests/platform/test_windows_files.cpp) and the Linux install's folders.
// Such cases skip themselves in the Windows build.
#pragma once

#include <gtest/gtest.h>

#if defined(_WIN32)
#define KORVANE_SKIP_ON_WINDOWS(why) GTEST_SKIP() << why
inline int mkfifo(const char*, int) { return -1; }
inline int symlink(const char*, const char*) { return -1; }
#else
#include <sys/stat.h>
#include <unistd.h>
#define KORVANE_SKIP_ON_WINDOWS(why) (void)0
#endif

#define KORVANE_SKIP_WITHOUT_POSIX_FILES() KORVANE_SKIP_ON_WINDOWS("FIFOs and symbolic links are Linux files")
