/*
 * Plays the win tune and then adds the win pop-up beside itself. addEffect() leads to
 * onAddPaperV2() and that to addWinLayer(), each after 0.1 s, so the pop-up comes about 0.2 s
 * after the tune starts. The waits are actions of this node, so it has to stay in the running
 * scene until they end.
 */
#include "game/balls/WinEffect.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/Log.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
WinEffect::PopupMaker& winLayerMaker() {
  static WinEffect::PopupMaker maker;
  return maker;
}
}  // namespace

WinEffect* WinEffect::create() {
  return eng::createAutoreleased<WinEffect>();
}

void WinEffect::addEffect() {
  DataManager::getInstance().playMusic("win.mp3", false);
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(kStepDelay), eng::CallFunc::create([this] { onAddPaperV2(); })}));
}

void WinEffect::onAddPaperV2() {
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(kStepDelay), eng::CallFunc::create([this] { addWinLayer(); })}));
}

void WinEffect::addWinLayer() {
  eng::Node* parent = getParent();
  if (!parent) {
    ENG_LOGW("win", "win effect outside a scene; no win pop-up");
    return;
  }
  // An empty std::function throws when called, so the maker is tested first.
  eng::Node* popup = winLayerMaker() ? winLayerMaker()() : nullptr;
  if (!popup) {
    ENG_LOGW("win", "no win pop-up to show");
    return;
  }
  parent->addChild(popup, kPopupOrder);
}

void WinEffect::setWinLayerMaker(PopupMaker maker) {
  winLayerMaker() = std::move(maker);
}

}  // namespace game
