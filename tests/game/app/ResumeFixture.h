#pragma once
// Levels played through the real play scene, stopped at chosen frames the way a killed
// process stops (the scene and the director torn down without the level's end, the store
// read back from its file, the generator seeded anew), and resumed from the map's question.
// A snapshot of everything a level's course depends on tells two games apart.

#include <box2d/box2d.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "game/app/PlayQuiet.h"
#include "game/balls/BaseBall.h"
#include "game/board/BottomBucket.h"
#include "game/board/MyTile.h"
#include "game/data/PlayJournal.h"
#include "game/level/ProgressLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/shooter/PlayItem.h"
#include "game/ui/BuyBoosterLayer.h"
#include "game/ui/MapScene.h"
#include "game/ui/QuestionLayer.h"

namespace resumetest {

// One thing the test player does once the level waits for it.
struct Move {
  enum Kind { Aim, Swap, BuyFire, LoadFire, Continue, Video } kind = Aim;
  double angle = 90;  // degrees above the horizontal, Aim only
};
inline Move aim(double degrees) {
  return {Move::Aim, degrees};
}

class ResumeTest : public playtest::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    eng::Log::setLevel(eng::LogLevel::Warn);
  }

  // --- the level as it stands ------------------------------------------------------------
  static std::string hex(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(f));
    return buf;
  }
  static game::ChessLayout* layout() {
    game::PlayScene* scene = playScene();
    return scene && scene->getChessBoard() ? scene->getChessBoard()->getChessLayout() : nullptr;
  }
  // Every cell's ball, the falling balls' bodies, the buckets, the launcher, the score, the
  // moves, the target, the state, the coins and boosters, and the random generator.
  static std::string snapshot() {
    game::PlayScene* scene = playScene();
    game::ChessLayout* board = layout();
    if (!board) return "no level";
    std::string s = "frame " + std::to_string(game::PlayJournal::currentFrame());
    s += " score " + std::to_string(data().getCurScore());
    game::Shooter* shooter = scene->getShooter();
    s += " moves " + std::to_string(shooter->getBallRealCount()) + "/" +
         std::to_string(shooter->getToMakeCount());
    for (const game::BaseBall* b : {shooter->getCurrentBall(), shooter->getNextBall()}) {
      s += b ? " ball " + std::to_string(static_cast<int>(b->getBallType())) + ":" +
                   std::to_string(b->getColorType())
             : " ball -";
    }
    const game::TargetCollecter* target = scene->getTargetTracker();
    s += " target " + std::to_string(target->getCollected()) + "/" +
         std::to_string(target->getTargetCount());
    s += " state " + std::to_string(static_cast<int>(board->getGameState()));
    s += " coins " + std::to_string(data().getCurCoin()) + " tools";
    for (int t = 0; t < 4; ++t)
      s += " " + std::to_string(data().getToolCount(static_cast<game::ToolType>(t)));
    const eng::Random::State r = eng::Random::global().getState();
    char rnd[48];
    std::snprintf(rnd, sizeof rnd, " random %016" PRIx64 ":%016" PRIx64, r.state, r.inc);
    s += rnd;
    s += " root " + hex(board->getElementRoot()->getPositionX()) + "," +
         hex(board->getElementRoot()->getPositionY()) + "," +
         hex(board->getElementRoot()->getRotation());
    s += " cells";
    for (game::MyTile* tile : board->getAllTiles()) {
      const game::BaseBall* b = tile->getBaseBall();
      if (!b) continue;
      s += " " + std::to_string(tile->getCol()) + "," + std::to_string(tile->getRow()) + "=" +
           std::to_string(static_cast<int>(b->getBallType())) + ":" +
           std::to_string(b->getColorType()) + ":" +
           std::to_string(static_cast<int>(b->getBuffType()));
    }
    s += " falling";
    for (const auto& ball : board->getFallingBalls()) {
      if (const b2Body* body = ball->getBody()) {
        s += " " + hex(body->GetPosition().x) + "," + hex(body->GetPosition().y) + "," +
             hex(body->GetLinearVelocity().x) + "," + hex(body->GetLinearVelocity().y);
      }
    }
    s += " buckets";
    for (const game::BottomBucket* bucket : board->getBottomBuckets())
      s += " " + std::to_string(bucket->getBonusScore());
    return s;
  }

  // --- playing ---------------------------------------------------------------------------
  // A new watch on the running level (after it started or was resumed).
  void watchLevel() {
    game::PlayScene* scene = playScene();
    ASSERT_NE(scene, nullptr);
    quiet_ = std::make_unique<game::PlayQuiet>(layout(), scene->getShooter(), running());
  }
  // One frame; false once the level frame to stop at is reached.
  bool frame() {
    if (killAt_ && game::PlayJournal::currentFrame() >= killAt_) return false;
    step();
    quiet_->afterFrame();
    return true;
  }
  // Frames until the level waits for the player; false when stopped (or it never does).
  bool waitForPlayer() {
    for (int i = 0; i < 60 * 60; ++i) {
      if (quiet_->waitsForPlayer()) return true;
      if (!frame()) return false;
    }
    ADD_FAILURE() << "the level never waits for the player: " << snapshot();
    return false;
  }
  void press(const eng::Vec2& at) {
    driver_.touchBegan(at);
    driver_.touchMoved(at);
    driver_.touchEnded(at);
  }
  // Runs until a pop-up of type T takes presses; false when stopped first.
  template <typename T>
  T* waitForPopUp() {
    for (int i = 0; i < 600; ++i) {
      T* p = popup<T>();
      if (p && !p->getIsLock()) return p;
      if (!frame()) return nullptr;
    }
    ADD_FAILURE() << "no pop-up came";
    return nullptr;
  }
  // Plays `moves` from `first` on, each once the level waits for the player; false when
  // stopped at the kill frame. `waits` receives a snapshot each time the level waits (before
  // every move and after the last).
  bool playMoves(const std::vector<Move>& moves, size_t first,
                 std::vector<std::string>* waits = nullptr) {
    for (size_t i = first; i < moves.size(); ++i) {
      if (!waitForPlayer()) return false;
      if (waits) waits->push_back(snapshot());
      game::Shooter* shooter = playScene()->getShooter();
      const eng::Vec2 launcher = shooter->getParent()->convertToWorldSpace(shooter->getPosition());
      switch (moves[i].kind) {
        case Move::Aim: {
          const double rad = moves[i].angle * 3.14159265358979323846 / 180.0;
          press(launcher +
                eng::Vec2(static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))) *
                    600.f);
          break;
        }
        case Move::Swap:
          press(shooter->convertToWorldSpace(game::Shooter::kBasePos));
          break;
        case Move::BuyFire: {
          press(centreOf(playScene()->getPlayItem(game::ToolType::Fire)));
          game::BuyBoosterLayer* shop = waitForPopUp<game::BuyBoosterLayer>();
          if (!shop) return false;
          press(centreOf(shop->getBuyItem()));
          break;
        }
        case Move::LoadFire:
          press(centreOf(playScene()->getPlayItem(game::ToolType::Fire)));
          break;
        case Move::Continue: {
          game::ProgressLayer* offer = waitForPopUp<game::ProgressLayer>();
          if (!offer) return false;
          press(centreOf(offer->getPlayOnItem()));
          break;
        }
        case Move::Video: {
          // The host has a video ready, plays it when asked and says so a little later.
          game::ProgressLayer* offer = waitForPopUp<game::ProgressLayer>();
          if (!offer) return false;
          press(centreOf(offer->getVideoItem()));
          for (int f = 0; f < 30; ++f) {
            if (!frame()) return false;
          }
          game::JniAdAbout::getIntance().watchVedioComplete(true);
          break;
        }
      }
      if (!frame()) return false;
    }
    if (!waitForPlayer()) return false;
    if (waits) waits->push_back(snapshot());
    return true;
  }

  // The level from its start (the play scene made as the goal card's Play makes it).
  void startLevel(int level) {
    data().setCurCoin(kCoins);
    selectLevel(level);
    eng::Scene* scene = game::PlayScene::createScene();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance().replaceScene(scene);
    step();
    watchLevel();
  }

  // --- stopping and resuming -------------------------------------------------------------
  // What a killed process leaves: the journal and the store on disk, nothing else.
  void kill() {
    quiet_.reset();
    eng::Director::getInstance().reset();
    auto& bridge = game::JniAdAbout::getIntance();
    while (bridge.getPendingCount() > 0) bridge.update(0);
    host_->take();
    auto& settings = eng::SettingsStore::getInstance();
    const std::string dir = settings.getDirectory();
    settings.reset();
    settings.setDirectory(dir);
    data().init();
    data().releaseLevelConfig();
    game::ADHelper::setHasViewRewardInThisLevel(false);
    eng::Random::global().seed(987654321);  // a new process draws another seed
    sound_.effects.clear();
    killAt_ = 0;
  }
  // The map as the next start shows it, and its question about the level left in progress.
  game::QuestionLayer* enterMap() {
    eng::Director::getInstance().replaceScene(game::createMapScene());
    step();
    game::MapScene* map = findIn<game::MapScene>(running());
    if (!map) return nullptr;
    auto* card = dynamic_cast<game::QuestionLayer*>(map->getChildByName(game::kResumeQuestionName));
    if (card) waitUnlocked(card);
    return card;
  }
  // Yes on the map's question; the level is then running again.
  void resumeFromMap() {
    game::QuestionLayer* card = enterMap();
    ASSERT_NE(card, nullptr) << "the map asks about the level left in progress";
    driver_.touchBegan(centreOf(card->getYesItem()));
    step();
    driver_.touchEnded(centreOf(card->getYesItem()));
    sound_.effects.clear();  // what the replay would play from here
    step();
    ASSERT_NE(playScene(), nullptr);
    watchLevel();
  }

  static constexpr int32_t kCoins = 200;
  std::unique_ptr<game::PlayQuiet> quiet_;
  uint64_t killAt_ = 0;  // the level frame a run stops at; 0 never
};

}  // namespace resumetest
