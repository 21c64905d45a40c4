/*
 * Holds the shared console state, with a partial and a full reset.
 */
#include "commands/ConsoleState.h"

ConsoleState gConsole;

void ConsoleState::levelStart() {
  const ConsoleKept kept = *this;
  *this = ConsoleState{};
  static_cast<ConsoleKept&>(*this) = kept;
}

void resetConsole() { gConsole = ConsoleState{}; }
