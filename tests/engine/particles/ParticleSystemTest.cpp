// Particle effects over time: emission and its end, automatic removal, stopping and
// restarting, what a particle does over its life, and effects read from files.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/base/RefPtr.h"
#include "particles/ParticleFixture.h"

using eng::ParticleConfig;
using eng::ParticleSystem;
using eng::RefPtr;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  // Runs whole frames until `seconds` of game time have passed since the test began.
  void runUntil(double seconds) {
    // The small margin absorbs rounding: sixty steps of 1/60 s may add up to slightly less than 1,
    // which would otherwise cost an extra frame.
    while (elapsed_ + 1e-9 < seconds) {
      driver.step();
      elapsed_ += driver.getDeltaTime();
    }
  }
  // Counts only frames run through `runUntil`. Frames stepped directly on the driver are not
  // included, so a later `runUntil` target does not allow for them.
  double elapsed_ = 0;
  ParticleFiles files;
};

TEST_F(ParticleSystemTest, FiniteEmitterFillsUpStopsAndRemovesItselfOnceTheLastParticleDies) {
  // 10 a second, each living 1 s, for 2 s.
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(steadyEmitter(100, 10, 1, 2));
  ps->setAutoRemoveOnFinish(true);
  // The test's own reference keeps the effect alive once the scene has dropped it, so it can still
  // be questioned after its removal.
  scene->addChild(ps.get());

  runUntil(0.5);
  EXPECT_NEAR(ps->getParticleCount(), 5, 1);
  // At 10 births a second and a life of 1 s, 10 * 1 = 10 are alive at a time. The margin of 1
  // allows for births and deaths falling on frame borders.
  runUntil(1.5);
  EXPECT_NEAR(ps->getParticleCount(), 10, 1) << "a steady state: as many born as die";
  EXPECT_TRUE(ps->isActive());
  runUntil(2.1);
  EXPECT_FALSE(ps->isActive()) << "the 2 s of emission are over";
  EXPECT_NEAR(ps->getParticleCount(), 10, 1);
  runUntil(2.6);
  EXPECT_NEAR(ps->getParticleCount(), 5, 1) << "no new ones; the old ones run out";
  EXPECT_EQ(ps->getParent(), scene) << "still finishing";
  // The last particle is born at about 2 s and lives 1 s, so nothing is left shortly after 3 s.
  runUntil(3.05);
  EXPECT_EQ(ps->getParticleCount(), 0);
  // Removal is carried out by an action in the frames after the last death, not at the moment of
  // it.
  driver.step(2);
  EXPECT_EQ(ps->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(ps->getNumberOfRunningActions(), 0u) << "removed with cleanup";
}

TEST_F(ParticleSystemTest, FinishedEffectWithoutAutoRemovalStaysAndCanBeRestarted) {
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(steadyEmitter(100, 10, 0.5f, 0.5f));
  scene->addChild(ps.get());
  // Emission ends at 0.5 s and the last particle dies by about 1 s, so at 1.5 s the effect has
  // been idle for a while.
  runUntil(1.5);
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->getParticleCount(), 0);
  EXPECT_EQ(ps->getParent(), scene);

  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  // The clock goes on from 1.5 s, so this is 0.3 s of new emission: 10 * 0.3 = 3 particles.
  runUntil(1.8);
  EXPECT_NEAR(ps->getParticleCount(), 3, 1);
}

