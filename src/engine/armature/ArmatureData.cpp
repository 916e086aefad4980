/*
 * Provides the easing curves, the lookups by name and index, and the validation for armature data.
 * Lookups report absence with -1, null or an empty name instead of failing. Validation goes from
 * the armature to its bones, then to each animation with its tracks and keys, and stops at the
 * first fault with a path to it. Bones come first because the track checks index into them and
 * into their displays.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {

float applyEasing(Easing easing, float t) {
  // Fractions outside the range hold at the end values, so no curve overshoots.
  t = std::clamp(t, 0.0f, 1.0f);
  // Quadratic curves: gentle enough for short game animations, and exact at both ends.
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::EaseIn:
      return t * t;
    case Easing::EaseOut:
      return t * (2.0f - t);
    case Easing::EaseInOut:
      // Two parabolas that meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

namespace {
struct EasingEntry {
  Easing easing;
  const char* name;
};
constexpr EasingEntry kEasings[] = {{Easing::Linear, "linear"},
                                    {Easing::EaseIn, "ease-in"},
                                    {Easing::EaseOut, "ease-out"},
                                    {Easing::EaseInOut, "ease-in-out"}};
}  // namespace

// `out` is left untouched when the name is unknown, so a caller's default survives.
bool easingFromName(const std::string& name, Easing& out) {
  for (const auto& e : kEasings) {
    if (name == e.name) {
      out = e.easing;
      return true;
    }
  }
  return false;
}

const char* easingName(Easing easing) {
  for (const auto& e : kEasings) {
    if (e.easing == easing) return e.name;
  }
  // Reached only by a value outside the enum.
  return "linear";
}

// The pointer refers into `tracks` and is valid only until that vector changes. Null means the
// animation does not move this bone.
const BoneTrack* AnimationData::trackForBone(int bone) const {
  for (const BoneTrack& track : tracks) {
    if (track.bone == bone) return &track;
  }
  return nullptr;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

// Validation lets several animations have an empty name, so searching for an empty name finds the
// first of those.
int ArmatureData::animationIndex(const std::string& animationName) const {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name == animationName) return static_cast<int>(i);
  }
  return -1;
}

const AnimationData* ArmatureData::animation(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= animations.size()) return nullptr;
  return &animations[static_cast<size_t>(index)];
}

const std::string& ArmatureData::displayName(int bone, int display) const {
  // Static because the function returns a reference, which must outlive the call on the failure
  // paths too.
  static const std::string kNone;
  if (bone < 0 || static_cast<size_t>(bone) >= bones.size()) return kNone;
  const auto& displays = bones[static_cast<size_t>(bone)].displays;
  if (display < 0 || static_cast<size_t>(display) >= displays.size()) return kNone;
  return displays[static_cast<size_t>(display)];
}

namespace {

// Sets `why` and returns false when a value is out of range.
bool validTransform(const BoneTransform& t, std::string& why) {
  // Finiteness is tested first because NaN would pass both opacity comparisons below.
  for (float v : {t.position.x, t.position.y, t.rotation, t.scaleX, t.scaleY, t.opacity}) {
    if (!std::isfinite(v)) {
      why = "a value is not a finite number";
      return false;
    }
  }
  if (t.opacity < 0 || t.opacity > 255) {
    why = "opacity must be between 0 and 255";
    return false;
  }
  return true;
}

// Showing nothing is valid for every bone, and is the only choice for a bone without displays.
bool validDisplay(int display, const BoneData& bone) {
  return display == kNoDisplay ||
         (display >= 0 && static_cast<size_t>(display) < bone.displays.size());
}

bool validateBones(const ArmatureData& armature, std::string& error) {
  if (armature.bones.empty()) {
    error = "an armature needs at least one bone";
    return false;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < armature.bones.size(); ++i) {
    const BoneData& bone = armature.bones[i];
    const std::string where = "bones[" + std::to_string(i) + "]";
    std::string why;
    if (bone.name.empty()) {
      why = "a bone needs a name";
    } else if (!names.insert(bone.name).second) {
      // Names must be unique because boneIndex() returns the first match and would hide a second
      // bone.
      why = "bone name \"" + bone.name + "\" is used twice";
    } else if (bone.parent < -1 || bone.parent >= static_cast<int>(i)) {
      // A parent index below the bone's own rules out cycles and lets Armature build its nodes in
      // one pass, since the parent node already exists. For bones[2], parents -1, 0 and 1 pass and
      // 2 fails.
      why = "the parent must be an earlier bone";
    } else if (!validDisplay(bone.display, bone)) {
      why = "display " + std::to_string(bone.display) + " is not in its displays";
    } else if (!std::isfinite(bone.pivot.x) || !std::isfinite(bone.pivot.y)) {
      why = "the pivot is not a finite number";
    } else {
      // The result is not needed here: a failure leaves its text in `why`, which is tested next.
      validTransform(bone.rest, why);
    }
    if (!why.empty()) {
      error = where + ": " + why;
      return false;
    }
  }
  return true;
}

bool validateTrack(const ArmatureData& armature, const AnimationData& anim, const BoneTrack& track,
                   const std::string& where, std::string& error) {
  // This must come before the bone is looked up below, as the index is used there unchecked.
  if (track.bone < 0 || static_cast<size_t>(track.bone) >= armature.bones.size()) {
    error = where + ": bone " + std::to_string(track.bone) + " does not exist";
    return false;
  }
  if (track.keys.empty()) {
    error = where + ": a track needs at least one keyframe";
    return false;
  }
  const BoneData& bone = armature.bones[static_cast<size_t>(track.bone)];
  for (size_t k = 0; k < track.keys.size(); ++k) {
    const Keyframe& key = track.keys[k];
    const std::string at = where + ".keys[" + std::to_string(k) + "]";
    std::string why;
    // The duration itself is a valid frame: with a duration of 24, a key at 24 holds the final
    // pose and one at 25 is refused.
    if (key.frame < 0 || key.frame > anim.duration) {
      why =
          "frame " + std::to_string(key.frame) + " is outside 0.." + std::to_string(anim.duration);
    } else if (k > 0 && key.frame <= track.keys[k - 1].frame) {
      // Equal frames are refused too, so neighbouring keys always span at least one frame. Keys at
      // 0, 10, 10 fail at keys[2].
      why = "frames must increase from one keyframe to the next";
    } else if (!validDisplay(key.display, bone)) {
      why = "display " + std::to_string(key.display) + " is not in the displays of bone \"" +
            bone.name + "\"";
    } else {
      validTransform(key.transform, why);
    }
    if (!why.empty()) {
      error = at + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace

bool validateArmature(const ArmatureData& armature, std::string& error) {
  if (armature.name.empty()) {
    error = "the armature needs a name";
    return false;
  }
  if (!validateBones(armature, error)) return false;
  std::set<std::string> animationNames;
  for (size_t a = 0; a < armature.animations.size(); ++a) {
    const AnimationData& anim = armature.animations[a];
    const std::string where = "animations[" + std::to_string(a) + "]";
    // Empty names skip the set, so any number of animations may go unnamed and be played by index.
    if (!anim.name.empty() && !animationNames.insert(anim.name).second) {
      error = where + ": animation name \"" + anim.name + "\" is used twice";
      return false;
    }
    // Zero is allowed and describes a single pose at frame 0.
    if (anim.duration < 0) {
      error = where + ": the duration must not be negative";
      return false;
    }
    // The player divides the duration by this rate to get seconds, so zero cannot be let through.
    if (!std::isfinite(anim.frameRate) || anim.frameRate <= 0) {
      error = where + ": the frame rate must be above 0";
      return false;
    }
    std::set<int> animatedBones;
    for (size_t t = 0; t < anim.tracks.size(); ++t) {
      const BoneTrack& track = anim.tracks[t];
      const std::string at = where + ".tracks[" + std::to_string(t) + "]";
      // Runs before the duplicate check, whose message looks up the bone by the index verified
      // here.
      if (!validateTrack(armature, anim, track, at, error)) return false;
      // One track per bone, because trackForBone() returns the first match and a second track
      // would be ignored.
      if (!animatedBones.insert(track.bone).second) {
        error = at + ": bone \"" + armature.bones[static_cast<size_t>(track.bone)].name +
                "\" already has a track";
        return false;
      }
    }
  }
  return true;
}

}  // namespace eng
