#include "GameRules.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "commands/CommandIds.h"
#include "console/CommandLine.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "platform/headless/headless.h"
#include "sound/SoundDevice.h"
#include "sound/WaveReader.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace check {

namespace {

// The virtual keys the keyboard layer hands the game for printing keys
// (platform/sdl/sdl_keys.cpp): letters, digits, the blank and the
// punctuation keys of a US keyboard.
const int kPrintingKeys[] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
                             'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5',
                             '6', '7', '8', '9', 32,  186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
constexpr int kTab = 9;

// One line serves both keyFor and canType, so its word lists and text carry over until they are
// set again.
CommandLine& scratchLine() {
  static std::unique_ptr<CommandLine> line(new CommandLine());
  return *line;
}

void emptyLine(CommandLine& line) {
  line.line[0] = '\0';
  line.lineLength = 0;
  line.cursor = 0;
  line.lineReady = 0;
  line.setEchoWindow(nullptr);
}

// The key that types character c, found by pressing every printing key
// once on an empty line; 0 when no key types it.
int keyFor(char c) {
  static int table[256];
  static bool made = false;
  if (!made) {
    CommandLine& line = scratchLine();
    // Empty word lists keep completion out of the key table. This wipes the shared line's lists,
    // but only on the first call.
    line.commandWords.clear();
    line.hostWords.clear();
    line.fileWords.clear();
    for (int key : kPrintingKeys) {
      emptyLine(line);
      line.handleKey(key);
      if (line.lineLength == 1) {
        const unsigned char typed = static_cast<unsigned char>(line.line[0]);
        // When two keys type the same character, the earlier one in kPrintingKeys is kept.
        if (table[typed] == 0) table[typed] = key;
      }
    }
    made = true;
  }
  return table[static_cast<unsigned char>(c)];
}

// One attack as a running level plays it: the command, then the game's own
// level tick frame by frame on the headless clock, on a session of its own,
// until the host gives in, the player is traced or the countdown stops. The
// world's host and player records are put back afterwards.
int runAttack(UGameLevelManager& level, int host, int32_t command) {
  std::unique_ptr<gvTargetHost> savedHost(new gvTargetHost(level.hosts[host]));
  const PlayerRecord savedPlayer = level.player;
  headless::setClockMs(1000);
  emptyKeyQueue();
  LevelSession session;
  session.kept.levelStartSeconds = getTimeSeconds();
  int seconds = -1;
  level.executeSystemCommand(session, command, level.hosts[host].name);
  const bool started = command == CMD_CRACK ? !session.level.crackJob.idle : !session.level.decryptJob.idle;
  if (started) {
    constexpr uint32_t kStepMs = 10;
    for (uint32_t elapsed = kStepMs; elapsed <= 600000; elapsed += kStepMs) {
      headless::advanceClockMs(kStepMs);
      level.tick(session, kStepMs);
      if (session.level.traced) break;
      const gvTargetHost& target = level.hosts[host];
      if (command == CMD_CRACK ? target.passwordCracked : target.keyDecrypted) {
        seconds = static_cast<int>(elapsed / 1000);
        break;
      }
      if (!session.level.traceTimer.active) break;  // nothing left to race
    }
  }
  level.hosts[host] = *savedHost;
  level.player = savedPlayer;
  headless::setClockMs(1000);
  return seconds;
}

}  // namespace

Typing canType(const UGameLevelManager& level, const char* command, const std::string& name,
               const WordList* files, char* badChar) {
  *badChar = '\0';
  keyFor(' ');  // makes the key table before the lists are set
  const std::string target = std::string(command) + " " + name;
  if (target.size() > static_cast<size_t>(CommandLine::kMaxLength)) return Typing::TooLong;

  CommandLine& line = scratchLine();
  line.commandWords = level.commandLine.commandWords;
  line.hostWords = level.commandLine.hostWords;
  if (files != nullptr) {
    line.fileWords = *files;
  } else {
    line.fileWords.clear();
  }
  emptyLine(line);

  size_t at = 0;
  while (at < target.size()) {
    const int key = keyFor(target[at]);
    line.handleKey(key != 0 ? key : kTab);
    const size_t typed = static_cast<size_t>(line.lineLength);
    // Each key must lengthen the line and keep it a prefix of target, which also guarantees the
    // loop ends. If Tab takes the line from 6 to 10 characters, typing resumes at target[10]; a
    // completion that runs past the end of target fails the comparison.
    if (typed <= at || target.compare(0, typed, line.line, typed) != 0) {
      *badChar = target[at];
      return Typing::Untypeable;
    }
    at = typed;
  }
  return Typing::Ok;
}

void buyBestSoftware(UGameLevelManager& level) {
  headless::setClockMs(1000);
  LevelSession session;
  level.player.balance = 1000000000;
  if (level.consoleWindow == nullptr) return;
  level.consoleWindow->clear();
  level.executeSystemCommand(session, CMD_UPDATE, "");
  // The price list: one row per item not owned yet, " code  $price  text",
  // cheapest version of each slot first.
  char codes[40][32];
  int count = 0;
  for (int row = 0; row < gvWindow::kRows && count < 40; ++row) {
    const char* text = level.consoleWindow->rowText(row);
    char code[32], price[32];
    if (std::sscanf(text, "%31s %31s", code, price) == 2 && price[0] == '$') {
      std::memcpy(codes[count++], code, sizeof code);
    }
  }
  for (int i = 0; i < count; ++i) level.buySoftware(codes[i]);
  level.consoleWindow->clear();
  headless::setClockMs(1000);
}

int crackSeconds(UGameLevelManager& level, int host) { return runAttack(level, host, CMD_CRACK); }
int decryptSeconds(UGameLevelManager& level, int host) { return runAttack(level, host, CMD_DECRYPT); }

std::string soundRefusal(const std::string& path) {
  WaveReader reader;
  if (!reader.open(path.c_str())) return "does not load";
  switch (playableWave(reader)) {
    case kSoundOk: return "";
    case kSoundNoBuffer: {
      const WaveFormat& f = *reader.format();
      char text[160];
      std::snprintf(text, sizeof text, "is a sound the game cannot play (format %u, %u channel(s), %u bits, %u Hz)",
                    unsigned(f.formatTag), unsigned(f.channels), unsigned(f.bitsPerSample),
                    unsigned(f.samplesPerSecond));
      return text;
    }
    default: return "does not load";
  }
}

}  // namespace check
