// The game's readers log as they go; the checker keeps no log and must not
// truncate a "Korvane.log" in the folder it runs in. The log's first object
// opens that file only when no stream is open yet, so one is opened here,
// before any other static object is made.
#include "engine/LogFile.h"

namespace {
struct NoLog {
  NoLog() { LogFile::reopen("/dev/null"); }
};
__attribute__((init_priority(101))) NoLog gNoLog;
}  // namespace
