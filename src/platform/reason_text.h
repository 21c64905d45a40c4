// Handing text back through the platform's char buffers: the paths and the
// reasons the game-folder calls give their callers, on every system.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace platformtext {

// text into out when it fits whole; out emptied and false when not.
inline bool copyOut(const std::string& text, char* out, int capacity) {
  if (out == nullptr || capacity <= 0) return false;
  if (text.size() + 1 > static_cast<size_t>(capacity)) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

// A reason into why (may be null), cut to fit.
inline void say(char* why, int capacity, const std::string& text) {
  if (why == nullptr || capacity <= 0) return;
  std::snprintf(why, static_cast<size_t>(capacity), "%s", text.c_str());
}

}  // namespace platformtext
