/*
 * Creates the board, the launcher and the free booster as children of one node, links them and
 * passes the play scene's calls on to the board. The order in initChessLayout() matters: the board
 * comes first, since the launcher and the booster are handed to it, then the launcher, whose
 * position the booster is placed by. Without a board the forwarding calls skip it.
 */
#include "game/board/BaseChessBoard.h"

#include "engine/scene/Director.h"
#include "game/board/ChessLayout.h"
#include "game/shooter/FreeBooster.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"

namespace game {

BaseChessBoard* BaseChessBoard::create() {
  return eng::createAutoreleased<BaseChessBoard>();
}

bool BaseChessBoard::init() {
  if (!eng::Node::init()) return false;
  // The result is not used: a level without a board still gives a valid node, with
  // getChessLayout() null.
  initChessLayout();
  return true;
}

bool BaseChessBoard::initChessLayout() {
  board_ = ChessLayout::createChessLayout();
  if (!board_) return false;
  addChild(board_);
  Shooter* shooter = Shooter::create();
  if (!shooter) return true;
  setShooter(shooter, shooter);
  shooter->setChessLayout(board_);
  FreeBooster* booster = FreeBooster::create();
  if (booster) {
    setFreeBooster(booster, booster);
    shooter->setFreeBooster(booster);
  }
  return true;
}

void BaseChessBoard::setShooter(eng::Node* node, ShooterLink* shooter) {
  if (!node) return;
  shooterNode_ = node;
  shooter_ = shooter;
  addChild(node);
  if (board_) board_->setShooter(shooter);
  const auto& director = eng::Director::getInstance();
  node->setPosition(director.getVisibleOrigin().x + director.getVisibleSize().width / 2,
                    director.getVisibleOrigin().y + kShooterHeight);
}

void BaseChessBoard::setFreeBooster(eng::Node* node, ChargeLink* booster) {
  if (!node) return;
  addChild(node);
  const eng::Vec2 at = shooterNode_ ? shooterNode_->getPosition() : eng::Vec2();
  // With the launcher at (540, 580) the booster waits at (-860, -720), below and to the left.
  node->setPosition(at - kFreeBoosterOffset);
  if (board_) board_->setFreeBooster(booster);
  node->setVisible(false);
}

void BaseChessBoard::setPlayScene(PlaySceneLink* scene) {
  if (board_) board_->setPlayScene(scene);
  // The play scene serves the launcher through its own link.
  auto* shooter = dynamic_cast<Shooter*>(shooterNode_);
  // Casts across to a second interface of the same scene object; the launcher gets null when the
  // scene does not implement it.
  if (shooter) shooter->setPlayScene(dynamic_cast<ShooterSceneLink*>(scene));
}

void BaseChessBoard::playOn(int n) {
  if (board_) board_->playOn(n);
}

b2World* BaseChessBoard::getB2World() const {
  return board_ ? board_->getB2World() : nullptr;
}

void BaseChessBoard::setPlayExtraTool(eng::Node* tool) {
  if (board_) board_->setPlayExtraTool(tool);
}

void BaseChessBoard::setPlayToolFireBalls(ChargeLink* item) {
  if (board_) board_->SetFireBallTool(item);
}

}  // namespace game
