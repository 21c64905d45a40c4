// korvane-check's campaign reader: LevelList.txt and the files of the level
// it lists, checked as the checker checks a campaign folder. The input is
// split at lines "%%" into LevelList.txt, then the level's targetlist.txt,
// its host's system.def, pm_list.txt, goallist.txt, level.ini and
// levelintro.txt; the files the input does not reach keep those of a small
// good level "l" of one host.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Checks.h"
#include "FuzzSupport.h"
#include "Report.h"
#include "platform/headless/headless.h"

namespace {

const char* const kFiles[] = {"m/LevelList.txt",  "m/l/targetlist.txt", "m/l/bank/system.def", "m/l/pm_list.txt",
                              "m/l/goallist.txt", "m/l/level.ini",      "m/l/levelintro.txt"};
const char* const kDefaults[] = {"1\nl\n",
                                 "1\n1 bank\n",
                                 "NORMAL pw 128 500 30 10 20\n",
                                 "1\n0 5 hello.pm\n1\nledger.txt bank up.pm\n0\n0\n",
                                 "100\n1\nledger.txt bank 3\nGet the ledger\nfrom the bank\n",
                                 "500 1 1 1 1 20 60\n",
                                 "The bank keeps a ledger.\n"};
constexpr size_t kParts = sizeof kFiles / sizeof kFiles[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  headless::reset();
  // The findings are the checker's output; here only its ending counts.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 0;
  fuzz::writeText("m/l/bank/files/ledger.txt", "ledger\n");
  fuzz::writeText("m/l/pm/hello.pm", "hello\n");
  fuzz::writeText("m/l/pm/up.pm", "thanks\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string separator = "\n%%\n";
  size_t from = 0;
  for (size_t part = 0; part < kParts; ++part) {
    bool ok;
    if (from == std::string::npos) {
      ok = fuzz::writeText(kFiles[part], kDefaults[part]);
    } else {
      const size_t end = input.find(separator, from);
      const std::string piece = input.substr(from, end == std::string::npos ? std::string::npos : end - from);
      ok = fuzz::writeFile(kFiles[part], reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
      from = end == std::string::npos ? end : end + separator.size();
    }
    if (!ok) return 0;
  }
  fuzz::startClock();
  check::resetReport();
  check::setDisplayBase("");
  check::checkCampaign("m");
  if (check::errorCount() < 0 || check::warningCount() < 0) __builtin_trap();
  return 0;
}
