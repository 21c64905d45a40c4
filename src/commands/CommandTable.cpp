/*
 * Looks up typed words and command numbers in one constant table, and answers from the same rows
 * whether a command must be refused and which words completion offers. A typed word is first
 * turned into a command number; that number then finds the row again for its busy rules and its
 * handler. Nothing here changes the console state: the busy check reads the state and the trace
 * timer it is given. All lookups are linear scans, so the order of rows matters only if two rows
 * share a word, number or rank.
 */
#include "commands/CommandTable.h"

#include <cstring>

#include "commands/CommandHandlers.h"
#include "console/WordList.h"

namespace {
using W = BusyWhen;
// Its null message is never returned, because Never does not hold. Rule slots a row leaves out are
// zero-initialized, which also makes them Never.
constexpr BusyRule kFree{W::Never, nullptr, false};
}  // namespace

// Completion ranks give the order in which Tab offers the keywords; the
// hidden exit is never offered.
const CommandRow kCommandRows[] = {
    {CMD_CRACK, cmdCrack, {{"crack", 0}},
     {{W::Connected, "can't spawn process while connected.", true},
      {W::CommandHeld, "can't load cracker, system command in progress", true}}},
    {CMD_DECRYPT, cmdDecrypt, {{"decrypt", 1}},
     {{W::Connected, "can't spawn process while connected.", true},
      {W::CommandHeld, "can't load decrypter, system command in progress", true}}},
    {CMD_ABORT, cmdAbort, {{"abort", 2}}, {kFree}},
    {CMD_CONNECT, cmdConnect, {{"connect", 3}},
     {{W::CommandHeld, "can't connect, system command in progress", true},
      {W::TraceRuns, "can't connect, system command in progress", false}}},
    {CMD_LOGOUT, cmdLogout, {{"logout", 4}, {"logoff", 5}}, {kFree}},
    {CMD_TRANSFER, cmdTransfer, {{"transfer", 6}},
     {{W::TransferRuns, "transfer in progress.", true},
      {W::DownloadRuns, "can't start money transfer. Download in progress.", true},
      {W::UploadRuns, "can't start money transfer. Upload in progress.", true}}},
    {CMD_SCAN, cmdScan, {{"scan", 7}}, {kFree}},
    {CMD_LOGIN, cmdLogin, {{"login", 13}},
     {{W::CommandHeld, "system command in progress.", true}, {W::Connected, "logout first.", false}}},
    {CMD_DOWNLOAD, cmdDownload, {{"download", 15}, {"dl", 19}},
     {{W::DownloadRuns, "download in progress.", true},
      {W::TransferRuns, "can't start download. Money transfer in progress.", true},
      {W::UploadRuns, "can't start download. Upload transfer in progress.", true}}},
    {CMD_UPLOAD, cmdUpload, {{"upload", 16}, {"ul", 18}},
     {{W::UploadRuns, "upload in progress.", true},
      {W::TransferRuns, "can't start upload. Money transfer in progress.", true},
      {W::DownloadRuns, "can't start upload. Download in progress.", true}}},
    {CMD_LS, cmdLs, {{"ls", 8}, {"dir", 20}}, {kFree}},
    {CMD_CAT, cmdCat, {{"cat", 9}, {"view", 21}}, {kFree}},
    {CMD_DEL, cmdDel, {{"del", 10}},
     {{W::UploadRuns, " can't delete file while upload in progress.", true},
      {W::DownloadRuns, " can't delete file while download in progress.", true}}},
    {CMD_UPDATE, cmdUpdate, {{"update", 17}}, {kFree}},
    {CMD_HELP, cmdHelp, {{"help", 11}}, {kFree}},
    {CMD_BOUNCEHELP, cmdBounceHelp, {{"bouncehelp", 12}}, {kFree}},
    {CMD_RECV, cmdRecv, {{"recv", 22}}, {kFree}},
    {CMD_CLEAR, cmdClear, {{"clear", 14}, {"cls", 23}}, {kFree}},
    {CMD_HIDDEN_EXIT, cmdHiddenExit, {{"quirkyfoxjumpsnow", -1}}, {kFree}},
    {CMD_PLAY, cmdPlay, {{"play", 24}}, {kFree}},
    {CMD_REHASH, cmdRehash, {{"rehash", 25}},
     {{W::UploadRuns, " can't rehash while upload in progress.", true},
      {W::DownloadRuns, " can't rehash while download in progress.", true}}},
    {CMD_LSLOCAL, cmdLsLocal, {{"lslocal", 26}}, {kFree}},
    {CMD_CATLOCAL, cmdCatLocal, {{"catlocal", 27}}, {kFree}},
    {CMD_NETSTAT, cmdNetstat, {{"netstat", 28}}, {kFree}},
    {CMD_KILLTRACE, cmdKilltrace, {{"killtrace", 29}}, {kFree}},
};
// Derived from the array, so a new row is counted without further edits.
const int kCommandRowCount = static_cast<int>(sizeof kCommandRows / sizeof kCommandRows[0]);

