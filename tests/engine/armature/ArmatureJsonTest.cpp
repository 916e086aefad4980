// Reading the fixture with its defaults, writing it back, and refusing malformed descriptions.

#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "engine/armature/ArmatureJson.h"

using namespace eng;

namespace {

// Bones and animations are addressed by index throughout: bones 0, 1 and 2 are the root, the body
// and the eye, and a parent is the index of an earlier bone, or -1 for none. The sizes are
// asserted before the lists are indexed.
TEST(ArmatureJson, ReadsTheFixtureWithDefaults) {
  const ArmatureData a = readBallFixture();
  EXPECT_EQ(a.name, "ball");
  ASSERT_EQ(a.bones.size(), 3u);

  const BoneData& root = a.bones[0];
  EXPECT_EQ(root.parent, -1);
  EXPECT_TRUE(root.displays.empty());
  // A bone without displays has kNoDisplay, not index 0, which would point into an empty list. The
  // body, which has two, starts at 0.
  EXPECT_EQ(root.display, kNoDisplay);
  EXPECT_EQ(root.zOrder, 0);
  EXPECT_EQ(root.pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(root.rest, BoneTransform{});

  const BoneData& body = a.bones[1];
  EXPECT_EQ(body.parent, 0);
  EXPECT_EQ(body.displays, (std::vector<std::string>{"ball_body.png", "ball_body_hit.png"}));
  EXPECT_EQ(body.display, 0);
  EXPECT_EQ(body.zOrder, 1);

  const BoneData& eye = a.bones[2];
  EXPECT_EQ(eye.parent, 1);
  // The keyframe of "spin" that names a new frame adds it to the bone's displays.
  EXPECT_EQ(eye.displays, (std::vector<std::string>{"ball_eye.png", "ball_eye_closed.png"}));
  EXPECT_EQ(eye.pivot, Vec2(0.5f, 0.25f));
  EXPECT_EQ(eye.rest.position, Vec2(0, 20));
  EXPECT_EQ(eye.rest.opacity, 200);

  ASSERT_EQ(a.animations.size(), 3u);
  EXPECT_EQ(a.animationIndex("idle"), 0);
  EXPECT_EQ(a.animationIndex("spin"), 2);
  EXPECT_EQ(a.animationIndex("absent"), -1);
  // 3 and -1 are the indexes just outside the three animations. As -1 is also what a failed search
  // by name returns, that result can be passed on here and gives null.
  EXPECT_EQ(a.animation(3), nullptr);
  EXPECT_EQ(a.animation(-1), nullptr);

  const AnimationData& hit = a.animations[1];
  EXPECT_FALSE(hit.loop);
  EXPECT_EQ(hit.frameRate, 10);
  ASSERT_EQ(hit.tracks.size(), 2u);
  const Keyframe& hitStart = hit.tracks[0].keys[0];
  EXPECT_EQ(hitStart.display, 1);  // by name
  EXPECT_EQ(hitStart.easing, Easing::EaseIn);
  EXPECT_TRUE(hitStart.tween);
  // A null in the file hides the bone, unlike a display that is left out, which falls back to the
  // bone's own, as the end of "spin" shows below.
  EXPECT_EQ(hit.tracks[1].keys[1].display, kNoDisplay);  // null
  EXPECT_FALSE(hit.tracks[1].keys[0].tween);

  const AnimationData& spin = a.animations[2];
  EXPECT_EQ(spin.duration, 30);  // from the last keyframe
  EXPECT_EQ(spin.frameRate, 24);
  // Values a keyframe leaves out are the bone's rest values.
  const Keyframe& spinEnd = spin.tracks[0].keys[1];
  EXPECT_EQ(spinEnd.transform.position, eye.rest.position);
  EXPECT_EQ(spinEnd.transform.opacity, 200);
  // Two full turns stay 720. Folding the angle into one turn would make it 0 and the spin would
  // vanish.
  EXPECT_EQ(spinEnd.transform.rotation, 720);
  EXPECT_EQ(spinEnd.display, 0);
  EXPECT_EQ(a.displayName(2, 1), "ball_eye_closed.png");
  // No display and a bone index past the end both give an empty name, so a caller need not check
  // either beforehand.
  EXPECT_EQ(a.displayName(2, kNoDisplay), "");
  EXPECT_EQ(a.displayName(7, 0), "");
}

// One bone with nothing but a name is enough for a valid description. The name is taken from the
// path without its folder and extension, and the space in it is kept.
TEST(ArmatureJson, NameDefaultsToTheFileStem) {
  std::string error;
  auto a = readArmatureJson(R"({"bones": [{"name": "b"}]})", "animation/wu se.ExportJson", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->name, "wu se");
  EXPECT_TRUE(a->animations.empty());
}

// Changes the fixture where a round trip is most likely to lose something, then compares the whole
// structure, so a field the writer or the reader forgets shows up here if its value is not the
// default.
TEST(ArmatureJson, WriterOutputReadsBackEqual) {
  ArmatureData a = readBallFixture();
  // The nearest float to 0.1 is slightly above it. The short text must still read back as exactly
  // this float, or the comparison at the end fails.
  a.bones[1].rest.rotation = 0.1f;  // a value with no exact decimal form
  a.animations[0].frameRate = 29.97f;
  a.atlases = {"ball_1", "ball_2"};
  std::string error;
  const std::string text = writeArmatureJson(a, error);
  // An empty text is how the writer reports failure, with the reason in `error`.
  ASSERT_FALSE(text.empty()) << error;
  // The comma is part of the search, so a long form such as 0.100000001 does not match.
  EXPECT_NE(text.find("0.1,"), std::string::npos) << "floats are written in their short form";
  auto back = readArmatureJson(text, "written.ExportJson", error);
  ASSERT_TRUE(back) << error << "\n" << text;
  EXPECT_EQ(*back, a);
}

// The writer checks the structure itself, so an armature changed in memory cannot be written as a
// file that the reader would refuse.
TEST(ArmatureJson, WriterRefusesAnInconsistentArmature) {
  const ArmatureData good = readBallFixture();
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*spoil)(ArmatureData&);
    const char* message;
  };
  // Display 5 lies beyond the body's two, parent 2 comes after bone 0 instead of before it, bone 9
  // is not among the three, and frame 11 lies one past the end of "hit".
  const Case cases[] = {
      {"display", [](ArmatureData& a) { a.bones[1].display = 5; }, "bones[1]: display 5"},
      {"parent", [](ArmatureData& a) { a.bones[0].parent = 2; }, "earlier bone"},
      {"track bone", [](ArmatureData& a) { a.animations[0].tracks[0].bone = 9; }, "bone 9"},
      {"frame", [](ArmatureData& a) { a.animations[1].tracks[0].keys[1].frame = 11; },
       "frame 11 is outside 0..10"},
      {"no name", [](ArmatureData& a) { a.name.clear(); }, "needs a name"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a case holds its own mistake and none from the cases
    // before.
    ArmatureData a = good;
    c.spoil(a);
    std::string error;
    EXPECT_EQ(writeArmatureJson(a, error), "") << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// Pairs each broken description with a part of the message it must give. The messages name the
// place by path, such as bones[0].x, so that a mistake can be found in a long file.
TEST(ArmatureJson, MalformedDescriptionsAreRefusedByFileName) {
  const std::string kBone = R"({"name": "b"})";
  // The text before the NUL is a complete, valid description, so a reader that stopped there would
  // accept it. The NUL is added as a one-character std::string because appending a literal would
  // end at it.
  const std::string withNul = "{\"bones\": [" + kBone + "]}" + std::string(1, '\0') + "x";
  // The bones shared by the animation cases. "arm" has a single display, so display 3 is out of
  // range for it.
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root",
      "displays": ["a.png"]}])";
  // Wraps a track in an animation with a stated duration of 10, so frames 0 to 10 are allowed and
  // both 11 and -1 are refused. Without the duration, the last keyframe would set the length and
  // frame 11 would fit.
  auto anim = [&](const std::string& body) {
    return "{" + bones + R"(, "animations": [{"duration": 10, "tracks": [)" + body + "]}]}";
  };
  // Most entries hold one mistake in an otherwise valid text, so that the message can come from no
  // other. 1e300 is a valid JSON number but far too large for a float, so it is refused like a
  // word. The case with two tracks closes the first object inside the body and opens a second for
  // the same bone.
  const std::string cases[][2] = {
      {"", "not valid JSON (line 1, column 1)"},
      {"{\"bones\": [\n  {\"name\": \"b\",}\n]}", "not valid JSON (line 2"},
      {"{\"bones\": [" + kBone + "]} trailing", "not valid JSON"},
      {withNul, "NUL byte"},
      {"[1, 2]", "the description must be a JSON object"},
      {R"({"name": "x"})", "bones: an armature needs a list of bones"},
      {R"({"bones": []})", "at least one bone"},
      {R"({"bones": [{"name": "b"}], "colour": 1})", "unknown key \"colour\""},
      {R"({"atlases": ["b_1", ""], "bones": [{"name": "b"}]})", "atlases: must hold file stems"},
      {R"({"atlases": "b_1", "bones": [{"name": "b"}]})", "atlases: must be a list"},
      {R"({"version": 2, "bones": [{"name": "b"}]})", "version 2 is not supported"},
      {R"({"bones": [{"name": "b", "name": "c"}]})", "bones[0]: key \"name\" appears twice"},
      {R"({"bones": [{"parent": "x"}]})", "bones[0].name: a bone needs a name"},
      {R"({"bones": [{"name": "b"}, {"name": "b"}]})", "bones[1]: bone name \"b\" is used twice"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "bones[0].parent: \"b\" is not an earlier bone"},
      {R"({"bones": [{"name": "b", "x": "left"}]})", "bones[0].x: must be a number"},
      {R"({"bones": [{"name": "b", "x": 1e300}]})", "bones[0].x: must be a number"},
      {R"({"bones": [{"name": "b", "zOrder": 1.5}]})", "bones[0].zOrder: must be a whole number"},
      {R"({"bones": [{"name": "b", "opacity": 300}]})", "opacity must be between 0 and 255"},
      {R"({"bones": [{"name": "b", "pivot": [1]}]})", "pivot: must be a list of two numbers"},
      {R"({"bones": [{"name": "b", "displays": ["a.png"], "display": 1}]})",
       "bones[0]: display 1 is not in its displays"},
      {R"({"bones": [{"name": "b", "display": ""}]})", "empty frame name"},
      {R"({"bones": [{"name": "b", "displays": "a.png"}]})", "displays: must be a list"},
      {anim(R"({"bone": "leg", "keys": [{"frame": 0}]})"),
       "animations[0].tracks[0].bone: no bone is named \"leg\""},
      {anim(R"({"bone": "arm"})"), "tracks[0].keys: a track needs a list of keyframes"},
      {anim(R"({"bone": "arm", "keys": []})"), "tracks[0]: a track needs at least one keyframe"},
      {anim(R"({"bone": "arm", "keys": [{"x": 1}]})"), "keys[0].frame: a keyframe needs its frame"},
      {anim(R"({"bone": "arm", "keys": [{"frame": 11}]})"),
       "animations[0].tracks[0].keys[0]: frame 11 is outside 0..10"},
      {anim(R"({"bone": "arm", "keys": [{"frame": -1}]})"), "frame -1 is outside 0..10"},
      {anim(R"({"bone": "arm", "keys": [{"frame": 4}, {"frame": 4}]})"),
       "keys[1]: frames must increase"},
      {anim(R"({"bone": "arm", "keys": [{"frame": 0, "display": 3}]})"),
       "display 3 is not in the displays of bone \"arm\""},
      {anim(R"({"bone": "arm", "keys": [{"frame": 0, "easing": "bounce"}]})"),
       "unknown easing \"bounce\""},
      {anim(R"({"bone": "arm", "keys": [{"frame": 0, "tween": 1}]})"),
       "tween: must be true or false"},
      {anim(R"({"bone": "arm", "keys": [{"frame": 0}]}, {"bone": "arm", "keys": [{"frame": 0}]})"),
       "tracks[1]: bone \"arm\" already has a track"},
      {"{" + bones + R"(, "animations": [{"frameRate": 0}]})", "frame rate must be above 0"},
      {"{" + bones + R"(, "animations": [{"duration": -2}]})", "duration must not be negative"},
      {"{" + bones + R"(, "animations": [{"name": "a"}, {"name": "a"}]})",
       "animations[1]: animation name \"a\" is used twice"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    auto a = readArmatureJson(text, "broken.ExportJson", error);
    EXPECT_FALSE(a.has_value()) << text;
    // The message must begin with the file's name; the rest of it is searched for separately, as
    // the path before it varies.
    EXPECT_EQ(error.rfind("broken.ExportJson: ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos)
        << "expected \"" << message << "\" in: " << error;
  }
}

}  // namespace
