#pragma once
// Pure sampling of armature animations: where an animation stands after a time, and each
// bone's local transform and sprite frame there, interpolated between keyframes.

#include <optional>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

// Whether to loop as the animation's own flag says, or to force it either way.
enum class PlayMode { AsAuthored, Once, Loop };

struct PlayPosition {
  float frame = 0;        // in [0, duration]
  bool finished = false;  // a once-played animation that reached its last frame
};

// The frame reached `elapsedFrames` after the start: wrapped for a loop, held at the last frame
// (and finished) for a once-played animation. Negative or non-finite elapsed counts as 0.
PlayPosition playPositionAtFrame(const AnimationData& anim, float elapsedFrames,
                                 PlayMode mode = PlayMode::AsAuthored);
// The same after `seconds`, at the animation's frame rate.
PlayPosition playPositionAtTime(const AnimationData& anim, float seconds,
                                PlayMode mode = PlayMode::AsAuthored);

struct BonePose {
  BoneTransform transform;   // relative to the parent bone; opacity rounded to a whole value
  int display = kNoDisplay;  // index into the bone's displays

  bool operator==(const BonePose&) const = default;
};

// The bone at `frame` of `track`; the rest pose when there is no track. Before the first and
// after the last keyframe the nearest keyframe holds.
BonePose sampleBone(const BoneData& bone, const BoneTrack* track, float frame);

// Every bone's pose, in bone order, at `frame` of `anim` (which belongs to `armature`).
void sampleAnimation(const ArmatureData& armature, const AnimationData& anim, float frame,
                     std::vector<BonePose>& out);

struct ArmaturePose {
  std::vector<BonePose> bones;
  PlayPosition position;
};

// Animation `index` of the armature `seconds` after it started; nothing for an unknown index.
std::optional<ArmaturePose> sampleAtTime(const ArmatureData& armature, int index, float seconds,
                                         PlayMode mode = PlayMode::AsAuthored);

}  // namespace eng
