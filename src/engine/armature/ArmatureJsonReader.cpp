// Reads ".ExportJson" descriptions with cJSON into ArmatureData.

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/armature/ArmatureJson.h"

namespace eng {
namespace {

// A description that gives no version is read as this one; any other number is refused in
// Reader::armature.
constexpr int kFormatVersion = 1;
constexpr float kDefaultFrameRate = 24;

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// "animation/ball.ExportJson" -> "ball".
std::string stemOf(const std::string& fileName) {
  size_t slash = fileName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  // Only the last extension goes: "ball.v2.ExportJson" gives "ball.v2". A name whose only dot is
  // its first character, such as ".ExportJson", is kept whole instead of becoming empty.
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// "bones[1]" + "pivot" -> "bones[1].pivot"; top-level keys stand alone.
std::string sub(const std::string& at, const char* key) {
  return at.empty() ? std::string(key) : at + "." + key;
}

// Walks one parsed description; the first fault found is kept in `why` with its place in the
// file ("bones[1].pivot").
class Reader {
 public:
  // Stays empty when the fault lies with the top-level object; readArmatureJson then leaves the
  // place out of its message.
  std::string where;
  // Empty means no fault so far. Methods that get a null list from array() test this to tell an
  // absent list from a faulty one.
  std::string why;

  // Returns false in every case, so a caller can report and give up in one statement. Only the
  // first fault is kept: an inner method names the exact place, and a more general message added
  // by its caller on the way out does not replace it.
  bool fail(const std::string& at, const std::string& message) {
    if (why.empty()) {
      where = at;
      why = message;
    }
    return false;
  }

  // `obj` must be an object holding only `allowed` keys, each once: a misspelt key is a fault
  // rather than a silently ignored value.
  bool checkObject(const cJSON* obj, std::initializer_list<const char*> allowed,
                   const std::string& at) {
    if (!cJSON_IsObject(obj)) return fail(at, "must be an object");
    for (const cJSON* child = obj->child; child; child = child->next) {
      // A member without a key counts as "", which no allowed list here holds, so it is refused.
      // Hence each earlier sibling compared below has a key that can be read.
      const std::string key = child->string ? child->string : "";
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
        return fail(at, "unknown key \"" + key + "\"");
      }
      // Looks back at the earlier members only, so each pair is compared once. The lookup by key
      // elsewhere returns the first match, and a second value would otherwise be dropped
      // unnoticed.
      for (const cJSON* other = obj->child; other != child; other = other->next) {
        if (key == other->string) return fail(at, "key \"" + key + "\" appears twice");
      }
    }
    return true;
  }

  // Optional fields: an absent key leaves `out` as it is; a present one must have the type.
  bool number(const cJSON* obj, const char* key, float& out, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    if (!item) return true;
    // The range is tested before the cast, as a double beyond float's range has no defined float
    // value. 1e39 is a finite double but is refused here; 1e999 already arrives as infinity.
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble) ||
        std::fabs(item->valuedouble) > std::numeric_limits<float>::max()) {
      return fail(sub(at, key), "must be a number");
    }
    out = static_cast<float>(item->valuedouble);
    return true;
  }

  // Takes an item already looked up, which lets callers handle a missing one themselves. 3 and 3.0
  // pass, 3.5 does not. NaN fails the floor comparison and infinities fail the range tests, so the
  // cast sees only values that fit an int.
  bool integer(const cJSON* item, int& out, const std::string& at) {
    if (!cJSON_IsNumber(item) || std::floor(item->valuedouble) != item->valuedouble ||
        item->valuedouble < std::numeric_limits<int>::min() ||
        item->valuedouble > std::numeric_limits<int>::max()) {
      return fail(at, "must be a whole number");
    }
    out = static_cast<int>(item->valuedouble);
    return true;
  }

  bool integer(const cJSON* obj, const char* key, int& out, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    // An absent key is a success that keeps the caller's default in `out`; a null value in the
    // file is present and therefore a fault.
    return !item || integer(item, out, sub(at, key));
  }

  bool boolean(const cJSON* obj, const char* key, bool& out, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    if (!item) return true;
    if (!cJSON_IsBool(item)) return fail(sub(at, key), "must be true or false");
    out = cJSON_IsTrue(item);
    return true;
  }

  bool string(const cJSON* obj, const char* key, std::string& out, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    if (!item) return true;
    if (!cJSON_IsString(item)) return fail(sub(at, key), "must be a text");
    out = item->valuestring;
    return true;
  }

