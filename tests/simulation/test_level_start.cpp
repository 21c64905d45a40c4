// The level start: every per-level value back to its start value, only the
// parts the game keeps across levels kept, whatever fields the structs hold.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "simulation/PrivateMessages.h"
#include "support/LevelSessionTest.h"

namespace {

using LevelStart = LevelSessionTest;

// Every byte of state set to a value no start value has, so a field that
// the level start forgot keeps it.
template <typename T>
T scribbled() {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memset(static_cast<void*>(&value), 0x5A, sizeof value);
  return value;
}

// The start value of State with its kept part (Kept) taken from before.
template <typename State, typename Kept>
State startedFrom(const State& before) {
  State expected{};
  static_cast<Kept&>(expected) = static_cast<const Kept&>(before);
  return expected;
}

TEST_F(LevelStart, EveryPerLevelValueIsResetAndOnlyTheKeptPartsSurvive) {
  writeHostsLevel();
  level->LoadLevel("lvl");

  const ConsoleState console = scribbled<ConsoleState>();
  const LevelTickState tick = scribbled<LevelTickState>();
  const TraceState trace = scribbled<TraceState>();
  gConsole = console;
  gLevelTick = tick;
  gTrace = trace;
  gMessagePaging.lastPageClickMs = 1234;
  gMessagePaging.inboxFullLogged = 1;
  gMessagePaging.shownPath = "old/pm/one.pm";
  gMessagePaging.shownText = "old text";
  static_cast<LevelRunState&>(*level) = scribbled<LevelRunState>();

  level->resetConsoleState();

  EXPECT_TRUE(gConsole == (startedFrom<ConsoleState, ConsoleKept>(console)));
  EXPECT_EQ(gConsole.bounceCount, console.bounceCount);  // the bounce link survives a level start
  EXPECT_TRUE(gLevelTick == (startedFrom<LevelTickState, LevelTickKept>(tick)));
  EXPECT_TRUE(gTrace == (startedFrom<TraceState, TraceKept>(trace)));
  EXPECT_EQ(gTrace.globalTrace, 0.0f);
  EXPECT_EQ(gMessagePaging.lastPageClickMs, 1234);
  EXPECT_EQ(gMessagePaging.inboxFullLogged, 0);
  EXPECT_EQ(gMessagePaging.shownPath, "");
  EXPECT_EQ(gMessagePaging.shownText, "");

  const LevelRunState fresh;
  EXPECT_TRUE(level->crackJob == fresh.crackJob);
  EXPECT_TRUE(level->decryptJob == fresh.decryptJob);
  EXPECT_TRUE(level->traceTimer == fresh.traceTimer);
  EXPECT_EQ(level->traced, 0);
  EXPECT_STREQ(level->lossReason, "");
  EXPECT_EQ(level->localFileCount, 0);
}

}  // namespace