TEST_F(ParticleSystemTest, StopKeepsTheLivingParticlesAndResetDropsThem) {
  // Endless, and capped at 5 alive whatever the rate.
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(steadyEmitter(5, 100, 10, -1));
  scene->addChild(ps.get());
  runUntil(0.5);
  EXPECT_EQ(ps->getParticleCount(), 5);
  runUntil(5);
  EXPECT_TRUE(ps->isActive()) << "duration -1 emits for ever";
  EXPECT_EQ(ps->getParticleCount(), 5);

  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  // The five were born within the first three frames, by 0.05 s, and live 10 s. They are still
  // there at 9.5 s and gone by 10.1 s, although emission stopped at 5 s.
  runUntil(9.5);
  EXPECT_EQ(ps->getParticleCount(), 5) << "stopping lets the living ones finish";
  runUntil(10.1);
  EXPECT_EQ(ps->getParticleCount(), 0);

  ps->resetSystem();
  // Five frames bring about 8 births at 100 a second, enough to reach the cap of 5 again.
  driver.step(5);
  EXPECT_TRUE(ps->isActive());
  EXPECT_EQ(ps->getParticleCount(), 5);
  ps->resetSystem();
  // No frame has run since the reset, so the particles are dropped by the call itself.
  EXPECT_EQ(ps->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RestartingAnEffectWhoseRemovalIsPendingKeepsIt) {
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(steadyEmitter(10, 10, 0.1f, 0.1f));
  ps->setAutoRemoveOnFinish(true);
  scene->addChild(ps.get());
  // Stops in the gap between the effect's end and its removal: the running action is the pending
  // removal. The effect is over after about 0.2 s, far within the limit of 120 frames.
  ASSERT_TRUE(driver.stepUntil([&] { return ps->getNumberOfRunningActions() > 0; }, 120));
  ps->resetSystem();
  // Enough frames for the old removal to have taken place, yet fewer than the 6 that 0.1 s of new
  // emission lasts, so the effect must still be active.
  driver.step(3);
  EXPECT_EQ(ps->getParent(), scene);
  EXPECT_TRUE(ps->isActive());
}

// One particle, no spread: its values at half of its 2 s life.
TEST_F(ParticleSystemTest, GravityParticleMovesAndChangesFromStartToEndOverItsLife) {
  ParticleConfig c = steadyEmitter(1, 1000, 2, -1);
  c.speed = 100;
  c.angle = 90;  // straight up
  c.gravity = {0, -100};
  // Each pair is read halfway, 1 s into a life of 2 s: size 10 to 30 gives 20, and alpha 1 to 0
  // gives 0.5.
  c.startParticleSize = 10, c.finishParticleSize = 30;
  c.startColor = {1, 0, 0, 1}, c.finishColor = {0, 0, 1, 0};
  c.rotationStart = 0, c.rotationEnd = 180;
  ParticleSystem* ps = ParticleSystem::createWithConfig(c);
  scene->addChild(ps);
  runUntil(1);
  ASSERT_EQ(ps->getParticleCount(), 1);
  const eng::Particle& p = ps->getParticles()[0];
  EXPECT_NEAR(p.pos.x, 0, 1e-3);
  // The exact value is 50. Adding up sixty steps is off by about 0.8, which the tolerance covers.
  EXPECT_NEAR(p.pos.y, 100 - 50, 1.5) << "v t + g t^2 / 2, stepped per frame";
  EXPECT_NEAR(p.size, 20, 0.01);
  EXPECT_NEAR(p.color.r, 0.5, 0.01);
  EXPECT_NEAR(p.color.b, 0.5, 0.01);
  EXPECT_NEAR(p.color.a, 0.5, 0.01);
  EXPECT_NEAR(p.rotation, 90, 0.1);
  EXPECT_NEAR(p.timeToLive, 1, 1e-3);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationPushAlongAndAcrossTheLineFromTheOrigin) {
  ParticleConfig c = steadyEmitter(1, 1000, 5, -1);
  // Without some speed the particle would stay on the origin, where there is no outward or
  // sideways direction to push in.
  c.speed = 10;  // off the origin, along +x
  c.radialAcceleration = 100;
  ParticleSystem* outward = ParticleSystem::createWithConfig(c);
  c.radialAcceleration = 0;
  c.tangentialAcceleration = 100;
  ParticleSystem* across = ParticleSystem::createWithConfig(c);
  scene->addChild(outward);
  scene->addChild(across);
  runUntil(0.5);
  const eng::Vec2 o = outward->getParticles().at(0).pos, a = across->getParticles().at(0).pos;
  // 10 * 0.5 = 5 from the speed and 100 * 0.25 / 2 = 12.5 from the push.
  EXPECT_NEAR(o.x, 5 + 12.5, 1.0) << "speed t + a t^2 / 2 outwards";
  EXPECT_NEAR(o.y, 0, 1e-3);
  // Only a lower bound, because the direction of the push turns as the particle moves around the
  // origin.
  EXPECT_GT(a.y, 5) << "pushed counter-clockwise about the origin";
}

TEST_F(ParticleSystemTest, RadiusParticleCirclesWhileItsRadiusShrinks) {
  ParticleConfig c = steadyEmitter(1, 1000, 2, -1);
  c.emitterType = eng::ParticleEmitterType::Radius;
  c.maxRadius = 40, c.minRadius = 0;
  c.angle = 0, c.rotatePerSecond = 90;
  ParticleSystem* ps = ParticleSystem::createWithConfig(c);
  scene->addChild(ps);
  runUntil(1.0 / 60);
  // A copy of the position, taken after one frame; the radius has by then shrunk by only 20 / 60 =
  // 0.33.
  const eng::Vec2 start = ps->getParticles().at(0).pos;
  EXPECT_NEAR(start.x, -40, 0.5) << "angle 0 starts on the far side of the circle";
  runUntil(1);
  const eng::Particle& p = ps->getParticles().at(0);
  // Halfway through its life the radius has gone from 40 to 20 and the angle from 0 to 90 degrees.
  // Starting on the left, that puts the particle straight below the centre.
  EXPECT_NEAR(p.radius, 20, 0.01);
  EXPECT_NEAR(p.pos.x, 0, 0.05);
  EXPECT_NEAR(p.pos.y, -20, 0.05);
}

TEST_F(ParticleSystemTest, TheSameSeedDrawsTheSameEffect) {
  ParticleConfig c = steadyEmitter(30, 60, 1, -1);
  // Spread in speed, direction, life and place makes the result depend on many random draws, and
  // on their order.
  c.speed = 100, c.speedVariance = 50, c.angleVariance = 180, c.particleLifespanVariance = 0.5f;
  c.sourcePositionVariance = {20, 20};
  auto run = [&] {
    // Seeded inside the run, so both runs start from the same state of the shared generator.
    eng::Random::global().seed(99);
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    scene->addChild(ps);
    driver.step(30);
    std::vector<eng::Vec2> at;
    for (const auto& p : ps->getParticles()) at.push_back(p.pos);
    ps->removeFromParent();
    return at;
  };
  std::vector<eng::Vec2> first = run(), second = run();
  // Guards against a pass on two empty lists.
  ASSERT_GT(first.size(), 10u);
  EXPECT_EQ(first, second);
}

TEST_F(ParticleSystemTest, FileWithoutAnEmissionRateEmitsItsMaximumOverOneLife) {
  files.write("glow.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>particleLifespan</key><real>2</real>
  <key>duration</key><real>-1</real>
  <key>startParticleSize</key><real>8</real>
  <key>sourcePositionx</key><real>30</real>
  <key>sourcePositiony</key><real>40</real>
  <key>blendFuncDestination</key><integer>1</integer>
</dict></plist>)");
  ParticleSystem* ps = ParticleSystem::create("glow.plist");
  ASSERT_TRUE(ps->isLoaded());
  // 20 particles over a life of 2 s make 10 a second. At that rate births balance deaths at the
  // maximum, so the count is 10 after 1 s and stays near 20 later.
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 10);
  EXPECT_EQ(ps->getBlendMode(), eng::BlendMode::Additive);
  EXPECT_EQ(ps->getPosition(), eng::Vec2(30, 40)) << "the file's source position places it";
  scene->addChild(ps);
  runUntil(1);
  EXPECT_NEAR(ps->getParticleCount(), 10, 1);
  runUntil(4);
  EXPECT_NEAR(ps->getParticleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, OutOfRangeValuesAreBroughtIntoRange) {
  test::LogCapture log;
  // Too many particles, an endless rate, a life that is not a number, and a negative duration
  // other than -1.
  ParticleConfig c =
      steadyEmitter(1000000, std::numeric_limits<float>::infinity(), std::nanf(""), -7);
  c.startParticleSize = -4;
  c.startColor = {3, -1, 0.5f, 2};
  c.speedVariance = -20;
  ParticleSystem* ps = ParticleSystem::createWithConfig(c);
  const ParticleConfig& got = ps->getConfig();
  EXPECT_EQ(got.maxParticles, eng::kParticleMaxCount);
  EXPECT_EQ(got.particleLifespan, 0);
  EXPECT_EQ(got.duration, eng::kParticleForever);
  EXPECT_EQ(got.startParticleSize, 0);
  // The channels are clamped one by one to 0..1, so the valid 0.5 is left alone.
  EXPECT_EQ(got.startColor, eng::Color4F(1, 0, 0.5f, 1));
  // A spread reaches to both sides, so the sign is dropped and the amount kept, unlike the size,
  // which becomes 0.
  EXPECT_EQ(got.speedVariance, 20);
  EXPECT_TRUE(std::isfinite(got.emissionRate));
  EXPECT_FALSE(log.warnings().empty());
  scene->addChild(ps);
  driver.step(3);  // particles without a life die at once
  EXPECT_EQ(ps->getParticleCount(), 0);
}

}  // namespace
