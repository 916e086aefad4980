/*
 * Looks up the tutorial clip that belongs to the current level and shows it in a framed pop-up
 * with a close button and a "got it" button. The static entries first ask getGuideTipsIndex(),
 * which also stocks the booster for two of the levels, then build the layer for the clip they got.
 * init() rejects a clip outside the armature's range before it builds anything. Both buttons end
 * in onClose(), which journals the guide and slides the pop-up out.
 */
#include "game/ui/GuideLayer.h"

#include <array>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/shooter/ToolStock.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

struct GuideStep {
  int32_t level;
  int clip;
};

// Clip numbers do not follow level order: level 9 plays clip 16 and level 13 plays clip 3. A level
// without a row, such as 14, gets kNoGuide.
constexpr std::array<GuideStep, 16> kGuideSteps = {{
    {1, 0},
    {2, 1},
    {3, 2},
    {6, 15},
    {9, 16},
    {13, 3},
    {44, 4},
    {47, 5},
    {77, 6},
    {102, 7},
    {145, 8},
    {160, 9},
    {201, 10},
    {250, 11},
    {301, 17},
    {391, 18},
}};

// The levels whose clip teaches a booster, which the guide hands out.
constexpr int32_t kFireLevel = 6;
constexpr int32_t kBombLevel = 9;

constexpr float kNextScale = 0.6f;

}  // namespace

int GuideLayer::clipOfLevel(int32_t level) {
  for (const GuideStep& step : kGuideSteps)
    if (step.level == level) return step.clip;
  return kNoGuide;
}

int GuideLayer::getGuideTipsIndex() {
  const int32_t level = DataManager::getInstance().getCurLevel();
  // Set, not added to: the stock is 1 however often the index is asked for.
  if (level == kFireLevel) ToolStock::set(ToolType::Fire, 1);
  if (level == kBombLevel) ToolStock::set(ToolType::Bomb, 1);
  return clipOfLevel(level);
}

bool GuideLayer::checkAddGuideLayer(eng::Node* parent, int zOrder) {
  // The index is asked for before parent is looked at, so the booster is stocked even when no
  // guide can be added.
  const int clip = getGuideTipsIndex();
  if (clip == kNoGuide || !parent) return false;
  GuideLayer* guide = createWithClip(clip);
  if (!guide) return false;
  parent->addChild(guide, zOrder);
  return true;
}

GuideLayer* GuideLayer::create() {
  const int clip = getGuideTipsIndex();
  return clip == kNoGuide ? nullptr : createWithClip(clip);
}

GuideLayer* GuideLayer::createWithClip(int clip) {
  return eng::createAutoreleased<GuideLayer>(clip);
}

bool GuideLayer::init(int clip) {
  if (clip < 0 || clip >= kGuideClipCount) {
    ENG_LOGE("GuideLayer", "no tutorial clip %d", clip);
    return false;
  }
  clip_ = clip;
  if (!BasePopLayer::init("guide_bg.png", false)) return false;
  setOpacity(kGuideBackdropOpacity);

  // The clip and the menu hang on frame_, which BasePopLayer::init() has to build first.
  guide_ = addFramedGuideClip(frame_, clip_);

  menu_ = addFrameMenu(frame_);
  close_ = addMenuButton(menu_, "pop_btn_close.png", nodePoint(frame_, 0.97f, 0.97f),
                         [this] { onClose(); });
  // It closes the tip, and says so.
  next_ = addMenuButton(menu_, "button_got_it.png", nodePoint(frame_, 0.5f, 0.2f),
                        [this] { onClose(); });
  next_->setScale(kNextScale);
  return true;
}

void GuideLayer::onClose() {
  // A press while the layer is locked is dropped, so it writes no journal entry.
  if (getIsLock()) return;
  PlayJournal::record({.kind = JournalAction::Kind::Guide});
  DataManager::getInstance().playEffect(kClickSound);
  disappearAndRemove();
}

}  // namespace game
