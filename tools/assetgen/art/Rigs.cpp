/*
 * Builds the skeleton and keyframe animations of an armature from tables written in code. rigs()
 * maps each armature name to a function that fills a Rig: bones first, then each animation
 * followed by its tracks. Rig turns the short B and K records into the engine's data, filling
 * whatever a keyframe leaves out from the bone's rest pose. buildRig() looks up the entry's name,
 * runs that function and checks the result against the entry's parts and animations before handing
 * it over. A new armature therefore needs an entry in the table that agrees with its inventory
 * entry, or the build stops with an error text.
 */
#include "art/Rigs.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace assetgen {

namespace {

using eng::Easing;

// Describes one bone with defaults, so a table entry names just what differs: an opaque, unscaled
// child of root, centred on its pivot. Designated initialisers have to follow the order of these
// fields.
struct B {
  std::string name = {};
  std::string parent = "root";
  std::vector<std::string> parts = {};  // part names of the armature; the first is shown at rest
  int z = 0;
  float x = 0, y = 0, rot = 0, sx = 1, sy = 1, op = 255;
  // The pivot is a fraction of the picture's size, 0.5 being the middle. Limbs that swing put it
  // near an edge.
  float px = 0.5f, py = 0.5f;
  bool shownAtRest = true;  // false: nothing shows until an animation picks a part
};

// One keyframe; values left out keep the bone's rest values. display -2 keeps the rest display.
struct K {
  int f = 0;
  // The values are optional so that an explicit 0 differs from a value left out. A given value
  // replaces the rest value and is not added to it.
  std::optional<float> x = {}, y = {}, rot = {}, sx = {}, sy = {}, op = {};
  // Other values are indexes into the bone's parts, so 0 is the first part and 1 the second.
  int display = -2;
  // With false, the key's values hold until the next key and then jump; blinks and picture swaps
  // depend on it.
  bool tween = true;
  Easing e = Easing::Linear;
};

// Collects one armature. The calls depend on order: a parent bone before its children, a bone
// before the tracks that move it, and anim() before its track() calls.
class Rig {
 public:
  explicit Rig(const std::string& armature) : armature_(armature) {
    data_.name = armature;
    // Each rig starts with this bone because B names "root" as its default parent.
    eng::BoneData root;
    root.name = "root";
    data_.bones.push_back(root);
  }

  void bone(const B& b) {
    eng::BoneData d;
    d.name = b.name;
    // The parent is searched for among the bones added so far, so it must have been added already.
    d.parent = data_.boneIndex(b.parent);
    // Frame names carry the armature's name in front: part "beam" of armature "a" becomes
    // "a/beam.png". buildRig() compares against the same form.
    for (const auto& p : b.parts) d.displays.push_back(armature_ + "/" + p + ".png");
    // A bone without parts, or with shownAtRest off, starts with no picture. The others start with
    // their first part.
    d.display = d.displays.empty() || !b.shownAtRest ? eng::kNoDisplay : 0;
    d.zOrder = b.z;
    d.pivot = {b.px, b.py};
    d.rest.position = {b.x, b.y};
    d.rest.rotation = b.rot;
    d.rest.scaleX = b.sx;
    d.rest.scaleY = b.sy;
    d.rest.opacity = b.op;
    data_.bones.push_back(std::move(d));
  }

  // Starts an animation; the following track() calls fill it.
  void anim(const std::string& name, int duration, bool loop) {
    eng::AnimationData a;
    a.name = name;
    a.duration = duration;
    a.frameRate = 24;
    a.loop = loop;
    // track() appends to the last animation in this list, so the order here is also the order of
    // the animation indexes.
    data_.animations.push_back(std::move(a));
  }

  // Adds one bone's keys to the animation started last; without an earlier anim() there is no
  // animation for back() to return.
  void track(const std::string& boneName, std::vector<K> keys) {
    int bi = data_.boneIndex(boneName);
    // The builder functions return nothing, so an unknown bone is noted here and the track is
    // dropped. buildRig() reads the note after the function has run, and a later fault replaces an
    // earlier one.
    if (bi < 0) {
      fault_ = "no bone " + boneName;
      return;
    }
    const eng::BoneData& bone = data_.bones[static_cast<size_t>(bi)];
    eng::BoneTrack t;
    t.bone = bi;
    for (const K& k : keys) {
      eng::Keyframe key;
      key.frame = k.f;
      // Each key starts from the rest pose, not from the key before it. A scale of 0.9 set in one
      // key is back at the rest scale in the next unless it is repeated.
      key.transform = bone.rest;
      if (k.x) key.transform.position.x = *k.x;
      if (k.y) key.transform.position.y = *k.y;
      if (k.rot) key.transform.rotation = *k.rot;
      if (k.sx) key.transform.scaleX = *k.sx;
      if (k.sy) key.transform.scaleY = *k.sy;
      if (k.op) key.transform.opacity = *k.op;
      key.display = k.display == -2 ? bone.display : k.display;
      key.tween = k.tween;
      key.easing = k.e;
      t.keys.push_back(key);
    }
    data_.animations.back().tracks.push_back(std::move(t));
  }

  // A still pose: one keyframe on the first bone with parts.
  void still(const std::string& name, const std::string& boneName) {
    // One frame long and not looping. The key sets no values, so the bone simply takes its rest
    // pose.
    anim(name, 1, false);
    track(boneName, {K{.f = 0}});
  }

  eng::ArmatureData& data() { return data_; }
  const std::string& fault() const { return fault_; }

