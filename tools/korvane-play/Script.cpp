/*
 * Turns the text of a script into the steps that Player runs, and fills noted words into a step's
 * text when it is about to be typed. readScriptFile hands each line to parseStepLine, which checks
 * it fully, so a malformed line is reported before a step is played. Errors travel as returned
 * strings, where an empty one means success. typedKeyOf is the shared rule for what can be typed:
 * parsing, note substitution and Player's key presses all go through it. No state is kept between
 * calls.
 */
#include "Script.h"

#include <cstdlib>
#include <fstream>

#include "engine/Input.h"

namespace {

struct KeyName {
  const char* name;
  int code;
};

const KeyName kKeyNames[] = {
    {"enter", VK_ENTER},
    {"esc", VK_ESCAPE},
    {"escape", VK_ESCAPE},
    {"tab", VK_TAB},
    {"backspace", VK_BACKSPACE},
    {"space", VK_SPACE},
    {"delete", VK_DELETE_KEY},
    {"home", VK_HOME_KEY},
    {"end", VK_END_KEY},
    {"left", VK_LEFT_KEY},
    {"right", VK_RIGHT_KEY},
    {"up", VK_UP_KEY},
    {"down", VK_DOWN_KEY},
    {"pgup", VK_PAGEUP},
    {"pgdn", VK_PAGEDOWN},
    {"pause", VK_PAUSE_KEY},
    {"f1", VK_F1},
    {"f2", VK_F2},
    {"f3", VK_F3},
    {"f4", VK_F4},
    {"f5", VK_F5},
    {"f6", VK_F6},
};

// Dropping '\r' as well lets scripts with CRLF line ends parse like those with plain LF.
std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole string must be a number: "12x" fails because strtol stops at the 'x'. The range check
// keeps the cast to int exact, even when strtol clamps an overflowing value. On failure out is
// left alone.
bool readInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The match is case-sensitive. 0 means an unknown name, so no table entry may have the code 0.
int keyCodeOf(const std::string& name) {
  for (const KeyName& k : kKeyNames) {
    if (name == k.name) return k.code;
  }
  return 0;
}

// Lower-case letters give the code of their capital, 'a' giving 65, while a capital in the script
// gives 0, which callers treat as untypable.
int typedKeyOf(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= '0' && c <= '9') return c;
  if (c == ' ') return VK_SPACE;
  // The punctuation keys the console knows, 186 to 191.
  const char kPunctuation[] = "*+,-./";
  for (int i = 0; kPunctuation[i] != '\0'; ++i) {
    // For example '-' is at index 3 and gives 189, so the order of the string matters.
    if (c == kPunctuation[i]) return 186 + i;
  }
  return 0;
}

