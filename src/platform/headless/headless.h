// The test side of the headless platform: a manual clock, injected window
// messages and the last presented frame. Every test links this back end.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace headless {

// The window side back to the start: clock 0, no messages, no window, no
// frame, no pump hook, window creation allowed. (The sound side has its own
// resetSound in headless_sound.h.)
void reset();

// ------------------------------------------------------------ clock
void setClockMs(uint32_t ms);
void advanceClockMs(uint32_t ms);
uint32_t clockMs();

// ------------------------------------------------------------ messages
// Queues a raw message for peekMessage. Returns 0 when the queue (4096
// messages) is full and the message is dropped.
int postMessage(uint32_t id, uint64_t wParam = 0, int64_t lParam = 0);
int pendingMessages();

void keyDown(int virtualKey);                 // one MSG_KEYDOWN
void typeKeys(const int* virtualKeys, int count);
// Letters are typed as their upper-case virtual keys, digits and blanks as
// themselves, '\n' as Enter; other characters are skipped.
void typeText(const char* text);

// Packs x and y into lParam as the window procedure reads them.
int64_t pointParam(int x, int y);
// buttons: platform::MK_LEFT_FLAG | platform::MK_RIGHT_FLAG held during the move.
void mouseMove(int x, int y, uint32_t buttons = 0);
void leftButtonDown(int x, int y);
void leftButtonUp(int x, int y);
void rightButtonDown(int x, int y);
void rightButtonUp(int x, int y);
void leftClick(int x, int y);   // down then up
void rightClick(int x, int y);  // down then up

void postClose();                        // the window's close request
void postQuit();                         // a quit message for the thread
void postSysCommand(uint32_t command);   // e.g. platform::SC_MINIMIZE_CMD

// Called by peekMessage each time it finds the queue empty, that is once per
// pass of a message pump. The hook may post messages (they come out on the
// next pump), move the clock, or set flags that end a loop. null removes it.
using PumpHook = void (*)(void* user);
void setPumpHook(PumpHook hook, void* user = nullptr);
int pumpCount();  // how often the queue was found empty since reset()

// ------------------------------------------------------------ window
// Makes the next createWindow calls fail with this reason (null: succeed).
void failCreateWindow(const char* reason);
// Makes readDisplayMode fail (1) or succeed (0).
void failDisplayMode(int fail);
int windowCreated();
const char* windowTitle();
// The message boxes shown (platform::showErrorMessage) since reset(), and
// the last one as "title: text" ("" before the first).
int errorMessageCount();
const char* lastErrorMessage();
int windowFills();  // the fill asked of the last createWindow

// ------------------------------------------------------------ screen reader
// The lines handed to platform::announceLine: how many since reset(), and
// one of the last kAnnouncedKept (back 0 the newest; null past them).
constexpr int kAnnouncedKept = 256;
int announcedCount();
const char* announcedLine(int back);
// The last value given to platform::setLeaveWarning.
int leaveWarning();

// ------------------------------------------------------------ frames
int presentCount();
int lastFrameWidth();
int lastFrameHeight();
const uint32_t* lastFrame();                 // null before the first present
uint32_t lastFramePixel(int x, int y);       // 0 outside or before the first present
// Makes presentFrame fail (1) or succeed (0).
void failPresent(int fail);
// 0: presentFrame counts the frame but keeps no copy of it (lastFrame stays
// as it was), so a benchmark times the frame without a whole-buffer copy
// that no real window makes. 1 (the default, and after reset) keeps it.
void keepFrames(int keep);

}  // namespace headless
