#pragma once
// The score bar at the top of the play screen: the level's score as a number, a bar that
// fills toward 130 % of the three-star score, and three star marks that light up (each
// announced by a star flying in from the middle of the screen) as the level's "Score"
// thresholds are passed.

#include <array>
#include <cstdint>

#include "engine/label/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"

namespace game {

class PlayProgress : public eng::Node {
 public:
  static constexpr int kStarCount = 3;
  // The bar's maximum over the three-star score.
  static constexpr double kMaximumOverTopScore = 1.3;
  static constexpr float kStarMarkY = 10;

  // The bar at the node's origin, the score label at (x, y); thresholds from the current
  // level's "Score".
  static PlayProgress* create(float x, float y);
  bool init(float x, float y);

  // Adds points: the label shows the new total, the bar and stars follow, and the total is
  // stored as the level's current score.
  void addScore(int32_t n);
  void updateProgressBar();

  int32_t getTotal() const { return total_; }
  int32_t getPreviousTotal() const { return previousTotal_; }
  int32_t getBarMaximum() const { return barMaximum_; }
  int32_t getThreshold(int i) const { return thresholds_[static_cast<size_t>(i)]; }
  eng::Sprite* getLitStar(int i) const { return litStars_[static_cast<size_t>(i)]; }
  eng::Sprite* getStarMark(int i) const { return starMarks_[static_cast<size_t>(i)]; }
  eng::ProgressTimer* getBar() const { return bar_; }
  eng::LabelAtlas* getScoreLabel() const { return scoreLabel_; }
  // Where the mark of a threshold sits on the bar, in node coordinates.
  eng::Vec2 starMarkPosition(int32_t threshold) const;

 private:
  std::array<int32_t, kStarCount> thresholds_{};
  std::array<eng::Sprite*, kStarCount> litStars_{};  // children of the node
  eng::ProgressTimer* bar_ = nullptr;
  int32_t previousTotal_ = 0;
  int32_t total_ = 0;
  int32_t barMaximum_ = 0;
  eng::LabelAtlas* scoreLabel_ = nullptr;
  std::array<eng::Sprite*, kStarCount> starMarks_{};
};

}  // namespace game
