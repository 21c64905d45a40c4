#include "world/gvTargetHost.h"

#include <cstring>

const char* const kHostTypeKeywords[kHostTypeCount] = {
    "NORMAL", "ATM", "E-COMMERCE", "FIREWALL", "PPP", "PROXY", "ROUTER",
};

int32_t gvTargetHost::findFile(const char* fileName) const {
  if (fileName == nullptr) return -1;
  // The first byte first: the tick and the goal test look files up in
  // every frame, mostly among names that differ there.
  for (int32_t i = 0; i < fileCount && i < kMaxHostFiles; ++i)
    if (files[i].name[0] == fileName[0] && std::strcmp(files[i].name, fileName) == 0) return i;
  return -1;
}

void scramblePassword(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    const int code = static_cast<unsigned char>(*c);
    *c = static_cast<char>(static_cast<unsigned char>((kPasswordScrambleKey - code) & 0xff));
  }
}