 private:
  std::string armature_;
  eng::ArmatureData data_;
  std::string fault_;
};

constexpr Easing kInOut = Easing::EaseInOut, kOut = Easing::EaseOut, kIn = Easing::EaseIn;

// A blink: the closed-eye bone shows for a few frames at `at`.
void blink(Rig& r, const std::string& bone, int at, int duration) {
  // Opacity jumps at each key instead of fading. With at = 58 and duration = 72 the lids show from
  // frame 58 up to 62; at + 4 has to stay below duration to keep the keys in order.
  r.track(bone, {K{.f = 0, .op = 0, .tween = false}, K{.f = at, .op = 255, .tween = false},
                 K{.f = at + 4, .op = 0, .tween = false}, K{.f = duration, .op = 0}});
}

// A gentle up-and-down loop.
void bob(Rig& r, const std::string& bone, int duration, float dy) {
  // y is absolute, so this suits bones whose rest y is 0; another one would jump to 0 when the
  // animation starts. The half is an integer division, so durations should be even.
  r.track(bone, {K{.f = 0, .y = 0, .e = kInOut}, K{.f = duration / 2, .y = dy, .e = kInOut},
                 K{.f = duration, .y = 0}});
}

// Starts and ends at scale 1, so a loop closes without a step. It sets both scales outright, which
// would undo a mirrored bone's negative sx.
void pulse(Rig& r, const std::string& bone, int duration, float s) {
  r.track(bone, {K{.f = 0, .sx = 1, .sy = 1, .e = kInOut},
                 K{.f = duration / 2, .sx = s, .sy = s, .e = kInOut},
                 K{.f = duration, .sx = 1, .sy = 1}});
}

// The piece starts at the centre whatever its rest position is, and fades out while it travels.
// Its key at frame 0 also brings back a bone that rests at opacity 0.
void flyOut(Rig& r, const std::string& bone, int duration, float dx, float dy, float spin) {
  r.track(bone, {K{.f = 0, .x = 0, .y = 0, .rot = 0, .op = 255, .e = kOut},
                 K{.f = duration, .x = dx, .y = dy, .rot = spin, .op = 0}});
}

using RigFn = std::function<void(Rig&)>;

// The launcher in a tutorial clip, in clip units from its centre (y up): 132 up from the
// bottom of the 420-unit clip (tools/assetgen/art/Guide.cpp).
constexpr float kGuideLauncherY = -78;
// Where each tutorial clip's hand points, in clip units from its centre (y up): the balls
// stand below the caption across the top.
constexpr std::array<std::array<float, 2>, 19> kGuideTargets = {{{6, 85},
                                                                 {40, -10},
                                                                 {0, -78},
                                                                 {-60, 20},
                                                                 {0, 90},
                                                                 {-20, 100},
                                                                 {-50, 70},
                                                                 {-40, 60},
                                                                 {10, 20},
                                                                 {0, 20},
                                                                 {-40, 70},
                                                                 {0, 20},
                                                                 {0, 30},
                                                                 {20, 60},
                                                                 {10, 80},
                                                                 {0, 110},
                                                                 {0, 110},
                                                                 {-20, 20},
                                                                 {-30, 20}}};

// The keys are matched exactly against entry names, so their spaces, trailing underscores and
// spellings are part of the lookup. The functions stored here run later, when buildRig() asks for
// one of them. Within each, the animations must come in the order in which they are played by
// index.
std::map<std::string, RigFn> rigs() {
  std::map<std::string, RigFn> m;
  m["hengxiao fenkaixin"] = [](Rig& r) {
    // Narrow and fully clear at rest, so the beam stays hidden until an animation gives it
    // opacity.
    r.bone({.name = "beam", .parts = {"beam"}, .z = 0, .sx = 0.1f, .op = 0});
    r.bone({.name = "left", .parts = {"half_left"}, .z = 1, .x = -28});
    r.bone({.name = "right", .parts = {"half_right"}, .z = 1, .x = 28});
    r.bone({.name = "flare", .parts = {"flare"}, .z = 2, .op = 0});
    r.anim("split", 24, false);
    r.track("left", {K{.f = 0, .x = -28, .op = 255, .e = kOut}, K{.f = 12, .x = -560, .op = 255},
                     K{.f = 24, .x = -1040, .op = 0}});
    r.track("right", {K{.f = 0, .x = 28, .op = 255, .e = kOut}, K{.f = 12, .x = 560, .op = 255},
                      K{.f = 24, .x = 1040, .op = 0}});
    // Only the last key sets sy; the earlier ones take the rest value 1. The beam stretches
    // sideways until frame 8, then keeps its length while it thins to 0.2 and fades.
    r.track("beam", {K{.f = 0, .sx = 0.1f, .op = 255, .e = kOut}, K{.f = 8, .sx = 2.1f, .op = 255},
                     K{.f = 24, .sx = 2.1f, .sy = 0.2f, .op = 0}});
    r.track("flare", {K{.f = 0, .sx = 0.5f, .sy = 0.5f, .op = 255, .e = kOut},
                      K{.f = 12, .sx = 1.6f, .sy = 1.6f, .op = 0}});
    r.anim("flash", 20, false);
    // The halves rest at full opacity, so each needs this single key to stay out of the flash.
    r.track("left", {K{.f = 0, .op = 0}});
    r.track("right", {K{.f = 0, .op = 0}});
    r.track("beam", {K{.f = 0, .sx = 2.2f, .sy = 0.4f, .op = 255, .e = kOut},
                     K{.f = 6, .sx = 2.2f, .sy = 1.3f, .op = 230},
                     K{.f = 20, .sx = 2.2f, .sy = 0, .op = 0}});
  };
  m["jiejiumowu"] = [](Rig& r) {
    r.bone({.name = "creature", .parts = {"creature"}, .z = 0});
    r.bone(
        {.name = "lids", .parent = "creature", .parts = {"eyes_closed"}, .z = 1, .y = 3, .op = 0});
    r.bone({.name = "cage", .parts = {"cage"}, .z = 2});
    r.bone({.name = "sparkle", .parts = {"sparkle"}, .z = 3, .x = 34, .y = 34, .op = 0});
    r.anim("idle", 72, true);
    bob(r, "creature", 72, 4);
    blink(r, "lids", 58, 72);
    // Visible between frames 36 and 54, brightest at 44. The last key leaves scale and angle at
    // their rest values, which does not show because the opacity is 0 there.
    r.track(
        "sparkle",
        {K{.f = 0, .sx = 0.4f, .sy = 0.4f, .op = 0}, K{.f = 36, .sx = 0.4f, .sy = 0.4f, .op = 0},
         K{.f = 44, .rot = 45, .sx = 1, .sy = 1, .op = 255},
         K{.f = 54, .rot = 90, .sx = 0.4f, .sy = 0.4f, .op = 0}, K{.f = 72, .op = 0}});
  };
  m["huimiejiqi"] = [](Rig& r) {
    r.bone({.name = "body", .parts = {"body"}, .z = 0});
    // z is independent of the parent: the gear moves with the body but, at -1, is drawn behind it.
    r.bone({.name = "gear", .parent = "body", .parts = {"gear"}, .z = -1, .x = -42, .y = 40});
    r.bone({.name = "light", .parent = "body", .parts = {"light"}, .z = 1, .y = 7});
    r.bone({.name = "crack", .parent = "body", .parts = {"crack"}, .z = 2, .op = 0});
    r.bone({.name = "spark", .parts = {"spark"}, .z = 3, .x = 20, .y = 30, .op = 0});
    r.anim("idle", 48, true);
    // A full 360 ends at the angle it began with, so the loop has no jump.
    r.track("gear", {K{.f = 0, .rot = 0}, K{.f = 48, .rot = 360}});
    r.track("light", {K{.f = 0, .op = 255, .e = kInOut}, K{.f = 24, .op = 90, .e = kInOut},
                      K{.f = 48, .op = 255}});
    r.anim("hit", 30, false);
    // The shake shrinks from 7 to 5 and is over by frame 15. The gear, light and crack are
    // children of the body and shake with it; the spark is not.
    r.track("body", {K{.f = 0, .x = 0}, K{.f = 3, .x = -7}, K{.f = 6, .x = 7}, K{.f = 9, .x = -5},
                     K{.f = 12, .x = 5}, K{.f = 15, .x = 0}});
    r.track("crack", {K{.f = 0, .op = 0}, K{.f = 6, .op = 255}});
    r.track("spark", {K{.f = 0, .sx = 0.3f, .sy = 0.3f, .op = 255, .e = kOut},
                      K{.f = 14, .sx = 1.5f, .sy = 1.5f, .op = 0}});
    // Flickers without fading and ends dim: from frame 12 to the end the opacity stays at 60.
    r.track("light", {K{.f = 0, .op = 255, .tween = false}, K{.f = 4, .op = 60, .tween = false},
                      K{.f = 8, .op = 255, .tween = false}, K{.f = 12, .op = 60, .tween = false},
                      K{.f = 30, .op = 60}});
  };
  m["hengxiaonew"] = [](Rig& r) {
    r.bone({.name = "glow", .parts = {"glow"}, .z = 0, .op = 150});
    r.bone({.name = "ball", .parts = {"ball"}, .z = 1});
    r.bone({.name = "arrows", .parts = {"arrows"}, .z = 2});
    r.anim("idle", 48, true);
    // Just sx is keyed, so the arrows stretch sideways and keep their height.
    r.track("arrows", {K{.f = 0, .sx = 1, .e = kInOut}, K{.f = 24, .sx = 1.15f, .e = kInOut},
                       K{.f = 48, .sx = 1}});
    r.track("glow", {K{.f = 0, .op = 110, .e = kInOut}, K{.f = 24, .op = 255, .e = kInOut},
                     K{.f = 48, .op = 110}});
  };
  m["sanyanguai_"] = [](Rig& r) {
    r.bone({.name = "body", .parts = {"body"}, .z = 0});
    // In all three eye bones part 0 is the closed eye and part 1 the open one, so they rest
    // closed.
    r.bone({.name = "eye_top",
            .parent = "body",
            .parts = {"eye_closed", "eye_open"},
            .z = 1,
            .y = 21});
    r.bone({.name = "eye_left",
            .parent = "body",
            .parts = {"eye_closed", "eye_open"},
            .z = 1,
            .x = -19});
    r.bone({.name = "eye_right",
            .parent = "body",
            .parts = {"eye_closed", "eye_open"},
            .z = 1,
            .x = 19});
    r.bone({.name = "mouth", .parent = "body", .parts = {"mouth", "mouth_open"}, .z = 1, .y = -26});
    auto eyes = [&](int open) {  // how many eyes stay open through an idle loop
      const char* order[] = {"eye_top", "eye_left", "eye_right"};
      // Eyes open in the order top, left, right: open = 2 gives display 1 to the top and left eyes
      // and 0 to the right one.
      for (int i = 0; i < 3; ++i) r.track(order[i], {K{.f = 0, .display = i < open ? 1 : 0}});
    };
    auto breathe = [&]() { pulse(r, "body", 48, 1.04f); };
    // Eyes opened earlier are pinned open, because an untracked eye would rest closed. For
    // wake_two the top eye is held open, the left one opens, and the right one needs no track. The
    // new eye switches picture at frame 6 at 1.4 times its size and settles by frame 14.
    auto opening = [&](const char* eye, int alreadyOpen) {
      const char* order[] = {"eye_top", "eye_left", "eye_right"};
      for (int i = 0; i < alreadyOpen; ++i) r.track(order[i], {K{.f = 0, .display = 1}});
      r.track(eye, {K{.f = 0, .sx = 1, .sy = 1, .display = 0, .tween = false},
                    K{.f = 6, .sx = 1.4f, .sy = 1.4f, .display = 1, .e = kOut},
                    K{.f = 14, .sx = 1, .sy = 1, .display = 1}});
    };
    // Waking clips play once and the states between them loop. Each waking clip ends with the eyes
    // as the following loop has them, so the change does not show.
    r.anim("idle", 48, true);
    eyes(0);
    breathe();
    r.anim("wake_one", 24, false);
    opening("eye_top", 0);
    r.anim("one_open", 48, true);
    eyes(1);
    breathe();
    r.anim("wake_two", 24, false);
    opening("eye_left", 1);
    r.anim("two_open", 48, true);
    eyes(2);
    breathe();
    r.anim("spit", 36, false);
    eyes(3);
    // The mouth is open from frame 6 to 26; the swaps are instant. The body is widest and flattest
    // at frame 8, just after it opens.
    r.track("mouth", {K{.f = 0, .display = 0, .tween = false},
                      K{.f = 6, .display = 1, .tween = false}, K{.f = 26, .display = 0}});
    r.track("body", {K{.f = 0, .sx = 1, .sy = 1, .e = kOut},
                     K{.f = 8, .sx = 1.15f, .sy = 0.9f, .e = kInOut},
                     K{.f = 20, .sx = 0.95f, .sy = 1.08f}, K{.f = 36, .sx = 1, .sy = 1}});
  };
  // Two armatures share one set of bones. Rig puts the armature's own name in front of each part,
  // so they still use separate pictures.
  for (const char* name : {"jia3qiu", "jian3qiu_"}) {
    m[name] = [](Rig& r) {
      r.bone({.name = "ball", .parts = {"ball"}, .z = 0});
      r.bone({.name = "label", .parts = {"label"}, .z = 1});
      r.bone({.name = "shine", .parts = {"shine"}, .z = 2, .x = -22, .y = 24, .op = 0});
      r.anim("idle", 48, true);
      pulse(r, "label", 48, 1.12f);
      // Hidden until frame 30, brightest at 36 and gone by 42, turning 90 degrees meanwhile. The
      // jump back to angle 0 at the end of the loop happens while it is clear.
      r.track("shine", {K{.f = 0, .rot = 0, .op = 0}, K{.f = 30, .rot = 0, .op = 0},
                        K{.f = 36, .rot = 45, .op = 255}, K{.f = 42, .rot = 90, .op = 0},
                        K{.f = 48, .op = 0}});
    };
  }
  m["wuniqiu3"] = [](Rig& r) {
    r.bone({.name = "body", .parts = {"body"}, .z = 0});
    r.bone({.name = "eyes", .parent = "body", .parts = {"eyes"}, .z = 1, .y = 8});
    r.bone(
        {.name = "drip", .parent = "body", .parts = {"drip"}, .z = 2, .x = 22, .y = -32, .op = 0});
    r.bone({.name = "splash", .parts = {"splash"}, .z = 3, .op = 0});
    r.still("still", "body");
    // Although called idle it does not loop; it plays through once, and "still" is the separate
    // resting pose.
    r.anim("idle", 48, false);
    r.track("body",
            {K{.f = 0, .sx = 1, .sy = 1, .e = kInOut},
             K{.f = 12, .sx = 1.05f, .sy = 0.94f, .e = kInOut},
             K{.f = 24, .sx = 0.97f, .sy = 1.04f, .e = kInOut}, K{.f = 36, .sx = 1, .sy = 1}});
    // There is no closed-eye part here: the eyes are squashed to a tenth of their height from
    // frame 20 to 24.
    r.track("eyes", {K{.f = 0, .sy = 1, .tween = false}, K{.f = 20, .sy = 0.1f, .tween = false},
                     K{.f = 24, .sy = 1}});
    r.track("drip", {K{.f = 0, .y = -32, .op = 0, .tween = false},
                     K{.f = 10, .y = -32, .op = 255, .e = kIn}, K{.f = 40, .y = -56, .op = 0}});
    r.anim("clear", 36, false);
    // Shrinks to nothing and takes its child bones along. The splash hangs on root, so it can keep
    // growing meanwhile.
    r.track("body", {K{.f = 0, .sx = 1, .sy = 1, .op = 255, .e = kOut},
                     K{.f = 6, .sx = 1.2f, .sy = 1.2f, .op = 255, .e = kIn},
                     K{.f = 24, .sx = 0, .sy = 0, .op = 0}});
    r.track("splash", {K{.f = 0, .sx = 0.5f, .sy = 0.5f, .op = 255, .e = kOut},
                       K{.f = 24, .sx = 1.5f, .sy = 1.5f, .op = 0}});
    r.anim("spread", 24, false);
    r.track("splash", {K{.f = 0, .sx = 0.4f, .sy = 0.4f, .op = 255, .e = kOut},
                       K{.f = 18, .sx = 1.3f, .sy = 1.3f, .op = 0}});
    // The new body starts at 0.6, overshoots to 1.1 at frame 10 and settles at 1 by frame 20,
    // while the splash fades over it.
    r.track("body",
            {K{.f = 0, .sx = 0.6f, .sy = 0.6f, .e = kOut},
             K{.f = 10, .sx = 1.1f, .sy = 1.1f, .e = kInOut}, K{.f = 20, .sx = 1, .sy = 1}});
  };
  for (int dir = 0; dir < 2; ++dir) {
    m[dir == 0 ? "xuanzhuan2" : "xuanzhuanni"] = [dir](Rig& r) {
      // dir is captured by value, so each of the two functions keeps its own direction: 60 degrees
      // for the first, -60 for the second.
      float turn = dir == 0 ? 60.0f : -60.0f;  // clockwise is positive
      r.bone({.name = "gear", .parts = {"gear"}, .z = 0});
      r.bone({.name = "hub", .parts = {"hub"}, .z = 1});
      r.bone({.name = "arrow", .parts = {"arrow"}, .z = 2, .op = 0});
      r.still("still", "gear");
      r.anim("turn", 6, false);
      // The turn is done at frame 5 of 6, which leaves the last frame at the full angle. The hub
      // has no track and stands still.
      r.track("gear", {K{.f = 0, .rot = 0, .e = kOut}, K{.f = 5, .rot = turn}});
      r.track("arrow", {K{.f = 0, .op = 0}, K{.f = 2, .op = 255}, K{.f = 6, .op = 0}});
    };
  }
  m["BBSQ2"] = [](Rig& r) {
    // Both bones rest fully clear, so this armature shows nothing outside its animation.
    r.bone({.name = "flash", .parts = {"flash"}, .z = 0, .op = 0});
    r.bone({.name = "ring", .parts = {"ring"}, .z = 1, .op = 0});
    r.anim("flash", 12, false);
    r.track("flash", {K{.f = 0, .sx = 0.8f, .sy = 0.8f, .op = 255, .e = kOut},
                      K{.f = 12, .sx = 1.3f, .sy = 1.3f, .op = 0}});
    r.track("ring", {K{.f = 0, .sx = 0.6f, .sy = 0.6f, .op = 255, .e = kOut},
                     K{.f = 12, .sx = 1.4f, .sy = 1.4f, .op = 0}});
  };
  m["BBSQ"] = [](Rig& r) {
    r.bone({.name = "ring", .parts = {"rainbow_ring"}, .z = 0});
    // As a child of the ring, 50 from its centre, the sparkle is carried round in a circle; its
    // own track changes just the opacity.
    r.bone({.name = "sparkle", .parent = "ring", .parts = {"sparkle"}, .z = 1, .y = 50});
    r.anim("turn", 72, true);
    r.track("ring", {K{.f = 0, .rot = 0}, K{.f = 72, .rot = 360}});
    r.track("sparkle", {K{.f = 0, .op = 255, .e = kInOut}, K{.f = 36, .op = 80, .e = kInOut},
                        K{.f = 72, .op = 255}});
  };
  m["bianseqiu"] = [](Rig& r) {
    r.bone({.name = "ball", .parts = {"ball"}, .z = 0});
    r.bone({.name = "swirl", .parts = {"swirl"}, .z = 1});
    r.bone({.name = "drop", .parts = {"drop"}, .z = 2, .x = 30, .y = 30});
    r.anim("idle", 72, true);
    r.track("swirl", {K{.f = 0, .rot = 0}, K{.f = 72, .rot = 360}});
    pulse(r, "drop", 72, 1.4f);
  };
  m["bingkuai2"] = [](Rig& r) {
    r.bone({.name = "block", .parts = {"block"}, .z = 0});
    r.bone({.name = "glint", .parent = "block", .parts = {"glint"}, .z = 1, .x = -40, .op = 0});
    // End points for the pieces, x to the right and y up, in the order of the shard numbers.
    const float dirs[3][2] = {{-60, 40}, {60, 30}, {0, -70}};
    for (int i = 0; i < 3; ++i)
      r.bone({.name = "shard_" + std::to_string(i),
              .parts = {"shard_" + std::to_string(i)},
              .z = 2,
              .op = 0});
    r.anim("idle", 72, true);
    // The glint waits until frame 48, then crosses from -40 to 40 in 24 frames. It is clear at
    // both ends, so its return to the start goes unseen.
    r.track("glint", {K{.f = 0, .x = -40, .op = 0}, K{.f = 48, .x = -40, .op = 0},
                      K{.f = 60, .x = 0, .op = 200}, K{.f = 72, .x = 40, .op = 0}});
    r.anim("shatter", 24, false);
    r.track("block", {K{.f = 0, .sx = 1, .sy = 1, .op = 255, .e = kOut},
                      K{.f = 5, .sx = 1.1f, .sy = 1.1f, .op = 0}});
    // The spin depends on the piece: -180, 0 and 180 degrees for shards 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
      flyOut(r, "shard_" + std::to_string(i), 24, dirs[i][0], dirs[i][1], 180.0f * (i - 1));
  };
  m["mutousui2"] = [](Rig& r) {
    r.bone({.name = "block", .parts = {"block", "block_cracked"}, .z = 0});
    const float dirs[3][2] = {{-60, 30}, {60, 40}, {10, -70}};
    for (int i = 0; i < 3; ++i)
      r.bone({.name = "splinter_" + std::to_string(i),
              .parts = {"splinter_" + std::to_string(i)},
              .z = 1,
              .op = 0});
    r.still("intact", "block");
    r.anim("crack", 12, false);
    // Every key names display 1, because a key without it would fall back to the rest picture, the
    // whole block. The shaking goes from 5 down to 3 and ends at 0.
    r.track("block", {K{.f = 0, .x = 0, .display = 1, .tween = false},
                      K{.f = 2, .x = -5, .display = 1}, K{.f = 5, .x = 5, .display = 1},
                      K{.f = 8, .x = -3, .display = 1}, K{.f = 11, .x = 0, .display = 1}});
    r.anim("burst", 24, false);
    r.track("block", {K{.f = 0, .sx = 1, .sy = 1, .op = 255, .display = 1, .e = kOut},
                      K{.f = 6, .sx = 1.15f, .sy = 1.15f, .op = 0, .display = 1}});
    for (int i = 0; i < 3; ++i)
      flyOut(r, "splinter_" + std::to_string(i), 24, dirs[i][0], dirs[i][1], 240.0f * (i - 1));
  };
  m["xinwanfa"] = [](Rig& r) {
    r.bone({.name = "comb", .parts = {"comb"}, .z = 0});
    r.bone(
        {.name = "drop", .parent = "comb", .parts = {"drop"}, .z = 2, .x = 20, .y = -32, .op = 0});
    const float dirs[3][2] = {{-56, 36}, {56, 36}, {0, -64}};
    for (int i = 0; i < 3; ++i)
      r.bone({.name = "piece_" + std::to_string(i),
              .parts = {"piece_" + std::to_string(i)},
              .z = 1,
              .op = 0});
    r.anim("idle", 72, true);
    // Fades in at the comb until frame 36, then falls from -32 to -56 while fading out. It is
    // clear at both ends of the loop.
    r.track("drop", {K{.f = 0, .y = -32, .op = 0}, K{.f = 36, .y = -32, .op = 255, .e = kIn},
                     K{.f = 72, .y = -56, .op = 0}});
    r.anim("break", 24, false);
    r.track("comb", {K{.f = 0, .op = 255}, K{.f = 6, .op = 0}});
    for (int i = 0; i < 3; ++i)
      flyOut(r, "piece_" + std::to_string(i), 24, dirs[i][0], dirs[i][1], 120.0f * (i - 1));
  };
  m["wu se"] = [](Rig& r) {
    r.bone({.name = "ring", .parts = {"ring"}, .z = 0, .op = 0});
    r.bone({.name = "burst", .parts = {"burst"}, .z = 1, .op = 0});
    r.bone({.name = "star", .parts = {"star"}, .z = 2});
    r.anim("burst", 48, false);
    r.track("burst", {K{.f = 0, .sx = 0.3f, .sy = 0.3f, .op = 255, .e = kOut},
                      K{.f = 30, .sx = 1.6f, .sy = 1.6f, .op = 0}});
    r.track("ring", {K{.f = 0, .sx = 0.2f, .sy = 0.2f, .op = 255, .e = kOut},
                     K{.f = 36, .sx = 1.8f, .sy = 1.8f, .op = 0}});
    // The star spins once while shrinking to nothing by frame 24. The burst fades until 30 and the
    // ring until 36, so the last 12 of the 48 frames are empty.
    r.track("star", {K{.f = 0, .rot = 0, .sx = 1, .sy = 1, .e = kIn},
                     K{.f = 24, .rot = 360, .sx = 0, .sy = 0}});
  };
  m["cat"] = [](Rig& r) {
    // The pivot lies close to one end of the picture instead of its middle, so the tail swings
    // about that end.
    r.bone({.name = "tail", .parts = {"tail"}, .z = 0, .x = 96, .y = -70, .px = 0.3f, .py = 0.05f});
    r.bone({.name = "body", .parts = {"body"}, .z = 1});
    r.bone({.name = "lids", .parent = "body", .parts = {"eyes_closed"}, .z = 2, .y = 29, .op = 0});
    r.anim("idle", 96, true);
    r.track("tail", {K{.f = 0, .rot = 0, .e = kInOut}, K{.f = 24, .rot = 16, .e = kInOut},
                     K{.f = 48, .rot = 0, .e = kInOut}, K{.f = 72, .rot = -10, .e = kInOut},
                     K{.f = 96, .rot = 0}});
    blink(r, "lids", 70, 96);
  };
  for (const char* name : {"cat_down", "cat_up"}) {
    // Compared as strings; comparing the two pointers would not compare the text. The result sets
    // just the height of the lids, 29 or 34, to fit each body picture.
    bool down = std::string(name) == "cat_down";
    m[name] = [down](Rig& r) {
      r.bone({.name = "body", .parts = {"body"}, .z = 0});
      r.bone({.name = "lids",
              .parent = "body",
              .parts = {"eyes_closed"},
              .z = 1,
              .y = down ? 29.0f : 34.0f,
              .op = 0});
      r.anim("idle", 96, true);
      r.track("body", {K{.f = 0, .sy = 1, .e = kInOut}, K{.f = 48, .sy = 1.03f, .e = kInOut},
                       K{.f = 96, .sy = 1}});
      blink(r, "lids", 60, 96);
    };
  }
  m["octopus1"] = [](Rig& r) {
    // The hat's brim sits 0.5 r above the head centre, as on the whole witch.
    r.bone({.name = "body", .parts = {"body"}, .z = 0});
    r.bone({.name = "hat", .parent = "body", .parts = {"hat"}, .z = 1, .y = 101.6f});
    r.bone({.name = "lids", .parent = "body", .parts = {"eyes_closed"}, .z = 2, .y = 3, .op = 0});
    r.anim("idle", 72, true);
    r.track("body", {K{.f = 0, .rot = -3, .e = kInOut}, K{.f = 36, .rot = 3, .e = kInOut},
                     K{.f = 72, .rot = -3}});
    // The hat turns against the body with the same timing and easing. On top of the body's -3 and
    // 3, its own 2 and -4 both come to -1, so the hat keeps its tilt while the head rocks below
    // it. Changing one of the two tracks alone breaks this balance.
    r.track("hat", {K{.f = 0, .rot = 2, .e = kInOut}, K{.f = 36, .rot = -4, .e = kInOut},
                    K{.f = 72, .rot = 2}});
    blink(r, "lids", 50, 72);
  };
  m["BSL_shou"] = [](Rig& r) {
    r.bone({.name = "hand", .parts = {"hand"}, .z = 1, .x = -64, .y = -40});
    // Hand, wand and star form a chain. The wand swings about a point near its end at the hand and
    // carries the star with it, while z 0 draws it behind the hand.
    r.bone({.name = "wand", .parent = "hand", .parts = {"wand"}, .z = 0, .y = 40, .py = 0.1f});
    r.bone({.name = "star", .parent = "wand", .parts = {"wand_star"}, .z = 1, .y = 115});
    r.anim("wave", 48, true);
    r.track("wand", {K{.f = 0, .rot = -15, .e = kInOut}, K{.f = 24, .rot = 15, .e = kInOut},
                     K{.f = 48, .rot = -15}});
    // The pulse is given half the loop's length, so it is back at scale 1 by frame 24.
    pulse(r, "star", 24, 1.3f);
  };
  m["LD"] = [](Rig& r) {
    r.bone({.name = "tail", .parts = {"tail"}, .z = 0, .x = 40, .y = -34});
    r.bone({.name = "wing_l",
            .parts = {"wing_up", "wing_down"},
            .z = 0,
            .x = -44,
            .y = 10,
            .px = 1,
            .py = 0.4f});
    // The right wing reuses the left one's pictures, mirrored by sx = -1. The pivot at px = 1 is
    // then the edge next to the body on both sides.
    r.bone({.name = "wing_r",
            .parts = {"wing_up", "wing_down"},
            .z = 0,
            .x = 44,
            .y = 10,
            .sx = -1,
            .px = 1,
            .py = 0.4f});
    r.bone({.name = "body", .parts = {"body"}, .z = 1});
    r.anim("fly", 12, true);
    // The flap is a change of picture every 6 frames. The keys leave sx out, so the right wing
    // keeps its mirrored rest scale.
    for (const char* wing : {"wing_l", "wing_r"})
      r.track(wing, {K{.f = 0, .display = 0, .tween = false},
                     K{.f = 6, .display = 1, .tween = false}, K{.f = 12, .display = 0}});
    bob(r, "body", 12, 4);
    r.track("tail", {K{.f = 0, .rot = -8, .e = kInOut}, K{.f = 6, .rot = 8, .e = kInOut},
                     K{.f = 12, .rot = -8}});
  };
  m["bianfulong_"] = [](Rig& r) {
    r.bone(
        {.name = "wing_l", .parts = {"wing_left"}, .z = 0, .x = -28, .y = 6, .px = 1, .py = 0.6f});
    // Unlike a mirrored wing, this has its own picture, so the pivot moves to the opposite edge,
    // px = 0, to stay next to the body.
    r.bone(
        {.name = "wing_r", .parts = {"wing_right"}, .z = 0, .x = 28, .y = 6, .px = 0, .py = 0.6f});
    r.bone({.name = "body", .parts = {"body"}, .z = 1});
    r.bone({.name = "lids", .parent = "body", .parts = {"eyes_closed"}, .z = 2, .y = 2, .op = 0});
    r.anim("hang", 72, true);
    bob(r, "body", 72, 3);
    blink(r, "lids", 40, 72);
    r.anim("stretch", 48, true);
    // The two wings turn by equal angles of opposite sign, which keeps them symmetrical. They are
    // back by frame 36 and rest until 48.
    r.track("wing_l", {K{.f = 0, .rot = 0, .e = kInOut}, K{.f = 18, .rot = -40, .e = kInOut},
                       K{.f = 36, .rot = 0}, K{.f = 48, .rot = 0}});
    r.track("wing_r", {K{.f = 0, .rot = 0, .e = kInOut}, K{.f = 18, .rot = 40, .e = kInOut},
                       K{.f = 36, .rot = 0}, K{.f = 48, .rot = 0}});
    // Eight frames at 24 per second make one wing beat a third of a second long.
    r.anim("fly", 8, true);
    r.track("wing_l", {K{.f = 0, .rot = -50, .e = kInOut}, K{.f = 4, .rot = 30, .e = kInOut},
                       K{.f = 8, .rot = -50}});
    r.track("wing_r", {K{.f = 0, .rot = 50, .e = kInOut}, K{.f = 4, .rot = -30, .e = kInOut},
                       K{.f = 8, .rot = 50}});
    bob(r, "body", 8, 5);
  };
  m["shou ji neng liang qiu"] = [](Rig& r) {
    r.bone({.name = "glow", .parts = {"glow"}, .z = 0, .op = 120});
    r.bone({.name = "shine", .parts = {"shine"}, .z = 1, .x = -90, .op = 0});
    r.bone({.name = "spark", .parts = {"spark"}, .z = 2, .x = 50, .y = 50, .op = 0});
    r.anim("shine", 36, false);
    r.track("glow", {K{.f = 0, .op = 120, .e = kInOut}, K{.f = 18, .op = 255, .e = kInOut},
                     K{.f = 36, .op = 120}});
    // Moves 60 units every 12 frames, so its speed is even, and it is clear at both ends of the
    // sweep.
    r.track("shine", {K{.f = 0, .x = -90, .op = 0}, K{.f = 12, .x = -30, .op = 200},
                      K{.f = 24, .x = 30, .op = 200}, K{.f = 36, .x = 90, .op = 0}});
    r.track("spark",
            {K{.f = 0, .sx = 0.3f, .sy = 0.3f, .op = 0}, K{.f = 24, .sx = 1, .sy = 1, .op = 255},
             K{.f = 36, .sx = 0.3f, .sy = 0.3f, .op = 0}});
  };
  m["gold"] = [](Rig& r) {
    r.bone({.name = "coin", .parts = {"coin", "coin_edge"}, .z = 0});
    r.bone({.name = "sparkle", .parts = {"sparkle"}, .z = 1, .x = 30, .y = 30, .op = 0});
    r.anim("spin", 48, true);
    // The face narrows to 0.2, the edge picture takes its place from frame 12 to 14, and the face
    // widens again until 24. The swaps happen while the face is thin, which hides them. From 24 to
    // 48 the coin stands still, and the sparkle plays in that pause.
    r.track("coin",
            {K{.f = 0, .y = 0, .sx = 1, .display = 0, .e = kIn},
             K{.f = 10, .y = 4, .sx = 0.2f, .display = 0, .tween = false},
             K{.f = 12, .y = 5, .sx = 1, .display = 1, .tween = false},
             K{.f = 14, .y = 5, .sx = 0.2f, .display = 0, .e = kOut},
             K{.f = 24, .y = 0, .sx = 1, .display = 0}, K{.f = 48, .y = 0, .sx = 1, .display = 0}});
    r.track("sparkle", {K{.f = 0, .op = 0}, K{.f = 28, .op = 0}, K{.f = 34, .op = 255},
                        K{.f = 42, .op = 0}, K{.f = 48, .op = 0}});
  };
  m["guide"] = [](Rig& r) {
    std::vector<std::string> clips;
    // The 19 here, in the loop below and in kGuideTargets must stay equal: one index selects the
    // animation, the board picture and the target.
    for (int i = 0; i < 19; ++i) clips.push_back("clip_" + std::to_string(i));
    // Each clip's picture is on an atlas of its own: none is shown (and read) at rest.
    r.bone({.name = "board", .parts = clips, .z = 0, .shownAtRest = false});
    r.bone({.name = "burst", .parts = {"burst"}, .z = 1, .op = 0});
    r.bone({.name = "dot", .parts = {"dot"}, .z = 1, .op = 0});
    r.bone(
        {.name = "hand", .parts = {"hand"}, .z = 2, .x = 30, .y = -150, .px = 0.28f, .py = 0.95f});
    // All clips share one timing: the hand appears by frame 6, drags until 30 and lets go by 36,
    // when the dot leaves. The dot arrives at 46, where the burst starts. The drag covers 0.3 of
    // the target's x: for clip 1, with target (40, -10), the hand goes from (0, -78) to (12, -70).
    for (int i = 0; i < 19; ++i) {
      float tx = kGuideTargets[static_cast<size_t>(i)][0],
            ty = kGuideTargets[static_cast<size_t>(i)][1];
      r.anim("clip_" + std::to_string(i), 72, true);
      // The board has no picture at rest, so this single key is what brings up the clip's own.
      r.track("board", {K{.f = 0, .display = i, .tween = false}});
      // The hand presses at the launcher, drags towards the target, lets go; a dot flies there.
      r.track(
          "hand",
          {K{.f = 0, .x = 0, .y = kGuideLauncherY, .op = 0},
           K{.f = 6, .x = 0, .y = kGuideLauncherY, .sx = 0.9f, .sy = 0.9f, .op = 255, .e = kInOut},
           K{.f = 30, .x = tx * 0.3f, .y = kGuideLauncherY + 8, .sx = 0.9f, .sy = 0.9f, .op = 255},
           K{.f = 36, .x = tx * 0.3f, .y = kGuideLauncherY + 8, .op = 255},
           K{.f = 48, .x = tx * 0.3f, .y = kGuideLauncherY + 8, .op = 0}});
      // The dot waits at the launcher, clear until frame 36, then flies to the target in 10
      // frames. Without the held key at 0 it would fade in during the drag.
      r.track("dot", {K{.f = 0, .x = 0, .y = kGuideLauncherY, .op = 0, .tween = false},
                      K{.f = 36, .x = 0, .y = kGuideLauncherY, .op = 255, .e = kIn},
                      K{.f = 46, .x = tx, .y = ty, .op = 255, .tween = false},
                      K{.f = 47, .x = tx, .y = ty, .op = 0}});
      // The burst sits at the target from the start and is held clear until the dot lands at frame
      // 46, then grows and fades by 60.
      r.track("burst", {K{.f = 0, .x = tx, .y = ty, .op = 0, .tween = false},
                        K{.f = 46, .x = tx, .y = ty, .sx = 0.3f, .sy = 0.3f, .op = 255, .e = kOut},
                        K{.f = 60, .x = tx, .y = ty, .sx = 1.1f, .sy = 1.1f, .op = 0},
                        K{.f = 72, .x = tx, .y = ty, .op = 0}});
    }
  };
  return m;
}

}  // namespace

