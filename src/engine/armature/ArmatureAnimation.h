#pragma once
// The animation player of an armature: plays one of its animations by index or name, once
// or looping, advances it by each frame's time, poses the bones from the sampler, and tells
// a listener when an animation starts, completes, or completes a loop.

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureSampler.h"

namespace eng {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

// The armature, what happened, and the index of the animation it happened to. The listener
// may play another animation, stop, or remove the armature.
using MovementEventCallback = std::function<void(Armature*, MovementEventType, int index)>;

class ArmatureAnimation {
 public:
  explicit ArmatureAnimation(Armature& owner);

  // Starts animation `index` from its first frame (again, when it is the one playing).
  // `loop`: -1 as the animation says, 0 once, 1 looping. An unknown index changes nothing.
  void playWithIndex(int index, int loop = -1);
  void play(const std::string& name, int loop = -1);
  // Stops where it stands; the bones keep that pose.
  void stop();
  void pause();
  void resume();

  // An animation is running: started, not paused, stopped or complete.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // The animation played once has reached its last frame.
  bool isComplete() const { return complete_; }
  // The animation last started; -1 before any.
  int getCurrentMovementIndex() const { return index_; }
  // Seconds into the current animation (into the current round for a loop).
  float getCurrentTime() const { return time_; }
  int getMovementCount() const;

  void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

  // Advances the playing animation by `dt` seconds and poses the bones.
  void update(float dt);

 private:
  // Poses the bones at the current time; `atEnd` puts a once-played one on its last frame.
  void applyPose(bool atEnd = false);
  // Calls the listener; false when it started, stopped or replaced the animation meanwhile.
  bool fire(MovementEventType type);

  Armature& owner_;
  MovementEventCallback callback_;
  int index_ = -1;
  PlayMode mode_ = PlayMode::AsAuthored;
  float time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool startPending_ = false;
  unsigned generation_ = 0;  // counts starts and stops, so a listener's changes are seen
  std::vector<BonePose> poses_;
};

}  // namespace eng
