// The keyword table and the busy rules, as tables of cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/CommandTable.h"
#include "console/WordList.h"

// The shipped numbers are what busy refusals print, so they are pinned here
// apart from the list that makes them.
TEST(CommandKeywords, ShippedKeywordsKeepTheirNumbers) {
  // Words that share an id are aliases of one command: logout and logoff both give 5. The match is
  // exact and case-sensitive, so con does not find connect and a trailing blank spoils crack; a
  // miss gives -1.
  const std::pair<const char*, int32_t> cases[] = {
      {"crack", 1},      {"decrypt", 2},     {"abort", 3},      {"connect", 4},
      {"logout", 5},     {"logoff", 5},      {"transfer", 6},   {"scan", 8},
      {"login", 10},     {"download", 11},   {"dl", 11},        {"upload", 12},
      {"ul", 12},        {"ls", 20},         {"dir", 20},       {"cat", 21},
      {"view", 21},      {"del", 22},        {"update", 30},    {"help", 100},
      {"bouncehelp", 101}, {"recv", 110},    {"clear", 151},    {"cls", 151},
      {"quirkyfoxjumpsnow", 666}, {"play", 700}, {"rehash", 701}, {"lslocal", 702},
      {"catlocal", 703}, {"netstat", 800},   {"killtrace", 801},
      // no match: capitals, prefixes, empty words, ids that do not exist
      {"Crack", -1},     {"CONNECT", -1},    {"con", -1},       {"", -1},
      {"crack ", -1},    {"7", -1},
  };
  for (const auto& [word, id] : cases) EXPECT_EQ(findCommandKeyword(word), id) << word;
  EXPECT_EQ(findCommandKeyword(nullptr), -1);
}

namespace {

// The rows at the end of the case table fill this by position, so {1, 6, 1, 1, 1, 1} means
// connected, command 6 and the four flags set. A new field goes last, or those rows shift;
// designated rows must also keep this order.
struct World {
  int connected = 0, command = 0, trace = 0, transfer = 0, download = 0, upload = 0;
};

// Builds the two states from scratch, with no level running, and folds message and number into one
// string, so that a single comparison checks both.
std::string refusal(int32_t id, const World& w) {
  ConsoleState s;
  s.connected = w.connected;
  s.currentCommand = w.command;
  LevelState t;
  t.transferJob.remaining = w.transfer ? 500.0 : kNoJob;
  t.downloadJob.remaining = w.download ? 0.0 : kNoJob;  // 0.0 still counts as running
  t.uploadJob.remaining = w.upload ? 12.5 : kNoJob;
  t.traceTimer.active = w.trace;
  // A marker that is no command number used here: a refusal that left the number unwritten would
  // show up as [-99].
  int32_t number = -99;
  const char* message = busyRefusal(id, s, t, &number);
  // Null means the command may run. The test comes before the concatenation, which must not be
  // given a null pointer.
  if (message == nullptr) return "ok";
  return "[" + std::to_string(number) + "]" + message;
}

}  // namespace

