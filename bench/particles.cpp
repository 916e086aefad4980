// Frames of a busy particle effect: the update (emission, motion, deaths) alone, and the
// update with drawing into a software canvas. Reports the cost per live particle.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// A fountain keeping `count` particles alive: gravity, spread, spin, fading colours.
eng::ParticleConfig fountain(int count) {
  eng::ParticleConfig c;
  c.maxParticles = count;
  c.particleLifespan = 1;
  c.particleLifespanVariance = 0.2f;
  // Births per second times the mean life of one second gives about `count` alive at once.
  // Changing the lifespan without the rate would change the load.
  c.emissionRate = static_cast<float>(count);
  c.angle = 90, c.angleVariance = 30;
  c.speed = 300, c.speedVariance = 80;
  c.gravity = {0, -500};
  c.radialAcceleration = 20, c.tangentialAcceleration = 10;
  c.startParticleSize = 12, c.finishParticleSize = 4;
  c.rotationEnd = 360;
  c.startColor = {1, 0.8f, 0.2f, 1}, c.finishColor = {1, 0.2f, 0, 0};
  return c;
}

void runFrames(benchmark::State& state, bool draw) {
  const int count = static_cast<int>(state.range(0));
  auto& director = eng::Director::getInstance();
  director.reset();
  // Declared out here because the director is handed only a pointer to the renderer inside it; the
  // canvas must outlast every drawn frame.
  std::unique_ptr<eng::OffscreenCanvas> canvas;
  if (draw) {
    canvas = eng::OffscreenCanvas::create(256, 256);
    // Frame and design area are the same size, so one design unit covers one pixel.
    director.getView().setFrameSize(256, 256);
    director.getView().setDesignResolutionSize(256, 256, eng::ResolutionPolicy::NoBorder);
  }
  director.setRenderer(canvas ? &canvas->getRenderer() : nullptr);
  eng::Random::global().seed(1);
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);
  eng::ParticleSystem* ps = eng::ParticleSystem::createWithConfig(fountain(count));
  ps->setPosition(128, 40);
  scene->addChild(ps);
  const float dt = 1.0f / 60;
  // 90 frames are 1.5 seconds, longer than the longest life of 1.2, so the first particles have
  // died and deaths balance births before timing starts.
  for (int i = 0; i < 90; ++i) director.mainLoop(dt);  // filled up to its steady state

  for (auto _ : state) director.mainLoop(dt);

  state.counters["particles"] = ps->getParticleCount();
  // The flags multiply the count by the iterations, divide by the elapsed time and invert the
  // result, giving seconds per particle: a 1 ms frame with 2000 alive reads as 0.5 microseconds.
  // The count after the last frame stands for all frames, and is read before the reset while the
  // scene still stands.
  state.counters["time_per_particle"] = benchmark::Counter(
      static_cast<double>(ps->getParticleCount()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Takes the renderer away from the director before the canvas that owns it is destroyed on
  // return.
  director.setRenderer(nullptr);
  director.reset();
}

void BM_ParticleUpdateFrame(benchmark::State& state) {
  runFrames(state, false);
}
void BM_ParticleUpdateAndDrawFrame(benchmark::State& state) {
  runFrames(state, true);
}

BENCHMARK(BM_ParticleUpdateFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateAndDrawFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
