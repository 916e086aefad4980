/*
 * Pages through the tutorial clips inside a framed pop-up. init() builds the clip, the buttons and
 * the two labels, then calls showPage(), the one place that changes the page. onNext() and
 * onPrevious() work out a page number with wrap-around and hand it to showPage(), which keeps
 * page_, the label and the running clip in step.
 */
#include "game/ui/HelpLayer.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

constexpr float kArrowScale = 0.6f;
constexpr float kPageTextSize = 60;
constexpr float kKeysTextSize = 36;

void flipLeftToRight(eng::Node* image) {
  if (auto* sprite = dynamic_cast<eng::Sprite*>(image)) sprite->setFlippedX(true);
}

}  // namespace

HelpLayer* HelpLayer::create() {
  return eng::createAutoreleased<HelpLayer>();
}

bool HelpLayer::init() {
  if (!BasePopLayer::init("guide_bg.png", false)) return false;
  setOpacity(kHelpBackdropOpacity);

  guide_ = addFramedGuideClip(frame_, 0);

  menu_ = addFrameMenu(frame_);
  close_ = addMenuButton(menu_, "pop_btn_close.png", nodePoint(frame_, 0.97f, 0.97f),
                         [this] { onClose(); });
  next_ =
      addMenuButton(menu_, "pop_btn_play.png", nodePoint(frame_, 0.7f, 0.2f), [this] { onNext(); });
  next_->setScale(kArrowScale);
  previous_ = addMenuButton(menu_, "pop_btn_play.png", nodePoint(frame_, 0.3f, 0.2f),
                            [this] { onPrevious(); });
  previous_->setScale(kArrowScale);
  // The "next" arrow picture serves here too, mirrored. The normal and the pressed image are
  // separate nodes, so each needs its own flip.
  flipLeftToRight(previous_->getNormalImage());
  flipLeftToRight(previous_->getSelectedImage());

  pageLabel_ = addPopText(frame_, "", kPageTextSize, nodePoint(frame_, 0.5f, 0.2f));
  // The keyboard's way to play, under the page buttons.
  keysLabel_ = addPopText(frame_, kKeysText, kKeysTextSize, nodePoint(frame_, 0.5f, 0.105f));
  keysLabel_->setTextColor(eng::Color4B(255, 226, 122, 255));
  // Comes last because showPage() writes to pageLabel_ and guide_ without a null check.
  showPage(0);
  return true;
}

void HelpLayer::showPage(int page) {
  page_ = page;
  // page_ counts from 0 and the label from 1, so page 0 reads "1/19".
  pageLabel_->setString(std::to_string(page_ + 1) + "/" + std::to_string(kGuideClipCount));
  playGuideClip(guide_, page_);
}

void HelpLayer::onNext() {
  showPage((page_ + 1) % kGuideClipCount);
}

void HelpLayer::onPrevious() {
  // Adding the count before taking 1 keeps the remainder from going negative: page 0 gives 18 % 19
  // = 18.
  showPage((page_ + kGuideClipCount - 1) % kGuideClipCount);
}

void HelpLayer::onClose() {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  disappearAndRemove();
}

}  // namespace game
