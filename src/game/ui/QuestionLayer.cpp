#include "game/ui/QuestionLayer.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

constexpr float kQuestionSize = 68;
constexpr float kQuestionWidth = 0.84f;  // of the frame's width
constexpr float kButtonsY = 0.25f;
constexpr float kMargin = 24;  // design units between the card and the edge of the view

}  // namespace

QuestionLayer* QuestionLayer::create(const std::string& question, std::function<void()> yes,
                                     std::function<void()> no, bool closesOnYes) {
  auto* layer = new QuestionLayer();
  layer->ask(question, std::move(yes), std::move(no), closesOnYes);
  return built(layer);
}

void QuestionLayer::ask(const std::string& question, std::function<void()> yes,
                        std::function<void()> no, bool closesOnYes) {
  text_ = question;
  yesCall_ = std::move(yes);
  noCall_ = std::move(no);
  closesOnYes_ = closesOnYes;
}

bool QuestionLayer::init() {
  if (!BasePopLayer::init(kFrame, true)) return false;
  // The card bounces in where pop-ups do, but never out of sight: a wide window shows only
  // a band of the tall design.
  const eng::Director& director = eng::Director::getInstance();
  const float half = frame_->getContentSize().height * 0.5f + kMargin;
  const float bottom = director.getVisibleOrigin().y;
  const float top = bottom + director.getVisibleSize().height;
  const float y = frame_->getPositionY();
  if (top - bottom >= 2 * half) frame_->setPositionY(std::clamp(y, bottom + half, top - half));
  const float width = frame_->getContentSize().width * kQuestionWidth;
  question_ = eng::Label::createWithTTF(text_, kPopFont, kQuestionSize, eng::Size(width, 0),
                                        eng::TextHAlignment::Center, eng::TextVAlignment::Center);
  question_->setPosition(nodePoint(frame_, 0.5f, 0.64f));
  question_->setTextColor(eng::Color4B(255, 255, 255, 255));
  question_->enableOutline(eng::Color4B(20, 42, 92, 255), 5);
  frame_->addChild(question_);
  menu_ = addFrameMenu(frame_);
  yes_ = addMenuButton(menu_, "button_yes.png", nodePoint(frame_, 0.28f, kButtonsY),
                       [this] { onYes(); });
  no_ = addMenuButton(menu_, "button_no.png", nodePoint(frame_, 0.72f, kButtonsY),
                      [this] { onNo(); });
  return true;
}

void QuestionLayer::answer(std::function<void()>& call, bool close) {
  if (getIsLock() || answered_) return;
  answered_ = true;
  DataManager::getInstance().playEffect(kClickSound);
  // The call may change the scene or end the game; keep the card alive through it.
  eng::RefPtr<QuestionLayer> keep(this);
  if (close) disappearAndRemove();
  if (call) call();
}

void QuestionLayer::onYes() {
  answer(yesCall_, closesOnYes_);
}

void QuestionLayer::onNo() {
  answer(noCall_, true);
}

bool QuestionLayer::onBackKey() {
  // Put off, not answered: the card closes and neither call runs.
  if (!getIsLock() && !answered_) {
    answered_ = true;
    disappearAndRemove();
  }
  return true;
}

}  // namespace game
