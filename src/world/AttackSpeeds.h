// How fast the player's software breaks a host, and how long the trace
// countdown of each attack runs. The crack and decrypt commands start their
// jobs with these, and the campaign generator plans its levels with the
// same numbers, so a generated level is timed by the game's own rules.
#pragma once

#include <cstdint>

// The countdown that a crack or a decryption starts, in seconds.
inline constexpr int32_t kCrackTraceSeconds = 50;
inline constexpr int32_t kDecryptTraceSeconds = 17;

// Versions come from level files and profiles; the speeds stay defined for
// any of them.
constexpr int32_t crackerSecondsPerChar(int32_t version) { return 12 / (version < 1 ? 1 : version); }
constexpr int32_t decrypterBitsPerSecond(int32_t version) {
  return int32_t{16} << ((version < 1 ? 1 : version > 27 ? 27 : version) - 1);
}

// The modem's speeds: dollars a second for a wire transfer, Mb a second for
// a download or an upload.
constexpr int32_t transferDollarsPerSecond(int32_t modemVersion) { return 20 * modemVersion; }
constexpr int32_t fileMbPerSecond(int32_t modemVersion) { return 50 * modemVersion; }
