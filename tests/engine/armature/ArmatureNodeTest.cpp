// Armature nodes: bones built from the description with their sprite frames, animations
// played by index or name and posed as the sampler says, movement events, and armatures
// that cannot be had.

#include <gtest/gtest.h>

#include <vector>

#include "ArmatureFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/support/TestFolders.h"
#include "engine/support/TestPictures.h"
#include "render/RenderFixture.h"

using eng::Armature;
using eng::ArmatureDataStore;
using eng::MovementEventType;
using eng::PlayMode;
using eng::RefPtr;

namespace {

// Runs armature nodes on small descriptions and checks both their node state and the pixels they
// draw. A test creates an armature by name from the shared store, usually starts an animation, and
// steps the driver by whole frames. Most expected poses are not written out by hand: the sampler
// computes them again for the same animation, time and play mode, and they are compared bone by
// bone. The parameterised suites repeat this over play modes and over armatures that cannot be
// loaded. The store and the search paths outlive a test, so the fixture resets them.
const eng::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255};

// The store and the file lookup are singletons, so both are set up before a test and put back
// after it; leftover registrations or paths would otherwise reach the next test.
class ArmatureNodeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    saved_ = files_.getSearchPaths();
    // Two folders are searched: the shared armature data first, then the temporary folder, where
    // the tests put the pictures and descriptions they write themselves.
    files_.setSearchPaths({armatureDataDir().string(), dir_.path()});
    // The sheet of the "ball" fixture: body, hit body, eye, closed eye.
    ASSERT_TRUE(test::writePng(dir_ / "ball0.png", 64, 16,
                               {{0, 0, 16, 16, kRed},
                                {16, 0, 16, 16, kBlue},
                                {32, 0, 8, 8, kGreen},
                                {40, 0, 8, 8, kWhite}}));
    // The store may still hold names registered elsewhere in the process; after clearing, "ball"
    // is the one name the fixture provides.
    store_.clear();
    store_.addArmature("ball");
  }
  void TearDown() override {
    store_.clear();
    files_.setSearchPaths(saved_);
    RenderTest::TearDown();
  }

  // Every bone node stands as the sampler poses animation `index` `seconds` after its start.
  void expectPosedAsSampled(Armature* a, int index, float seconds, PlayMode mode) {
    // The sampler returns an optional. If it is empty, the ASSERT leaves only this helper and the
    // calling test goes on, because a fatal gtest check returns from the function it stands in.
    auto pose = eng::sampleAtTime(*a->getArmatureData(), index, seconds, mode);
    ASSERT_TRUE(pose.has_value());
    for (size_t i = 0; i < a->getBoneCount(); ++i) {
      SCOPED_TRACE(a->getArmatureData()->bones[i].name);
      // Indices run in step: entry i of the pose belongs to bone i of the description and to bone
      // node i.
      const eng::BonePose& want = pose->bones[i];
      eng::Node* bone = a->getBone(static_cast<int>(i));
      // Bone positions count from the parent bone's pivot.
      eng::Vec2 origin =
          bone->getParent() == a ? eng::Vec2{} : bone->getParent()->getAnchorPointInPoints();
      // A child's node position counts from its parent's corner, the sampler's from the parent's
      // pivot. For the eye at rest the node is at (8, 28) and the body's pivot at (8, 8), which
      // leaves (0, 20). A bone directly under the armature needs no shift.
      EXPECT_NEAR(bone->getPositionX() - origin.x, want.transform.position.x, 1e-3);
      EXPECT_NEAR(bone->getPositionY() - origin.y, want.transform.position.y, 1e-3);
      EXPECT_NEAR(bone->getRotation(), want.transform.rotation, 1e-2);
      EXPECT_NEAR(bone->getScaleX(), want.transform.scaleX, 1e-4);
      EXPECT_NEAR(bone->getScaleY(), want.transform.scaleY, 1e-4);
      // One step of opacity is allowed for rounding between the sampled value and the node's.
      EXPECT_NEAR(bone->getOpacity(), want.transform.opacity, 1);
      EXPECT_EQ(a->getBoneDisplay(static_cast<int>(i)), want.display);
    }
  }

  // True if the bone's node is a sprite that shows the named frame at this moment. A bone that is
  // missing or is a plain node gives false, because the cast yields null for both.
  bool shows(Armature* a, const char* bone, const char* frame) {
    auto* sprite = dynamic_cast<eng::Sprite*>(a->getBone(bone));
    return sprite && sprite->isFrameDisplayed(
                         eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
  }

  test::TempFolder dir_;
  eng::FileUtils& files_ = eng::FileUtils::getInstance();
  ArmatureDataStore& store_ = ArmatureDataStore::getInstance();
  std::vector<std::string> saved_;
};

