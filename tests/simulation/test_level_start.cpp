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

TEST_F(LevelStart, EveryPerLevelValueIsResetAndOnlyTheKeptPartSurvives) {
  writeHostsLevel();
  level->LoadLevel("lvl");

  const SessionKept kept = scribbled<SessionKept>();
  session.kept = kept;
  LevelState& l = session.level;
  l.console = scribbled<ConsoleState>();
  l.tick = scribbled<LevelTickState>();
  l.trace = scribbled<TraceState>();
  l.screen = scribbled<LevelScreenState>();
  l.decryptJob = scribbled<KeyDecryptJob>();
  l.crackJob = scribbled<PasswordCrackJob>();
  l.traceTimer = scribbled<TraceTimer>();
  l.transferJob = l.downloadJob = l.uploadJob = scribbled<TransferJob>();
  l.traced = 1;
  std::memset(l.lossReason, 'x', sizeof l.lossReason - 1);
  l.paging.inboxFullLogged = 1;
  l.paging.shownPath = "old/pm/one.pm";
  l.paging.shownText = "old text";
  l.paging.unreadableLogged.set(3);
  level->localFileCount = 4;

  level->resetConsoleState(session);

  EXPECT_TRUE(session.level == LevelState{});
  EXPECT_TRUE(session.kept == kept);  // the bounce link, the speeds, the clocks of the kept part
  EXPECT_EQ(session.level.trace.globalTrace, 0.0f);
  EXPECT_EQ(session.level.transferJob.remaining, kNoJob);
  EXPECT_EQ(level->localFileCount, 0);
}

}  // namespace
