#pragma once
// The node that holds a level's board together with its launcher and free booster. The
// play scene creates one; it creates the board for the level's game type and links the
// three.

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

class b2World;

namespace game {

class ChargeLink;
class ChessLayout;
class PlaySceneLink;
class ShooterLink;

class BaseChessBoard : public eng::Node {
 public:
  // The launcher stands this high above the visible bottom, centred.
  static constexpr float kShooterHeight = 580.0f;
  // The free booster waits this far from the launcher until it is shown.
  static constexpr eng::Vec2 kFreeBoosterOffset{1400.0f, 1300.0f};

  static BaseChessBoard* create();
  bool init() override;
  // Creates the board for the current level with its launcher and free booster; false when
  // the level has no board.
  bool initChessLayout();

  // Adds the launcher, places it and hands it to the board. The launcher links itself to
  // the board on its own side.
  void setShooter(eng::Node* node, ShooterLink* shooter);
  // Adds the free booster next to the launcher, hands it to the board and hides it.
  void setFreeBooster(eng::Node* node, ChargeLink* booster);

  // To the board, then to the launcher (when the scene also serves the launcher's link).
  void setPlayScene(PlaySceneLink* scene);
  void playOn(int n);
  ChessLayout* getChessLayout() const { return board_; }
  ShooterLink* getShooter() const { return shooter_; }
  eng::Node* getShooterNode() const { return shooterNode_; }
  b2World* getB2World() const;
  void setPlayExtraTool(eng::Node* tool);
  void setPlayToolFireBalls(ChargeLink* item);

 protected:
  BaseChessBoard() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  ChessLayout* board_ = nullptr;      // a child
  eng::Node* shooterNode_ = nullptr;  // a child
  ShooterLink* shooter_ = nullptr;
};

}  // namespace game
