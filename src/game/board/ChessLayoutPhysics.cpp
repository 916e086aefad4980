// The physics world loose balls fall through: the frame, the ten dividers, the five
// buckets, the step and the landing test.

#include <array>

#include "engine/math/Vec2.h"
#include "game/balls/BaseBall.h"
#include "game/board/BottomBucket.h"
#include "game/board/ChessLayout.h"

namespace game {

namespace {
constexpr float kGravity = -19.6f;  // metres per second squared
// Added above the top edge to make the side walls tall enough that a ball thrown upwards stays
// between them; the frame has no ceiling.
constexpr float kWallHeight = 52000.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
// Half sizes, as Box2D's SetAsBox expects: a divider is 10 units wide and 200 high.
constexpr float kDividerHalfWidth = 5.0f;
constexpr float kDividerHalfHeight = 100.0f;

// Divider centres on the board layer, left to right; dividers 2k and 2k + 1 bound bucket k.
constexpr std::array<eng::Vec2, 10> kDividers = {{{220, 180},
                                                  {420, 170},
                                                  {430, 180},
                                                  {640, 170},
                                                  {650, 180},
                                                  {870, 170},
                                                  {880, 180},
                                                  {1095, 170},
                                                  {1105, 180},
                                                  {1305, 170}}};
constexpr std::array<int32_t, 5> kBucketBonus = {200, 500, 1000, 500, 200};
constexpr float kBucketY = 150.0f;

// Box2D works in metres and the nodes in layer units. Anything given to the world goes through
// here, and updateB2World multiplies by the same factor on the way back.
b2Vec2 toMetres(const eng::Vec2& p) {
  return {p.x / ChessLayout::kUnitsPerMetre, p.y / ChessLayout::kUnitsPerMetre};
}
}  // namespace

void ChessLayout::initB2World() {
  world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(true);
  // The layout receives the contact callbacks itself. They arrive during Step, while Box2D has the
  // world locked, so no body may be created or destroyed inside them.
  world_->SetContactListener(this);

  b2BodyDef frameDef;
  frameDef.type = b2_staticBody;
  frameDef.position.Set(0, 0);
  b2Body* frame = world_->CreateBody(&frameDef);
  const float left = leftEdge_;
  const float right = rightEdge_;
  const float bottom = bottomEdge_;
  const float top = topEdge_ + kWallHeight;
  // Floor, left wall and right wall, as thin lines that are solid from both sides.
  const std::array<std::array<eng::Vec2, 2>, 3> edges = {{
      {{{left, bottom}, {right, bottom}}},
      {{{left, bottom}, {left, top}}},
      {{{right, bottom}, {right, top}}},
  }};
  for (const auto& edge : edges) {
    b2EdgeShape shape;
    shape.SetTwoSided(toMetres(edge[0]), toMetres(edge[1]));
    frame->CreateFixture(&shape, 0.0f);
  }

  // Needs world_ to exist already, because the dividers are bodies in it.
  initBottomPhysics();
}

void ChessLayout::initBottomPhysics() {
  for (size_t k = 0; k < kBucketBonus.size(); ++k) {
    BottomBucket* bucket = BottomBucket::create();
    addChild(bucket);
    // Bucket 0 runs from 220 + 5 = 225 to 420 + 5 = 425 and is centred at 325. Moving a divider
    // therefore moves both the bucket and its scoring edges.
    const float leftEdge = kDividers[2 * k].x + kDividerHalfWidth;
    const float rightEdge = kDividers[2 * k + 1].x + kDividerHalfWidth;
    bucket->setPosition((leftEdge + rightEdge) / 2, kBucketY);
    bucket->setBonusScore(kBucketBonus[k]);
    bucket->setEdge(leftEdge, rightEdge);
    buckets_.push_back(bucket);
  }

  b2PolygonShape box;
  box.SetAsBox(kDividerHalfWidth / kUnitsPerMetre, kDividerHalfHeight / kUnitsPerMetre);
  // One definition serves all the dividers, as Box2D copies the shape for every fixture. The
  // density has no effect on a static body; friction and bounce do shape how balls leave a
  // divider.
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.friction = 0.1f;
  fixture.restitution = 0.5f;
  fixture.density = 1.0f;
  fixture.isSensor = false;
  fixture.filter.categoryBits = 0x0001;
  fixture.filter.maskBits = 0xFFFF;
  fixture.filter.groupIndex = 0;
  for (const eng::Vec2& centre : kDividers) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(centre);
    b2Body* divider = world_->CreateBody(&def);
    divider->CreateFixture(&fixture);
    dividers_.push_back(divider);
  }
}

void ChessLayout::updateB2World(float dt) {
  if (!world_) return;
  stepWorld(dt);
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    // The body's user data holds its ball. The frame and dividers are created without any, so they
    // are skipped.
    auto* node = reinterpret_cast<BaseBall*>(body->GetUserData().pointer);
    if (!node) continue;
    const b2Vec2 p = body->GetPosition();
    node->setPosition(p.x * kUnitsPerMetre, p.y * kUnitsPerMetre);
    // Box2D measures radians counter-clockwise and the nodes degrees clockwise, hence the minus
    // sign.
    node->setRotation(-eng::radiansToDegrees(body->GetAngle()));
    const bool still = body->GetLinearVelocity().LengthSquared() < kRestSpeed * kRestSpeed;
    // Rest time adds up in real seconds, not the doubled simulation time, and a single frame above
    // kRestSpeed sets it back to zero.
    node->setRestTime(still ? node->getRestTime() + dt : 0);
  }
}

void ChessLayout::stepWorld(float dt) {
  // The simulation runs at twice real time.
  world_->Step(2 * dt, kVelocityIterations, kPositionIterations);
}

void ChessLayout::addToFallBallVec(BaseBall* ball) {
  if (ball) fallingBalls_.emplace_back(ball);
}

// Takes balls out of the physics world once they are done falling. The walk runs from the end
// because finished entries are replaced by the last one, which has already been checked.
void ChessLayout::dropFallenBallsIntoBuckets() {
  for (size_t i = fallingBalls_.size(); i-- > 0;) {
    BaseBall* ball = fallingBalls_[i].get();
    // A ball is finished when it is below the bucket line or has lain still for kRestTimeToLand,
    // so one that comes to rest higher up does not stay for ever.
    if (ball->getPosition().y >= kBucketLineY && ball->getRestTime() < kRestTimeToLand) continue;
    const eng::Vec2 world = ball->getParent()
                                ? ball->getParent()->convertToWorldSpace(ball->getPosition())
                                : ball->getPosition();
    // The first bucket that accepts the point ends the search. A ball that no bucket accepts is
    // still removed below, just without a drop.
    for (BottomBucket* bucket : buckets_) {
      if (bucket->dropToBucket(world)) break;
    }
    // The list's reference keeps the ball alive until it leaves the list.
    ball->removeBody();
    fallingBalls_[i] = std::move(fallingBalls_.back());
    fallingBalls_.pop_back();
  }
}

}  // namespace game
