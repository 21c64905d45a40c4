/*
 * Defines the level tick and trace globals and resets them either wholly or for a level start,
 * which carries the kept base part over.
 */
#include "simulation/LevelTickState.h"

#include "simulation/TraceState.h"

LevelTickState gLevelTick;
TraceState gTrace;

void LevelTickState::levelStart() {
  const LevelTickKept kept = *this;
  *this = LevelTickState{};
  static_cast<LevelTickKept&>(*this) = kept;
}

void TraceState::levelStart() {
  const TraceKept kept = *this;
  *this = TraceState{};
  static_cast<TraceKept&>(*this) = kept;
}

void resetLevelTick() { gLevelTick = LevelTickState{}; }
void resetTrace() { gTrace = TraceState{}; }
