/*
 * Turns a host definition into a SystemDef and back, reading strictly in file order; an early
 * return leaves the later fields at their defaults, which the flags and numberCount report.
 */
#include "world/formats/SystemDef.h"

#include <cstring>

#include "engine/NumberText.h"
#include "world/TextRead.h"
#include "world/WorldRecords.h"

int32_t SystemDef::screenX() const {
  return cutNumber(numbers[kDefMapX], kMapPositionRange.low, kMapPositionRange.high) + kHostMarkerOffsetX;
}

int32_t SystemDef::screenY() const {
  return cutNumber(numbers[kDefMapY], kMapPositionRange.low, kMapPositionRange.high) + kHostMarkerOffsetY;
}

void readSystemDef(std::FILE* file, SystemDef& def) {
  // Clears what an earlier read left in def, since the steps below only fill in what they find.
  def = SystemDef();
  if (!readWord(file, def.typeWord, sizeof def.typeWord)) return;
  def.hasType = true;
  // An unknown keyword leaves type at -1 without ending the read, so the password and numbers are
  // still taken.
  for (int i = 0; i < kHostTypeCount && def.type < 0; ++i)
    if (std::strcmp(def.typeWord, kHostTypeKeywords[i]) == 0) def.type = i;
  if (!readWord(file, def.password, sizeof def.password)) return;
  def.hasPassword = true;
  while (def.numberCount < kSystemDefNumberCount &&
         readNumber(file, &def.numbers[def.numberCount]) != NumberScan::NotANumber)
    ++def.numberCount;
}

bool formatSystemDef(const char* type, const char* password, int32_t keyBits, int32_t money, int32_t traceTime,
                     int32_t x, int32_t y, char* out, size_t size) {
  return formatText(out, size, "%s\n%s\n%d\n%d\n%d\n%d %d\n", type, password, keyBits, money, traceTime, x, y);
}
