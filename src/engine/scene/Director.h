#pragma once
// The director: owns the running scene, the view, the scheduler, the action manager and
// the event dispatcher, and runs one frame at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/View.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director& getInstance();

  // --- scenes --------------------------------------------------------------------------
  void runWithScene(Scene* scene);
  // The new scene takes over at the start of the next frame (a safe point: the old
  // scene may still be running the code that asked for the change).
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }
  Scene* getNextScene() const { return nextScene_.get(); }
  // Ends the running scene and asks the host loop to stop.
  void end();
  bool isEnding() const { return ending_; }

  // --- display -------------------------------------------------------------------------
  View& getView() { return view_; }
  const View& getView() const { return view_; }
  // The design resolution.
  Size getWinSize() const { return view_.getDesignResolutionSize(); }
  Size getVisibleSize() const { return view_.getVisibleSize(); }
  Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
  // Design coordinates (origin bottom left) to UI coordinates (origin top left) and back.
  Vec2 convertToUI(const Vec2& glPoint) const;
  Vec2 convertToGL(const Vec2& uiPoint) const;

  void setContentScaleFactor(float f) { contentScaleFactor_ = f > 0 ? f : 1; }
  float getContentScaleFactor() const { return contentScaleFactor_; }
  void setAnimationInterval(double seconds) {
    animationInterval_ = seconds > 0 ? seconds : 1.0 / 60;
  }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // The frame loop stops in the background and restarts in the foreground; while it is
  // stopped the host loop runs no frames.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Pausing keeps drawing but stops updates and actions.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // --- frames --------------------------------------------------------------------------
  // Runs one frame of `dt` seconds and draws it: stepFrame(dt), then drawFrame().
  void mainLoop(float dt);
  // One step of game time: a pending scene change, updates and actions, the after-update
  // hook, then the autorelease pool. When tasks wait (runBetweenFrames) they run instead,
  // and stand for the frame.
  void stepFrame(float dt);
  // Draws the running scene when a renderer is attached.
  void drawFrame();
  // Runs `task` in place of the next frame: outside every update, so the task may itself
  // step frames (a level replayed to where it stood), and the next picture shows where it
  // left the game.
  void runBetweenFrames(std::function<void()> task);
  // True once after frames ran from such a task: their wall time is not game time, so the
  // host loop starts its clock afresh.
  bool takeTaskRanFlag();
  // Game frames stepped so far.
  unsigned long getTotalFrames() const { return totalFrames_; }
  // Frames a new scene draws before the pictures it has not drawn are let go.
  static constexpr int kSceneSettleFrames = 30;
  // Game time: the sum of every frame's dt while not paused.
  double getTotalTime() const { return totalTime_; }
  float getDeltaTime() const { return deltaTime_; }

  // The renderer that draws each frame; null draws nothing (headless runs).
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  // Called after updates and before drawing each frame (the host hooks overlays here);
  // the frame already counts in getTotalFrames().
  void setAfterUpdateHook(std::function<void(float)> hook) { afterUpdate_ = std::move(hook); }
  const std::function<void(float)>& getAfterUpdateHook() const { return afterUpdate_; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

  // Drops the scene and every scheduled thing and starts afresh (tests; the host at exit).
  void reset();

 private:
  Director();
  void setNextScene();

  View view_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  Renderer* renderer_ = nullptr;
  std::function<void(float)> afterUpdate_;
  std::vector<std::function<void()>> betweenFrames_;
  bool taskRan_ = false;
  float contentScaleFactor_ = 1;
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  bool paused_ = false;
  bool ending_ = false;
  unsigned long totalFrames_ = 0;
  // Pictures the last scene drew and this one has not drawn in its first frames are let go
  // (read again if drawn later): the textures' use span of this scene, and its frames drawn.
  uint64_t sceneUseSpan_ = 0;
  int sceneFramesDrawn_ = 0;
  double totalTime_ = 0;
  float deltaTime_ = 0;
};

}  // namespace eng
