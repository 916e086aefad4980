/*
 * Builds the card that ends a lost level and routes its two exits. Opening it asks for an
 * interstitial, reports the failure and resets the level's video flag; the pop-up's shared helpers
 * then lay out stars, headline, score and button. Replay and Close both drop a press while the
 * card is locked, then click and change scene.
 */
#include "game/level/FailLayer.h"

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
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

constexpr float kHeadlineSize = 72;
constexpr const char* kFaceFrame = "fail_face.png";

}  // namespace

FailLayer* FailLayer::create() {
  return eng::createAutoreleased<FailLayer>();
}

bool FailLayer::init() {
  ADHelper::showADSInterstitials(true);
  if (!PopLayer1::init()) return false;
  auto& data = DataManager::getInstance();
  reportFail();
  // The continue offer hides its video button while this flag is set, so clearing it here lets the
  // next try offer a video again.
  ADHelper::setHasViewRewardInThisLevel(false);
  initLabel();
  initStar(data.getLevelState(data.getCurLevel()));

  headline_ = addPanelHeadline(kHeadline, kHeadlineSize);
  addText("Score:", 80, framePoint(0.35f, 0.21f));
  scoreLabel_ = addText("0", 80, framePoint(0.65f, 0.21f));
  outlineScore(scoreLabel_, eng::Color4B(255, 255, 255, 255), eng::Color4B(26, 46, 102, 255));
  scoreLabel_->runAction(NumberChangeTo::create(1.f, data.getCurScore()));

  replayItem_ = addButton("button_replay.png", framePoint(0.5f, 0.1f), [this] { onReplay(); });
  // A sorry face where the win card's cheerful cat sits, so the two cards never look alike.
  face_ = eng::Sprite::createWithSpriteFrameName(kFaceFrame);
  face_->setPosition(framePoint(0.5f, 0.45f));
  frame_->addChild(face_);
  return true;
}

void FailLayer::onReplay() {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  reportFail();
  changeScene(SceneType::Play);
}

void FailLayer::onClose(eng::Ref*) {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  changeScene(SceneType::Map);
}

}  // namespace game
