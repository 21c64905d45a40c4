/*
 * Compares text byte for byte with a stored transcript, or rewrites that transcript when
 * KORVANE_UPDATE_TRANSCRIPTS is set.
 */
#include "support/Transcripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void expectTranscript(const std::string& file, const std::string& text) {
  const std::string path = std::string(KORVANE_TESTS_DIR) + "/transcripts/" + file;
  // Any value counts, even an empty one, and this branch returns without comparing.
  if (std::getenv("KORVANE_UPDATE_TRANSCRIPTS") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing transcript " << path << " (see tests/README.md to write it)";
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text) << "transcript " << file;
}
