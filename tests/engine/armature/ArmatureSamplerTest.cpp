// Poses of the fixture's animations: keyframes, midway values, easings, steps, loops and ends.

#include "engine/armature/ArmatureSampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ArmatureFixture.h"

using namespace eng;

namespace {

// These are positions in the fixture's bone and animation lists, so they have to follow the order
// in its description. Reordering that description changes what each test samples.
constexpr int kRoot = 0, kBody = 1, kEye = 2;
constexpr int kIdle = 0, kHit = 1, kSpin = 2;

class ArmatureSamplerTest : public ::testing::Test {
 protected:
  // Takes a frame, not seconds, and so skips the looping and end rules, which belong to
  // playPositionAtTime. Both indexes must be valid, as they are used without a check.
  BonePose at(int anim, int bone, float frame) const {
    std::vector<BonePose> poses;
    sampleAnimation(ball, ball.animations[anim], frame, poses);
    // This is a non-fatal check because gtest's fatal assertions work only in functions that
    // return void.
    EXPECT_EQ(poses.size(), ball.bones.size());
    return poses[static_cast<size_t>(bone)];
  }

  const ArmatureData ball = readBallFixture();
};

TEST(Easing, EndsAreExactAndMidpointsDiffer) {
  struct Case {
    Easing easing;
    float quarter, half, threeQuarters;
  };
  // The values follow quadratic curves. At a quarter, ease-in gives 0.25 squared = 0.0625,
  // ease-out 1 - 0.75 squared = 0.4375, and ease-in-out twice 0.0625 = 0.125, mirrored in its
  // second half.
  const Case cases[] = {
      {Easing::Linear, 0.25f, 0.5f, 0.75f},
      {Easing::EaseIn, 0.0625f, 0.25f, 0.5625f},
      {Easing::EaseOut, 0.4375f, 0.75f, 0.9375f},
      {Easing::EaseInOut, 0.125f, 0.5f, 0.875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(easingName(c.easing));
    EXPECT_EQ(applyEasing(c.easing, 0.0f), 0.0f);
    EXPECT_EQ(applyEasing(c.easing, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 0.25f), c.quarter);
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 0.5f), c.half);
    EXPECT_FLOAT_EQ(applyEasing(c.easing, 0.75f), c.threeQuarters);
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(applyEasing(c.easing, -0.5f), 0.0f);
    EXPECT_EQ(applyEasing(c.easing, 1.5f), 1.0f);
    Easing back;
    // Names and easings must convert both ways, so an easing added to one function but not to the
    // other fails here.
    ASSERT_TRUE(easingFromName(easingName(c.easing), back));
    EXPECT_EQ(back, c.easing);
  }
}

