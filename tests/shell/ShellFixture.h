// The shell tests run in the shared temporary game folder.
#pragma once

#include <initializer_list>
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

// A campaign of empty levels (no hosts, no messages, no goals) in the
// folder "kvn-mission", with the names given.
inline std::string campaignText(std::initializer_list<const char*> names) {
  std::string text = std::to_string(names.size()) + "\n";
  for (const char* name : names) text += std::string(name) + "\n";
  return text;
}
