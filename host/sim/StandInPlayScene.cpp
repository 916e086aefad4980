/*
 * Builds a bare play scene around the current level and answers the calls that come back through
 * the link interfaces. init resets the per-game data first, then adds the target tracker, the
 * score parts and the board, and only at the end gives the board its pointer to this layer.
 * Pop-ups are created on demand as children drawn above all of these, and playOn passes extra
 * shots straight to the board.
 */
#include "sim/StandInPlayScene.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "game/board/BaseChessBoard.h"
#include "game/data/DataManager.h"
#include "game/level/FailLayer.h"
#include "game/level/PlayProgress.h"
#include "game/level/ProgressLayer.h"
#include "game/level/ScoreManager.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "game/level/WinLayer.h"
#include "game/ui/SceneFactory.h"

namespace sim {

eng::Scene* StandInPlayScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  StandInPlayScene* layer = eng::createAutoreleased<StandInPlayScene>();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

// A factory that is already set stays in place, so a second call changes nothing.
void StandInPlayScene::registerIfMissing() {
  if (!game::SceneFactory::hasFactory(game::SceneType::Play)) {
    game::SceneFactory::setFactory(game::SceneType::Play, &StandInPlayScene::createScene);
  }
}

// Fails without a level config or a board; the tracker and the score parts may be missing and the
// scene still starts.
bool StandInPlayScene::init() {
  if (!eng::Layer::init()) return false;
  game::DataManager& data = game::DataManager::getInstance();
  const eng::Value* level = data.getCurLevelConfig();
  if (!level) return false;
  // The reset comes before any child is created, so the tracker, the score keeper and the board
  // are built on a zero score rather than the last game's.
  data.randomChangeColorArray();
  data.setCurScore(0);
  data.setContinueClearRound(0);

  const eng::Director& director = eng::Director::getInstance();
  const eng::Vec2 origin = director.getVisibleOrigin();
  const eng::Size visible = director.getVisibleSize();

  target_ = game::TargetCollecter::createWithDic(*level, game::TargetCollecter::kStylePlay);
  if (target_) {
    target_->setPosition(origin.x + visible.width * 0.8f, origin.y + visible.height - 100);
    addChild(target_, 2);
    target_->addObserver();
  }
  game::PlayProgress* bar = game::PlayProgress::create(0, 0);
  game::ScoreManager* keeper = game::ScoreManager::create();
  // The keeper and its bar are attached only as a pair; if either could not be created, the scene
  // runs without both.
  if (bar && keeper) {
    bar->setPosition(origin.x + visible.width * 0.3f, origin.y + visible.height - 100);
    addChild(bar, 2);
    keeper->setPlayProgress(bar);
    addChild(keeper);
  }

  container_ = game::BaseChessBoard::create();
  if (!container_) return false;
  addChild(container_, 1);
  if (!container_->initChessLayout()) return false;
  // The link is set only after the layout has succeeded, so initChessLayout runs while the board
  // has no scene from here.
  container_->setPlayScene(this);
  return true;
}

bool StandInPlayScene::isComplete() {
  // Without a tracker the level never counts as complete.
  return target_ && target_->isCollectOver();
}

void StandInPlayScene::showProgressLayer() {
  game::ProgressLayer* offer = game::ProgressLayer::create();
  if (!offer) return;
  offer->setPlayScene(this);
  addChild(offer, kPopUpOrder);
}

void StandInPlayScene::showFailLayer() {
  if (game::FailLayer* card = game::FailLayer::create()) addChild(card, kPopUpOrder);
}

void StandInPlayScene::showWinLayer() {
  if (game::WinLayer* card = game::WinLayer::create()) addChild(card, kPopUpOrder);
}

game::TargetCollecterLink* StandInPlayScene::getTargetCollecter() {
  return target_;
}

void StandInPlayScene::showTargetTips(std::function<void()> onClose) {
  game::TargetTipsLayer* tips = game::TargetTipsLayer::create();
  if (!tips) {
    // The callback still runs when no tips can be shown, so play that continues from it is not
    // left waiting.
    if (onClose) onClose();
    return;
  }
  tips->setOnRemoveCallback(std::move(onClose));
  addChild(tips, kPopUpOrder);
}

void StandInPlayScene::playOn(int32_t shots) {
  if (container_) container_->playOn(shots);
}

}  // namespace sim
