#pragma once
// A plain play scene for builds of the game that have none of their own yet: the board
// container with its launcher and free booster, the target tracker, the score keeper and
// bar, and the level's pop-ups (target tips, guide, continue offer, win and fail cards).
// It has no booster buttons, no backdrop and no win effect; the simulator uses it only when
// the game registers no play scene.

#include <functional>

#include "engine/scene/Scene.h"
#include "game/board/BoardLinks.h"
#include "game/level/ProgressSceneLink.h"
#include "game/shooter/ShooterLinks.h"

namespace game {
class BaseChessBoard;
class TargetCollecter;
}  // namespace game

namespace sim {

class StandInPlayScene : public eng::Layer,
                         public game::PlaySceneLink,
                         public game::ShooterSceneLink,
                         public game::ProgressSceneLink {
 public:
  static constexpr int kPopUpOrder = 5;

  static eng::Scene* createScene();
  // Registers createScene as the play scene when the game has none.
  static void registerIfMissing();

  bool init() override;

  // PlaySceneLink
  bool isComplete() override;
  void showProgressLayer() override;
  void showWinLayer() override;
  game::TargetCollecterLink* getTargetCollecter() override;
  void showTargetTips(std::function<void()> onClose) override;
  // ShooterSceneLink
  void updateItemState(game::ToolType) override {}
  eng::Node* getSceneNode() override { return this; }
  void showShadow() override {}
  void hideShadow() override {}
  void shine() override {}
  // ProgressSceneLink
  void playOn(int32_t shots) override;
  void showFailLayer() override;

 private:
  game::BaseChessBoard* container_ = nullptr;  // children
  game::TargetCollecter* target_ = nullptr;
};

}  // namespace sim
