#pragma once
// Skeletal armature data as read from an ".ExportJson" description: bones with their rest pose
// and sprite frames, and animations of per-bone keyframe tracks. Plain values, no drawing.
// The file layout is described in docs/formats/armature.md.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {

// How a keyframe's values move towards the next keyframe's.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };

// The eased fraction for a linear fraction t in [0, 1]; 0 and 1 map to themselves.
float applyEasing(Easing easing, float t);
// "linear", "ease-in", "ease-out", "ease-in-out"; false for any other text.
bool easingFromName(const std::string& name, Easing& out);
const char* easingName(Easing easing);

// A bone's transform relative to its parent bone.
struct BoneTransform {
  Vec2 position;
  float rotation = 0;  // degrees, clockwise positive
  float scaleX = 1;
  float scaleY = 1;
  float opacity = 255;  // 0 (invisible) to 255 (opaque)

  bool operator==(const BoneTransform&) const = default;
};

// No sprite frame: the bone shows nothing.
inline constexpr int kNoDisplay = -1;

struct BoneData {
  std::string name;
  int parent = -1;                    // index of an earlier bone, or -1 for a root bone
  std::vector<std::string> displays;  // sprite-frame names the bone can show
  int display = kNoDisplay;           // index into displays shown at rest
  int zOrder = 0;
  Vec2 pivot{0.5f, 0.5f};  // anchor inside the sprite frame, 0..1 from the bottom left
  BoneTransform rest;

  bool operator==(const BoneData&) const = default;
};

struct Keyframe {
  int frame = 0;
  BoneTransform transform;
  int display = kNoDisplay;  // index into the bone's displays, held until the next keyframe
  bool tween = true;         // false: the values jump at the next keyframe instead of moving
  Easing easing = Easing::Linear;

  bool operator==(const Keyframe&) const = default;
};

struct BoneTrack {
  int bone = 0;                // index into ArmatureData::bones
  std::vector<Keyframe> keys;  // at least one, frames strictly increasing

  bool operator==(const BoneTrack&) const = default;
};

struct AnimationData {
  std::string name;
  int duration = 0;  // in frames
  float frameRate = 24;
  bool loop = false;
  std::vector<BoneTrack> tracks;  // bones without a track stay at rest

  bool operator==(const AnimationData&) const = default;
  const BoneTrack* trackForBone(int bone) const;
};

struct ArmatureData {
  std::string name;
  // Further atlases beside "<name>0": each stem names "<stem>.png" and "<stem>.plist". Each
  // is read only when a bone first shows one of its frames, so an armature of many clips
  // holds the pictures of the clip it plays.
  std::vector<std::string> atlases;
  std::vector<BoneData> bones;  // parents before their children
  std::vector<AnimationData> animations;

  bool operator==(const ArmatureData&) const = default;

  int boneIndex(const std::string& boneName) const;            // -1 when absent
  int animationIndex(const std::string& animationName) const;  // first of that name, or -1
  const AnimationData* animation(int index) const;             // null when out of range
  // The sprite-frame name `display` stands for on `bone`; "" for none or out of range.
  const std::string& displayName(int bone, int display) const;
};

// Checks the ranges and links the reader and writer rely on; on failure `error` names the
// first fault ("bones[2]: parent must be an earlier bone").
bool validateArmature(const ArmatureData& armature, std::string& error);

}  // namespace eng
