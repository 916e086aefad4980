#pragma once
// A running scene with a row board built from a small "tile_grid", recorded sounds and
// notifications, fakes for the launcher, the streak meters and the play scene, and helpers
// that fire shots into the board and step frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayoutRow.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"

namespace gametest {

class BoardSound : public game::SoundOutput {
 public:
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void playEffect(const std::string& name, bool, float, float, float) override {
    effects.push_back(name);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : effects) n += e == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> effects;
};

class FakeShooter : public game::ShooterLink {
 public:
  void lockForShootTime(float seconds) override { shootLock = std::max(shootLock, seconds); }
  bool hasBall() const override { return balls > 0; }
  float celebrate() override {
    ++celebrations;
    return celebrations == 1 ? celebrateTime : -1.0f;
  }
  int getLockForChangeMove() const override { return changeMoveLock; }
  void addBalls(int n) override { balls += n; }
  void showStartEffect() override { ++starts; }
  void updateBallColor(game::ColorCollector*) override { ++recolours; }

  float shootLock = 0;
  int balls = 10;
  int celebrations = 0;
  float celebrateTime = 0;
  int changeMoveLock = 0;
  int starts = 0;
  int recolours = 0;
};

// Records the marks a shot leaves on a meter, in the order the board sets them.
class FakeCharge : public game::ChargeLink {
 public:
  void setIsIncrease(bool on) override { calls.push_back(on ? "increase" : "-increase"); }
  void setIsKeep(bool on) override { calls.push_back(on ? "keep" : "-keep"); }
  void setIsIgnore(bool on) override { calls.push_back(on ? "ignore" : "-ignore"); }
  void dealWithIncrease() override { calls.push_back("deal"); }
  std::vector<std::string> calls;
};

class FakeTarget : public game::TargetCollecterLink {
 public:
  void increaseCollected() override { ++collected; }
  int collected = 0;
};

class FakePlayScene : public game::PlaySceneLink {
 public:
  bool isComplete() override { return complete; }
  void showProgressLayer() override { ++progressShown; }
  void showWinLayer() override { ++winShown; }
  game::TargetCollecterLink* getTargetCollecter() override { return &target; }
  void showTargetTips(std::function<void()> onClose) override {
    ++tipsShown;
    onClose();
  }
  bool complete = false;
  int progressShown = 0;
  int winShown = 0;
  int tipsShown = 0;
  FakeTarget target;
};

class BoardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::global().seed(7);
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir.path() / "settings").string());
    data().init();
    data().setSoundOutput(&sound);
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    // Level files in the scratch folder; the game's generated armatures and particle files.
    eng::FileUtils::getInstance().setSearchPaths({dir.str(), "xhdpi/animation", "effect"});
    eng::ArmatureDataStore::getInstance().clear();
    eng::NotificationCenter::getInstance().addObserver(
        this, "updateScoreMsg", [this](const eng::Value& v) {
          scores.push_back({v["score"].asInt(), v["posX"].asFloat(), v["posY"].asFloat(), now()});
        });
    eng::NotificationCenter::getInstance().addObserver(
        this, "MossfinToolCountChanged",
        [this](const eng::Value& v) { toolPosts.push_back(v.asInt()); });
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    board = nullptr;
    EngineTest::TearDown();
    data().setSoundOutput(nullptr);
    data().releaseLevelConfig();
    eng::SettingsStore::getInstance().reset();
    eng::ArmatureDataStore::getInstance().clear();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }
  static double now() { return eng::Director::getInstance().getTotalTime(); }

  // Writes and selects a level of `gamemode` whose "tile_grid" is `grid` (JSON text).
  void useLevel(const std::string& grid, int gamemode = 2, const std::string& extra = "") {
    dir.write("level9.txt", "{\"gamemode\": " + std::to_string(gamemode) + ", \"tile_grid\": " +
                                grid + ", \"Limit\": 30, \"Score\": [10, 20, 30]" + extra + "}");
    data().releaseLevelConfig();
    data().setCurLevel(9);
    ASSERT_NE(data().getCurLevelConfig(), nullptr) << data().getLevelLoadError();
  }

  // Builds the board of the selected level and puts it into the running scene.
  game::ChessLayoutRow* build(const std::string& grid, int gamemode = 2,
                              const std::string& extra = "") {
    if (board) board->removeFromParent();
    board = nullptr;
    useLevel(grid, gamemode, extra);
    game::ChessLayout* made = game::ChessLayout::createChessLayout();
    board = dynamic_cast<game::ChessLayoutRow*>(made);
    if (!board) return nullptr;
    scene->addChild(board);
    return board;
  }

  void link() {
    board->setShooter(&shooter);
    board->setFreeBooster(&freeBooster);
    board->SetFireBallTool(&fireButton);
  }

  // Frames until the board is neither locked nor settling, nor waiting for a fall check.
  void settle(int maxFrames = 600) {
    driver.step();  // the board's first frame starts what its building scheduled
    driver.stepUntil(
        [this] {
          return !board->getIsLock() && board->getSettleTimer() <= 0 &&
                 !board->getIsFallPending() && !board->getFlyingBall();
        },
        maxFrames);
  }

  game::MyTile* tile(int col, int row) const { return board->getTile(col, row); }
  game::BaseBall* ballAt(int col, int row) const { return board->getBallAtIndex(col, row); }

  // The world position of cell (col, row) as the board stands now.
  eng::Vec2 worldOf(int col, int row) const {
    return board->getElementRoot()->convertToWorldSpace(board->getPosFromIndex(col, row));
  }

  // A shot of `kind` and `color` at board-layer point `at`, flying along `direction`.
  game::BaseBall* fire(eng::Vec2 at, eng::Vec2 direction, game::ColorType color,
                       game::BallType kind = game::BallType::Normal) {
    game::BaseBall* ball = game::BaseBall::create(kind);
    if (kind == game::BallType::Normal) ball->setColorType(color);
    ball->initNode();
    ball->setPosition(at);
    scene->addChild(ball);
    ball->setDirection(direction.normalized());
    ball->setIsMoving(true);
    board->addFlyingBall(ball);
    return ball;
  }

  // A shot straight up into cell (col, row) from low on the screen.
  game::BaseBall* fireUpInto(int col, int row, game::ColorType color,
                             game::BallType kind = game::BallType::Normal) {
    return fire({worldOf(col, row).x, 400}, {0, 1}, color, kind);
  }

  // Runs frames until the shot has come to rest (or gone).
  void land(int maxFrames = 120) {
    driver.stepUntil([this] { return !board->getFlyingBall(); }, maxFrames);
  }

  ScratchDir dir;
  std::vector<std::string> savedPaths_;
  BoardSound sound;
  struct Score {
    int score;
    float x, y;
    double time;
  };
  std::vector<Score> scores;
  std::vector<int> toolPosts;
  FakeShooter shooter;
  FakeCharge freeBooster;
  FakeCharge fireButton;
  FakePlayScene playScene;
  game::ChessLayoutRow* board = nullptr;
};

}  // namespace gametest
