// The command executor: busy rules, the currentCommand slot, and the
// dispatch of an entered command line.
#include <cstdio>

#include "commands/CommandHandlers.h"
#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "commands/ConsoleOutput.h"
#include "console/gvWindow.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

// A refused command returns before currentCommand is written, so the command in progress keeps its
// slot. busyRefusal gives null when nothing stands in the way, and otherwise the message, with the
// number to print beside it.
void UGameLevelManager::executeSystemCommand(LevelSession& session, int32_t id, const char* argument) {
  int32_t number = 0;
  if (const char* refusal = busyRefusal(id, session.level.console, session.level, &number)) {
    out(consoleWindow, "\n> ERROR[%d] : %s", number, refusal);
    return;
  }
  session.level.console.currentCommand = id;
  const char* arg = argument != nullptr ? argument : "";
  if (const CommandRow* row = commandRow(id)) {
    row->handler(session, *this, arg);
  } else {
    cmdUnknown(session, *this);
  }
}

void UGameLevelManager::fillCommandWords() { addCommandWords(commandLine.commandWords); }

// Also reached for an id that has no table row, in which case the slot holds that id and needs the
// reset.
void cmdUnknown(LevelSession& session, UGameLevelManager& lm) {
  session.level.console.currentCommand = 0;
  out(lm.consoleWindow,
      "\n> ERROR : unknown system command. Type [help] to see available commands.");
  out(lm.consoleWindow, "\n> Press F1 to access the help console.");
}

void UGameLevelManager::dispatchCommandLine(LevelSession& session) {
  if (!commandLine.isLineReady()) return;
  // Copies: a handler may type into the command line's buffers.
  char word[CommandLine::kLineSize];
  char argument[CommandLine::kLineSize];
  std::snprintf(word, sizeof word, "%s", commandLine.getCommand());
  std::snprintf(argument, sizeof argument, "%s", commandLine.getArgument());
  // Comes after both copies, since getCommand and getArgument read from the line being taken, and
  // before the handler runs.
  commandLine.takeLine();

  const int32_t id = findCommandKeyword(word);
  if (id >= 0) {
    executeSystemCommand(session, id, argument);
    if (id == CMD_CLEAR) return;  // a cleared console stays empty
  } else {
    executeSystemCommand(session, CMD_UNKNOWN, nullptr);
  }
  out(consoleWindow, "\n\n");
}

// Replaces the window instead of changing its picture: the old one is deleted first (delete does
// nothing on a null pointer), and the colouring runs last, once the new window exists.
void UGameLevelManager::setActivityIcon(const char* path) {
  delete iconWindow;
  iconWindow = new gvWindow(device);
  iconWindow->create(300, 50, 64, 64, path);
  colourActivityIcon();
}
