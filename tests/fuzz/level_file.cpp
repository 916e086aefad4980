// The level reader: any bytes are read as a level or refused with a reason naming the file,
// and a level it accepts keeps within the bounds the game relies on.
#include "FuzzCheck.h"
#include "game/data/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const game::LevelLoad load = game::parseLevelFile(fuzz::text(data, size), "level7.txt");
  fuzz::check(load.config.has_value() == load.error.empty(), "a level or a reason, not both");
  if (!load.config) {
    fuzz::check(load.error.rfind("level7.txt: ", 0) == 0, "the reason names the file");
    return 0;
  }
  const eng::Value& level = *load.config;
  const int32_t mode = level["gamemode"].asInt();
  fuzz::check(mode >= game::kFirstGameType && mode <= game::kLastGameType, "a game type");
  const int32_t limit = level["Limit"].asInt();
  fuzz::check(limit >= 1 && limit <= game::kMaxLevelLimit, "a shot limit in range");
  fuzz::check(level["tile_grid"].size() <= game::kMaxLevelRows, "rows in range");
  fuzz::check(level["Score"].size() >= 3, "three star thresholds");
  return 0;
}