TEST_F(ArmatureNodeTest, CreationBuildsTheBonesAtRestWithTheirFrames) {
  Armature* a = Armature::create("ball");
  ASSERT_TRUE(a->isLoaded());
  EXPECT_EQ(a->getName(), "ball");
  ASSERT_EQ(a->getBoneCount(), 3u);
  eng::Node *root = a->getBone("root"), *body = a->getBone("body"), *eye = a->getBone("eye");
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(root), nullptr) << "no displays: a plain node";
  EXPECT_EQ(root->getParent(), a);
  EXPECT_EQ(body->getParent(), root);
  EXPECT_EQ(eye->getParent(), body);
  EXPECT_EQ(body->getLocalZOrder(), 1);
  // Draw order is given across the whole armature but stored relative to the parent: the eye has 2
  // and the body 1, so the local order is 2 - 1 = 1.
  EXPECT_EQ(eye->getLocalZOrder(), 1) << "z 2 among the bones, one above its parent";
  EXPECT_EQ(eye->getAnchorPoint(), eng::Vec2(0.5f, 0.25f)) << "the pivot";
  EXPECT_TRUE(shows(a, "body", "ball_body.png"));
  EXPECT_TRUE(shows(a, "eye", "ball_eye.png"));
  // The body's frame is 16 by 16 with its pivot in the middle, at (8, 8); 20 above that is (8,
  // 28).
  EXPECT_EQ(eye->getPosition(), eng::Vec2(8, 28)) << "20 above the body's pivot";
  EXPECT_EQ(eye->getOpacity(), 200);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  // -1 means that no animation is chosen: creation poses the bones at rest but starts nothing.
  EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), -1);
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 3);

  // The sheet is read once: a second armature uses the frames already in the cache.
  eng::SpriteFrame* frame =
      eng::SpriteFrameCache::getInstance().getSpriteFrameByName("ball_eye.png");
  Armature::create("ball");
  // Comparing pointers shows that the second creation left the cached frame object in place
  // instead of putting an equal one there.
  EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("ball_eye.png"), frame);
}

TEST_F(ArmatureNodeTest, DrawsItsFramesWhereItsBonesStand) {
  Armature* a = Armature::create("ball");
  a->setPosition(48, 64);
  scene->addChild(a);
  frame();
  // The armature stands at (48, 64), so the 16-pixel body covers y 56 to 72; this point lies
  // inside it and below the eye.
  EXPECT_TRUE(near(at(48, 60), kRed)) << "the body, centred on the armature";
  // The eye's pivot is at y 64 + 20 = 84, a quarter of the way up its 8 pixels, so it covers 82 to
  // 90 and 86 is its middle. Over black, green 255 at opacity 200 comes out as 200.
  EXPECT_TRUE(near(at(48, 86), {0, 200, 0, 255})) << "the eye above it, at opacity 200";
  a->setOpacity(128);  // fading the armature fades every bone, down the bone chain
  frame();
  EXPECT_TRUE(near(at(48, 60), {128, 0, 0, 255}));
  // Opacities multiply down the chain: 200 * 128 / 255 is about 100.
  EXPECT_TRUE(near(at(48, 86), {0, 100, 0, 255}));
  a->setOpacity(255);
  a->getAnimation()->playWithIndex(1);  // "hit" shows the other body frame at once
  frame();
  EXPECT_TRUE(near(at(48, 60), kBlue));
}