  // Null means either absent or not a list, but only the second records a fault. Callers for which
  // the list is optional must therefore check `why` after the call; those that require it can
  // treat null as a fault straight away.
  const cJSON* array(const cJSON* obj, const char* key, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    if (item && !cJSON_IsArray(item)) fail(sub(at, key), "must be a list");
    return cJSON_IsArray(item) ? item : nullptr;
  }

  // Overwrites only the fields the object gives, so the caller decides the defaults by what `t`
  // holds beforehand: the identity transform for a bone, the bone's rest for a keyframe.
  bool transform(const cJSON* obj, BoneTransform& t, const std::string& at) {
    return number(obj, "x", t.position.x, at) && number(obj, "y", t.position.y, at) &&
           number(obj, "rotation", t.rotation, at) && number(obj, "scaleX", t.scaleX, at) &&
           number(obj, "scaleY", t.scaleY, at) && number(obj, "opacity", t.opacity, at);
  }

  // "display": a frame name (added to the bone's displays when new), an index, or null for
  // none. Absent leaves `out` as it is.
  bool display(const cJSON* obj, BoneData& bone, int& out, const std::string& at) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, "display");
    if (!item) return true;
    if (cJSON_IsNull(item)) {
      out = kNoDisplay;
      return true;
    }
    if (cJSON_IsString(item)) {
      const std::string name = item->valuestring;
      if (name.empty()) return fail(at + ".display", "an empty frame name (use null for none)");
      auto it = std::find(bone.displays.begin(), bone.displays.end(), name);
      // When the name is not found, `it` is the end and the index equals the current size, which
      // is the slot push_back fills next. With displays "a" and "b", "b" gives 1 and a new "c"
      // gives 2. The comparison with end() must come before the push_back, which may invalidate
      // `it`.
      out = static_cast<int>(it - bone.displays.begin());
      if (it == bone.displays.end()) bone.displays.push_back(name);
      return true;
    }
    // An index is only checked to be a whole number; it is not compared with the number of
    // displays here.
    if (cJSON_IsNumber(item)) return integer(item, out, at + ".display");
    return fail(at + ".display", "must be a frame name, an index or null");
  }

  // Fills `bone` before the caller adds it to `armature.bones`, so the parent lookup sees just the
  // bones listed earlier. That makes a bone that names itself or a later bone a fault, and it
  // keeps parents ahead of their children.
  bool bone(const cJSON* obj, const ArmatureData& armature, BoneData& bone, const std::string& at) {
    if (!checkObject(obj,
                     {"name", "parent", "displays", "display", "zOrder", "pivot", "x", "y",
                      "rotation", "scaleX", "scaleY", "opacity"},
                     at)) {
      return false;
    }
    const cJSON* name = cJSON_GetObjectItemCaseSensitive(obj, "name");
    // The name is required because parents and tracks refer to bones by name.
    if (!cJSON_IsString(name) || !*name->valuestring) {
      return fail(at + ".name", "a bone needs a name");
    }
    bone.name = name->valuestring;

    const cJSON* parent = cJSON_GetObjectItemCaseSensitive(obj, "parent");
    if (parent && !cJSON_IsNull(parent)) {
      if (!cJSON_IsString(parent)) return fail(at + ".parent", "must be a bone name or null");
      bone.parent = armature.boneIndex(parent->valuestring);
      if (bone.parent < 0) {
        return fail(at + ".parent",
                    std::string("\"") + parent->valuestring + "\" is not an earlier bone");
      }
    }

    const cJSON* displays = array(obj, "displays", at);
    // An absent list is fine, so the recorded fault and not the null pointer decides.
    if (!why.empty()) return false;
    for (const cJSON* d = displays ? displays->child : nullptr; d; d = d->next) {
      if (!cJSON_IsString(d) || !*d->valuestring) {
        return fail(at + ".displays", "must hold frame names");
      }
      // Names are added in file order and repeats are kept, because numeric "display" values count
      // positions in this list.
      bone.displays.emplace_back(d->valuestring);
    }
    // The default must be set after the list is read and before "display" is. With displays ["a",
    // "b"], no "display" shows "a", null shows nothing, and "c" is appended and shown as index 2.
    bone.display = bone.displays.empty() ? kNoDisplay : 0;
    if (!display(obj, bone, bone.display, at)) return false;

    const cJSON* pivot = cJSON_GetObjectItemCaseSensitive(obj, "pivot");
    if (pivot) {
      // The size test comes first: it guarantees that both the first child and its successor exist
      // before they are dereferenced.
      if (!cJSON_IsArray(pivot) || cJSON_GetArraySize(pivot) != 2 ||
          !cJSON_IsNumber(pivot->child) || !cJSON_IsNumber(pivot->child->next)) {
        return fail(at + ".pivot", "must be a list of two numbers");
      }
      bone.pivot = {static_cast<float>(pivot->child->valuedouble),
                    static_cast<float>(pivot->child->next->valuedouble)};
    }
    return integer(obj, "zOrder", bone.zOrder, at) && transform(obj, bone.rest, at);
  }

  // `bone` is not const because a keyframe may name a frame missing from the bone's displays,
  // which display() then appends.
  bool keyframe(const cJSON* obj, BoneData& bone, Keyframe& key, const std::string& at) {
    if (!checkObject(obj,
                     {"frame", "x", "y", "rotation", "scaleX", "scaleY", "opacity", "display",
                      "tween", "easing"},
                     at)) {
      return false;
    }
    const cJSON* frame = cJSON_GetObjectItemCaseSensitive(obj, "frame");
    // Looked up by hand because the optional-field form of integer() would accept a missing frame
    // and leave it at 0.
    if (!frame) return fail(at + ".frame", "a keyframe needs its frame");
    if (!integer(frame, key.frame, at + ".frame")) return false;
    // Values a keyframe leaves out are the bone's rest values.
    key.transform = bone.rest;
    // The fallback is the bone's display, not that of the keyframe before. Likewise for the
    // transform: with a rest x of 10, a keyframe giving just "rotation": 45 sits at x 10, whatever
    // x its predecessor had.
    key.display = bone.display;
    std::string easing = "linear";
    if (!transform(obj, key.transform, at) || !display(obj, bone, key.display, at) ||
        !boolean(obj, "tween", key.tween, at) || !string(obj, "easing", easing, at)) {
      return false;
    }
    // Runs for an absent key too, as "linear" goes through the same table of names.
    if (!easingFromName(easing, key.easing)) {
      return fail(at + ".easing",
                  "unknown easing \"" + easing + "\" (linear, ease-in, ease-out or ease-in-out)");
    }
    return true;
  }

  // Needs all bones in place, since it finds its bone by name. Unlike a parent, the bone may stand
  // anywhere in the list.
  bool track(const cJSON* obj, ArmatureData& armature, BoneTrack& track, const std::string& at) {
    if (!checkObject(obj, {"bone", "keys"}, at)) return false;
    const cJSON* bone = cJSON_GetObjectItemCaseSensitive(obj, "bone");
    if (!cJSON_IsString(bone)) return fail(at + ".bone", "a track needs the name of its bone");
    track.bone = armature.boneIndex(bone->valuestring);
    if (track.bone < 0) {
      return fail(at + ".bone", std::string("no bone is named \"") + bone->valuestring + "\"");
    }
    const cJSON* keys = array(obj, "keys", at);
    // If "keys" is present but not a list, array() has already recorded that, and fail() keeps it
    // over this message.
    if (!keys) return fail(at + ".keys", "a track needs a list of keyframes");
    // The reference stays valid through the loop: keyframes may lengthen this bone's displays, but
    // nothing adds to `armature.bones` here.
    BoneData& boneData = armature.bones[static_cast<size_t>(track.bone)];
    int k = 0;
    for (const cJSON* item = keys->child; item; item = item->next, ++k) {
      Keyframe key;
      if (!keyframe(item, boneData, key, at + ".keys[" + std::to_string(k) + "]")) return false;
      track.keys.push_back(key);
    }
    return true;
  }

  bool animation(const cJSON* obj, ArmatureData& armature, AnimationData& anim,
                 const std::string& at) {
    if (!checkObject(obj, {"name", "duration", "frameRate", "loop", "tracks"}, at)) return false;
    // Set before reading, so that an absent "frameRate" leaves this value.
    anim.frameRate = kDefaultFrameRate;
    if (!string(obj, "name", anim.name, at) || !number(obj, "frameRate", anim.frameRate, at) ||
        !boolean(obj, "loop", anim.loop, at)) {
      return false;
    }
    const cJSON* tracks = array(obj, "tracks", at);
    if (!why.empty()) return false;
    int t = 0;
    for (const cJSON* item = tracks ? tracks->child : nullptr; item; item = item->next, ++t) {
      BoneTrack boneTrack;
      if (!track(item, armature, boneTrack, at + ".tracks[" + std::to_string(t) + "]")) {
        return false;
      }
      anim.tracks.push_back(std::move(boneTrack));
    }
    // Without a duration the animation lasts until its last keyframe.
    anim.duration = 0;
    for (const BoneTrack& boneTrack : anim.tracks) {
      // Calling back() on an empty list is undefined, so tracks without keys are passed over. The
      // last key stands for the latest one, which holds when frames increase along the track.
      if (!boneTrack.keys.empty())
        anim.duration = std::max(anim.duration, boneTrack.keys.back().frame);
    }
    // Read last so that a given duration replaces the computed one. Tracks ending at frames 12 and
    // 30 give 30; with "duration": 40 the result is 40.
    return integer(obj, "duration", anim.duration, at);
  }

  // Reads bones before animations because tracks look their bones up by name. Members are fetched
  // by key, so their order in the file does not matter. On a fault `armature` is left partly
  // filled, and the caller drops it.
  bool armature(const cJSON* root, ArmatureData& armature) {
    // Tested ahead of checkObject, whose wording would not say which object is meant when there is
    // no place to name.
    if (!cJSON_IsObject(root)) return fail("", "the description must be a JSON object");
    if (!checkObject(root, {"version", "name", "atlases", "bones", "animations"}, "")) return false;
    int version = kFormatVersion;
    if (!integer(root, "version", version, "")) return false;
    // Checked before the contents are read, so another version is reported as such and not as a
    // fault in some field.
    if (version != kFormatVersion) {
      return fail("version", "version " + std::to_string(version) + " is not supported (only " +
                                 std::to_string(kFormatVersion) + ")");
    }
    if (!string(root, "name", armature.name, "")) return false;
    const cJSON* atlases = array(root, "atlases", "");
    if (!why.empty()) return false;
    for (const cJSON* a = atlases ? atlases->child : nullptr; a; a = a->next) {
      if (!cJSON_IsString(a) || !*a->valuestring) return fail("atlases", "must hold file stems");
      armature.atlases.emplace_back(a->valuestring);
    }
    const cJSON* bones = array(root, "bones", "");
    // The list itself is required, although an empty one gets past this point.
    if (!bones) return fail("bones", "an armature needs a list of bones");
    int b = 0;
    for (const cJSON* item = bones->child; item; item = item->next, ++b) {
      BoneData boneData;
      // The bone is appended only after it has been read in full; appending first would let it be
      // found as its own parent.
      if (!bone(item, armature, boneData, "bones[" + std::to_string(b) + "]")) return false;
      armature.bones.push_back(std::move(boneData));
    }
    const cJSON* animations = array(root, "animations", "");
    if (!why.empty()) return false;
    int a = 0;
    for (const cJSON* item = animations ? animations->child : nullptr; item;
         item = item->next, ++a) {
      AnimationData anim;
      if (!animation(item, armature, anim, "animations[" + std::to_string(a) + "]")) {
        return false;
      }
      armature.animations.push_back(std::move(anim));
    }
    return true;
  }
};

