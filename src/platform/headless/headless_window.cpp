// The headless window: messages come from a queue that tests fill, frames
// are kept in memory for inspection.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

constexpr int kQueueCapacity = 4096;

// Everything the window side remembers is in this one object, so assigning a fresh one puts every
// field back to its default. The queue is a ring: its messages start at head and wrap past the
// last slot.
struct HeadlessWindow {
  platform::Message queue[kQueueCapacity] = {};
  int head = 0;   // oldest message
  int count = 0;  // messages held

  headless::PumpHook hook = nullptr;
  void* hookUser = nullptr;
  int pumps = 0;

  int created = 0;
  int windowed = 0;
  int fill = 0;
  char title[128] = {};
  int failCreate = 0;
  char failReason[256] = {};
  int failMode = 0;
  int failPresent = 0;

  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  int presents = 0;
  int keepFrames = 1;

  // The last lines handed to announceLine, oldest first once the ring turned.
  std::vector<std::string> announced;
  // Goes on counting when old lines are dropped, so it can exceed announced.size().
  int announcedTotal = 0;
  int leaveWarning = 0;

  // The reason of the last failure; a call that succeeds leaves it standing.
  char error[256] = "no error";

  int errorMessages = 0;
  char errorMessage[1200] = {};  // the last one, "title: text"
};

// Made on first use, so it is ready even for code that runs before main.
HeadlessWindow& win() {
  static HeadlessWindow w;
  return w;
}

void setError(const char* text) { std::snprintf(win().error, sizeof win().error, "%s", text); }

}  // namespace

namespace platform {

int readDisplayMode(int* width, int* height, int* refreshHz) {
  if (win().failMode) {
    setError("headless: no display mode (as asked by the test)");
    return 0;
  }
  if (width != nullptr) *width = 800;
  if (height != nullptr) *height = 600;
  if (refreshHz != nullptr) *refreshHz = 60;
  return 1;
}

// A refused call changes only the error text: title, mode and fill of an earlier window stay, and
// so does created, which goes back to 0 only with reset.
int createWindow(const char* title, int width, int height, int windowed, int fill) {
  HeadlessWindow& w = win();
  if (w.failCreate) {
    setError(w.failReason);
    return 0;
  }
  if (width <= 0 || height <= 0) {
    setError("headless: bad window size");
    return 0;
  }
  std::snprintf(w.title, sizeof w.title, "%s", title != nullptr ? title : "");
  w.created = 1;
  w.windowed = windowed != 0 ? 1 : 0;
  w.fill = fill != 0 ? 1 : 0;
  return 1;
}

int isWindowed() { return win().windowed; }

int peekMessage(Message* out) {
  HeadlessWindow& w = win();
  if (w.count == 0) {
    // Counted before the hook runs, so a hook that reads pumpCount sees its own pass included.
    ++w.pumps;
    if (w.hook != nullptr) w.hook(w.hookUser);  // may queue messages for the next pump
    // 0 even when the hook has just posted something: the pass must end here, or a hook that posts
    // every time would keep a pump loop from ever finishing.
    return 0;
  }
  *out = w.queue[w.head];
  w.head = (w.head + 1) % kQueueCapacity;
  --w.count;
  return 1;
}

// Only accepted frames are counted; a failed present leaves the count and the kept frame alone.
// The pixels are read as height rows of width values with no gap between rows.
int presentFrame(const uint32_t* pixels, int width, int height) {
  HeadlessWindow& w = win();
  if (w.failPresent) {
    setError("headless: present failed (as asked by the test)");
    return 0;
  }
  if (pixels == nullptr || width <= 0 || height <= 0) {
    setError("headless: nothing to present");
    return 0;
  }
  ++w.presents;
  if (!w.keepFrames) return 1;
  // A copy, so the caller may draw over its buffer afterwards.
  w.frame.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  w.frameWidth = width;
  w.frameHeight = height;
  return 1;
}

const char* presentPath() { return ""; }

const char* errorText() { return win().error; }

void showErrorMessage(const char* title, const char* text) {
  HeadlessWindow& w = win();
  ++w.errorMessages;
  std::snprintf(w.errorMessage, sizeof w.errorMessage, "%s: %s", title, text);
}

void setLeaveWarning(int warn) { win().leaveWarning = warn != 0 ? 1 : 0; }

// The length decides where the line ends, so text needs no terminating zero. Once 256 lines are
// kept, the 257th pushes out the first.
void announceLine(const char* text, int length) {
  HeadlessWindow& w = win();
  if (text == nullptr || length < 0) return;
  std::string line(text, static_cast<size_t>(length));
  if (w.announced.size() >= static_cast<size_t>(headless::kAnnouncedKept)) w.announced.erase(w.announced.begin());
  w.announced.push_back(std::move(line));
  ++w.announcedTotal;
}

}  // namespace platform

