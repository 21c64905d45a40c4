// The key queue and the mouse state filled by the window procedure.
#pragma once

#include <cstdint>

// Virtual-key codes the game uses.
enum VirtualKey : int {
  VK_BACKSPACE = 8, VK_TAB = 9, VK_ENTER = 13, VK_PAUSE_KEY = 19, VK_ESCAPE = 27, VK_SPACE = 32,
  VK_PAGEUP = 33, VK_PAGEDOWN = 34, VK_END_KEY = 35, VK_HOME_KEY = 36,
  VK_LEFT_KEY = 37, VK_UP_KEY = 38, VK_RIGHT_KEY = 39, VK_DOWN_KEY = 40, VK_DELETE_KEY = 46,
  VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117,
};

struct KeyQueue {
  static constexpr int kCapacity = 300;
  int32_t codes[kCapacity] = {};
  int32_t count = 0;
};

struct MouseState {
  int32_t x = 0, y = 0;
  int32_t leftLatch = 0, rightLatch = 0;
};

struct InputState {
  KeyQueue keys;
  MouseState mouse;
  int32_t closeRequested = 0;  // the window was closed (window manager, Alt+F4)
  int32_t pauseRequested = 0;  // the window was hidden: a running level pauses
};
extern InputState gInput;

void resetInput();          // empties the queue and the mouse state
void emptyKeyQueue();       // no key waiting (start-up, a change of screen)
void pushKey(int32_t code);  // a full queue drops the code
int32_t popKey();            // oldest code, 0 when empty
int32_t getMouseX();
int32_t getMouseY();
int takeLeftClick();
int takeRightClick();
// 1 once the game window was closed from outside: the game ends as after
// EXIT, at the end of the frame (screens with loops of their own leave
// them).
int windowCloseRequested();
// 1 once after the window was hidden (a browser tab behind another), then
// 0 until it is hidden again: the running level takes it as a Pause press.
// The main loop drops a request no frame took.
int takePauseRequest();

// The engine's keyboard object; popKey is its one operation.
class Keyboard {
 public:
  int32_t popKey() { return ::popKey(); }
};
