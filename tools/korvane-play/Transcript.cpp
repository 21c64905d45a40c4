/*
 * Compares the level's windows with what was last seen of them and prints what changed, so a
 * screen redrawn frame after frame becomes a log. Scrolling windows are tracked by a row count and
 * the text of the last printed row, small windows by their whole text, status lines by their last
 * row. Console, transfer, scan and message text also goes into short buffers, which the searches
 * for awaited and noted text read along with live rows. Between two levels resetConsoleState must
 * run, because window pointers and message addresses of the old level are remembered here.
 */
#include "Transcript.h"

#include <cstring>
#include <fstream>

#include "console/gvWindow.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

// waitfor looks at recent text only; older text is dropped from the front.
constexpr size_t kRecentLimit = 64 * 1024;

void keepRecent(std::string& recent, const std::string& text) {
  recent += text;
  recent += '\n';
  // Cutting down to half the limit keeps trims rare: at 65,540 bytes the first 32,772 go and
  // 32,768 stay.
  if (recent.size() > kRecentLimit) recent.erase(0, recent.size() - kRecentLimit / 2);
}

// The last row of a window that is rewritten in place every frame.
std::string lastRow(const gvWindow* window) {
  if (window == nullptr) return "";
  int row = window->cursorRow;
  if (row >= gvWindow::kRows) row = gvWindow::kRows - 1;
  std::string text = window->rowText(row);
  // After a line break the cursor stands in an empty row, so the text is in the row above.
  if (text.empty() && row > 0) text = window->rowText(row - 1);
  return text;
}

