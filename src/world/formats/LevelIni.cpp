/*
 * Carries a level's starting values from text through a LevelIni array into the player record, and
 * back to text; a number's position alone decides its field.
 */
#include "world/formats/LevelIni.h"

#include "engine/NumberText.h"
#include "world/TextRead.h"

LevelIni readLevelIni(std::FILE* file) {
  LevelIni ini;
  // The count is tested first, so a full array is never written past.
  while (ini.count < kLevelIniValueCount && readNumber(file, &ini.values[ini.count]) != NumberScan::NotANumber)
    ++ini.count;
  return ini;
}

void applyLevelIni(const LevelIni& ini, PlayerRecord& player, LogFile& log, const char* where) {
  for (int i = 0; i < ini.count; ++i) {
    if (!ini.sets(i)) continue;
    const LevelIniValue& value = kLevelIniValues[i];
    // Cutting comes before the offset: map x 40000 becomes 32767, then 32777.
    player.*value.field = keepInRange(ini.values[i], value.range, log, where, value.logName) + value.offset;
  }
}

bool formatLevelIni(const LevelIni& ini, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  size_t used = 0;
  for (int i = 0; i < ini.count; ++i) {
    if (!formatText(out + used, size - used, i == 0 ? "%lld" : " %lld", static_cast<long long>(ini.values[i])))
      return false;
    while (out[used] != '\0') ++used;
  }
  return formatText(out + used, size - used, "\n");
}