// One run of an animation and the sampler mode that should describe it. In the table, loop -1 goes
// with AsAuthored, 0 with Once and 1 with Loop.
struct PlayCase {
  int index;
  int loop;  // as passed to playWithIndex
  int frames;
  PlayMode mode;  // what the sampler is asked for
};

class ArmaturePlayTest : public ArmatureNodeTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ArmaturePlayTest, BonesFollowTheSamplerAtTheTimePlayed) {
  const PlayCase& c = GetParam();
  Armature* a = Armature::create("ball");
  scene->addChild(a);
  a->getAnimation()->playWithIndex(c.index, c.loop);
  driver.step(c.frames);
  EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), c.index);
  // The time is passed on unwrapped and the sampler applies the mode. At 60 steps a second, 100
  // steps are 1.67 s: a looping one-second idle is then at 0.67 s, while Once holds its end.
  expectPosedAsSampled(a, c.index, c.frames * driver.getDeltaTime(), c.mode);
}

// For "hit", which lasts 1 s, 90 steps (1.5 s) must hold the last pose as authored, while 80 steps
// (1.33 s) forced to loop must be 0.33 s into the second round.
INSTANTIATE_TEST_SUITE_P(
    Plays, ArmaturePlayTest,
    ::testing::Values(PlayCase{0, -1, 7, PlayMode::AsAuthored},    // idle, mid-way
                      PlayCase{0, -1, 100, PlayMode::AsAuthored},  // idle, looped round
                      PlayCase{0, 0, 100, PlayMode::Once},         // idle forced once: held
                      PlayCase{1, -1, 25, PlayMode::AsAuthored},   // hit, mid-way
                      PlayCase{1, -1, 90, PlayMode::AsAuthored},   // hit, held at its end
                      PlayCase{1, 1, 80, PlayMode::Loop},          // hit forced to loop
                      PlayCase{2, -1, 45, PlayMode::AsAuthored}),  // spin, display by name
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in these names and wants them unique.
      // Adding 1 turns loop -1 into 0 and so avoids a minus sign; the first case becomes
      // Index0Loop0After7.
      return "Index" + std::to_string(info.param.index) + "Loop" +
             std::to_string(info.param.loop + 1) + "After" + std::to_string(info.param.frames);
    });

TEST_F(ArmatureNodeTest, SwitchingAnimationStartsTheNewOneFromItsFirstFrame) {
  Armature* a = Armature::create("ball");
  scene->addChild(a);
  auto* anim = a->getAnimation();
  anim->playWithIndex(0);
  driver.step(13);
  anim->playWithIndex(1);
  // Time starts again at zero, so the 13 steps idle has run must not carry over. No step lies
  // between playing and this check, which means playWithIndex has to pose the bones itself.
  expectPosedAsSampled(a, 1, 0, PlayMode::AsAuthored);
  EXPECT_TRUE(shows(a, "body", "ball_body_hit.png"));
  driver.step(36);  // 0.6 s: frame 6 of "hit"
  expectPosedAsSampled(a, 1, 36 * driver.getDeltaTime(), PlayMode::AsAuthored);
  EXPECT_EQ(a->getBoneDisplay(2), eng::kNoDisplay) << "the eye shows nothing from frame 5";

  anim->play("spin");
  EXPECT_EQ(anim->getCurrentMovementIndex(), 2);
  EXPECT_TRUE(shows(a, "eye", "ball_eye_closed.png"));
  anim->play("no such animation");  // changes nothing
  EXPECT_EQ(anim->getCurrentMovementIndex(), 2);
  // Valid indices are 0 to 2, so 7 is refused like the unknown name above: the current animation
  // stays chosen and keeps playing.
  anim->playWithIndex(7);
  EXPECT_EQ(anim->getCurrentMovementIndex(), 2);
  EXPECT_TRUE(anim->isPlaying());
}

