// The job records of a running level: the password cracker (crackJob), the
// key decrypter (decryptJob), the trace countdown (traceTimer) and the three
// steady transfers (transferJob, downloadJob, uploadJob). Each step reads
// the game clock; the speeds come from the commands that start the jobs.
#pragma once

#include <cstdint>

// A transfer amount of exactly -1.0 means that no such job runs.
constexpr double kNoJob = -1.0;

// A wire transfer (dollars), a download or an upload (Mb): size units moved
// at rate units a second since startMs. The file is an index in the
// connected host's files (download) or the player's (upload); the wire
// transfer has none.
struct TransferJob {
  double remaining = kNoJob;  // units still to move; kNoJob while none runs
  int32_t size = 0;           // units in all
  int32_t rate = 0;           // units per second
  int32_t file = 0;
  int32_t startMs = 0;        // getTimeMs() at the start

  void start(int32_t units, int32_t unitsPerSecond, int32_t fileIndex = 0);
  bool runs() const { return remaining > kNoJob; }
  // remaining from the game clock, in whole units (below 0 once overdue).
  void advance();
  // The whole per cent moved so far (0 for a job of no size).
  int32_t percentDone() const;
  void stop() { *this = TransferJob{}; }
  bool operator==(const TransferJob&) const = default;
};

// The password cracker (crackJob).
struct PasswordCrackJob {
  static constexpr int kMaxPassword = 31;  // characters guess and password hold

  int32_t idle = 1;      // 1 when no crack runs
  int32_t hit = 0;       // a character was revealed in this step
  int32_t finished = 0;  // the last character was revealed
  char guess[32] = {};   // revealed characters, the letter under attack, then 'z's
  char password[32] = {};
  int32_t length = 0;
  char shown[40] = {};   // display form of guess
  int32_t revealed = 0;
  int32_t startSecond = 0;
  int32_t lastSecond = 0;
  int32_t host = -1;  // the host the crack was started on; its completion marks that one

  // Starts cracking password (of the host with index hostIndex). Returns 0
  // (and starts nothing) for a password longer than kMaxPassword; the crack
  // command refuses those before.
  int start(const char* pw, int32_t hostIndex = -1);
  // One frame: the letter under attack runs down the alphabet; a character
  // is revealed once more than (revealed + 1) x secondsPerChar whole
  // seconds have passed since the start.
  void advance(int32_t secondsPerChar);
  // The text of the cracker status line.
  const char* progressText();
  void makeIdle() { idle = 1; }
  bool operator==(const PasswordCrackJob&) const = default;
};

// The key decrypter (decryptJob).
struct KeyDecryptJob {
  int32_t idle = 1;
  int32_t hit = 0;
  int32_t finished = 0;
  int32_t totalBits = 0;
  int32_t remainingBits = 0;
  char label[100] = {};
  int32_t startMs = 0;
  int32_t lastMs = 0;
  int32_t decodedBits = 0;
  int32_t host = -1;  // the host the decryption was started on

  void start(int32_t bits, int32_t hostIndex = -1);
  void advance(int32_t bitsPerSecond);  // a rate below 1 counts as 1
  const char* progressText();
  void makeIdle() { idle = 1; }
  bool operator==(const KeyDecryptJob&) const = default;
};

// The one trace countdown of the level (traceTimer).
struct TraceTimer {
  int32_t active = 0;
  int32_t expired = 0;
  int32_t remainingMs = 0;
  int32_t totalSeconds = 0;
  int32_t owner = 0;  // CommandId whose countdown runs (crack, decrypt, connect); 0 = none
  int32_t host = -1;  // the host whose trace it is (an index into the level's hosts); -1 = none

  int32_t lastTickMs = 0;  // level clock of the previous countdown step

  // A new countdown replaces the one running, whoever started that.
  void start(int32_t seconds, int32_t startedBy = 0, int32_t hostIndex = -1);
  void stop();
  void advance();
  int32_t percentDone() const;
  int32_t minutes() const { return remainingMs / 60000; }
  int32_t seconds() const { return (remainingMs / 1000) % 60; }
  int32_t centiseconds() const { return (remainingMs / 10) % 100; }
  bool operator==(const TraceTimer&) const = default;
};
