#pragma once
// Flip-book animation of a sprite: a list of frames shown one after another, each for
// the same delay, a number of times; optionally the sprite gets its first frame back
// when the animation ends or is stopped.

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
 public:
  static Animation* create();
  // Null entries are skipped.
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);
  bool init() { return true; }

  void addSpriteFrame(SpriteFrame* frame);
  // The whole picture of a file; a missing file adds nothing (and logs).
  void addSpriteFrameWithFile(const std::string& filename);
  // A frame from the sprite-frame cache; an unknown name adds nothing (and logs).
  void addSpriteFrameWithName(const std::string& name);
  const RefVector<SpriteFrame>& getFrames() const { return frames_; }

  void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  float getDelayPerUnit() const { return delay_; }
  // How many times the frames run (at least once).
  void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool on) { restore_ = on; }
  bool getRestoreOriginalFrame() const { return restore_; }
  // One run through the frames.
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

 private:
  RefVector<SpriteFrame> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

// Plays an animation on a sprite target (other targets are left alone).
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);
  Animation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override { return create(animation_.get()); }

 private:
  RefPtr<Animation> animation_;
  RefPtr<SpriteFrame> original_;
  size_t nextFrame_ = 0;
  unsigned executedLoops_ = 0;
};

}  // namespace eng
