#include "engine/sprite/Animation.h"

#include <cmath>

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

Animation* Animation::create() {
  return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
  Animation* a = create();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->setDelayPerUnit(delayPerUnit);
  a->setLoops(loops);
  return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
  addSpriteFrame(SpriteFrame::create(filename));
}

void Animation::addSpriteFrameWithName(const std::string& name) {
  addSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Animate* Animate::create(Animation* animation) {
  return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  original_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
  nextFrame_ = 0;
  executedLoops_ = 0;
}

void Animate::stop() {
  if (original_) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
  }
  original_ = nullptr;
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const RefVector<SpriteFrame>& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  // Within the run: which loop, and how far into it. At the very end every frame has
  // been shown and the last one stays.
  if (t < 1) {
    float runs = t * static_cast<float>(animation_->getLoops());
    auto loop = static_cast<unsigned>(runs);
    if (loop > executedLoops_) {
      nextFrame_ = 0;
      executedLoops_ = loop;
    }
    t = runs - static_cast<float>(loop);
  }
  // Frame i shows from i/n of a run on.
  size_t n = frames.size();
  for (size_t i = nextFrame_; i < n; ++i) {
    // (a hair of tolerance so frame times summed in floats land on the frame they meet)
    if (static_cast<float>(i) / static_cast<float>(n) > t + 1e-5f) break;
    sprite->setSpriteFrame(frames[i]);
    nextFrame_ = i + 1;
  }
}

}  // namespace eng
