#include "game/level/LevelGoalLayer.h"

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/data/DataManager.h"
#include "game/level/GoalText.h"
#include "game/level/TargetCollecter.h"

namespace game {
namespace {

constexpr float kRefusalTextSize = 44.f;
constexpr float kSentenceSize = 56.f;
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

  if (const eng::Value* level = data.getCurLevelConfig()) {
    // The target in words at the top of the inner panel, then its picture and the count
    // the play screen's counter starts from.
    const int type = (*level)["gamemode"].asInt();
    const int left = TargetCollecter::countTargetsLeftAtStart(type, (*level)["tile_grid"]);
    goalLabel_ = addPanelHeadline(goalSentence(static_cast<GameType>(type), left), kSentenceSize);
    addText("TARGETS:", 70, framePoint(0.35f, 0.21f));
    if (TargetCollecter* targets =
            TargetCollecter::createWithDic(*level, TargetCollecter::kStyleGoal)) {
      // Top stars over empty cells count as free from the start, as in play.
      while (targets->getTargetCount() - targets->getCollected() > left)
        targets->increaseCollected();
      targets->setPosition(framePoint(0.65f, 0.21f));
      frame_->addChild(targets);
      targets_ = targets;
    }
    playItem_ = addButton("button_play.png", framePoint(0.5f, 0.1f), [this] { onPlay(); });
  } else {
    // Nothing to start: say why, where the targets and the Play button would be.
    const float width = frame_->getContentSize().width * kRefusalWidth;
    refusalLabel_ = eng::Label::createWithTTF(
        "This level cannot be played.\n" + data.getLevelLoadError(), kPopFont, kRefusalTextSize,
        eng::Size(width, 0), eng::TextHAlignment::Center, eng::TextVAlignment::Center);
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
