#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace eng {

Director& Director::getInstance() {
  static Director* d = new Director();  // lives for the whole process
  return *d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
  // Actions advance inside scheduler_->update, so the pause test in mainLoop stops them too.
  scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::kPrioritySystem, false,
                             [this](float dt) { actionManager_->update(dt); });
}

void Director::runWithScene(Scene* scene) {
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  nextScene_ = scene;
  setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == runningScene_.get()) return;
  nextScene_ = scene;
}

void Director::setNextScene() {
  RefPtr<Scene> next = std::move(nextScene_);
  nextScene_ = nullptr;
  if (runningScene_) {
    eventDispatcher_->cancelAllTouches();
    runningScene_->onExit();
    runningScene_->cleanup();
  }
  runningScene_ = next;
  // The pictures only the old scene used go with it.
  TextureCache::getInstance().removeUnusedPictures();
  sceneUseSpan_ = Texture::beginUseSpan();
  sceneFramesDrawn_ = 0;
  Texture::startPrefetches();
  if (runningScene_) runningScene_->onEnter();
}

void Director::end() {
  ending_ = true;
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
  // The flip is its own inverse: at height 320, y 20 becomes 300 and back.
  return {glPoint.x, getWinSize().height - glPoint.y};
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const {
  return {uiPoint.x, getWinSize().height - uiPoint.y};
}

void Director::mainLoop(float dt) {
  stepFrame(dt);
  drawFrame();
}

void Director::stepFrame(float dt) {
  if (!betweenFrames_.empty()) {
    // Taken first: a task that steps frames must not run itself again.
    std::vector<std::function<void()>> tasks;
    tasks.swap(betweenFrames_);
    for (auto& task : tasks) task();
    taskRan_ = true;
    return;  // the tasks stand for this frame
  }
  if (nextScene_) setNextScene();
  deltaTime_ = paused_ ? 0 : dt;
  if (!paused_) {
    scheduler_->update(dt);
    totalTime_ += dt;
  }
  // Counted before the hook: what the hook does comes after this frame, as a touch
  // between frames does.
  ++totalFrames_;
  if (afterUpdate_) afterUpdate_(deltaTime_);
  AutoreleasePool::getInstance().drain();
}

void Director::drawFrame() {
  if (!nextScene_) Texture::startPrefetches();  // else once the running scene has gone
  if (renderer_ && runningScene_) {
    renderer_->renderScene(runningScene_.get());
    // Half a second in, what the scene has not drawn is what the one before it left.
    if (++sceneFramesDrawn_ == kSceneSettleFrames) Texture::parkUnusedSince(sceneUseSpan_);
  }
  AutoreleasePool::getInstance().drain();
}

void Director::runBetweenFrames(std::function<void()> task) {
  if (task) betweenFrames_.push_back(std::move(task));
}

bool Director::takeTaskRanFlag() {
  const bool ran = taskRan_;
  taskRan_ = false;
  return ran;
}

void Director::reset() {
  if (runningScene_) {
    eventDispatcher_->cancelAllTouches();
    runningScene_->onExit();
    runningScene_->cleanup();
  }
  runningScene_ = nullptr;
  nextScene_ = nullptr;
  actionManager_->removeAllActions();
  eventDispatcher_->removeAllEventListeners();
  AutoreleasePool::getInstance().drain();
  paused_ = false;
  animating_ = true;
  ending_ = false;
  totalFrames_ = 0;
  totalTime_ = 0;
  afterUpdate_ = nullptr;
  betweenFrames_.clear();
  taskRan_ = false;
}

}  // namespace eng
