/*
 * Builds the fail card and reports the failed level to analytics. init asks for an interstitial,
 * sets up the base card, then adds stars, score and the Replay button. Both ways out check the
 * lock, play the click and change the scene.
 */
#include "game/level/FailLayer.h"

#include "engine/label/Label.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/data/DataManager.h"
#include "game/ui/NumberChangeTo.h"

namespace game {
namespace {

void reportFail() {
  AnalyticsManager::getIntance().failLevel(
      AnalyticsManager::levelText(DataManager::getInstance().getCurLevel()));
}

}  // namespace

FailLayer* FailLayer::create() {
  return eng::createAutoreleased<FailLayer>();
}

bool FailLayer::init() {
  // Comes before the base setup, so the request goes out even if that setup fails.
  ADHelper::showADSInterstitials(true);
  if (!PopLayer1::init()) return false;
  auto& data = DataManager::getInstance();
  reportFail();
  ADHelper::setHasViewRewardInThisLevel(false);
  initLabel();
  // These are the stars stored for the level, not a result of the failed attempt.
  initStar(data.getLevelState(data.getCurLevel()));

  addText("Score:", 80, framePoint(0.35f, 0.21f));
  scoreLabel_ = addText("0", 80, framePoint(0.65f, 0.21f));
  scoreLabel_->runAction(NumberChangeTo::create(1.f, data.getCurScore()));

  replayItem_ = addButton("button_replay.png", framePoint(0.5f, 0.1f), [this] { onReplay(); });
  createBottomADSOfMine();
  return true;
}

void FailLayer::onReplay() {
  // While locked, a tap has no effect at all: no sound, report or scene change.
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  reportFail();
  // The current level is left untouched, so Play starts the same one.
  changeScene(SceneType::Play);
}

void FailLayer::onClose(eng::Ref*) {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  changeScene(SceneType::Map);
}

}  // namespace game