// A recorded movement event. The defaulted comparison lets a whole list be checked against the
// expected order at once.
struct Event {
  MovementEventType type;
  int index;
  bool operator==(const Event&) const = default;
};

TEST_F(ArmatureNodeTest, OncePlayedAnimationCompletesExactlyOnceAndCanChainTheNext) {
  Armature* a = Armature::create("ball");
  scene->addChild(a);
  auto* anim = a->getAnimation();
  std::vector<Event> events;
  anim->setMovementEventCallFunc([&](Armature* who, MovementEventType type, int index) {
    EXPECT_EQ(who, a);
    events.push_back({type, index});
    // Only Complete chains the next animation. Playing idle again on its own Start or LoopComplete
    // would keep restarting it.
    if (type == MovementEventType::Complete) who->getAnimation()->playWithIndex(0);  // then idle
  });
  anim->playWithIndex(1);  // "hit": 1 s, once
  driver.step(30);
  EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::Start, 1}}));
  EXPECT_FALSE(anim->isComplete());
  // 30 + 31 steps are 61, one more than the 60 that fill the second.
  driver.step(31);  // past 1 s
  EXPECT_EQ(events,
            (std::vector<Event>{{MovementEventType::Start, 1}, {MovementEventType::Complete, 1}}));
  // Idle is already current here, yet its Start is absent from the list checked just above: that
  // event comes with a later step, not from the call to playWithIndex.
  EXPECT_EQ(anim->getCurrentMovementIndex(), 0) << "the listener chained idle";
  // 150 steps are 2.5 s, so idle passes its end at 1 s and at 2 s and reports LoopComplete twice,
  // without a Complete.
  driver.step(150);  // idle loops every second
  EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::Start, 1},
                                        {MovementEventType::Complete, 1},
                                        {MovementEventType::Start, 0},
                                        {MovementEventType::LoopComplete, 0},
                                        {MovementEventType::LoopComplete, 0}}));
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FALSE(anim->isComplete());
}

TEST_F(ArmatureNodeTest, OncePlayedAnimationHoldsItsLastFrameAfterCompleting) {
  Armature* a = Armature::create("ball");
  scene->addChild(a);
  auto* anim = a->getAnimation();
  int completes = 0;
  anim->setMovementEventCallFunc([&](Armature*, MovementEventType type, int) {
    // The comparison adds 1 or 0, so other event types leave the count alone.
    completes += type == MovementEventType::Complete;
  });
  anim->playWithIndex(0, 0);  // idle, forced once
  // 240 steps are 4 s, four times the length of idle, which leaves ample time for a repeated
  // Complete to show.
  driver.step(240);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(anim->isComplete());
  EXPECT_FALSE(anim->isPlaying());
  expectPosedAsSampled(a, 0, 1.0f, PlayMode::Once);
}

// The listener takes the armature out of the tree in the middle of the armature's own update, so
// the animation must cope with losing its owner while it reports the event. The test then asks the
// holder and not the armature, whose last reference may be gone by that time.
TEST_F(ArmatureNodeTest, ListenerMayRemoveTheArmature) {
  RefPtr<eng::Node> holder = eng::Node::create();
  scene->addChild(holder.get());
  Armature* a = Armature::create("ball");
  holder->addChild(a);
  a->getAnimation()->setMovementEventCallFunc([](Armature* who, MovementEventType type, int) {
    if (type == MovementEventType::Complete) who->removeFromParent();
  });
  a->getAnimation()->playWithIndex(1);
  // 70 steps are about 1.17 s, enough for "hit" to complete at 1 s.
  driver.step(70);
  EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ArmatureNodeTest, PauseHoldsThePoseAndStopKeepsIt) {
  Armature* a = Armature::create("ball");
  scene->addChild(a);
  auto* anim = a->getAnimation();
  anim->playWithIndex(0);
  driver.step(6);
  anim->pause();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->isPaused());
  driver.step(20);
  // Only the 6 steps before the pause count; the 20 made while paused add no time.
  expectPosedAsSampled(a, 0, 6 * driver.getDeltaTime(), PlayMode::AsAuthored);
  anim->resume();
  driver.step(4);
  // 6 + 4 = 10 steps: resuming goes on from the paused time and does not catch up.
  expectPosedAsSampled(a, 0, 10 * driver.getDeltaTime(), PlayMode::AsAuthored);
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
  // Stopping is not finishing, so the animation is neither playing nor complete.
  EXPECT_FALSE(anim->isComplete());
  driver.step(10);
  expectPosedAsSampled(a, 0, 10 * driver.getDeltaTime(), PlayMode::AsAuthored);
}

