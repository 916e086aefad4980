#include "game/data/DataManager.h"

#include "engine/storage/SettingsStore.h"

namespace game {

DataManager& DataManager::getInstance() {
  static DataManager* instance = [] {
    auto* manager = new DataManager();
    manager->init();
    return manager;
  }();
  return *instance;
}

bool DataManager::init() {
  colorMap_ = {1, 2, 3, 4, 5};
  playBgName_.clear();
  curCoin_ = -1;
  curScore_ = 0;
  continueClearRound_ = 0;
  curLevel_ = eng::SettingsStore::getInstance().getIntegerForKey("CurLevel", kFirstLevel);
  isInMap_ = false;
  return true;
}

}  // namespace game
