// The level side of the store: the current level, its cached dictionary and its colour set.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFile.h"

namespace game {

namespace {

constexpr int32_t kDefaultColorCount = 5;

// "WitchColor" as a colour count: 1 to 5 as written, other single digits and anything
// below 1 give 5, and from 10 up the largest decimal digit counts (135 gives 5).
int32_t colorCountFor(int32_t witchColor) {
  if (witchColor >= 1 && witchColor <= 5) return witchColor;
  if (witchColor < 10) return kDefaultColorCount;
  // A number of 10 or more starts with a nonzero digit, so the result lies in 1 to 9; 100 gives 1
  // and 190 gives 9.
  int32_t largest = 1;
  for (int32_t rest = witchColor; rest > 0; rest /= 10) largest = std::max(largest, rest % 10);
  return largest;
}

}  // namespace

void DataManager::setCurLevel(int32_t level) {
  // Clamping comes first, so the value stored below is the level really in use and not the raw
  // argument.
  setCurLevelForNow(level);
  eng::SettingsStore::getInstance().setIntegerForKey("CurLevel", curLevel_);
}

// Changes the level in memory only. The cached dictionary still belongs to the earlier level until
// getCurLevelConfig sees that the numbers differ.
void DataManager::setCurLevelForNow(int32_t level) {
  curLevel_ = std::clamp(level, kFirstLevel, kLastLevel);
}

const eng::Value* DataManager::getCurLevelConfig() {
  // A refused level counts as loaded too: asking again returns null without reading the file,
  // until the level changes or releaseLevelConfig runs.
  if (hasLoadedLevel_ && curLevel_ == loadedLevel_) return levelConfig_.get();

  hasLoadedLevel_ = true;
  loadedLevel_ = curLevel_;
  LevelLoad load = loadLevelFile(curLevel_);
  levelConfig_.reset();
  levelLoadError_ = std::move(load.error);
  levelChecksum_ = load.config ? load.checksum : 0;
  if (!load.config) {
    // Nothing of the refused level is kept, and no other level's type stays behind.
    levelMode_ = static_cast<GameType>(0);
    ENG_LOGE("DataManager", "level %d refused: %s", curLevel_, levelLoadError_.c_str());
    return nullptr;
  }
  levelConfig_ = std::make_unique<eng::Value>(std::move(*load.config));
  levelMode_ = static_cast<GameType>((*levelConfig_)["gamemode"].asInt());
  return levelConfig_.get();
}

void DataManager::releaseLevelConfig() {
  levelConfig_.reset();
  levelLoadError_.clear();
  levelChecksum_ = 0;
  hasLoadedLevel_ = false;
  loadedLevel_ = 0;
}

void DataManager::randomChangeColorArray() {
  colorMap_.clear();
  possibleColors_.clear();

  // Reads whatever dictionary is cached and loads none, so getCurLevelConfig has to run first for
  // the level's own "WitchColor" to count.
  const eng::Value& config = levelConfig_ ? *levelConfig_ : eng::Value::null();
  const bool hasWitchColor = config.has("WitchColor");
  const int32_t witchColor = config["WitchColor"].asInt();
  const int32_t n = hasWitchColor ? colorCountFor(witchColor) : kDefaultColorCount;

  for (ColorType c = 1; c <= n; ++c) colorMap_.push_back(c);
  auto& random = eng::Random::global();
  // Swapping keeps the colours 1 to n a permutation, also when a equals b. The draws come from the
  // global generator, so changing their number shifts what later code draws from it.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t a = random.below(n);
    const int32_t b = random.below(n);
    std::swap(colorMap_[static_cast<size_t>(a)], colorMap_[static_cast<size_t>(b)]);
  }
  if (hasWitchColor && witchColor != 0) {
    // The same colours in reverse: 3, 1, 2 becomes 2, 1, 3. Without "WitchColor", or with 0, the
    // list stays empty.
    possibleColors_.assign(colorMap_.rbegin(), colorMap_.rend());
  }
}

ColorType DataManager::changeNumberToColor(int32_t k) const {
  if (k <= 0 || static_cast<size_t>(k) > colorMap_.size()) return kColorNone;
  return colorMap_[static_cast<size_t>(k - 1)];
}

// The inverse of changeNumberToColor: numbers start at 1, and 0 means the colour is not in the
// set.
int32_t DataManager::changeColorToNumber(ColorType color) const {
  auto it = std::find(colorMap_.begin(), colorMap_.end(), color);
  return it == colorMap_.end() ? 0 : static_cast<int32_t>(it - colorMap_.begin()) + 1;
}

}  // namespace game