struct MissingCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* armature;
  const char* description;  // written as "<armature>.ExportJson"; null: none
  bool registered;
};

class MissingArmatureTest : public ArmatureNodeTest,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingArmatureTest, IsAHarmlessEmptyNodeReportedOnceByName) {
  const MissingCase& m = GetParam();
  if (m.description)
    test::writeFile(dir_ / (std::string(m.armature) + ".ExportJson"), m.description);
  if (m.registered) store_.addArmature(m.armature);
  // Capturing starts after the registration, so the warnings counted come from creating and using
  // the armature, not from adding its name.
  test::LogCapture log;
  // One round could not show that a second failure for the same name stays quiet.
  for (int i = 0; i < 2; ++i) {
    Armature* a = Armature::create(m.armature);
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    EXPECT_FALSE(a->isLoaded());
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(a->getBone("body"), nullptr);
    // Even an armature that failed to load has an animation object, so callers can play, pause or
    // stop without asking first.
    auto* anim = a->getAnimation();
    anim->playWithIndex(0);
    anim->play("idle", 1);
    anim->pause();
    anim->resume();
    anim->stop();
    driver.step(5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->isComplete());
    EXPECT_EQ(anim->getCurrentMovementIndex(), -1);
  }
  int named = 0;
  for (const auto& l : log.warnings()) named += l.message.find(m.armature) != std::string::npos;
  // Two creations and ten animation calls together may name the armature in just one warning.
  EXPECT_EQ(named, 1);
  frame();
  EXPECT_TRUE(near(at(48, 64), {0, 0, 0, 255}));
}

// The bad descriptions fail at different stages: "broken" is valid JSON with a number where a
// bone's name belongs, "noise" is not JSON at all.
INSTANTIATE_TEST_SUITE_P(Armatures, MissingArmatureTest,
                         ::testing::Values(MissingCase{"NotRegistered", "ghost", nullptr, false},
                                           MissingCase{"NoDescription", "vanished", nullptr, true},
                                           MissingCase{"Malformed", "broken",
                                                       R"({"bones": [{"name": 3}]})", true},
                                           MissingCase{"NotJson", "noise", "<html>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArmatureNodeTest, MissingSheetLeavesTheBonesWithoutPictures) {
  // Only the description is written, with no sheet or picture beside it. The animation has no loop
  // entry, and its last key puts the bone at x 40.
  test::writeFile(dir_ / "bare.ExportJson",
                  R"({"bones": [{"name": "b", "displays": ["bare_frame.png"]}],
                      "animations": [{"duration": 4, "tracks": [{"bone": "b", "keys": [
                        {"frame": 0}, {"frame": 4, "x": 40}]}]}]})");
  store_.addArmature("bare");
  test::LogCapture log;
  Armature* a = Armature::create("bare");
  scene->addChild(a);
  ASSERT_TRUE(a->isLoaded());
  a->getAnimation()->playWithIndex(0);
  driver.step(30);
  EXPECT_TRUE(a->getAnimation()->isComplete());
  // The bone moves although it has no picture, and keeps the x of the last key after the end.
  EXPECT_EQ(a->getBone("b")->getPositionX(), 40);
  auto* sprite = dynamic_cast<eng::Sprite*>(a->getBone("b"));
  // A bone with displays is still a sprite, unlike the plain node that stands for a bone without
  // them.
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  // The first sheet goes by the armature's name with a 0 added, so "bare" asks for bare0.plist.
  bool sheetNamed = false;
  for (const auto& l : log.warnings())
    sheetNamed |= l.message.find("bare0.plist") != std::string::npos;
  EXPECT_TRUE(sheetNamed);
}

// A one-frame sheet of a 16-pixel square, as the sheet writer lays it out.
std::string oneFrameSheet(const std::string& frame, const std::string& texture) {
  // The XML declaration must be the very first text, so nothing may precede it in the raw string.
  // Both arguments go in unescaped and must not contain characters such as & or <. The rectangle
  // takes in a whole 16 by 16 picture, so the texture has to be of that size.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>)" +
         frame + R"(</key><dict>
<key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{16,16}</string>
<key>textureFileName</key><string>)" +
         texture + "</string></dict></dict></plist>\n";
}

