// The job records: starting, one progress step, display text.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/GameClock.h"
#include "world/JobRecords.h"

// ------------------------------------------------------------ transfers

void TransferJob::start(int32_t units, int32_t unitsPerSecond, int32_t fileIndex) {
  size = units;
  remaining = units;
  rate = unitsPerSecond;
  file = fileIndex;
  startMs = getTimeMs();
}

void TransferJob::advance() {
  const int64_t elapsed = static_cast<int64_t>(getTimeMs()) - startMs;
  // Worked out from the start time, not from the last step, so rounding doesn't add up over
  // frames: size 100 at rate 20 after 2550 ms gives 100 - 51 = 49.
  remaining = static_cast<int32_t>(size - (static_cast<int64_t>(rate) * elapsed) / 1000);
}

int32_t TransferJob::percentDone() const {
  if (size == 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(size) - static_cast<int64_t>(remaining)) * 100 / size);
}

// ------------------------------------------------------------ password crack

int PasswordCrackJob::start(const char* pw, int32_t hostIndex) {
  const size_t n = std::strlen(pw);
  // Tested before a field is changed, so a refused password leaves the record as it was.
  if (n > static_cast<size_t>(kMaxPassword)) return 0;
  host = hostIndex;
  idle = 0;
  finished = 0;
  std::memcpy(password, pw, n + 1);
  // Clearing the whole buffer first leaves a NUL behind the n letters 'z'.
  std::memset(guess, 0, sizeof guess);
  std::memset(guess, 'z', n);
  length = static_cast<int32_t>(n);
  revealed = 0;
  startSecond = getTimeSeconds();
  lastSecond = startSecond;
  shown[0] = '\0';
  return 1;
}

void PasswordCrackJob::advance(int32_t secondsPerChar) {
  hit = 0;
  if (revealed < length) {
    char& c = guess[revealed];
    c = static_cast<char>(c - 1);
    if (c < 'a') c = 'z';
    lastSecond = getTimeSeconds();
    const int64_t due = static_cast<int64_t>(revealed + 1) * secondsPerChar;
    // At 12 seconds per character the first one appears at second 13, the second at 25. A call
    // reveals at most one, even after a long pause.
    if (static_cast<int64_t>(lastSecond) - startSecond > due) {
      guess[revealed] = password[revealed];
      hit = 1;
      ++revealed;
    }
  }
  // Stands outside the branch above so that an empty password, with length 0, also finishes on its
  // first step.
  if (revealed >= length) {
    idle = 1;
    finished = 1;
  }
}

const char* PasswordCrackJob::progressText() {
  // A finished crack is idle, so guess[revealed] below is read only while a letter is still under
  // attack.
  if (idle) return password;
  // revealed part, then >letter<, then the rest (at most 31 + 2 characters)
  int out = 0;
  for (int i = 0; i < revealed && i < length; ++i) shown[out++] = guess[i];
  // With guess "pkzz" and one character revealed this builds "p>k<zz".
  shown[out++] = '>';
  shown[out++] = guess[revealed];
  shown[out++] = '<';
  for (int i = revealed + 1; i < length; ++i) shown[out++] = guess[i];
  shown[out] = '\0';
  return shown;
}

// ------------------------------------------------------------ key decryption

void KeyDecryptJob::start(int32_t bits, int32_t hostIndex) {
  host = hostIndex;
  idle = 0;
  finished = 0;
  totalBits = bits;
  remainingBits = bits;
  startMs = getTimeMs();
  lastMs = startMs;
  decodedBits = 1;
}

void KeyDecryptJob::advance(int32_t bitsPerSecond) {
  // The rate is also a divisor in the remainder below, so it must not be 0.
  const int32_t rate = bitsPerSecond > 0 ? bitsPerSecond : 1;
  lastMs = getTimeMs();
  const int64_t decoded = (static_cast<int64_t>(lastMs) - startMs) * rate / 1000;
  const int64_t remaining = static_cast<int64_t>(totalBits) - decoded;
  // Held at 0 because the end of the job is tested by equality. 128 bits at rate 16 leave 88 after
  // 2500 ms and 0 after 8000 ms.
  remainingBits = remaining < 0 ? 0 : static_cast<int32_t>(remaining);
  decodedBits = totalBits - remainingBits;
  if (decodedBits > totalBits) decodedBits = totalBits;
  if (decodedBits % rate == 0) hit = 1;
  if (remainingBits == 0) {
    idle = 1;
    finished = 1;
  }
}

const char* KeyDecryptJob::progressText() {
  if (idle) return "idle";
  std::snprintf(label, sizeof label, hit ? "[%3d::[]::%3d]" : "[%3d::::::%3d]", remainingBits,
                decodedBits);
  return label;
}

// ------------------------------------------------------------ trace countdown

void TraceTimer::start(int32_t s, int32_t startedBy, int32_t hostIndex) {
  owner = startedBy;
  host = hostIndex;
  active = 1;
  expired = 0;
  remainingMs = s * 1000;
  totalSeconds = s;
  lastTickMs = getTimeMs();
}

// The remaining time and the total are kept, so percentDone still tells where the countdown stood.
void TraceTimer::stop() {
  active = 0;
  expired = 0;
  owner = 0;
  host = -1;
}

void TraceTimer::advance() {
  if (!active) return;
  const int32_t now = getTimeMs();
  const int32_t d = now - lastTickMs;
  lastTickMs = now;
  remainingMs -= d;
  // A countdown standing at exactly 0 is still active; it expires on the step that takes it below.
  if (remainingMs < 0) {
    remainingMs = 0;
    expired = 1;
    active = 0;
  }
}

int32_t TraceTimer::percentDone() const {
  if (totalSeconds <= 0) return 0;
  // With 12500 ms left of 50 seconds this is 100 - 1250000 / 50000 = 75. The 64-bit products keep
  // long countdowns from overflowing.
  return static_cast<int32_t>(100 - (static_cast<int64_t>(remainingMs) * 100) /
                                        (static_cast<int64_t>(totalSeconds) * 1000));
}
