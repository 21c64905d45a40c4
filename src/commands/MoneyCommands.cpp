// The wire transfer: moves a hacked host's money into the player's account.
// The command only checks the order and starts the job; the level tick
// moves the money when the job completes.
#include <cctype>
#include <climits>

#include "commands/CommandHandlers.h"
#include "commands/FileHelpers.h"
#include "console/gvWindow.h"
#include "engine/AssetNames.h"
#include "world/AttackSpeeds.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

int32_t parseTransferAmount(const char* text) {
  if (text == nullptr) return 0;
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  // Read in 64 bits and clamp, so a long row of digits cannot overflow.
  int64_t value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text - '0');
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    ++text;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int32_t>(value);
}

void cmdTransfer(LevelSession& session, UGameLevelManager& level, const char* argument) {
  gvWindow& console = *level.consoleWindow;
  if (!consoleIsConnected(session)) {
    console.print("\n> ERROR : Not connected to a host. Use the [connect] command.");
    session.level.console.currentCommand = 0;
    return;
  }
  level.setActivityIcon(kIconTransfer);
  level.transferWindow->clear();
  console.print("\n> wire transfer being issued...");
  console.print("\n> authorizing bank account...");

  const gvTargetHost& host = level.hosts[session.level.console.selectedHost];
  int32_t amount = parseTransferAmount(argument);
  if (amount > host.hostBalance) amount = host.hostBalance;

  if (host.hostBalance == 0) {
    console.print("\n> failed to authorize (insufficient funds)");
    session.level.console.currentCommand = 0;
    return;
  }
  if (amount < 0) {
    console.print("\n> failed to authorize (negative ammount)");
    session.level.console.currentCommand = 0;
    return;
  }
  console.print("\n> wire transfer in progress...");
  console.print("\n> type [abort], to abort the transfer.");
  level.transferWindow->print("\nXfering %d $ [Balance : %d $]\n", amount, host.hostBalance);
  session.level.transferJob.start(amount, transferDollarsPerSecond(level.player.modemVersion));
  // currentCommand keeps the transfer's id until the tick books the money.
}
