// One frame of a busy scene: every node moving and turning through its own actions.
// Reports the frame's update cost (scheduler and action manager, no drawing) per node.

#include <benchmark/benchmark.h>

#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

void BM_MoveAndRotateFrame(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  auto& director = eng::Director::getInstance();
  director.reset();
  director.setRenderer(nullptr);
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < nodes; ++i) {
    eng::Node* n = eng::Node::create();
    n->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
    scene->addChild(n);
    // Long enough never to finish while measured: the steady cost of running actions.
    n->runAction(eng::MoveBy::create(1e6f, {300, 200}));
    n->runAction(eng::RotateBy::create(1e6f, 3600));
  }
  const float dt = 1.0f / 60;
  director.mainLoop(dt);  // the scene takes over and the set-up objects are drained

  for (auto _ : state) director.mainLoop(dt);

  benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
  state.counters["time_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  director.reset();
}

BENCHMARK(BM_MoveAndRotateFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A whole board leaving at once: a layer of acting nodes removed with cleanup, which stops
// every node's actions. Should grow with the node count, not with its square.
void BM_RemoveActingLayer(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  auto& director = eng::Director::getInstance();
  director.reset();
  director.setRenderer(nullptr);
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);
  director.mainLoop(1.0f / 60);
  for (auto _ : state) {
    state.PauseTiming();
    eng::Node* layer = eng::Node::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
      eng::Node* n = eng::Node::create();
      layer->addChild(n);
      n->runAction(eng::MoveBy::create(1e6f, {300, 200}));
    }
    state.ResumeTiming();
    layer->removeFromParentAndCleanup(true);
    state.PauseTiming();
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
  state.counters["time_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  director.reset();
}

BENCHMARK(BM_RemoveActingLayer)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
