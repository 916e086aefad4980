/*
 * Turns elapsed time into a frame, and a frame into one pose per bone. sampleAtTime runs the whole
 * path: it finds the animation, converts seconds to a position, then samples each bone from its
 * track or rest pose. Nothing is kept between calls, so times may be asked for in any order.
 */
#include "engine/armature/ArmatureSampler.h"

#include <algorithm>
#include <cmath>

namespace eng {

PlayPosition playPositionAtFrame(const AnimationData& anim, float elapsedFrames, PlayMode mode) {
  const bool loop = mode == PlayMode::Loop || (mode == PlayMode::AsAuthored && anim.loop);
  const float elapsed = std::isfinite(elapsedFrames) ? std::max(elapsedFrames, 0.0f) : 0.0f;
  const auto duration = static_cast<float>(anim.duration);
  PlayPosition pos;
  if (loop) {
    // With a duration of 24, 50 elapsed frames give 2, and exactly 24 wraps to 0. The test for
    // zero keeps fmod from returning NaN.
    pos.frame = duration > 0 ? std::fmod(elapsed, duration) : 0.0f;
  } else if (elapsed >= duration) {
    pos.frame = duration;
    pos.finished = true;
  } else {
    pos.frame = elapsed;
  }
  return pos;
}

PlayPosition playPositionAtTime(const AnimationData& anim, float seconds, PlayMode mode) {
  return playPositionAtFrame(anim, seconds * anim.frameRate, mode);
}

namespace {

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

BoneTransform blend(const BoneTransform& a, const BoneTransform& b, float t) {
  BoneTransform out;
  out.position = Vec2::lerp(a.position, b.position, t);
  // Rotation moves through the numbers as written, so 0 to 720 is two full turns.
  out.rotation = lerp(a.rotation, b.rotation, t);
  out.scaleX = lerp(a.scaleX, b.scaleX, t);
  out.scaleY = lerp(a.scaleY, b.scaleY, t);
  out.opacity = lerp(a.opacity, b.opacity, t);
  return out;
}

}  // namespace

BonePose sampleBone(const BoneData& bone, const BoneTrack* track, float frame) {
  BonePose pose;
  if (!track || track->keys.empty()) {
    pose.transform = bone.rest;
    pose.display = bone.display;
  } else {
    const auto& keys = track->keys;
    // The last keyframe at or before `frame`; the first one when `frame` comes before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& from = next == keys.begin() ? keys.front() : *(next - 1);
    pose.transform = from.transform;
    pose.display = from.display;
    // Without a tween, or outside the keyframes, `from` simply holds. The display is never
    // blended; it switches at its keyframe.
    if (next != keys.begin() && next != keys.end() && from.tween) {
      // Above zero, because `next` lies strictly after `frame` and `from` doesn't.
      const float span = static_cast<float>(next->frame - from.frame);
      const float t = applyEasing(from.easing, (frame - static_cast<float>(from.frame)) / span);
      pose.transform = blend(from.transform, next->transform, t);
    }
  }
  // Applies to rest poses too: 127.5 becomes 128.
  pose.transform.opacity = std::clamp(std::round(pose.transform.opacity), 0.0f, 255.0f);
  return pose;
}

void sampleAnimation(const ArmatureData& armature, const AnimationData& anim, float frame,
                     std::vector<BonePose>& out) {
  // Reuses the caller's vector, so sampling into the same one every frame needs no new allocation
  // once it is large enough.
  out.resize(armature.bones.size());
  for (size_t i = 0; i < armature.bones.size(); ++i) {
    out[i] = sampleBone(armature.bones[i], anim.trackForBone(static_cast<int>(i)), frame);
  }
}

std::optional<ArmaturePose> sampleAtTime(const ArmatureData& armature, int index, float seconds,
                                         PlayMode mode) {
  const AnimationData* anim = armature.animation(index);
  if (!anim) return std::nullopt;
  ArmaturePose pose;
  pose.position = playPositionAtTime(*anim, seconds, mode);
  sampleAnimation(armature, *anim, pose.position.frame, pose.bones);
  return pose;
}

}  // namespace eng
