// Play: a small level, some of whose files come from the input, played
// through the real level tick and render with a typed console session.
//
// The input is sections, each opened by a line "=== NAME":
//   === targetlist.txt          a level file (any path inside the level:
//   === bank/system.def         "pm/x.pm", "bank/files/y.txt", ...) that
//   ...                         replaces or adds to the base level
//   === session                 lines typed at the console, one key a frame
// A session line "wait N" lets N frames of a quarter second pass (downloads,
// transfers, cracks and messages run on); any other line is typed and
// entered. In typed text "\t" is Tab, "~" Page Up, "`" Page Down, "^" F3,
// "#" Backspace and "|" Escape. The session ends early when the level is
// won or lost.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "commands/CommandIds.h"
#include "console/gvWindow.h"
#include "engine/GameClock.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "graphics/RenderDevice.h"
#include "platform/headless/headless.h"
#include "shell/ProcessState.h"
#include "sound/gvSound.h"
#include "world/LevelSession.h"
#include "world/UGameLevelManager.h"

namespace {

constexpr const char* kLevel = "m/p/";
constexpr int kMaxFrames = 2000;       // a session's frames, keys and waits together
constexpr int kMaxWaitFrames = 400;    // one "wait" line
constexpr uint32_t kKeyFrameMs = 20;
constexpr uint32_t kWaitFrameMs = 250;
// Drawing the whole screen is most of a frame's cost and little of its
// logic: the render (with the steps it runs) comes every few frames, as on
// a slow machine, and always on a session's last frame.
constexpr int kFramesPerRender = 16;

// The base level: hosts to crack, decrypt, empty and rob, messages timed
// and on upload, goals of every kind.
const std::map<std::string, std::string>& baseLevel() {
  static const std::map<std::string, std::string> files = {
      {"targetlist.txt", "4\n1 bank\n1 vault\n1 pub\n0 relay\n"},
      {"bank/system.def", "NORMAL abc 64 1000 30 90 30\n"},
      {"bank/files/ledger.txt", "ledger\nentries\n"},
      {"bank/files/motd.txt", "welcome to bank\n"},
      {"bank/msg_hacked.pm", "you are in\n"},
      {"vault/system.def", "ATM none 0 5000 20 150 30\n"},
      {"vault/files/keys.txt", "keys\n"},
      {"pub/system.def", "E-COMMERCE guest 0 0 10 200 30\n"},
      {"relay/system.def", "PROXY none 0 0 10 60 80\n"},
      {"pm_list.txt", "2\n0 2 hello.pm\n1 0 later.pm\n1\nledger.txt vault up.pm\n1\nmotd.txt bank gone.pm\n1\n"
                      "keys.txt got.pm\n"},
      {"pm/hello.pm", "hello\n"},
      {"pm/later.pm", "later\n"},
      {"pm/up.pm", "uploaded\n"},
      {"pm/gone.pm", "deleted\n"},
      {"pm/got.pm", "got it\n"},
      {"goallist.txt", "2000\n3\nledger.txt vault 1\nPut the ledger\non the vault\nkeys.txt - 3\nGet the keys\n"
                       "from the vault\nbank - 4\nHack the bank\nall of it\n"},
      {"level.ini", "500 1 1 2 1 20 60\n"},
      {"levelintro.txt", "Intro\n"},
  };
  return files;
}

// A level file name from the input: a short relative path of plain
// characters, never leaving the level.
bool acceptableName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '/' || name.find("..") != std::string::npos) return false;
  int depth = 0;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-' || c == '/';
    if (!plain) return false;
    if (c == '/' && ++depth > 2) return false;
  }
  return name.back() != '/';
}

struct Input {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> session;
};

Input parse(const uint8_t* data, size_t size) {
  Input input;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string* body = nullptr;
  bool inSession = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, 4, "=== ") == 0) {
      const std::string name = line.substr(4);
      inSession = name == "session";
      body = nullptr;
      if (!inSession && acceptableName(name) && input.files.size() < 16) {
        input.files.emplace_back(name, "");
        body = &input.files.back().second;
      }
    } else if (inSession) {
      input.session.push_back(line);
    } else if (body != nullptr) {
      *body += line;
      *body += '\n';
    }
  }
  return input;
}