TEST_F(ArmatureNodeTest, FurtherAtlasesAreReadOnlyWhenABoneShowsThem) {
  // Two clips, each on its own atlas: "clips0" (red) and "clips_1" (blue); "clips_2" is
  // named but missing.
  ASSERT_TRUE(test::writePng(dir_ / "clips0.png", 16, 16, {{0, 0, 16, 16, kRed}}));
  ASSERT_TRUE(test::writePng(dir_ / "clips_1.png", 16, 16, {{0, 0, 16, 16, kBlue}}));
  test::writeFile(dir_ / "clips0.plist", oneFrameSheet("clip_a.png", "clips0.png"));
  test::writeFile(dir_ / "clips_1.plist", oneFrameSheet("clip_b.png", "clips_1.png"));
  // "atlases" lists only the further sheets; clips0 follows from the armature's name. The two
  // animations differ just in the display they key: 0 for clip_a.png, 1 for clip_b.png.
  test::writeFile(dir_ / "clips.ExportJson",
                  R"({"atlases": ["clips_1", "clips_2"],
                      "bones": [{"name": "board", "displays": ["clip_a.png", "clip_b.png"]}],
                      "animations": [
                        {"duration": 4, "loop": true, "tracks": [{"bone": "board", "keys": [
                          {"frame": 0, "display": 0}]}]},
                        {"duration": 4, "loop": true, "tracks": [{"bone": "board", "keys": [
                          {"frame": 0, "display": 1}]}]}]})");
  store_.addArmature("clips");
  // Begun before the creation, so that a warning given while the sheets are read is caught.
  test::LogCapture log;
  Armature* a = Armature::create("clips");
  ASSERT_TRUE(a->isLoaded());
  a->setPosition(48, 64);
  scene->addChild(a);
  a->getAnimation()->playWithIndex(0);
  frame();
  EXPECT_TRUE(near(at(48, 64), kRed));
  eng::Texture* second = eng::TextureCache::getInstance().getTextureForKey("clips_1.png");
  ASSERT_NE(second, nullptr) << "its sheet is known from the start";
  // A frame has been drawn by now, but it used clip_a.png alone, so the second texture is known
  // and still parked.
  EXPECT_TRUE(second->isParked()) << "no bone has shown the second clip yet";
  // Display 1 is the first use of the second atlas; showing it has to bring the texture in by the
  // next drawn frame.
  a->getAnimation()->playWithIndex(1);
  frame();
  EXPECT_TRUE(near(at(48, 64), kBlue)) << "the second clip's frame, from its own atlas";
  EXPECT_FALSE(second->isParked());
  bool missingNamed = false;
  for (const auto& l : log.warnings())
    missingNamed |= l.message.find("clips_2.plist") != std::string::npos;
  EXPECT_TRUE(missingNamed) << "an atlas that cannot be read is reported by its file";
}

}  // namespace