const CommandRow* findCommand(const char* word) {
  if (word == nullptr) return nullptr;
  for (const CommandRow& row : kCommandRows) {
    for (const CommandWord& w : row.words) {
      // Rows without an alias have a null second word, which must not reach strcmp. An alias gives
      // the same row as its keyword: "dl" and "download" both lead to CMD_DOWNLOAD.
      if (w.word != nullptr && std::strcmp(w.word, word) == 0) return &row;
    }
  }
  return nullptr;
}

int32_t findCommandKeyword(const char* word) {
  const CommandRow* row = findCommand(word);
  // -1 keeps "no match" apart from every command number, including 0.
  return row != nullptr ? row->id : -1;
}

const CommandRow* commandRow(int32_t id) {
  for (const CommandRow& row : kCommandRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

namespace {

bool holds(BusyWhen when, const ConsoleState& s, const TraceTimer& trace) {
  switch (when) {
    case W::Never: return false;
    case W::Connected: return s.connected == 1;
    case W::CommandHeld: return s.currentCommand != 0;
    case W::TraceRuns: return trace.active == 1;
    // Comparing doubles exactly works here because -1.0 has an exact representation and is stored
    // as this constant.
    case W::TransferRuns: return s.transferRemaining != kNoJob;
    case W::DownloadRuns: return s.downloadRemaining != kNoJob;
    case W::UploadRuns: return s.uploadRemaining != kNoJob;
  }
  // Reached only by a value outside the enum.
  return false;
}

}  // namespace

// Rules are tried in row order and the first that holds wins. With currentCommand at 2, "connect"
// meets CommandHeld and prints 2; with no command held but the trace running, its second rule
// prints 0. *number is written only on a refusal, so the caller sets it beforehand.
const char* busyRefusal(int32_t id, const ConsoleState& console, const TraceTimer& trace,
                        int32_t* number) {
  const CommandRow* row = commandRow(id);
  if (row == nullptr) return nullptr;
  for (const BusyRule& rule : row->rules) {
    if (!holds(rule.when, console, trace)) continue;
    *number = rule.printsCommand ? console.currentCommand : 0;
    return rule.message;
  }
  return nullptr;
}

void addCommandWords(WordList& words) {
  // Ranks are small and dense, so one pass per rank keeps the table's order
  // free of the completion order.
  for (int rank = 0;; ++rank) {
    const char* found = nullptr;
    for (const CommandRow& row : kCommandRows) {
      for (const CommandWord& w : row.words) {
        // If two words shared a rank, the later one in the table would win and the other would
        // never be offered.
        if (w.word != nullptr && w.completionRank == rank) found = w.word;
      }
    }
    // The first rank without a word ends the list, so a gap would drop every word after it. The
    // ranks now run from 0 to 29, and the pass for 30 returns.
    if (found == nullptr) return;
    words.add(found);
  }
}