TEST_F(ArmatureSamplerTest, LinearValuesAtKeyframesAndMidway) {
  struct Case {
    float frame, y, rotation, scaleX, opacity;
  };
  // The body goes from its first key to the one at frame 10 and back by frame 20. Frame 2.5 is a
  // quarter of the way up: y 2.5, rotation 22.5, opacity 255 - 200 * 0.25 = 205. Frame 20 is
  // sampled as the last key and is not wrapped here.
  const Case cases[] = {
      {0, 0, 0, 1, 255},      {5, 5, 45, 1.5f, 155},           {10, 10, 90, 2, 55},
      {15, 5, 45, 1.5f, 155}, {2.5f, 2.5f, 22.5f, 1.25f, 205}, {20, 0, 0, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const BoneTransform t = at(kIdle, kBody, c.frame).transform;
    EXPECT_FLOAT_EQ(t.position.y, c.y);
    EXPECT_FLOAT_EQ(t.position.x, 0);
    EXPECT_FLOAT_EQ(t.rotation, c.rotation);
    EXPECT_FLOAT_EQ(t.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(t.scaleY, 1);
    EXPECT_EQ(t.opacity, c.opacity);
  }
  // Opacity is rounded: 255 - 200 * 0.33 = 189.
  EXPECT_EQ(at(kIdle, kBody, 3.3f).transform.opacity, 189);
}

TEST_F(ArmatureSamplerTest, BonesWithoutATrackStayAtRest) {
  // The first, a middle and the last frame are tried, since a bone without a track must not drift
  // as the others move.
  for (float frame : {0.0f, 7.0f, 20.0f}) {
    EXPECT_EQ(at(kIdle, kRoot, frame).transform, ball.bones[kRoot].rest);
    const BonePose eye = at(kIdle, kEye, frame);
    EXPECT_EQ(eye.transform, ball.bones[kEye].rest);
    EXPECT_EQ(eye.display, 0);
  }
}

TEST_F(ArmatureSamplerTest, EasingStepsAndDisplaySwitches) {
  // "hit": body x 0 -> 100 with ease-in over 10 frames, showing the hit frame until frame 10.
  EXPECT_FLOAT_EQ(at(kHit, kBody, 5).transform.position.x, 25);
  // A quarter of the way through an ease-in is 0.0625 of the distance, hence 6.25 of 100.
  EXPECT_FLOAT_EQ(at(kHit, kBody, 2.5f).transform.position.x, 6.25f);
  // Displays are not blended: the latest key at or before the frame decides, so 9.9 still shows
  // the old one and exactly 10 shows the new one.
  EXPECT_EQ(at(kHit, kBody, 9.9f).display, 1);
  EXPECT_EQ(ball.displayName(kBody, at(kHit, kBody, 0).display), "ball_body_hit.png");
  EXPECT_EQ(at(kHit, kBody, 10).display, 0);
  EXPECT_FLOAT_EQ(at(kHit, kBody, 10).transform.position.x, 100);

  // The eye's first key does not tween: opacity holds, then jumps at frame 5.
  EXPECT_EQ(at(kHit, kEye, 0).transform.opacity, 255);
  EXPECT_EQ(at(kHit, kEye, 4.99f).transform.opacity, 255);
  EXPECT_EQ(at(kHit, kEye, 5).transform.opacity, 0);
  EXPECT_EQ(at(kHit, kEye, 5).display, kNoDisplay);
  EXPECT_EQ(at(kHit, kEye, 8).transform.opacity, 0);

  // "spin": ease-in-out from 0 to 720 degrees, through the numbers as written.
  EXPECT_FLOAT_EQ(at(kSpin, kEye, 15).transform.rotation, 360);
  // A quarter of the way, ease-in-out has covered 0.125 of 720, which is 90 degrees. Rotation must
  // not be reduced to the shortest turn, because 0 and 720 would then be the same angle and the
  // eye would stand still.
  EXPECT_FLOAT_EQ(at(kSpin, kEye, 7.5f).transform.rotation, 90);
  EXPECT_FLOAT_EQ(at(kSpin, kEye, 30).transform.rotation, 720);
  EXPECT_EQ(at(kSpin, kEye, 29).display, 1);
  EXPECT_EQ(at(kSpin, kEye, 30).display, 0);
}

TEST_F(ArmatureSamplerTest, LoopsWrapAndOnceFinishesOnTheLastFrame) {
  const AnimationData& idle = ball.animations[kIdle];  // 20 frames at 20 per second, looping
  const AnimationData& hit = ball.animations[kHit];    // 10 frames at 10 per second, once
  struct Case {
    const AnimationData* anim;
    PlayMode mode;
    float seconds;
    float frame;
    bool finished;
  };
  // The frame is seconds times the rate, then wrapped or capped. For idle, 100.5 s is frame 2010,
  // which wraps to 10, while 1.25 s is frame 25, which wraps to 5 or is capped at 20 when played
  // once. Negative and NaN times count as the start.
  const Case cases[] = {
      {&idle, PlayMode::AsAuthored, 0.25f, 5, false},
      {&idle, PlayMode::AsAuthored, 1.0f, 0, false},  // frame 20 is frame 0 again
      {&idle, PlayMode::AsAuthored, 1.25f, 5, false},
      {&idle, PlayMode::AsAuthored, 100.5f, 10, false},
      {&idle, PlayMode::Once, 1.25f, 20, true},
      {&hit, PlayMode::AsAuthored, 0.5f, 5, false},
      {&hit, PlayMode::AsAuthored, 0.999f, 9.99f, false},
      {&hit, PlayMode::AsAuthored, 1.0f, 10, true},
      {&hit, PlayMode::AsAuthored, 7.0f, 10, true},
      {&hit, PlayMode::Loop, 1.5f, 5, false},
      {&hit, PlayMode::AsAuthored, -1.0f, 0, false},
      {&hit, PlayMode::AsAuthored, NAN, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anim->name << " at " << c.seconds << " s");
    const PlayPosition p = playPositionAtTime(*c.anim, c.seconds, c.mode);
    EXPECT_NEAR(p.frame, c.frame, 1e-3);
    EXPECT_EQ(p.finished, c.finished);
  }

  // A wrapped time gives the same pose as its place in the first round.
  const auto late = sampleAtTime(ball, kIdle, 1.25f);
  ASSERT_TRUE(late);
  // Exact equality works because 1.25 s times 20 is 25 without rounding, and wraps to 5. No mode
  // is passed, so idle loops as authored.
  EXPECT_EQ(late->bones[kBody], at(kIdle, kBody, 5));
  // A finished animation keeps showing its last frame.
  const auto done = sampleAtTime(ball, kHit, 3.0f);
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->position.finished);
  EXPECT_FLOAT_EQ(done->bones[kBody].transform.position.x, 100);
  EXPECT_EQ(done->bones[kEye].transform.opacity, 0);
}

TEST_F(ArmatureSamplerTest, UnknownAnimationIndexGivesNothing) {
  // The fixture has animations 0 to 2, so 3 is the first index past the end.
  EXPECT_FALSE(sampleAtTime(ball, 3, 0.0f));
  EXPECT_FALSE(sampleAtTime(ball, -1, 0.0f));
}

TEST(ArmatureSampler, EmptyAnimationAndSingleKeyTrack) {
  ArmatureData a;
  a.name = "tiny";
  a.bones.push_back(BoneData{});
  a.bones[0].name = "b";
  AnimationData still;
  // A length of zero would be a division by zero in a plain wrap, so it needs its own rule: played
  // once it is finished at time 0, and looped it stays on frame 0 without finishing.
  still.duration = 0;
  Keyframe key;
  key.frame = 0;
  key.transform.position = {3, 4};
  still.tracks.push_back(BoneTrack{0, {key}});
  a.animations.push_back(still);
  std::string error;
  ASSERT_TRUE(validateArmature(a, error)) << error;

  EXPECT_TRUE(playPositionAtTime(still, 0.0f).finished);
  EXPECT_EQ(playPositionAtTime(still, 5.0f, PlayMode::Loop).frame, 0.0f);
  EXPECT_FALSE(playPositionAtTime(still, 5.0f, PlayMode::Loop).finished);
  // With a single key there is no later one to blend towards, so its value holds at whatever time
  // is asked for.
  EXPECT_EQ(sampleAtTime(a, 0, 2.0f)->bones[0].transform.position, Vec2(3, 4));
}

}  // namespace
