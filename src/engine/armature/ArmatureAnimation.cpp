/*
 * Keeps a clock in seconds for one animation and turns it into bone poses. Starting an animation
 * resets the clock and poses the armature at once; after that each update() advances the clock,
 * wraps or clamps it, samples the data into a reused pose buffer and hands that to the armature.
 * Listener calls can re-enter the player, so state is settled before an event goes out and a
 * generation counter shows whether a call changed what is playing.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace eng {
namespace {
constexpr const char* kTag = "armature";

PlayMode modeFor(int loop) {
  if (loop == 0) return PlayMode::Once;
  if (loop > 0) return PlayMode::Loop;
  return PlayMode::AsAuthored;
}
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature& owner) : owner_(owner) {}

int ArmatureAnimation::getMovementCount() const {
  const ArmatureData* data = owner_.getArmatureData();
  return data ? static_cast<int>(data->animations.size()) : 0;
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
  const ArmatureData* data = owner_.getArmatureData();
  if (!data) return;  // reported when the armature was made
  if (!data->animation(index)) {
    ENG_LOGW(kTag, "armature \"%s\" has no animation %d (it has %zu)",
             owner_.getArmatureName().c_str(), index, data->animations.size());
    return;
  }
  // Nothing changes until the index is known to be good, so a bad request leaves the current
  // animation running.
  ++generation_;
  index_ = index;
  mode_ = modeFor(loop);
  time_ = 0;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  startPending_ = true;  // told at the next update, so a listener never runs inside play()
  applyPose();
}

void ArmatureAnimation::play(const std::string& name, int loop) {
  const ArmatureData* data = owner_.getArmatureData();
  if (!data) return;
  const int index = data->animationIndex(name);
  if (index < 0) {
    ENG_LOGW(kTag, "armature \"%s\" has no animation \"%s\"", owner_.getArmatureName().c_str(),
             name.c_str());
    return;
  }
  playWithIndex(index, loop);
}

// The clock, index and completion flag stay as they are. Stopping an idle player does not count as
// a change.
void ArmatureAnimation::stop() {
  if (!playing_) return;
  ++generation_;
  playing_ = false;
  paused_ = false;
  startPending_ = false;
}

void ArmatureAnimation::pause() {
  if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() {
  paused_ = false;
}

void ArmatureAnimation::applyPose(bool atEnd) {
  const ArmatureData* data = owner_.getArmatureData();
  const AnimationData* anim = data ? data->animation(index_) : nullptr;
  if (!anim) return;
  PlayPosition at = playPositionAtTime(*anim, time_, mode_);
  // The frame is set from the integer duration because seconds times frame rate may land just
  // short of the last key.
  if (atEnd) at.frame = static_cast<float>(anim->duration);  // exactly, whatever the rounding
  sampleAnimation(*data, *anim, at.frame, poses_);
  owner_.applyPose(poses_);
}

bool ArmatureAnimation::fire(MovementEventType type) {
  if (!callback_) return true;
  // A listener that starts or stops an animation raises the counter, even when it restarts the
  // same index.
  const unsigned before = generation_;
  // The listener may take the armature out of the scene; it lives until the frame ends.
  owner_.retain();
  owner_.autorelease();
  MovementEventCallback callback = callback_;  // the listener may replace itself
  callback(&owner_, type, index_);
  return generation_ == before;
}

void ArmatureAnimation::update(float dt) {
  // The negated comparison also turns away NaN, which would otherwise stay in the clock for good.
  if (!playing_ || paused_ || !(dt >= 0) || !std::isfinite(dt)) return;
  const ArmatureData* data = owner_.getArmatureData();
  const AnimationData* anim = data ? data->animation(index_) : nullptr;
  if (!anim) return;
  if (startPending_) {
    startPending_ = false;
    // The listener changed the animation, so the data fetched above may belong to the old one and
    // this dt is not spent.
    if (!fire(MovementEventType::Start)) return;
  }
  const bool loops = mode_ == PlayMode::Loop || (mode_ == PlayMode::AsAuthored && anim->loop);
  const float length = static_cast<float>(anim->duration) / anim->frameRate;
  time_ += dt;
  bool wrapped = false;
  // With a length of 1 s, a clock at 0.9 and a dt of 2.3 give 3.2, which wraps to 0.2 and reports
  // one completed loop, not three. A zero length must not reach fmod.
  if (loops && length > 0 && time_ >= length) {
    time_ = std::fmod(time_, length);  // kept within one round, so long loops stay precise
    wrapped = true;
  }
  const bool finished = !loops && time_ >= length;
  if (finished) time_ = length;
  applyPose(finished);
  if (wrapped) {
    fire(MovementEventType::LoopComplete);
  } else if (finished) {
    // Cleared before the event, so an animation the listener starts is not switched off
    // afterwards.
    playing_ = false;
    complete_ = true;
    fire(MovementEventType::Complete);
  }
}

}  // namespace eng
