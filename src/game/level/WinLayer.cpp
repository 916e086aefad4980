/*
 * Settles a won level while its card is being built. Opening the card has lasting effects: init
 * reports the finish, asks the host for a rating dialog or advert, stores a better star result and
 * may raise the furthest level. Level, score and progress come from the shared DataManager, and
 * the furthest level is read before it is raised because later steps depend on the old value. The
 * button handlers do nothing while the card is locked; otherwise they open the next goal card or
 * change the scene.
 */
#include "game/level/WinLayer.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/data/DataManager.h"
#include "game/level/LevelGoalLayer.h"
#include "game/ui/NumberChangeTo.h"

namespace game {
namespace {

const eng::Color4B kScoreGreen(0, 255, 0, 255);
const eng::Color4B kScoreGreenEdge(14, 82, 20, 255);
constexpr float kHeadlineSize = 72;

std::string levelText(int32_t level) {
  return AnalyticsManager::levelText(level);
}

}  // namespace

WinLayer* WinLayer::create() {
  return eng::createAutoreleased<WinLayer>();
}

// Only the second and third thresholds are compared, so a win earns at least one star. With
// thresholds 100, 200 and 300, a score of 250 gives two stars and 50 still gives one.
LevelState WinLayer::starsForScore(int32_t score, const eng::Value& thresholds) {
  if (score >= thresholds.at(2).asInt()) return LevelState::ThreeStars;
  if (score >= thresholds.at(1).asInt()) return LevelState::TwoStars;
  return LevelState::OneStar;
}

bool WinLayer::isRateLevel(int32_t level) {
  // Offers fall on level 20 and then on 30, 45, 60 and so on; 15 is a multiple too but lies below
  // the first rate level.
  return level == kFirstRateLevel || (level > kFirstRateLevel && level % kRateEvery == 0);
}

void WinLayer::askHost(int32_t level, int32_t furthestBefore) {
  // The rating dialog takes the place of the interstitial. If the host reports it unavailable on
  // level 20, the second branch runs, since 20 is above 5.
  if (isRateLevel(level) && ADHelper::isRateAvailable()) {
    ADHelper::rateApp(true);
  } else if (level > kFirstAdvertLevel) {
    ADHelper::showADSInterstitials(true);
  }
  // An exact match with the furthest level before this win is raised, so the level just won does
  // not matter here.
  if (furthestBefore == kBannerLevel) ADHelper::showBannerADS();
}

bool WinLayer::init() {
  auto& data = DataManager::getInstance();
  auto& analytics = AnalyticsManager::getIntance();
  const int32_t level = data.getCurLevel();
  const int32_t furthest = data.getFarestLevel();

  // The report and the host calls come before the base init, so they happen even when that returns
  // false.
  analytics.finishLevel(levelText(level));
  askHost(level, furthest);
  if (!PopLayer1::init()) return false;
  ADHelper::setHasViewRewardInThisLevel(false);

  const int32_t score = data.getCurScore();
  if (const eng::Value* config = data.getCurLevelConfig()) {
    result_ = starsForScore(score, (*config)["Score"]);
  } else {
    // Only a level that was played gets here, so its file did load; keep the win modest.
    ENG_LOGE("WinLayer", "level %d has no dictionary; counted as one star", level);
    result_ = LevelState::OneStar;
  }
  // Keeps the best result: two stars on a replay do not replace a stored three, though the card
  // shows two. This relies on LevelState values growing with the stars.
  if (result_ > data.getLevelState(level)) data.setLevelState(level, result_);

  setIsAnimateStars(true);
  initLabel();
  initStar(result_);

  headline_ = addPanelHeadline(kHeadline, kHeadlineSize);
  addText("Score:", 80, framePoint(0.35f, 0.21f));
  scoreLabel_ = addText("0", 80, framePoint(0.65f, 0.21f));
  outlineScore(scoreLabel_, kScoreGreen, kScoreGreenEdge);
  scoreLabel_->runAction(NumberChangeTo::create(1.f, score));

  nextItem_ = addButton("pop_btn_next.png", framePoint(0.7f, 0.1f), [this] { onNext(); });
  replayItem_ = addButton("button_replay.png", framePoint(0.3f, 0.1f), [this] { onReplay(); });
  createBottomADSOfMine();

  // Winning level 7 while 7 is the furthest raises it to 8 and reports useLevel; replaying an
  // earlier level does neither.
  if (level >= furthest) {
    data.setFarestLevel(level + 1);
    analytics.useLevel(level);
  }
  return true;
}

void WinLayer::onNext() {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  // Must come before LevelGoalLayer::create, which takes no level argument.
  data.setCurLevel(data.getCurLevel() + 1);
  eng::Node* parent = getParent();
  LevelGoalLayer* goal = parent ? LevelGoalLayer::create() : nullptr;
  if (!goal) {
    ENG_LOGE("WinLayer", "no goal card for level %d", data.getCurLevel());
    return;
  }
  // Removing the goal card calls backToMap on this object, so this card has to exist until then.
  goal->setOnRemoveSelector(this, &WinLayer::backToMap);
  parent->addChild(goal, getLocalZOrder());
  disappear();
}

void WinLayer::onReplay() {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  // The level number stays as it is. A new start is reported because init has already reported
  // this level as finished.
  AnalyticsManager::getIntance().startLevel(levelText(data.getCurLevel()));
  data.playEffect(kClickSound);
  changeScene(SceneType::Play);
}

void WinLayer::onClose(eng::Ref*) {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  changeScene(SceneType::Map);
}

void WinLayer::backToMap() {
  changeScene(SceneType::Map);
}

}  // namespace game
