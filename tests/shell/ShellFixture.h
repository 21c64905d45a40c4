// The shell tests run in the shared temporary game folder.
#pragma once

#include <string>

#include "support/GameFolderTest.h"

class ShellFolder : public GameFolderTest {
 protected:
  std::string log() const { return logText(); }
  static int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};
