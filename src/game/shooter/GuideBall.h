#pragma once
// The aim guide: an invisible ball on the board that holds the corner points of the traced
// shot path (the board traces it, ChessLayout::checkGuideLine) and draws a line of dots
// crawling along them while the player aims. Dots are pooled: made when a longer path needs
// more and reused for the whole level.

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/balls/BaseBall.h"

namespace game {

class GuideBall : public BaseBall {
 public:
  static constexpr float kDotSpacing = 80.0f;
  static constexpr float kDotSpeed = 145.6f;         // units per second
  static constexpr float kPhasePeriod = 0.5494505f;  // one spacing at that speed
  static constexpr float kFirstSegmentBudget = 1500.0f;
  static constexpr float kPastBounceBudget = 50.0f;

  static GuideBall* create();
  using BaseBall::init;
  // A plain ball of colour 0 with no look of its own.
  bool init() override;
  void update(float dt) override;

  // Points are in world coordinates (the board's layer coincides with the screen).
  void setPosInBoard(const eng::Vec2& point) override;

  virtual bool getIsIgnoreLength() const { return ignoreLength_; }
  virtual void setIsIgnoreLength(bool on) { ignoreLength_ = on; }

  // The launcher's position, where every path starts.
  void setStartPos(const eng::Vec2& point);
  void clearLogedPos() { points_.clear(); }
  // The path holds the start point only.
  void clearState();
  void showLine(ColorType color, BallType kind);
  void hideLine();
  void changeGuideColorType(ColorType color, BallType kind);
  eng::Node* createNode();
  static std::string getGuideNodeNameByColor(ColorType color, BallType kind);

  void lockForTime(float seconds);
  bool getIsLock() const { return lockTime_ > 0; }

  const std::vector<eng::Vec2>& getLogedPos() const { return points_; }
  const std::vector<eng::Node*>& getDots() const { return dots_; }
  bool getIsShowing() const { return showing_; }
  float getPhase() const { return phase_; }
  const eng::Vec2& getStartPos() const { return startPos_; }

 protected:
  GuideBall() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  void showDot(size_t index, const eng::Vec2& worldPos);

  bool ignoreLength_ = false;
  std::vector<eng::Vec2> points_;
  std::vector<eng::Node*> dots_;  // children of the guide
  eng::Vec2 startPos_;
  float phase_ = 0;
  bool showing_ = false;
  float lockTime_ = 0;
};

}  // namespace game
