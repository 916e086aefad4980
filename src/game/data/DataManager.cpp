/*
 * Keeps the player's progress, coins and sound switches in the settings store, and the values
 * shared between scenes in memory. Progress and switches are read from the store at each call, but
 * the coin balance is cached in curCoin_, so coins written to the store by another route would go
 * unseen. A coin change updates the cache and the store before posting its notification, so
 * listeners read the new balance. Music and effects go through sound(), which picks the installed
 * output or the default.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/notify/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/SoundOutput.h"

namespace game {

namespace {

eng::SettingsStore& settings() {
  return eng::SettingsStore::getInstance();
}

// `format` needs exactly one %d. The longest possible result here, "TOOL_TYPE_-2147483648", has 21
// characters and fits the buffer.
std::string numberedKey(const char* format, int32_t n) {
  char key[32];
  std::snprintf(key, sizeof key, format, static_cast<int>(n));
  return key;
}

// Coin sums are kept inside the 32-bit range the store holds.
int32_t saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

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
  // Makes the next getCurCoin() read the store again.
  curCoin_ = -1;
  curScore_ = 0;
  continueClearRound_ = 0;
  curLevel_ = settings().getIntegerForKey("CurLevel", kFirstLevel);
  isInMap_ = false;
  return true;
}

int32_t DataManager::getCurCoin() {
  if (curCoin_ == -1) curCoin_ = settings().getIntegerForKey("COIN", 0);
  return curCoin_;
}

void DataManager::setCurCoin(int32_t coins) {
  curCoin_ = coins;
  settings().setIntegerForKey("COIN", coins);
  eng::NotificationCenter::getInstance().postNotification("MsgCoinChanged");
}

void DataManager::giveCurCoins(int32_t n) {
  // The sum is made in 64 bits: 2147483000 + 1000 would overflow 32 bits and is kept at 2147483647
  // instead.
  setCurCoin(saturate(static_cast<int64_t>(getCurCoin()) + n));
}

void DataManager::takeCurCoins(int32_t n) {
  setCurCoin(saturate(std::max<int64_t>(static_cast<int64_t>(getCurCoin()) - n, 0)));
}

void DataManager::takeCoinsForPurchase(int32_t n, uint32_t journalId, int32_t purchase) {
  curCoin_ = saturate(std::max<int64_t>(static_cast<int64_t>(getCurCoin()) - n, 0));
  // `purchase` is the running count, not an amount to add. With separate writes, a stop between
  // them could leave coins taken for a purchase still counted as unpaid, or the reverse.
  settings().setIntegersForKeys({{"COIN", curCoin_},
                                 {"JOURNAL_PAID_ID", static_cast<int32_t>(journalId)},
                                 {"JOURNAL_PAID", purchase}});
  eng::NotificationCenter::getInstance().postNotification("MsgCoinChanged");
}

int32_t DataManager::getPaidPurchases(uint32_t journalId) {
  const auto id = static_cast<int32_t>(journalId);
  // Only the last journal's count is kept, so any other id has 0 paid. Ids are compared as the
  // signed values stored: 3000000000 is kept as -1294967296.
  if (!settings().hasKey("JOURNAL_PAID_ID") || settings().getIntegerForKey("JOURNAL_PAID_ID") != id)
    return 0;
  return settings().getIntegerForKey("JOURNAL_PAID", 0);
}

bool DataManager::getIsFirstLaunched() {
  const bool first = settings().getBoolForKey("fLaunch", true);
  if (first) settings().setBoolForKey("fLaunch", false);
  return first;
}

int32_t DataManager::getFarestLevel() {
  return settings().getIntegerForKey("FarestLevel", 1);
}

void DataManager::setFarestLevel(int32_t level) {
  settings().setIntegerForKey("FarestLevel", level);
}

LevelState DataManager::getLevelState(int32_t level) {
  return static_cast<LevelState>(
      settings().getIntegerForKey(numberedKey("LevelState%d", level), 0));
}

void DataManager::setLevelState(int32_t level, LevelState state) {
  settings().setIntegerForKey(numberedKey("LevelState%d", level), static_cast<int32_t>(state));
}

int32_t DataManager::getToolCount(ToolType tool) {
  return settings().getIntegerForKey(numberedKey("TOOL_TYPE_%d", static_cast<int32_t>(tool)), 0);
}

void DataManager::setToolCount(ToolType tool, int32_t count) {
  settings().setIntegerForKey(numberedKey("TOOL_TYPE_%d", static_cast<int32_t>(tool)), count);
}

bool DataManager::getIsSoundOn() {
  return settings().getBoolForKey("IsSoundOn", true);
}

void DataManager::setIsSoundOn(bool on) {
  settings().setBoolForKey("IsSoundOn", on);
}

bool DataManager::getIsMusicOn() {
  return settings().getBoolForKey("IsMusicOn", true);
}

void DataManager::setIsMusicOn(bool on) {
  settings().setBoolForKey("IsMusicOn", on);
  if (!on) sound().stopBackgroundMusic();
}

void DataManager::playMusic(const std::string& name, bool loop) {
  // The stop comes first even when music is off, and asking for the track already playing starts
  // it anew.
  sound().stopBackgroundMusic();
  if (getIsMusicOn()) sound().playBackgroundMusic(name, loop);
}

void DataManager::playEffect(const std::string& name) {
  if (getIsSoundOn()) sound().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void DataManager::setSoundOutput(SoundOutput* output) {
  // Music already playing on the previous output is not stopped. The pointer is used for each
  // later sound, so the output must stay alive until it is replaced here.
  soundOutput_ = output;
}

SoundOutput& DataManager::sound() {
  return soundOutput_ ? *soundOutput_ : SoundOutput::defaultOutput();
}

float DataManager::getBannerHeight() {
  return settings().getFloatForKey("bHeight", 0.0f);
}

}  // namespace game
