/*
 * Builds the card shown before a level, which either offers Play or explains why the level cannot
 * start. init asks the store for the level's dictionary, which may read the file at that point,
 * and its result picks the branch. Play reports the start and changes to the play scene.
 */
#include "game/level/LevelGoalLayer.h"

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/data/DataManager.h"
#include "game/level/TargetCollecter.h"

namespace game {
namespace {

constexpr float kRefusalTextSize = 44.f;
constexpr float kRefusalWidth = 0.85f;  // of the frame's width

}  // namespace

LevelGoalLayer* LevelGoalLayer::create() {
  return eng::createAutoreleased<LevelGoalLayer>();
}

bool LevelGoalLayer::init() {
  if (!PopLayer1::init()) return false;
  auto& data = DataManager::getInstance();
  initLabel();
  initStar(data.getLevelState(data.getCurLevel()));

  // The dictionary belongs to the store and is invalid after a level change, so the pointer is
  // used only within this block.
  if (const eng::Value* level = data.getCurLevelConfig()) {
    addText("TARGETS:", 70, framePoint(0.35f, 0.21f));
    // Without a targets node the card still gets its Play button.
    if (eng::Node* targets = TargetCollecter::createWithDic(*level, TargetCollecter::kStyleGoal)) {
      targets->setPosition(framePoint(0.65f, 0.21f));
      frame_->addChild(targets);
    }
    playItem_ = addButton("button_play.png", framePoint(0.5f, 0.1f), [this] { onPlay(); });
  } else {
    // Nothing to start: say why, where the targets and the Play button would be.
    const float width = frame_->getContentSize().width * kRefusalWidth;
    // The error text is filled by the getCurLevelConfig call above, so it must be read after it. A
    // missing file for level 12 adds "level12.txt: not found in the search paths".
    refusalLabel_ = eng::Label::createWithTTF(
        "This level cannot be played.\n" + data.getLevelLoadError(), kPopFont, kRefusalTextSize,
        eng::Size(width, 0), eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    // 0.155 is halfway between the targets at 0.21 and the button at 0.1.
    refusalLabel_->setPosition(framePoint(0.5f, 0.155f));
    frame_->addChild(refusalLabel_);
  }

  createBottomADSOfMine();
  return true;
}

void LevelGoalLayer::onPlay() {
  // Checked before the report, so a tap on a locked card does not count as a start.
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  AnalyticsManager::getIntance().startLevel(AnalyticsManager::levelText(data.getCurLevel()));
  changeScene(SceneType::Play);
}

}  // namespace game
