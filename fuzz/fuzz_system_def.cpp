// "system.def": one host definition loaded into a fresh record, with a files
// folder of a few entries beside it.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "world/DataPaths.h"
#include "world/gvTargetHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enterFolder();
  std::snprintf(gSettings.missionFolder, sizeof gSettings.missionFolder, "m");
  setLevelFolder("l");
  fuzz::writeText("m/l/h/files/motd.txt", "hello\n");
  fuzz::writeText("m/l/h/files/empty.txt", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::writeFile("m/l/h/system.def", data, size)) return 0;
  fuzz::startClock();
  std::unique_ptr<gvTargetHost> host(new gvTargetHost());
  std::snprintf(host->name, sizeof host->name, "h");
  host->load();
  if (host->traceTime < 1 || host->fileCount != 2) __builtin_trap();
  return 0;
}
