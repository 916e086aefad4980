/*
 * Checks the player's stored state in the data manager: coins, progress, tools, switches, and the
 * sound calls that depend on the switches. Each test starts on an empty settings folder, and
 * relaunch() imitates a restart by setting up the store and the manager again on that same folder.
 * A notification counter and a recording sound output show what the manager announces and plays.
 * Both are registered with objects that outlive the test, so they have to be detached before the
 * fixture goes away.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"

namespace game {
namespace {

// Records what the store asks the audio to do, in order.
class RecordingSound : public SoundOutput {
 public:
  // Calls are kept as text in a single list, so a test can compare their order as well as their
  // arguments.
  void stopBackgroundMusic() override { calls.push_back("stop"); }
  void playBackgroundMusic(const std::string& name, bool loop) override {
    calls.push_back("music " + name + (loop ? " loop" : " once"));
  }
  void playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override {
    calls.push_back("effect " + name);
    // The loop flag is stored as 1 or 0 so that one vector comparison covers all four settings.
    lastEffect = {loop ? 1.f : 0.f, pitch, pan, gain};
  }
  std::vector<std::string> calls;
  std::vector<float> lastEffect;
};

class DataManagerStore : public testing::Test {
 protected:
  void SetUp() override {
    relaunch();
    // Added after relaunch(), so the counter holds only announcements made from here on.
    eng::NotificationCenter::getInstance().addObserver(this, "MsgCoinChanged",
                                                       [this](const eng::Value&) { ++coinPosts_; });
    data().setSoundOutput(&sound_);
  }
  void TearDown() override {
    // The observer captures this fixture and the sound output is one of its members. Left
    // registered, both would be dangling once the test object is destroyed.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    data().setSoundOutput(nullptr);
    eng::SettingsStore::getInstance().reset();
  }

  // A new start of the game on the same settings folder.
  void relaunch() {
    // The folder is set again after the reset and before init(), so the manager starts from what
    // the earlier run saved there.
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory(dir_.str());
    data().init();
  }

  static DataManager& data() { return DataManager::getInstance(); }

  gametest::ScratchDir dir_;
  RecordingSound sound_;
  int coinPosts_ = 0;
};

TEST_F(DataManagerStore, FreshInstallationDefaults) {
  EXPECT_EQ(data().getCurCoin(), 0);
  EXPECT_EQ(data().getCurLevel(), 1);
  EXPECT_EQ(data().getFarestLevel(), 1);
  // Even level 1 starts as Locked in the store; nothing opens it on a new installation.
  for (int level : {1, 2, 1400}) EXPECT_EQ(data().getLevelState(level), LevelState::Locked);
  for (int t = 0; t <= 3; ++t) EXPECT_EQ(data().getToolCount(static_cast<ToolType>(t)), 0);
  EXPECT_TRUE(data().getIsSoundOn());
  EXPECT_TRUE(data().getIsMusicOn());
  EXPECT_EQ(data().getBannerHeight(), 0.f);
  EXPECT_EQ(data().getCurScore(), 0);
  EXPECT_EQ(data().getContinueClearRound(), 0);
  EXPECT_FALSE(data().getIsInMap());
  EXPECT_TRUE(data().getPlayBgName().empty());
}

TEST_F(DataManagerStore, FirstLaunchIsReportedOncePerInstallation) {
  // Asking uses up the answer: the first call returns true and records the launch in the settings,
  // so neither a second call nor a restart reports it again.
  EXPECT_TRUE(data().getIsFirstLaunched());
  EXPECT_FALSE(data().getIsFirstLaunched());
  relaunch();
  EXPECT_FALSE(data().getIsFirstLaunched());
}

TEST_F(DataManagerStore, ProgressSurvivesARestart) {
  data().setCurCoin(345);
  data().setCurLevel(12);
  data().setFarestLevel(15);
  data().setLevelState(3, LevelState::TwoStars);
  data().setLevelState(1400, LevelState::Open);
  data().setToolCount(ToolType::Fire, 2);
  data().setToolCount(ToolType::AimLine, -1);  // stored as given
  data().setIsSoundOn(false);
  data().setIsMusicOn(false);
  // Given a value other than the default, so that the 0 after the restart proves it was not
  // stored.
  data().setCurScore(999);
  data().setIsInMap(true);

  relaunch();
  EXPECT_EQ(data().getCurCoin(), 345);
  EXPECT_EQ(data().getCurLevel(), 12);
  EXPECT_EQ(data().getFarestLevel(), 15);
  EXPECT_EQ(data().getLevelState(3), LevelState::TwoStars);
  // Level 4 was never written, so it shows that a level's state does not spill over to its
  // neighbour.
  EXPECT_EQ(data().getLevelState(4), LevelState::Locked);
  EXPECT_EQ(data().getLevelState(1400), LevelState::Open);
  EXPECT_EQ(data().getToolCount(ToolType::Fire), 2);
  EXPECT_EQ(data().getToolCount(ToolType::AimLine), -1);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 0);
  EXPECT_FALSE(data().getIsSoundOn());
  EXPECT_FALSE(data().getIsMusicOn());
  // Memory-only values start over.
  EXPECT_EQ(data().getCurScore(), 0);
  EXPECT_FALSE(data().getIsInMap());
}

// These key names are the save format. Under a changed name, progress that is already stored would
// no longer be found.
TEST_F(DataManagerStore, StoredKeysUseTheirNumberedNames) {
  data().setLevelState(7, LevelState::ThreeStars);
  data().setToolCount(ToolType::Bomb, 4);
  data().setCurCoin(10);
  auto& settings = eng::SettingsStore::getInstance();
  // The enum's number is what gets stored: ThreeStars is 4, and Bomb is tool 3 in the key below.
  EXPECT_EQ(settings.getIntegerForKey("LevelState7", -1), 4);
  EXPECT_EQ(settings.getIntegerForKey("TOOL_TYPE_3", -1), 4);
  EXPECT_EQ(settings.getIntegerForKey("COIN", -1), 10);
  // Written straight to the store, past the manager, whose getter then finds it under this key.
  settings.setFloatForKey("bHeight", 96.5f);
  EXPECT_EQ(data().getBannerHeight(), 96.5f);
}

TEST_F(DataManagerStore, EveryCoinChangeIsAnnounced) {
  data().setCurCoin(30);
  EXPECT_EQ(coinPosts_, 1);
  data().setCurCoin(30);  // unchanged, still announced
  EXPECT_EQ(coinPosts_, 2);

  // 30 - 50 stops at 0 instead of going negative, and the cut amount is stored and announced once.
  data().takeCurCoins(50);
  EXPECT_EQ(data().getCurCoin(), 0);
  EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("COIN", -1), 0);
  EXPECT_EQ(coinPosts_, 3);

  data().giveCurCoins(200);
  // 0 + 200 - 80 = 120, with one announcement for each of the two calls.
  data().takeCurCoins(80);
  EXPECT_EQ(data().getCurCoin(), 120);
  EXPECT_EQ(coinPosts_, 5);
}

TEST_F(DataManagerStore, CoinSumsStayInRange) {
  // Adding 100 to this would overflow 32 bits, so the sum has to be limited before it is stored.
  data().setCurCoin(INT32_MAX - 5);
  data().giveCurCoins(100);
  EXPECT_EQ(data().getCurCoin(), INT32_MAX);
  data().setCurCoin(30);
  // INT32_MIN has no positive counterpart in 32 bits, so a plain negation or subtraction would
  // overflow as well.
  data().takeCurCoins(INT32_MIN);  // a negative price gives coins, up to the limit
  EXPECT_EQ(data().getCurCoin(), INT32_MAX);
  data().setCurCoin(0);
  data().takeCurCoins(INT32_MAX);
  EXPECT_EQ(data().getCurCoin(), 0);
}

// The first read takes 70 into memory, and later writes to the store go unseen. Code that changes
// coins therefore has to go through the manager.
TEST_F(DataManagerStore, CoinsAreReadOnceAndThenTrusted) {
  eng::SettingsStore::getInstance().setIntegerForKey("COIN", 70);
  EXPECT_EQ(data().getCurCoin(), 70);
  eng::SettingsStore::getInstance().setIntegerForKey("COIN", 5);
  EXPECT_EQ(data().getCurCoin(), 70);
}

TEST_F(DataManagerStore, MusicPlaysOnlyWhileSwitchedOn) {
  data().playMusic("bg-map.mp3", true);
  // A stop comes before each new piece, and it is sent even when music is switched off and nothing
  // follows it.
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop", "music bg-map.mp3 loop"}));

  sound_.calls.clear();
  data().setIsMusicOn(false);
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop"}));

  sound_.calls.clear();
  data().playMusic("bg-game.mp3", true);
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop"}));

  sound_.calls.clear();
  data().setIsMusicOn(true);
  // Switching music on does not resume anything; the caller has to ask for a piece again.
  EXPECT_TRUE(sound_.calls.empty());
  data().playMusic("bg-game.mp3", false);
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop", "music bg-game.mp3 once"}));
}

TEST_F(DataManagerStore, EffectsPlayOnceWhileSoundIsOn) {
  data().playEffect("click.mp3");
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"effect click.mp3"}));
  // The defaults are no loop, pitch 1, pan 0 and gain 1.
  EXPECT_EQ(sound_.lastEffect, (std::vector<float>{0.f, 1.f, 0.f, 1.f}));

  sound_.calls.clear();
  data().setIsSoundOn(false);
  // With sound off the effect is dropped without any call, unlike music, which still sends its
  // stop.
  data().playEffect("click.mp3");
  EXPECT_TRUE(sound_.calls.empty());
}

}  // namespace
}  // namespace game