namespace headless {

int announcedCount() { return win().announcedTotal; }

int leaveWarning() { return win().leaveWarning; }

// Counts from the end: with three lines kept, back 0 is index 2, back 2 is index 0 and back 3
// gives null. The pointer is good only until the next announced line or reset.
const char* announcedLine(int back) {
  const HeadlessWindow& w = win();
  if (back < 0 || static_cast<size_t>(back) >= w.announced.size()) return nullptr;
  return w.announced[w.announced.size() - 1 - static_cast<size_t>(back)].c_str();
}

// Pointers from lastFrame and announcedLine are no longer valid after this.
void reset() {
  win() = HeadlessWindow{};
  setClockMs(0);
}

int postMessage(uint32_t id, uint64_t wParam, int64_t lParam) {
  HeadlessWindow& w = win();
  if (w.count >= kQueueCapacity) return 0;
  // The first free slot, wrapped: with head 4095 and 2 messages held it is 4097 % 4096 = 1.
  w.queue[(w.head + w.count) % kQueueCapacity] = platform::Message{id, wParam, lParam};
  ++w.count;
  return 1;
}

int pendingMessages() { return win().count; }

int errorMessageCount() { return win().errorMessages; }
const char* lastErrorMessage() { return win().errorMessage; }

// Like the other input helpers it ignores the result of postMessage, so a key that meets a full
// queue is lost without a sign.
void keyDown(int virtualKey) {
  postMessage(platform::MSG_KEYDOWN, static_cast<uint64_t>(virtualKey), 0);
}

void typeKeys(const int* virtualKeys, int count) {
  for (int i = 0; i < count; ++i) keyDown(virtualKeys[i]);
}

// No shift key is posted, so 'a' and 'A' both arrive as 65. Null types nothing.
void typeText(const char* text) {
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') keyDown(*c - 'a' + 'A');
    else if ((*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == ' ') keyDown(*c);
    else if (*c == '\n') keyDown(13);
  }
}

// Each coordinate keeps its low 16 bits, y above x: (5, 2) gives 2 * 65536 + 5 = 131077. A
// negative one becomes its 16-bit pattern, x = -1 giving 0xFFFF, without spilling into the other
// half.
int64_t pointParam(int x, int y) {
  return static_cast<int64_t>((static_cast<uint32_t>(y) & 0xFFFF) << 16 |
                              (static_cast<uint32_t>(x) & 0xFFFF));
}

void mouseMove(int x, int y, uint32_t buttons) {
  postMessage(platform::MSG_MOUSEMOVE, buttons, pointParam(x, y));
}
void leftButtonDown(int x, int y) {
  postMessage(platform::MSG_LBUTTONDOWN, platform::MK_LEFT_FLAG, pointParam(x, y));
}
// No button flag, unlike the press: by now the button is no longer held.
void leftButtonUp(int x, int y) { postMessage(platform::MSG_LBUTTONUP, 0, pointParam(x, y)); }
void rightButtonDown(int x, int y) {
  postMessage(platform::MSG_RBUTTONDOWN, platform::MK_RIGHT_FLAG, pointParam(x, y));
}
void rightButtonUp(int x, int y) { postMessage(platform::MSG_RBUTTONUP, 0, pointParam(x, y)); }
void leftClick(int x, int y) {
  leftButtonDown(x, y);
  leftButtonUp(x, y);
}
void rightClick(int x, int y) {
  rightButtonDown(x, y);
  rightButtonUp(x, y);
}

void postClose() { postMessage(platform::MSG_CLOSE); }
void postQuit() { postMessage(platform::MSG_QUIT); }
void postSysCommand(uint32_t command) { postMessage(platform::MSG_SYSCOMMAND, command, 0); }

// user is kept as a bare pointer and handed back on each empty pass, so what it points to must
// live until the hook is replaced or reset.
void setPumpHook(PumpHook hook, void* user) {
  win().hook = hook;
  win().hookUser = user;
}
int pumpCount() { return win().pumps; }

void failCreateWindow(const char* reason) {
  HeadlessWindow& w = win();
  // Null alone switches the failure off; an empty reason still makes creation fail, with an empty
  // error text.
  w.failCreate = reason != nullptr;
  std::snprintf(w.failReason, sizeof w.failReason, "%s", reason != nullptr ? reason : "");
}
void failDisplayMode(int fail) { win().failMode = fail; }
int windowCreated() { return win().created; }
const char* windowTitle() { return win().title; }
int windowFills() { return win().fill; }

int presentCount() { return win().presents; }
int lastFrameWidth() { return win().frameWidth; }
int lastFrameHeight() { return win().frameHeight; }
const uint32_t* lastFrame() { return win().frame.empty() ? nullptr : win().frame.data(); }
// Checked against the size of the last kept frame, then read row by row: in a frame 800 wide, (3,
// 2) is index 2 * 800 + 3 = 1603.
uint32_t lastFramePixel(int x, int y) {
  HeadlessWindow& w = win();
  if (w.frame.empty() || x < 0 || y < 0 || x >= w.frameWidth || y >= w.frameHeight) return 0;
  return w.frame[static_cast<size_t>(y) * static_cast<size_t>(w.frameWidth) + static_cast<size_t>(x)];
}
void failPresent(int fail) { win().failPresent = fail; }
void keepFrames(int keep) { win().keepFrames = keep != 0 ? 1 : 0; }

}  // namespace headless
