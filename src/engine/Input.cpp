/*
 * Holds all input in gInput: keys wait in a first-in, first-out queue, while clicks and pause
 * requests are flags that the take functions clear as they report them.
 */
#include "engine/Input.h"

InputState gInput;

void resetInput() { gInput = InputState{}; }

void emptyKeyQueue() { gInput.keys.count = 0; }

void pushKey(int32_t code) {
  KeyQueue& q = gInput.keys;
  if (q.count >= KeyQueue::kCapacity) return;  // full: the newest key is dropped
  q.codes[q.count++] = code;
}

int32_t popKey() {
  KeyQueue& q = gInput.keys;
  if (q.count <= 0) return 0;
  const int32_t code = q.codes[0];
  // Moves the rest down so the oldest stays at index 0: 5, 7, 9 returns 5 and leaves 7, 9.
  for (int32_t i = 1; i < q.count; ++i) q.codes[i - 1] = q.codes[i];
  --q.count;
  return code;
}

int32_t getMouseX() { return gInput.mouse.x; }
int32_t getMouseY() { return gInput.mouse.y; }

int takeLeftClick() {
  if (gInput.mouse.leftLatch == 0) return 0;
  gInput.mouse.leftLatch = 0;
  return 1;
}

int windowCloseRequested() { return gInput.closeRequested; }

// Unlike windowCloseRequested, which leaves its flag set, this reports a request once.
int takePauseRequest() {
  const int requested = gInput.pauseRequested;
  gInput.pauseRequested = 0;
  return requested;
}

int takeRightClick() {
  if (gInput.mouse.rightLatch == 0) return 0;
  gInput.mouse.rightLatch = 0;
  return 1;
}
