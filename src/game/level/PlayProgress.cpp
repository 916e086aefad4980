/*
 * Keeps a level's running score and shows it as a number, a filling bar and three stars. init
 * reads the star thresholds and builds the sprites, and it must succeed before points arrive
 * because the later steps use those sprites unchecked. addScore saves the old total, sets the new
 * one and calls updateProgressBar, which compares the two to find the thresholds just passed. Each
 * star lights up later, through a delayed action timed to the flight of a ProgressFlyStar.
 */
#include "game/level/PlayProgress.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/level/ProgressFlyStar.h"

namespace game {
namespace {

std::string numberText(int32_t n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", n);
  return buffer;
}

}  // namespace

PlayProgress* PlayProgress::create(float x, float y) {
  auto* progress = new PlayProgress();
  if (!progress->init(x, y)) {
    delete progress;
    return nullptr;
  }
  progress->autorelease();
  return progress;
}

bool PlayProgress::init(float x, float y) {
  if (!eng::Node::init()) return false;

  const eng::Value* config = DataManager::getInstance().getCurLevelConfig();
  const eng::Value& scores = config ? (*config)["Score"] : eng::Value::null();
  for (int i = 0; i < kStarCount; ++i) {
    thresholds_[static_cast<size_t>(i)] = scores.at(static_cast<size_t>(i)).asInt();
  }
  // The last threshold sets the scale: a top score of 10000 gives a maximum of 13000, so the bar
  // still has room to fill after the third star.
  barMaximum_ = static_cast<int32_t>(thresholds_[kStarCount - 1] * kMaximumOverTopScore);

  addChild(eng::Sprite::createWithSpriteFrameName("play_progress_bar_bg.png"));
  bar_ =
      eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("play_progress_bar.png"));
  bar_->setType(eng::ProgressTimer::Type::Bar);
  bar_->setBarChangeRate({1, 0});
  bar_->setMidpoint({0, 1});
  bar_->setPercentage(0);
  addChild(bar_);

  for (int i = 0; i < kStarCount; ++i) {
    const eng::Vec2 at = starMarkPosition(thresholds_[static_cast<size_t>(i)]);
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("play_progress_star_gray.png");
    mark->setPosition(at);
    addChild(mark);
    starMarks_[static_cast<size_t>(i)] = mark;

    eng::Sprite* lit = eng::Sprite::createWithSpriteFrameName("play_progress_star_green.png");
    lit->setPosition(at);
    lit->setVisible(false);
    addChild(lit);
    litStars_[static_cast<size_t>(i)] = lit;
  }

  scoreLabel_ = eng::LabelAtlas::create("0", "number_score.png", 34, 44, '0');
  scoreLabel_->setAnchorPoint({0.5f, 0.5f});
  scoreLabel_->setPosition(x, y);
  addChild(scoreLabel_);
  return true;
}

eng::Vec2 PlayProgress::starMarkPosition(int32_t threshold) const {
  const double width = bar_ ? bar_->getContentSize().width : 0;
  // A level whose top score is not above 0 has no scale to place marks on: they sit at the
  // bar's left end.
  const double share =
      barMaximum_ > 0 ? static_cast<double>(threshold) / static_cast<double>(barMaximum_) : 0;
  // The bar is centred on the node, so half its width is taken off. With a width of 260, a maximum
  // of 13000 and a threshold of 10000, the mark sits at x = 200 - 130 = 70.
  return {static_cast<float>(width * share - width * 0.5), kStarMarkY};
}

void PlayProgress::addScore(int32_t n) {
  previousTotal_ = total_;
  // The sum is made in 64 bits and then clamped, so a huge score stops at the int32_t limit
  // instead of overflowing.
  const int64_t sum = static_cast<int64_t>(total_) + n;
  total_ = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  scoreLabel_->setString(numberText(total_));
  updateProgressBar();
  DataManager::getInstance().setCurScore(total_);
}

void PlayProgress::updateProgressBar() {
  // A full bar is left alone, so it stays full even if the total drops afterwards.
  if (bar_->getPercentage() < 100) {
    const double filled = barMaximum_ > 0 ? static_cast<double>(total_) / barMaximum_ * 100 : 100;
    bar_->setPercentage(static_cast<float>(std::min(100.0, filled)));
  }

  for (int i = 0; i < kStarCount; ++i) {
    const int32_t threshold = thresholds_[static_cast<size_t>(i)];
    // Reaching a threshold exactly counts, and only the step that crosses it does: with a
    // threshold of 1000, going from 900 to 1000 launches the star, and from 1000 to 1050 does not.
    // One large step can launch several stars.
    if (!(previousTotal_ < threshold && threshold <= total_)) continue;

    // The star starts in the middle of the visible screen and flies to its mark.
    const eng::Director& director = eng::Director::getInstance();
    ProgressFlyStar* star = ProgressFlyStar::create();
    addChild(star);
    star->setPosition(convertToNodeSpace(director.getVisibleOrigin() +
                                         director.getVisibleSize().toVec2() * 0.5f));
    star->setIndex(i + 1);
    eng::Sprite* lit = litStars_[static_cast<size_t>(i)];
    const float flight = star->flyToTargetPos(lit->getPosition());

    // The wait runs on this node because the flying star removes itself when its own sequence
    // ends.
    runAction(eng::Sequence::create({
        eng::DelayTime::create(flight),
        eng::CallFunc::create([this, lit] {
          lit->setVisible(true);
          eng::ParticleSystem* sparkle = eng::ParticleSystem::create("progressStar.plist");
          sparkle->setAutoRemoveOnFinish(true);
          sparkle->setPosition(lit->getPosition());
          addChild(sparkle);
        }),
    }));
  }
}

}  // namespace game
