/*
 * Turns an emitter's settings into one particle's starting values and rates per second, then moves
 * these forward by each time step. Randomised values are a base plus a variance times a draw from
 * -1 to 1. Motion has two forms, picked by emitterType, and each fills its own fields, so both
 * functions need the same type for a particle's whole life.
 */
#include "engine/particles/Particle.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace eng {
namespace {

float unit(float v) {
  return std::clamp(v, 0.f, 1.f);
}

// Both ends of the fade are clamped here, so stepParticle() can add the change without clamping
// again.
Color4F varied(const Color4F& base, const Color4F& spread, Random& rng) {
  auto r11 = [&] { return static_cast<float>(rng.range(-1, 1)); };
  float r = unit(base.r + spread.r * r11());
  float g = unit(base.g + spread.g * r11());
  float b = unit(base.b + spread.b * r11());
  float a = unit(base.a + spread.a * r11());
  return {r, g, b, a};
}

}  // namespace

Particle spawnParticle(const ParticleConfig& c, Random& rng) {
  auto r11 = [&] { return static_cast<float>(rng.range(-1, 1)); };
  Particle p;
  p.timeToLive = std::max(0.f, c.particleLifespan + c.particleLifespanVariance * r11());
  // Every change below is spread over the life; a particle with none dies at its first step.
  const float perSecond = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;

  p.pos.x = c.sourcePositionVariance.x * r11();
  p.pos.y = c.sourcePositionVariance.y * r11();

  p.color = varied(c.startColor, c.startColorVariance, rng);
  Color4F end = varied(c.finishColor, c.finishColorVariance, rng);
  // With a life of 2 s and alpha going from 1 to 0, perSecond is 0.5 and the change is -0.5 per
  // second; a step of 0.1 s takes off 0.05.
  p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                  (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

  p.size = std::max(0.f, c.startParticleSize + c.startParticleSizeVariance * r11());
  // Without a finish size of its own the particle keeps its start size, variance included:
  // deltaSize is 0 and no number is drawn.
  float endSize = p.size;
  if (c.finishParticleSize != kParticleSizeOfStart)
    endSize = std::max(0.f, c.finishParticleSize + c.finishParticleSizeVariance * r11());
  p.deltaSize = (endSize - p.size) * perSecond;

  p.rotation = c.rotationStart + c.rotationStartVariance * r11();
  float endRotation = c.rotationEnd + c.rotationEndVariance * r11();
  p.deltaRotation = (endRotation - p.rotation) * perSecond;

  const float angle = degreesToRadians(c.angle + c.angleVariance * r11());
  if (c.emitterType == ParticleEmitterType::Gravity) {
    const float speed = c.speed + c.speedVariance * r11();
    p.dir = Vec2::forAngle(angle) * speed;
    p.radialAccel = c.radialAcceleration + c.radialAccelVariance * r11();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * r11();
    // Turned to face its way of travel (the angle counts counter-clockwise, spin clockwise).
    if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
  } else {
    const float startRadius = c.maxRadius + c.maxRadiusVariance * r11();
    const float endRadius = c.minRadius + c.minRadiusVariance * r11();
    p.centre = p.pos;
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * perSecond;
    p.angle = angle;
    p.radiansPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * r11());
    // At angle 0 and radius 100 this is (-100, 0) from the centre. stepParticle() uses the same
    // formula, so the first step does not jump.
    p.pos = p.centre + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
  }
  return p;
}

bool stepParticle(Particle& p, const ParticleConfig& c, float dt) {
  p.timeToLive -= dt;
  // Checked before anything moves, so the changes stop short of their end values.
  if (p.timeToLive <= 0) return false;

  if (c.emitterType == ParticleEmitterType::Gravity) {
    Vec2 radial = p.pos.normalized();  // nothing at the origin itself
    // The radial direction turned a quarter: (1, 0) gives (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
    // Velocity changes first, so the move below already uses this step's acceleration.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = p.centre + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
  }

  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
  return true;
}

}  // namespace eng
