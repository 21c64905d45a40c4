// The three job records on their own: crack reveal seconds per cracker
// version, decryption seconds per decrypter version, the trace countdown.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameClock.h"
#include "world/JobRecords.h"

namespace {

// Moves the manual clock on to the start of the next whole game second, so
// that whole-second arithmetic in the tests is exact.
void alignToSecond() {
  const int32_t ms = getTimeMs() % 1000;
  if (ms != 0) waitMs(1000 - ms);
}

// Runs the crack one frame per 100 ms until it finishes; returns the whole
// seconds since the start at which each character was revealed.
std::vector<int> crackRevealSeconds(const char* password, int version) {
  alignToSecond();
  const int32_t secondsPerChar = 12 / version;
  PasswordCrackJob job;
  EXPECT_EQ(job.start(password), 1);
  const int32_t start = getTimeSeconds();
  std::vector<int> seconds;
  for (int frame = 0; frame < 2000 && !job.idle; ++frame) {
    job.advance(secondsPerChar);
    if (job.hit) seconds.push_back(getTimeSeconds() - start);
    waitMs(100);
  }
  return seconds;
}

}  // namespace

TEST(PasswordCrackJob, RevealsOneCharacterAfterEachStretchOfSeconds) {
  struct Case {
    int version;
    std::vector<int> seconds;
  } cases[] = {
      {1, {13, 25, 37}},
      {2, {7, 13, 19}},
      {3, {5, 9, 13}},
      {4, {4, 7, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crackRevealSeconds("abc", c.version), c.seconds) << "version " << c.version;
  }
}

TEST(PasswordCrackJob, ShowsTheLetterUnderAttackBetweenMarks) {
  alignToSecond();
  const int32_t secondsPerChar = 3;
  PasswordCrackJob job;
  ASSERT_EQ(job.start("secret"), 1);
  EXPECT_EQ(job.length, 6);
  EXPECT_STREQ(job.guess, "zzzzzz");
  job.advance(secondsPerChar);  // the first letter runs down: z -> y
  EXPECT_STREQ(job.progressText(), ">y<zzzzz");
  for (int i = 0; i < 25; ++i) job.advance(secondsPerChar);  // 26 steps wrap back to z
  EXPECT_STREQ(job.progressText(), ">z<zzzzz");
  waitMs(4000);
  job.advance(secondsPerChar);
  EXPECT_EQ(job.hit, 1);
  EXPECT_STREQ(job.progressText(), "s>z<zzzz");  // the next position starts at z
  job.advance(secondsPerChar);
  EXPECT_EQ(job.hit, 0);  // cleared by the next step
  EXPECT_STREQ(job.progressText(), "s>y<zzzz");
}

TEST(PasswordCrackJob, FinishedCrackShowsThePasswordAndTooLongOnesAreRefused) {
  const int32_t secondsPerChar = 3;
  PasswordCrackJob job;
  ASSERT_EQ(job.start("ab"), 1);
  waitMs(20000);
  job.advance(secondsPerChar);
  job.advance(secondsPerChar);
  EXPECT_EQ(job.idle, 1);
  EXPECT_EQ(job.finished, 1);
  EXPECT_STREQ(job.progressText(), "ab");

  PasswordCrackJob fresh;
  const std::string longest(31, 'q');
  EXPECT_EQ(fresh.start(longest.c_str()), 1);
  EXPECT_EQ(fresh.length, 31);
  PasswordCrackJob refused;
  EXPECT_EQ(refused.start(std::string(32, 'q').c_str()), 0);
  EXPECT_EQ(refused.idle, 1);
  EXPECT_EQ(refused.length, 0);
}

TEST(KeyDecryptJob, DecodesAtTheVersionRate) {
  // (bits per second, key bits, milliseconds until it is decoded)
  struct Case {
    int rate, bits, ms;
  } cases[] = {{16, 64, 4000}, {16, 512, 32000}, {32, 512, 16000}, {256, 4096, 16000}};
  for (const Case& c : cases) {
    const int32_t bitsPerSecond = c.rate;
    KeyDecryptJob job;
    job.start(c.bits);
    EXPECT_EQ(job.decodedBits, 1);
    waitMs(c.ms - 1);
    job.advance(bitsPerSecond);
    EXPECT_EQ(job.idle, 0) << c.bits << " bits at " << c.rate;
    waitMs(1);
    job.advance(bitsPerSecond);
    EXPECT_EQ(job.idle, 1) << c.bits << " bits at " << c.rate;
    EXPECT_EQ(job.finished, 1);
    EXPECT_EQ(job.remainingBits, 0);
    EXPECT_STREQ(job.progressText(), "idle");
  }
}

TEST(KeyDecryptJob, HitFormOnWholeSecondsOfBits) {
  const int32_t bitsPerSecond = 16;
  KeyDecryptJob job;
  job.start(64);
  job.advance(bitsPerSecond);  // nothing decoded yet: a hit
  EXPECT_EQ(job.hit, 1);
  EXPECT_STREQ(job.progressText(), "[ 64::[]::  0]");
  job.hit = 0;
  waitMs(500);
  job.advance(bitsPerSecond);
  EXPECT_EQ(job.hit, 0);
  EXPECT_STREQ(job.progressText(), "[ 56::::::  8]");
  waitMs(500);
  job.advance(bitsPerSecond);
  EXPECT_EQ(job.hit, 1);
  EXPECT_STREQ(job.progressText(), "[ 48::[]:: 16]");
}

TEST(TraceTimer, CountsDownAndExpiresOneStepAfterZero) {
  TraceTimer t;
  t.start(50);
  EXPECT_EQ(t.percentDone(), 0);
  waitMs(1000);
  t.advance();
  EXPECT_EQ(t.minutes(), 0);
  EXPECT_EQ(t.seconds(), 49);
  EXPECT_EQ(t.percentDone(), 2);
  waitMs(24000);
  t.advance();
  EXPECT_EQ(t.percentDone(), 50);
  waitMs(25000);
  t.advance();  // exactly 0: still running
  EXPECT_EQ(t.remainingMs, 0);
  EXPECT_EQ(t.active, 1);
  EXPECT_EQ(t.percentDone(), 100);
  waitMs(1);
  t.advance();
  EXPECT_EQ(t.active, 0);
  EXPECT_EQ(t.expired, 1);
  EXPECT_EQ(t.remainingMs, 0);
  t.stop();
  EXPECT_EQ(t.expired, 0);

  TraceTimer m;
  m.start(65);
  waitMs(1 * 1000 + 900 + 90);  // 63.01 s left
  m.advance();
  EXPECT_EQ(m.minutes(), 1);
  EXPECT_EQ(m.seconds(), 3);
  EXPECT_EQ(m.centiseconds(), 1);
}