// 1-based line and column of `offset` in `text`.
std::string placeOf(const std::string& text, size_t offset) {
  // An offset past the end is pulled back to the end, as the count below must not run beyond the
  // text.
  offset = std::min(offset, text.size());
  const size_t line =
      1 + static_cast<size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
  const size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t column =
      lineStart == std::string::npos || offset == 0 ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Works in three stages, each of which can end the read: cJSON checks the syntax, Reader turns the
// tree into data and checks names and types, and validateArmature checks the finished result.
// `error` is empty on success.
std::optional<ArmatureData> readArmatureJson(const std::string& text, const std::string& sourceName,
                                             std::string& error) {
  error.clear();
  // cJSON gets a C string and would stop at the first NUL, silently ignoring the text behind it.
  if (text.find('\0') != std::string::npos) {
    error = sourceName + ": not a text file (it holds a NUL byte)";
    return std::nullopt;
  }
  const char* end = nullptr;
  // The final `true` makes anything but white space after the JSON value a fault. `end` receives
  // the place where parsing stopped. The tree is freed on each way out; the data read from it
  // holds copies, not pointers into it.
  JsonPtr root(cJSON_ParseWithOpts(text.c_str(), &end, true), &cJSON_Delete);
  if (!root) {
    const size_t offset = end ? static_cast<size_t>(end - text.c_str()) : 0;
    error = sourceName + ": not valid JSON (" + placeOf(text, offset) + ")";
    return std::nullopt;
  }

  Reader reader;
  ArmatureData armature;
  if (!reader.armature(root.get(), armature)) {
    error = sourceName + ": " + (reader.where.empty() ? "" : reader.where + ": ") + reader.why;
    return std::nullopt;
  }
  // An absent name and an empty one are treated alike. This comes before the validation so that it
  // sees the final name.
  if (armature.name.empty()) armature.name = stemOf(sourceName);
  std::string fault;
  if (!validateArmature(armature, fault)) {
    error = sourceName + ": " + fault;
    return std::nullopt;
  }
  return armature;
}

}  // namespace eng
