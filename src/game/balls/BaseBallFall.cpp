// Falling: the hand-over from the board to the physics world.
#include <box2d/box2d.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/FallBoard.h"
#include "game/balls/LookParts.h"

namespace game {

namespace {

// Hands a ball over from the board to the Box2D world and takes it out again. fall deals with the
// kinds that end differently and passes the rest to createBody, which moves the ball to the board
// layer, gives it a round body and adds it to the board's falling balls. The body points back to
// the ball through its user data, and the ball keeps world_ and body_ until removeBody, so the
// ball must live at least as long as its body.
constexpr float kFriction = 0.1f;
constexpr float kRestitution = 0.6f;
constexpr float kDensity = 1.0f;

float randomFraction() {
  return static_cast<float>(eng::Random::global().fraction());
}

// Moves `node` under `parent` keeping where it is on screen.
void reparentKeepingWorldPosition(eng::Node* node, eng::Node* parent) {
  if (!parent || node->getParent() == parent) return;
  eng::RefPtr<eng::Node> keep(node);
  // The world position must be read while the old parent is still attached. Just the position is
  // carried over, not a rotation or scale of the old parent.
  const eng::Vec2 world = node->getParent()
                              ? node->getParent()->convertToWorldSpace(node->getPosition())
                              : node->getPosition();
  const int z = node->getLocalZOrder();
  node->removeFromParentAndCleanup(false);
  node->setPosition(parent->convertToNodeSpace(world));
  parent->addChild(node, z);
}

}  // namespace

BaseBall* BaseBall::fall(b2World* world, ChessLayout* board) {
  if (baseExtraBall_) return baseExtraBall_->fall(this);
  // A black hole does not fall; it is cleared at once and leaves its cell empty like the rest.
  if (ballType_ == BallType::BlackHole) return disappear(0);
  if ((ballType_ == BallType::WheelClockwise || ballType_ == BallType::WheelCounter) &&
      specialNode_ && mainLook_) {
    // The floor plate falls with its wheel.
    eng::RefPtr<eng::Node> plate = specialNode_;
    // The local reference holds the plate while it has no parent. Its position must then be set
    // anew, because it now counts in the look's coordinates instead of the board's.
    plate->removeFromParentAndCleanup(false);
    plate->setPosition(LookParts::centreOf(mainLook_));
    mainLook_->addChild(plate.get());
  }
  createBody(world, board);
  return nullptr;
}

void BaseBall::createBody(b2World* world, ChessLayout* board) {
  if (!mainLook_) initNode();
  restTime_ = 0;
  // This must come before the body is placed, since the body takes its position from the ball's
  // coordinates in the new layer. Without a world the ball is still moved, but gets no body and is
  // not listed as falling.
  reparentKeepingWorldPosition(this, FallBoard::getBoardLayer(board));
  if (!world) {
    ENG_LOGW("BaseBall", "ball at (%d, %d) has no world to fall in", col_, row_);
    return;
  }
  world_ = world;

  b2BodyDef def;
  def.type = b2_dynamicBody;
  // Box2D works in metres, 32 units each: x = 640 becomes 20, and the radius of 52 becomes 1.625.
  def.position.Set(getPositionX() / kUnitsPerMetre, getPositionY() / kUnitsPerMetre);
  def.angle = 0;
  def.linearDamping = 0;
  def.angularDamping = 0;
  def.angularVelocity = 0;
  def.allowSleep = true;
  def.awake = true;
  def.enabled = true;
  def.fixedRotation = false;
  def.bullet = false;
  def.gravityScale = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world->CreateBody(&def);

  b2CircleShape circle;
  circle.m_radius = kRadius / kUnitsPerMetre;
  circle.m_p.SetZero();
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.friction = kFriction;
  fixture.restitution = kRestitution;
  fixture.density = kDensity;
  fixture.isSensor = false;
  fixture.filter.categoryBits = 0x0001;
  fixture.filter.maskBits = 0xFFFF;
  fixture.filter.groupIndex = 0;
  // Box2D copies the shape, so the local circle may go out of scope afterwards.
  body_->CreateFixture(&fixture);

  const float r1 = randomFraction();
  const float r2 = randomFraction();
  // Sideways speed lies between -10 and 10 metres per second, downward speed between 5 and 15.
  // Fractions 0.75 and 0.5 give (5, -10), or (160, -320) in units.
  body_->SetLinearVelocity(b2Vec2(-10.0f + 20.0f * r1, -15.0f + 10.0f * r2));

  FallBoard::addToFallBallVec(board, this);
}

void BaseBall::flyToAir() {
  if (!body_) return;
  const float r1 = randomFraction();
  const float r2 = randomFraction();
  // This replaces the falling speed instead of adding to it: up to 500 units per second sideways
  // and 1000 to 1200 upward.
  body_->SetLinearVelocity(b2Vec2(-15.625f + 31.25f * r1, 31.25f + 6.25f * r2));
  body_->SetAwake(true);
}

void BaseBall::removeBody() {
  eng::RefPtr<BaseBall> keepAlive(this);
  // Box2D does not allow a body to be destroyed while the world is stepping, so this must not be
  // called from a contact callback. The cleared pointers below keep a second call from destroying
  // the body twice.
  if (world_ && body_) world_->DestroyBody(body_);
  body_ = nullptr;
  world_ = nullptr;
  removeFromParentAndCleanup(true);
}

}  // namespace game