// The number in brackets is the command slot, not the job that blocks: with only .upload set a
// transfer is refused with 0. Where two rules could apply, the row fixes their order: a decrypt
// with .connected = 1 and .command = 4 gives the connected message, a login with the same values
// the command in progress one.
TEST(BusyRules, FirstRuleThatHoldsRefusesWithItsNumber) {
  struct Case {
    int32_t id;
    World w;
    // Compared as text, blanks included: the del and rehash messages begin with a space, hence the
    // gap after the bracket.
    const char* expected;
  } cases[] = {
      // crack and decrypt: connected before command in progress
      {CMD_CRACK, {}, "ok"},
      {CMD_CRACK, {.connected = 1, .command = 4}, "[4]can't spawn process while connected."},
      {CMD_CRACK, {.connected = 1}, "[0]can't spawn process while connected."},
      {CMD_CRACK, {.command = 2}, "[2]can't load cracker, system command in progress"},
      {CMD_DECRYPT, {.command = 1}, "[1]can't load decrypter, system command in progress"},
      {CMD_DECRYPT, {.command = 666}, "[666]can't load decrypter, system command in progress"},
      {CMD_DECRYPT, {.connected = 1, .command = 4}, "[4]can't spawn process while connected."},
      // connect: command in progress, then a running countdown (number 0)
      {CMD_CONNECT, {.command = 1, .trace = 1}, "[1]can't connect, system command in progress"},
      {CMD_CONNECT, {.trace = 1}, "[0]can't connect, system command in progress"},
      {CMD_CONNECT, {}, "ok"},
      // transfer
      {CMD_TRANSFER, {.command = 6, .transfer = 1, .download = 1}, "[6]transfer in progress."},
      {CMD_TRANSFER, {.command = 11, .download = 1, .upload = 1},
       "[11]can't start money transfer. Download in progress."},
      {CMD_TRANSFER, {.upload = 1}, "[0]can't start money transfer. Upload in progress."},
      {CMD_TRANSFER, {.connected = 1, .command = 4, .trace = 1}, "ok"},
      // login: command in progress first, then "logout first." with 0
      {CMD_LOGIN, {.connected = 1, .command = 4}, "[4]system command in progress."},
      {CMD_LOGIN, {.connected = 1}, "[0]logout first."},
      {CMD_LOGIN, {.trace = 1}, "ok"},
      // download and upload exclude each other and the transfer
      {CMD_DOWNLOAD, {.transfer = 1, .download = 1}, "[0]download in progress."},
      {CMD_DOWNLOAD, {.command = 6, .transfer = 1, .upload = 1},
       "[6]can't start download. Money transfer in progress."},
      {CMD_DOWNLOAD, {.upload = 1}, "[0]can't start download. Upload transfer in progress."},
      {CMD_UPLOAD, {.download = 1, .upload = 1}, "[0]upload in progress."},
      {CMD_UPLOAD, {.transfer = 1, .download = 1},
       "[0]can't start upload. Money transfer in progress."},
      {CMD_UPLOAD, {.command = 11, .download = 1}, "[11]can't start upload. Download in progress."},
      // del and rehash: upload before download, a transfer is fine
      {CMD_DEL, {.transfer = 1}, "ok"},
      {CMD_DEL, {.download = 1, .upload = 1}, "[0] can't delete file while upload in progress."},
      {CMD_DEL, {.command = 11, .download = 1},
       "[11] can't delete file while download in progress."},
      {CMD_REHASH, {.upload = 1}, "[0] can't rehash while upload in progress."},
      {CMD_REHASH, {.download = 1}, "[0] can't rehash while download in progress."},
      // everything else has no busy rule
      {CMD_SCAN, {1, 6, 1, 1, 1, 1}, "ok"},
      {CMD_LS, {1, 4, 1, 0, 1, 0}, "ok"},
      {CMD_ABORT, {0, 1, 1, 0, 0, 0}, "ok"},
      {CMD_UNKNOWN, {1, 4, 1, 1, 1, 1}, "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.id, c.w), c.expected) << "command " << c.id;
}

TEST(CommandTable, EveryRowHasAHandlerAndEveryKeywordFindsItsRow) {
  for (int i = 0; i < kCommandRowCount; ++i) {
    const CommandRow& row = kCommandRows[i];
    // Comparing addresses, not ids, also catches two rows with one id, since the lookup can return
    // just one of them.
    EXPECT_EQ(commandRow(row.id), &row) << row.id;
    EXPECT_NE(row.handler, nullptr) << row.id;
    int words = 0;
    // Each comparison adds 0 or 1, so aliases count separately and a row with two keywords gives
    // 2.
    for (int w = 0; w < kCommandWordCount; ++w) words += kCommandWords[w].id == row.id;
    EXPECT_GE(words, 1) << "a command no keyword reaches: " << row.id;
  }
  for (int w = 0; w < kCommandWordCount; ++w) {
    const CommandWord& word = kCommandWords[w];
    // Must stop the test here: with no row for the id, a null result from findCommand would match
    // the null below and pass.
    ASSERT_NE(commandRow(word.id), nullptr) << word.word;
    EXPECT_EQ(findCommand(word.word), commandRow(word.id)) << word.word;
  }
  EXPECT_EQ(commandRow(CMD_UNKNOWN), nullptr);
}

TEST(CommandTable, CompletionOffersEveryWordButTheHiddenOnesInListOrder) {
  auto list = std::make_unique<WordList>();  // 200 KB: not on the stack
  WordList& offered = *list;
  addCommandWords(offered);
  int next = 0;
  for (int w = 0; w < kCommandWordCount; ++w) {
    if (!kCommandWords[w].offered) continue;
    // Checked before the read below, which would otherwise go past the filled entries.
    ASSERT_LT(next, offered.count);
    EXPECT_STREQ(offered.words[next++], kCommandWords[w].word);
  }
  // Catches extra words after the last expected one, which the loop does not look at.
  EXPECT_EQ(offered.count, next);
  char completed[WordList::kWordSize] = "";
  // quirky starts a keyword that findCommandKeyword accepts, yet completion finds nothing for it.
  EXPECT_FALSE(offered.complete("quirky", completed));
}