std::string parseStepLine(const std::string& raw, Step& step, bool& isStep) {
  isStep = false;
  std::string line = raw;
  // A '#' cuts the line wherever it stands, even inside text to be typed.
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  line = trim(line);
  if (line.empty()) return "";

  const size_t blank = line.find_first_of(" \t");
  const std::string word = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : trim(line.substr(blank));
  step = Step{};
  step.source = line;
  // Set before the checks below, so a faulty step also reports true and the caller has to look at
  // the error first.
  isStep = true;

  if (word == "level") {
    if (rest.empty() || rest.find(' ') != std::string::npos) return "level needs one level name";
    step.kind = StepKind::Level;
    step.text = rest;
    return "";
  }
  if (word == "type" || word == "text") {
    step.kind = word == "type" ? StepKind::Type : StepKind::Text;
    // The text as written after one blank, so that inner blanks count.
    step.text = blank == std::string::npos ? "" : line.substr(blank + 1);
    for (char c : step.text) {
      // '$' and '_' pass here because they can belong to a note reference. An '_' outside one is
      // refused later by substituteNotes.
      if (c != '$' && c != '_' && typedKeyOf(c) == 0) {
        return std::string("the console cannot type '") + c + "'";
      }
    }
    // A bare "type" is allowed: it presses just Enter.
    if (step.kind == StepKind::Text && step.text.empty()) return "text needs something to type";
    return "";
  }
  if (word == "key") {
    step.kind = StepKind::Key;
    step.key = keyCodeOf(rest);
    if (step.key == 0) return "unknown key name '" + rest + "'";
    return "";
  }
  if (word == "wait") {
    step.kind = StepKind::Wait;
    char* end = nullptr;
    step.seconds = std::strtod(rest.c_str(), &end);
    // Written as !(>= 0) so that "nan", which strtod accepts, is refused too; the upper limit also
    // stops "inf".
    if (rest.empty() || *end != '\0' || !(step.seconds >= 0) || step.seconds > 36000) {
      return "wait needs a number of seconds";
    }
    return "";
  }
  if (word == "waitfor") {
    step.kind = StepKind::WaitFor;
    step.text = rest;
    if (rest.empty()) return "waitfor needs a text";
    return "";
  }
  if (word == "note") {
    step.kind = StepKind::Note;
    const size_t gap = rest.find_first_of(" \t");
    step.name = rest.substr(0, gap);
    // The anchor text as written after one blank, inner blanks included.
    step.text = gap == std::string::npos ? "" : rest.substr(gap + 1);
    if (step.name.empty() || step.text.empty()) return "note needs a name and the text before the word";
    for (char c : step.name) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
        return "a note's name is lower-case letters, digits and '_'";
      }
    }
    return "";
  }
  if (word == "retry") {
    step.kind = StepKind::Retry;
    if (!rest.empty()) return "retry takes nothing after it";
    return "";
  }
  if (word == "move" || word == "click" || word == "rclick") {
    step.kind = word == "move" ? StepKind::Move : word == "click" ? StepKind::Click : StepKind::RightClick;
    const size_t gap = rest.find_first_of(" \t");
    const std::string xs = rest.substr(0, gap);
    const std::string ys = gap == std::string::npos ? "" : trim(rest.substr(gap));
    // With "click 10 20 30" the second part is "20 30", which readInt refuses at the blank.
    if (!readInt(xs, step.x) || !readInt(ys, step.y) || step.x < 0 || step.x >= 800 || step.y < 0 ||
        step.y >= 600) {
      return word + " needs a screen position: x (0-799) and y (0-599)";
    }
    return "";
  }
  return "unknown step '" + word + "'";
}

// Changes text only on success. With pin noted as 4711, "login $pin-x" becomes "login 4711-x".
std::string substituteNotes(std::string& text,
                            const std::vector<std::pair<std::string, std::string>>& notes) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      result += text[i];
      continue;
    }
    size_t end = i + 1;
    // The name takes as many characters as it can: "$pin2" looks for pin2, never for pin followed
    // by a 2.
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') ||
                                 (text[end] >= '0' && text[end] <= '9') || text[end] == '_')) {
      ++end;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    const std::string* word = nullptr;
    for (const auto& note : notes) {
      if (note.first == name) word = &note.second;
    }
    if (word == nullptr) return "$" + name + " was never noted";
    result += *word;
    // The loop's ++i then lands on the first character after the name.
    i = end - 1;
  }
  // Noted words come from the screen, so they can hold characters that parsing never checked, such
  // as capitals.
  for (char c : result) {
    if (typedKeyOf(c) == 0) return std::string("the console cannot type '") + c + "'";
  }
  text = result;
  return "";
}

// Steps are appended, and those read before a faulty line stay in the vector when an error is
// returned.
std::string readScriptFile(const std::string& path, std::vector<Step>& steps, const std::string& shownAs) {
  const std::string& name = shownAs.empty() ? path : shownAs;
  std::ifstream in(path);
  if (!in) return name + ": cannot be read";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    Step step;
    bool isStep = false;
    const std::string error = parseStepLine(line, step, isStep);
    const std::string where = name + ":" + std::to_string(number);
    if (!error.empty()) return where + ": " + error;
    if (!isStep) continue;
    step.where = where;
    steps.push_back(step);
  }
  return "";
}
