/*
 * Runs a small scene of bouncing, spinning balls that exercises the engine's window, input,
 * sprites and update loop. runEngineDemo copies the options into a DemoApp and runs it; the launch
 * callback then opens the window, builds the scene and hooks up input. All balls share one
 * generated texture, and each moves itself in its per-frame update. The screenshot is taken at
 * termination, while a current window still exists.
 */
#include "EngineDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "game/app/GameInfo.h"

namespace host {
namespace {

// A shaded ball: a soft disc lit from the upper left, with an anti-aliased rim.
eng::Texture* makeBallTexture(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 over the last pixel of the radius. For size 104, r is 52, so a
      // pixel centre 51.5 away gets 0.5, stored as 127.
      float alpha = std::clamp(r - d, 0.f, 1.f);
      float lx = dx + r * 0.35f, ly = dy + r * 0.35f;
      // Light is 1 at the shifted centre, giving grey 255, and would reach 0 at 1.6 radii, giving
      // 90; the far rim lies about 1.5 radii away and stays just above that.
      float light = 1.f - std::min(1.f, std::sqrt(lx * lx + ly * ly) / (1.6f * r));
      uint8_t v = static_cast<uint8_t>(90 + 165 * light);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return eng::Texture::createWithRGBA(px.data(), size, size, false);
}

const eng::Color3B kBallColours[] = {
    {235, 64, 52}, {250, 190, 40}, {60, 200, 90}, {50, 140, 240}, {170, 80, 220}};

class Ball : public eng::Sprite {
 public:
  static Ball* create(eng::Texture* t, eng::Vec2 at) {
    auto* b = new Ball();
    b->initWithTexture(t, {{0, 0}, t->getContentSize()}, false);
    b->autorelease();
    auto& rnd = eng::Random::global();
    b->setPosition(at);
    // A random heading at 200 to 700 design units a second; the spin below lies between -180 and
    // 180 degrees a second.
    b->velocity_ = eng::Vec2::forAngle(float(rnd.fraction()) * 2 * eng::kPi) *
                   (200 + 500 * float(rnd.fraction()));
    b->spin_ = (float(rnd.fraction()) - 0.5f) * 360;
    // The bound must match the number of entries in kBallColours.
    b->setColor(kBallColours[rnd.below(5)]);
    b->setScale(0.6f + float(rnd.fraction()) * 0.8f, 0.6f + float(rnd.fraction()) * 0.8f);
    // Without this the engine would not call update and the ball would stand still.
    b->scheduleUpdate();
    return b;
  }
  void update(float dt) override {
    eng::Rect area = eng::Director::getInstance().getView().getVisibleRect();
    eng::Vec2 p = getPosition() + velocity_ * dt;
    // The ball's centre is tested, not its rim, so part of it can pass the edge before it turns.
    // Each axis flips on its own, so a corner hit reverses both.
    if (p.x < area.getMinX() || p.x > area.getMaxX()) velocity_.x = -velocity_.x;
    if (p.y < area.getMinY() || p.y > area.getMaxY()) velocity_.y = -velocity_.y;
    setPosition(p);
    setRotation(getRotation() + spin_ * dt);
  }

 private:
  eng::Vec2 velocity_;
  float spin_ = 0;
};

class DemoApp : public eng::Application {
 public:
  std::string screenshot;
  unsigned long frames = 0;
  eng::WindowOptions options;

  bool applicationDidFinishLaunching() override {
    // The window comes first because the visible rectangle used for placing the balls depends on
    // its size; returning false reports a failed launch.
    eng::Window* window = eng::Window::open(game::kGameTitle, options);
    if (!window) return false;
    auto& d = eng::Director::getInstance();
    d.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    d.setAnimationInterval(1.0 / 60);

    eng::Scene* scene = eng::Scene::create();
    eng::Rect vis = d.getView().getVisibleRect();
    // Added before the balls so that it is drawn behind them.
    scene->addChild(eng::LayerColor::create({24, 30, 54, 255}));
    eng::Texture* ball = makeBallTexture(104);
    for (int i = 0; i < 60; ++i) {
      auto& rnd = eng::Random::global();
      scene->addChild(
          Ball::create(ball, {vis.getMinX() + float(rnd.fraction()) * vis.size.width,
                              vis.getMinY() + float(rnd.fraction()) * vis.size.height}));
    }
    // A press adds a ball where it lands; Escape closes the demo.
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [scene, ball](eng::Touch* t) {
      scene->addChild(Ball::create(ball, t->getLocation()));
      return true;
    };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode k) {
      if (k == eng::KeyCode::Back) eng::Director::getInstance().end();
    };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    d.runWithScene(scene);
    // Zero, the default, leaves the run without a frame limit.
    if (frames) setFrameLimit(frames);
    return true;
  }
  void applicationDidEnterBackground() override { eng::Director::getInstance().stopAnimation(); }
  void applicationWillEnterForeground() override { eng::Director::getInstance().startAnimation(); }
  void applicationWillTerminate() override {
    if (!screenshot.empty() && eng::Window::getCurrent())
      eng::Window::getCurrent()->saveScreenshot(screenshot);
  }
};

}  // namespace

int runEngineDemo(int argc, char** argv) {
  DemoApp app;
  // Stopping one short of the end guarantees that argv[++i] exists, so an option given last
  // without its value is ignored. The increment also keeps a value from being read as an option.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0)
      app.frames = std::strtoul(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--screenshot") == 0)
      app.screenshot = argv[++i];
  }
  return app.run();
}

}  // namespace host
