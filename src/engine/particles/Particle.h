#pragma once
// One live particle and the two steps of its life: birth from an emitter's settings, and
// one update of its motion, size, colour and spin.

#include "engine/formats/ParticleConfig.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

class Random;

struct Particle {
  Vec2 pos;         // in the emitter's space, from its origin
  Vec2 birthPoint;  // where the emitter stood at birth (free: world, relative: parent space)
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise
  float timeToLive = 0;                   // seconds

  // Gravity emitters: velocity and the accelerations along and across the line from the
  // emitter's origin.
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;

  // Radius emitters: the particle circles `centre`, its radius moving from the start to
  // the end radius over its life.
  Vec2 centre;
  float angle = 0;             // radians
  float radiansPerSecond = 0;  // turn rate
  float radius = 0, deltaRadius = 0;
};

// A new particle at the emitter's origin (plus the source variance), its randomised
// values drawn from `rng` in a fixed order so a seed reproduces the effect.
Particle spawnParticle(const ParticleConfig& config, Random& rng);

// Ages `p` by `dt` and moves it; false once its life is over (it is then left as it was).
bool stepParticle(Particle& p, const ParticleConfig& config, float dt);

}  // namespace eng