void writeBase(const std::string& name) {
  const auto& base = baseLevel();
  const auto it = base.find(name);
  const std::string path = kLevel + name;
  if (it != base.end()) {
    fuzz::writeText(path, it->second.c_str());
    return;
  }
  // An added file goes, and so do the folders made for it (rmdir leaves a
  // folder that still holds something), so the next input starts from the
  // base level alone.
  std::string full = fuzz::folder() + "/" + path;
  std::remove(full.c_str());
  for (size_t slash; (slash = full.rfind('/')) != std::string::npos && full.size() > fuzz::folder().size() + 1 + std::strlen(kLevel);) {
    full.resize(slash);
    if (full.size() <= fuzz::folder().size() + std::strlen(kLevel)) break;
    if (rmdir(full.c_str()) != 0) break;
  }
}

int keyFor(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  switch (c) {
    case '.': return 190;
    case '-': return 189;
    case '/': return 191;
    case '\t': return VK_TAB;
    case '~': return VK_PAGEUP;
    case '`': return VK_PAGEDOWN;
    case '^': return VK_F3;
    case '#': return VK_BACKSPACE;
    case '|': return VK_ESCAPE;
    default: return static_cast<unsigned char>(c);
  }
}

struct Player {
  RenderDevice device;
  gvSound sound;  // never opened: every sound is a logged failure
};

Player& player() {
  static Player* made = [] {
    Player* p = new Player();
    p->device.initDevice(800, 600);
    return p;
  }();
  return *made;
}

// KORVANE_FUZZ_SHOW=1: how a session went (to write seeds that reach far).
void show(const UGameLevelManager& level, int frames, bool lost, bool won) {
  std::fprintf(stderr, "-- %d frames, balance %d, hIQ %d, lost %d, won %d, inbox %d\n", frames, level.player.balance,
               level.player.hIQ, lost, won, level.inboxCount);
  if (level.consoleWindow == nullptr) return;
  for (int row = 0; row <= level.consoleWindow->cursorRow && row < gvWindow::kRows; ++row)
    std::fprintf(stderr, "%s\n", level.consoleWindow->rowText(row));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "m");
  std::snprintf(gSettings.playerName, sizeof gSettings.playerName, "walker");
  for (const auto& file : baseLevel()) fuzz::writeText(kLevel + file.first, file.second.c_str());
  player();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input input = parse(data, size);
  for (const auto& file : input.files) fuzz::writeText(kLevel + file.first, file.second.c_str());

  Player& p = player();
  fuzz::startClock();
  resetGame();
  emptyKeyQueue();
  std::unique_ptr<UGameLevelManager> level(new UGameLevelManager(&p.device, &p.sound));
  LevelSession session;
  level->LoadLevel("p");
  level->resetConsoleState(session);
  session.kept.levelStartSeconds = getTimeSeconds();

  int frames = 0;
  bool over = false, lost = false, won = false;
  auto frame = [&](uint32_t ms) {
    headless::advanceClockMs(ms);
    if (level->tick(session, static_cast<double>(ms)) != 0) over = true;
    if (frames % kFramesPerRender == 0) level->levelFrame(session);
    if (level->levelLost(session)) over = lost = true;
    if (level->levelFinished(session)) over = won = true;
    if (level->hostCount < 0 || level->hostCount > kMaxHosts || level->localFileCount < 0 ||
        level->localFileCount > kMaxHostFiles || level->inboxCount < 0)
      __builtin_trap();
    for (int32_t i = 0; i < level->hostCount; ++i)
      if (level->hosts[i].fileCount < 0 || level->hosts[i].fileCount > kMaxHostFiles) __builtin_trap();
    ++frames;
  };
  for (const std::string& line : input.session) {
    if (over || frames >= kMaxFrames) break;
    int waitFrames = 0;
    if (std::sscanf(line.c_str(), "wait %d", &waitFrames) == 1) {
      if (waitFrames > kMaxWaitFrames) waitFrames = kMaxWaitFrames;
      for (int i = 0; i < waitFrames && !over && frames < kMaxFrames; ++i) frame(kWaitFrameMs);
      continue;
    }
    for (char c : line) {
      if (over || frames >= kMaxFrames) break;
      pushKey(keyFor(c));
      frame(kKeyFrameMs);
    }
    if (!over && frames < kMaxFrames) {
      pushKey(VK_ENTER);
      frame(kKeyFrameMs);
    }
  }
  level->levelFrame(session);
  if (std::getenv("KORVANE_FUZZ_SHOW") != nullptr) show(*level, frames, lost, won);
  level.reset();
  for (const auto& file : input.files) writeBase(file.first);
  return 0;
}