void printLines(std::FILE* out, const char* prefix, const std::string& block) {
  size_t start = 0;
  // The <= lets an empty block, or one ending in a line break, still print its last, empty line.
  while (start <= block.size()) {
    const size_t end = block.find('\n', start);
    const std::string line = block.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::fprintf(out, "%s%s\n", prefix, line.c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

std::string windowText(const gvWindow* window) {
  if (window == nullptr) return "";
  int last = window->cursorRow;
  if (last >= gvWindow::kRows) last = gvWindow::kRows - 1;
  std::string text;
  for (int row = 0; row <= last; ++row) {
    if (row > 0) text += '\n';
    text += window->rowText(row);
  }
  // Leading and trailing empty rows say nothing.
  const size_t first = text.find_first_not_of('\n');
  if (first == std::string::npos) return "";
  const size_t end = text.find_last_not_of('\n');
  return text.substr(first, end - first + 1);
}

// ------------------------------------------------------------ RowFollower

void RowFollower::emit(const std::string& text, std::FILE* out) {
  // The console's empty rows are part of its look; a side window's are not.
  if (!text.empty() || prefix_[0] == '\0') std::fprintf(out, "%s%s\n", prefix_, text.c_str());
  keepRecent(recent_, text);
}

void RowFollower::forget() {
  // recent_ and idleRow_ stay, so text of a closed window can still be found until clearRecent.
  window_ = nullptr;
  emitted_ = 0;
  lastEmitted_.clear();
  current_.clear();
  currentShown_.clear();
}

void RowFollower::flushCurrent(std::FILE* out) {
  // The bare prompt, with the blinking cursor mark or without it.
  std::string bare = current_;
  while (!bare.empty() && (bare.back() == ' ' || bare.back() == '|')) bare.pop_back();
  // Blanks and '|' were stripped from the end of bare, so an idle row ending in either would never
  // match.
  if (!idleRow_.empty() && bare == idleRow_) return;
  // A console row caught while being typed carries the blinking cursor mark.
  const std::string& shown = idleRow_.empty() ? current_ : bare;
  if (!shown.empty() && current_ != currentShown_) {
    emit(shown, out);
    // Keeps the raw row, cursor mark included, because follow compares it with the window's text
    // once the row is finished.
    currentShown_ = current_;
  }
}

void RowFollower::follow(const gvWindow* window, std::FILE* out) {
  if (window != window_) {
    // Works on the copy in current_, so the old window is not read again.
    flushCurrent(out);
    forget();
    window_ = window;
  }
  if (window == nullptr) return;

  int complete = window->cursorRow;  // rows below the cursor are finished
  if (complete > gvWindow::kRows) complete = gvWindow::kRows;

  if (emitted_ > 0) {
    // The last printed row serves as an anchor: while it still stands at emitted_ - 1, the rows
    // above it need no second look.
    if (complete < emitted_ - (complete == gvWindow::kRows ? 1 : 0) ||
        lastEmitted_ != window->rowText(emitted_ - 1)) {
      // Either the full ring moved on (rows shifted up) or the window was
      // cleared. A shift keeps the last printed row a few rows higher.
      int shift = 0;
      if (window->cursorRow >= gvWindow::kRows - 1) {
        for (int k = 1; k <= 64 && emitted_ - 1 - k >= 0; ++k) {
          // With emitted_ at 10 and the anchor's text now in row 6, k is 3; emitted_ becomes 7 and
          // printing goes on at row 7.
          if (lastEmitted_ == window->rowText(emitted_ - 1 - k)) {
            shift = k;
            break;
          }
        }
      }
      if (shift > 0) {
        emitted_ -= shift;
      } else {
        // The window was cleared: current_ still holds the unfinished row of the last call, such
        // as a typed command, and this is the last chance to print it.
        flushCurrent(out);
        emitted_ = 0;
        lastEmitted_.clear();
        currentShown_.clear();
      }
    }
  }

  for (int row = emitted_; row < complete; ++row) {
    const std::string text = window->rowText(row);
    // The row under the cursor may have been printed already (at a quiet
    // moment) in exactly this form.
    if (row == emitted_ && !currentShown_.empty() && text == currentShown_) {
      // Cleared in both branches, so just the first new row can be skipped as already printed.
      currentShown_.clear();
    } else {
      emit(text, out);
      currentShown_.clear();
    }
    lastEmitted_ = text;
  }
  if (complete > emitted_) emitted_ = complete;
  current_ = complete < gvWindow::kRows ? window->rowText(complete) : "";
}

// ------------------------------------------------------------ BlockWatcher

bool BlockWatcher::watch(const gvWindow* window, std::FILE* out) {
  const std::string text = windowText(window);
  if (text == last_) return false;
  // Stored even when empty, so a block that vanishes and comes back unchanged is printed again.
  last_ = text;
  if (!text.empty()) printLines(out, prefix_, text);
  return !text.empty();
}

// ------------------------------------------------------------ LevelTranscript

void LevelTranscript::resetConsoleState() {
  console_.forget();
  transfer_.forget();
  scan_.forget();
  goals_.forget();
  crackerShown_.clear();
  traceShown_.clear();
  inboxSeen_ = 0;
  soundsHeard_.clear();
  playOpen_ = 0;
}

namespace {

bool isSoundFile(const char* path) {
  const size_t length = std::strlen(path);
  // The length check keeps the pointer inside the string; the comparison is case-sensitive.
  return length >= 4 && std::strcmp(path + length - 4, ".wav") == 0;
}

}  // namespace

void LevelTranscript::follow(const LevelSession& session, UGameLevelManager& level, std::FILE* out) {
  // Set before following, since follow may flush an unfinished row and must know the bare prompt
  // by then.
  console_.setIdleRow(level.commandLine.prompt);
  console_.follow(level.consoleWindow, out);
  transfer_.follow(level.transferWindow, out);
  if (scan_.watch(level.scanWindow, out)) keepRecent(scanRecent_, scan_.text());

  // New private messages, as the message window shows them.
  if (level.inboxCount < inboxSeen_) inboxSeen_ = 0;
  for (; inboxSeen_ < level.inboxCount; ++inboxSeen_) {
    const char* path = level.inbox[inboxSeen_].path;
    std::fprintf(out, "  [message %d] %s\n", inboxSeen_ + 1, path);
    // When the file cannot be opened, the path line above is all that is printed.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      std::fprintf(out, "  [message %d] %s\n", inboxSeen_ + 1, line.c_str());
      keepRecent(messageRecent_, line);
    }
  }

  // Sound messages are heard, not kept in the inbox.
  const struct {
    const PrivateMessage* table;
    int32_t count;
  } pending[] = {{level.timedMessages, level.timedMessageCount},
                 {level.uploadMessages, level.uploadMessageCount},
                 {level.deleteMessages, level.deleteMessageCount},
                 {level.playerFileMessages, level.playerFileMessageCount}};
  for (const auto& kind : pending) {
    for (int32_t i = 0; i < kind.count; ++i) {
      const PrivateMessage& m = kind.table[i];
      if (m.delivered != 1 || !isSoundFile(m.path)) continue;
      bool heard = false;
      // An entry is known by its address, not its path: two entries with the same sound are both
      // reported, and the tables must stay in place during a level.
      for (const void* seen : soundsHeard_) heard = heard || seen == &m;
      if (heard) continue;
      soundsHeard_.push_back(&m);
      std::fprintf(out, "  [sound message] %s\n", m.path);
    }
  }

  if (session.level.console.playWindowOpen != playOpen_) {
    playOpen_ = session.level.console.playWindowOpen;
    if (playOpen_)
      std::fprintf(out, "  [play] picture window open (Esc closes it)\n");
    else
      std::fprintf(out, "  [play] picture window closed\n");
  }
}

void LevelTranscript::statusLines(UGameLevelManager& level, std::FILE* out) {
  // A row rewritten in place would otherwise appear only when finished; follow does not repeat it
  // if it ends in the form printed here.
  transfer_.flushCurrent(out);
  const std::string cracker = lastRow(level.crackerWindow);
  if (cracker != crackerShown_) {
    crackerShown_ = cracker;
    if (!cracker.empty()) std::fprintf(out, "  [cracker] %s\n", cracker.c_str());
  }
  const std::string trace = lastRow(level.traceWindow);
  if (trace != traceShown_) {
    traceShown_ = trace;
    if (!trace.empty()) std::fprintf(out, "  [trace] %s\n", trace.c_str());
  }
  goals_.watch(level.goalsWindow, out);
}

void LevelTranscript::flushAll(const LevelSession& session, UGameLevelManager& level, std::FILE* out) {
  // Must come first: it refreshes the unfinished rows that the two calls below print.
  follow(session, level, out);
  console_.flushCurrent(out);
  statusLines(level, out);
}

bool LevelTranscript::recentlyShown(const UGameLevelManager& level, const std::string& text) const {
  // Finished and unfinished rows are searched apart, so text running across a line break between
  // them is not found.
  return console_.recent().find(text) != std::string::npos ||
         console_.current().find(text) != std::string::npos ||
         transfer_.recent().find(text) != std::string::npos ||
         transfer_.current().find(text) != std::string::npos ||
         lastRow(level.crackerWindow).find(text) != std::string::npos ||
         lastRow(level.traceWindow).find(text) != std::string::npos ||
         scanRecent_.find(text) != std::string::npos || messageRecent_.find(text) != std::string::npos;
}

void LevelTranscript::clearRecent() {
  // Unfinished rows and the cracker and trace lines are read live and still match afterwards. A
  // scan block that stays unchanged does not count again.
  console_.clearRecent();
  transfer_.clearRecent();
  scanRecent_.clear();
  messageRecent_.clear();
}

std::string LevelTranscript::wordAfter(const UGameLevelManager& level, const std::string& text) const {
  const std::string sources[] = {lastRow(level.crackerWindow), windowText(level.scanWindow),
                                 console_.recent() + console_.current(), transfer_.recent(), messageRecent_};
  for (const std::string& source : sources) {
    // Takes the last showing: for "match  :" in "match  : abc", at is 0, start moves from 8 past
    // the blank to 9, and "abc" is returned.
    const size_t at = source.rfind(text);
    if (at == std::string::npos) continue;
    size_t start = at + text.size();
    while (start < source.size() && source[start] == ' ') ++start;
    size_t end = start;
    while (end < source.size() && source[end] != ' ' && source[end] != '\n') ++end;
    // With nothing after the text on its row, the search moves on to the next source, not to an
    // earlier showing in this one.
    if (end > start) return source.substr(start, end - start);
  }
  return "";
}
