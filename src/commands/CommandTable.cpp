/*
 * Expands one command list into two constant tables, so rows and keywords come from the same
 * entries. A typed word is searched in the keyword table, which gives a command number, and that
 * number leads to the row with the handler and busy rules. The busy check starts from the number
 * instead and tests the row's rules against the console and level state it is handed. Both tables
 * are built and checked at compile time, so lookups need no setup call.
 */
#include "commands/CommandTable.h"

#include <cstring>

#include "commands/CommandHandlers.h"
#include "console/WordList.h"

#define BUSY(state, message, printsCommand) BusyRule{BusyWhen::state, message, printsCommand}
// The variadic part fills the rules array. A command listed with one rule leaves the other two
// slots zeroed, and zero is BusyWhen::Never, so Never must stay the first enumerator.
#define KORVANE_ROW(constant, number, handler, keyword, ...) {constant, handler, {__VA_ARGS__}},
#define KORVANE_NO_ROW(constant, keyword)
constexpr CommandRow kCommandRows[] = {KORVANE_COMMANDS(KORVANE_ROW, KORVANE_NO_ROW, KORVANE_ROW)};
#undef KORVANE_ROW
#undef KORVANE_NO_ROW
#undef BUSY
constexpr int kCommandRowCount = static_cast<int>(sizeof kCommandRows / sizeof kCommandRows[0]);

#define KORVANE_WORD(constant, number, handler, keyword, ...) {keyword, constant, true},
#define KORVANE_ALIAS(constant, keyword) {keyword, constant, true},
#define KORVANE_HIDDEN(constant, number, handler, keyword) {keyword, constant, false},
constexpr CommandWord kCommandWords[] = {KORVANE_COMMANDS(KORVANE_WORD, KORVANE_ALIAS, KORVANE_HIDDEN)};
#undef KORVANE_WORD
#undef KORVANE_ALIAS
#undef KORVANE_HIDDEN
constexpr int kCommandWordCount = static_cast<int>(sizeof kCommandWords / sizeof kCommandWords[0]);

// A mistake in the list fails the build rather than a game: the enum takes a
// repeated number without a word, and a repeated keyword would leave the
// later command unreachable.
namespace {

// Usable in a static_assert, which std::strcmp is not. "ab" against "abc" stops at the end of a
// and compares '\0' with 'c', giving false.
constexpr bool sameText(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

constexpr bool numbersAreDistinctAndNotUnknown() {
  for (int i = 0; i < kCommandRowCount; ++i) {
    if (kCommandRows[i].id == CMD_UNKNOWN) return false;
    for (int j = i + 1; j < kCommandRowCount; ++j) {
      if (kCommandRows[i].id == kCommandRows[j].id) return false;
    }
  }
  return true;
}

constexpr bool keywordsAreValidAndDistinct() {
  for (int i = 0; i < kCommandWordCount; ++i) {
    if (kCommandWords[i].word[0] == '\0' || kCommandWords[i].id == CMD_UNKNOWN) return false;
    for (int j = i + 1; j < kCommandWordCount; ++j) {
      if (sameText(kCommandWords[i].word, kCommandWords[j].word)) return false;
    }
  }
  return true;
}

static_assert(numbersAreDistinctAndNotUnknown(), "two commands share a number, or one has 0");
static_assert(keywordsAreValidAndDistinct(), "a keyword is empty, names no command or stands twice in the command list");

}  // namespace

const CommandRow* findCommand(const char* word) {
  if (word == nullptr) return nullptr;
  for (const CommandWord& w : kCommandWords) {
    if (std::strcmp(w.word, word) == 0) return commandRow(w.id);
  }
  return nullptr;
}

int32_t findCommandKeyword(const char* word) {
  const CommandRow* row = findCommand(word);
  // -1 rather than 0, because 0 is CMD_UNKNOWN.
  return row != nullptr ? row->id : -1;
}

const CommandRow* commandRow(int32_t id) {
  for (const CommandRow& row : kCommandRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

namespace {

using W = BusyWhen;

bool holds(BusyWhen when, const ConsoleState& s, const LevelState& run) {
  switch (when) {
    case W::Never: return false;
    case W::Connected: return s.connected == 1;
    case W::CommandHeld: return s.currentCommand != 0;
    case W::TraceRuns: return run.traceTimer.active == 1;
    case W::TransferRuns: return run.transferJob.remaining != kNoJob;
    case W::DownloadRuns: return run.downloadJob.remaining != kNoJob;
    case W::UploadRuns: return run.uploadJob.remaining != kNoJob;
  }
  return false;
}

}  // namespace

const char* busyRefusal(int32_t id, const ConsoleState& console, const LevelState& run,
                        int32_t* number) {
  const CommandRow* row = commandRow(id);
  if (row == nullptr) return nullptr;
  // List order is priority: when two rules hold at once, the earlier one's message is returned.
  // *number is written only on a refusal, so the caller must test the result before reading it.
  for (const BusyRule& rule : row->rules) {
    if (!holds(rule.when, console, run)) continue;
    *number = rule.printsCommand ? console.currentCommand : 0;
    return rule.message;
  }
  return nullptr;
}

void addCommandWords(WordList& words) {
  for (const CommandWord& w : kCommandWords) {
    if (w.offered) words.add(w.word);
  }
}
