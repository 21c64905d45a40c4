// A play script: one step per line, read from one or more files in order.
//
//   level NAME        the level this part of the script plays (its intro is
//                     passed with Enter); the previous level must have ended
//   type TEXT         types TEXT on the console and presses Enter
//   text TEXT         types TEXT without Enter
//   key NAME          one key: enter esc tab backspace space delete home end
//                     left right up down pgup pgdn pause f1 .. f6
//   wait SECONDS      lets SECONDS of game time pass (decimals allowed)
//   waitfor TEXT      plays on until TEXT shows in the console, the scan,
//                     transfer or message window (at most 180 s)
//   note NAME TEXT    keeps the word that follows the last TEXT the screens
//                     showed (console, scan, cracker line...) as $NAME, for
//                     what the game makes up in play: type login $pw host
//   move X Y          moves the pointer to screen position X Y (a host's
//                     map position is its marker)
//   click X Y         moves there and clicks the left button
//   rclick X Y        moves there and clicks the right button
//   retry             (last line of a level) the level is to be lost; then
//                     Enter on the failed screen, CONNECT and the player's
//                     slot resume the saved game, and a `level` line for
//                     the same level follows
//
// Blank lines and everything after a '#' are ignored.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class StepKind { Level, Type, Text, Key, Wait, WaitFor, Note, Move, Click, RightClick, Retry };

struct Step {
  StepKind kind = StepKind::Wait;
  std::string text;    // level name, typed text, awaited or noted text
  std::string name;    // Note: the name the word is kept under
  int key = 0;         // virtual-key code of a Key step
  double seconds = 0;  // Wait
  int x = 0, y = 0;    // Move, Click, RightClick
  std::string where;   // "file:line" for messages
  std::string source;  // the line as written, for the transcript
};

// The virtual-key code of a key name, 0 when the name is unknown.
int keyCodeOf(const std::string& name);

// The virtual key that types one console character, 0 when the console has
// no key for it (lower-case letters, digits, blank, "-", ".", "/", "*",
// "+", "," can be typed).
int typedKeyOf(char c);

// Replaces every $NAME in text by the noted word. Returns "" or the reason
// (a name never noted).
std::string substituteNotes(std::string& text, const std::vector<std::pair<std::string, std::string>>& notes);

// Reads one script line. Returns "" and fills step (or leaves kind at
// Wait with 0 seconds for a blank line, reported through isStep) on
// success, otherwise the reason.
std::string parseStepLine(const std::string& line, Step& step, bool& isStep);

// Appends the steps of a script file. Returns "" or "file:line: reason",
// the file named as shownAs when given (as the player typed it).
std::string readScriptFile(const std::string& path, std::vector<Step>& steps, const std::string& shownAs = "");
