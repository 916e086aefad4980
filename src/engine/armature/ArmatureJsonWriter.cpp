// Writes ArmatureData as ".ExportJson" text with cJSON, every field spelt out.

#include <cjson/cJSON.h>

#include <charconv>
#include <memory>

#include "engine/armature/ArmatureJson.h"
#include "engine/base/CharConv.h"

namespace eng {
namespace {

// Must stay equal to the reader's constant of the same name, as the reader refuses any other
// version.
constexpr int kFormatVersion = 1;

// The shortest decimal that reads back to the same float, so 0.1f is written "0.1" and not
// "0.100000001490116".
cJSON* number(float v) {
  char buf[32];
  auto printed = eng::toChars(buf, buf + sizeof buf, v);
  // cJSON stores doubles, and widening 0.1f directly would carry its float rounding into the text.
  // Parsing the short decimal as a double gives the double nearest to 0.1, which narrows back to
  // the same float.
  double shortest = v;
  eng::fromChars(buf, printed.ptr, shortest);
  return cJSON_CreateNumber(shortest);
}

// These keys must match those Reader::transform reads and its callers allow, since the reader
// rejects unknown keys. Each added item belongs to `obj` from then on.
void addTransform(cJSON* obj, const BoneTransform& t) {
  cJSON_AddItemToObject(obj, "x", number(t.position.x));
  cJSON_AddItemToObject(obj, "y", number(t.position.y));
  cJSON_AddItemToObject(obj, "rotation", number(t.rotation));
  cJSON_AddItemToObject(obj, "scaleX", number(t.scaleX));
  cJSON_AddItemToObject(obj, "scaleY", number(t.scaleY));
  cJSON_AddItemToObject(obj, "opacity", number(t.opacity));
}

void addDisplay(cJSON* obj, int display) {
  // No display is written as an explicit null. Leaving the key out would change the meaning: the
  // reader then gives a bone its first frame and a keyframe its bone's display.
  if (display == kNoDisplay) {
    cJSON_AddNullToObject(obj, "display");
  } else {
    // Written as an index, not a name: a list with the same name twice would otherwise read back
    // as the first of the two.
    cJSON_AddNumberToObject(obj, "display", display);
  }
}

cJSON* boneJson(const ArmatureData& armature, const BoneData& bone) {
  cJSON* obj = cJSON_CreateObject();
  cJSON_AddStringToObject(obj, "name", bone.name.c_str());
  // A root bone gets no "parent" key, which the reader takes as -1.
  if (bone.parent >= 0) {
    cJSON_AddStringToObject(obj, "parent",
                            armature.bones[static_cast<size_t>(bone.parent)].name.c_str());
  }
  // The order is kept because display indices count positions in this list.
  cJSON* displays = cJSON_AddArrayToObject(obj, "displays");
  for (const std::string& name : bone.displays) {
    cJSON_AddItemToArray(displays, cJSON_CreateString(name.c_str()));
  }
  addDisplay(obj, bone.display);
  cJSON_AddNumberToObject(obj, "zOrder", bone.zOrder);
  cJSON* pivot = cJSON_AddArrayToObject(obj, "pivot");
  cJSON_AddItemToArray(pivot, number(bone.pivot.x));
  cJSON_AddItemToArray(pivot, number(bone.pivot.y));
  addTransform(obj, bone.rest);
  return obj;
}

// Writes values equal to the bone's rest as well, so a keyframe's meaning does not hang on the
// rest pose.
cJSON* keyframeJson(const Keyframe& key) {
  cJSON* obj = cJSON_CreateObject();
  cJSON_AddNumberToObject(obj, "frame", key.frame);
  addTransform(obj, key.transform);
  addDisplay(obj, key.display);
  cJSON_AddBoolToObject(obj, "tween", key.tween);
  cJSON_AddStringToObject(obj, "easing", easingName(key.easing));
  return obj;
}

cJSON* animationJson(const ArmatureData& armature, const AnimationData& anim) {
  cJSON* obj = cJSON_CreateObject();
  cJSON_AddStringToObject(obj, "name", anim.name.c_str());
  // Needed even when it matches the last keyframe: an animation may run on beyond it, and the
  // reader derives a missing duration from the keys.
  cJSON_AddNumberToObject(obj, "duration", anim.duration);
  cJSON_AddItemToObject(obj, "frameRate", number(anim.frameRate));
  cJSON_AddBoolToObject(obj, "loop", anim.loop);
  cJSON* tracks = cJSON_AddArrayToObject(obj, "tracks");
  for (const BoneTrack& track : anim.tracks) {
    cJSON* trackObj = cJSON_CreateObject();
    cJSON_AddStringToObject(trackObj, "bone",
                            armature.bones[static_cast<size_t>(track.bone)].name.c_str());
    cJSON* keys = cJSON_AddArrayToObject(trackObj, "keys");
    for (const Keyframe& key : track.keys) cJSON_AddItemToArray(keys, keyframeJson(key));
    cJSON_AddItemToArray(tracks, trackObj);
  }
  return obj;
}

}  // namespace

std::string writeArmatureJson(const ArmatureData& armature, std::string& error) {
  error.clear();
  // Must come first: boneJson and animationJson use parent and bone indices without checking their
  // upper bound.
  if (!validateArmature(armature, error)) {
    error = "armature \"" + armature.name + "\": " + error;
    return "";
  }

  // Owns the whole tree, since each item is attached to it directly or through a parent, so both
  // returns below free everything.
  std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_CreateObject(), &cJSON_Delete);
  cJSON_AddNumberToObject(root.get(), "version", kFormatVersion);
  cJSON_AddStringToObject(root.get(), "name", armature.name.c_str());
  if (!armature.atlases.empty()) {
    cJSON* atlases = cJSON_AddArrayToObject(root.get(), "atlases");
    for (const std::string& stem : armature.atlases)
      cJSON_AddItemToArray(atlases, cJSON_CreateString(stem.c_str()));
  }
  cJSON* bones = cJSON_AddArrayToObject(root.get(), "bones");
  for (const BoneData& bone : armature.bones) {
    cJSON_AddItemToArray(bones, boneJson(armature, bone));
  }
  cJSON* animations = cJSON_AddArrayToObject(root.get(), "animations");
  for (const AnimationData& anim : armature.animations) {
    cJSON_AddItemToArray(animations, animationJson(armature, anim));
  }

  // cJSON allocates this text separately from the tree. It is copied into a string and given back
  // through cJSON_free, which matches cJSON's allocator.
  char* printed = cJSON_Print(root.get());
  if (!printed) {
    error = "out of memory while writing armature \"" + armature.name + "\"";
    return "";
  }
  std::string text = printed;
  cJSON_free(printed);
  // The closing newline is white space to the reader and does not count as trailing text.
  return text + "\n";
}

}  // namespace eng
