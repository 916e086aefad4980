/*
 * Scores a ball that drops between the bucket's edges, with a sound and a particle effect.
 * dropToBucket() starts the effect cooldown and update() runs it down; until setEdge() is called
 * both edges are 0.
 */
#include "game/board/BottomBucket.h"

#include "game/balls/LookParts.h"
#include "game/data/DataManager.h"
#include "game/level/ScoreManager.h"

namespace game {

BottomBucket* BottomBucket::create() {
  return eng::createAutoreleased<BottomBucket>();
}

bool BottomBucket::init() {
  if (!eng::Node::init()) return false;
  bonusScore_ = 0;
  leftEdge_ = 0;
  rightEdge_ = 0;
  effectCooldown_ = 0;
  scheduleUpdate();
  return true;
}

void BottomBucket::update(float dt) {
  if (effectCooldown_ > 0) effectCooldown_ -= dt;
}

void BottomBucket::setEdge(float left, float right) {
  leftEdge_ = left;
  rightEdge_ = right;
}

bool BottomBucket::dropToBucket(const eng::Vec2& worldPos) {
  // Compares world x only; a ball exactly on an edge counts as in.
  if (worldPos.x < leftEdge_ || worldPos.x > rightEdge_) return false;
  ScoreManager::updateScore(bonusScore_, getPosition());
  DataManager::getInstance().playEffect("ball-fall-in.mp3");
  // The cooldown holds back only the particles: balls landing close together still score and
  // sound.
  if (effectCooldown_ > 0) return true;
  addLandingEffect();
  effectCooldown_ = kEffectCooldown;
  return true;
}

void BottomBucket::addLandingEffect() {
  for (const char* file : {"BucketEffect.plist", "BucketEffect2.plist"}) {
    addChild(LookParts::createParticle(file));  // at the bucket's origin; removes itself
  }
}

}  // namespace game