// Returns false with a reason in *error at the first check that fails. *out is written just on
// success, so a caller's old data survives a failure.
bool buildRig(const Entry& entry, eng::ArmatureData* out, std::string* error) {
  // The table is built once, on the first call, and shared by later ones. Each call makes a fresh
  // Rig, so nothing carries over between armatures.
  static const std::map<std::string, RigFn> table = rigs();
  auto it = table.find(entry.name);
  if (it == table.end()) {
    *error = "no bones defined for armature \"" + entry.name + "\"";
    return false;
  }
  Rig rig(entry.name);
  it->second(rig);
  // Has to come before the other checks, because a dropped track leaves data that could still pass
  // them.
  if (!rig.fault().empty()) {
    *error = entry.name + ": " + rig.fault();
    return false;
  }
  eng::ArmatureData& data = rig.data();
  // The description names the atlases beyond the armature's own, in the order of the parts.
  for (const auto& p : entry.parts) {
    // The armature's own atlas has the stem name + "0" and is left out of the list. Several parts
    // can share a stem, so each is added at its first appearance and then found again.
    const std::string stem = atlasStem(entry.name, p);
    if (stem != entry.name + "0" &&
        std::find(data.atlases.begin(), data.atlases.end(), stem) == data.atlases.end())
      data.atlases.push_back(stem);
  }
  // Every frame a bone shows must be one of the entry's parts, and every index the game plays
  // must exist.
  for (const auto& bone : data.bones)
    for (const auto& frame : bone.displays) {
      // Displays were stored with the armature's name and ".png", so the part name is wrapped the
      // same way before comparing. A misspelt part in the table is caught here.
      bool known = std::any_of(entry.parts.begin(), entry.parts.end(), [&](const ArmaturePart& p) {
        return frame == entry.name + "/" + p.name + ".png";
      });
      if (!known) {
        *error = entry.name + ": bone " + bone.name + " shows " + frame +
                 ", which is not one of its parts";
        return false;
      }
    }
  // Just the number is compared, not names or order: two animations in the wrong order pass this
  // check and would play in each other's place.
  if (data.animations.size() != entry.animations.size()) {
    *error = entry.name + ": " + std::to_string(data.animations.size()) +
             " animations, the inventory lists " + std::to_string(entry.animations.size());
    return false;
  }
  // The validator writes its reason into *error, and the armature's name is then put in front of
  // it.
  if (!eng::validateArmature(data, *error)) {
    *error = entry.name + ": " + *error;
    return false;
  }
  *out = std::move(data);
  return true;
}

}  // namespace assetgen
