// Looks by kind: the main look, its armature and the extras of the kinds that have them.
#include <gtest/gtest.h>

#include "BallFixture.h"
#include "game/balls/LookParts.h"
#include "game/board/GameRuler.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BallTest;

// Builds balls kind by kind through addBall, which also runs initNode, and checks the node tree
// that comes out: names, parents, z orders, scales and the animation that plays. Rows of LookCase
// drive BallLookTable for kinds whose look can be told by one name, an armature and a scale; the
// separate tests take kinds with more nodes, such as a plate, a count label or turning layers.
// Nodes are found by name, so those checks run without addFrames. Motion is checked by stepping
// the driver and then reading rotations or the frame shown.
struct LookCase {
  BallType kind;
  const char* look;      // name of the main look
  const char* armature;  // the ball's armature, or null
  float scale;
  int playing = 0;  // the armature's animation once shown (the mud ball starts idling)
};

// GoogleTest prints parameters with this operator, so a failing row is reported by its kind's
// number and not as raw bytes. It has to stay in the namespace of LookCase to be found.
std::ostream& operator<<(std::ostream& os, const LookCase& c) {
  return os << "kind " << static_cast<int>(c.kind);
}

// BallTest already brings GoogleTest's test class with it, so only the parameter interface is
// added. Each row runs as a test of its own, with a fresh SetUp and TearDown.
class BallLookTable : public BallTest, public testing::WithParamInterface<LookCase> {};

// addBall is called without a colour, so the ball keeps the one create gave it. That is why the
// Normal row expects base_ball_1.png.
TEST_P(BallLookTable, BuildsTheLookOfItsKind) {
  const LookCase& c = GetParam();
  BaseBall* ball = addBall(c.kind);
  ASSERT_NE(ball->getMainLook(), nullptr);
  EXPECT_TRUE(ball->getIsInView());
  EXPECT_EQ(ball->getMainLook()->getParent(), ball);
  EXPECT_EQ(ball->getMainLook()->getName(), c.look);
  EXPECT_FLOAT_EQ(ball->getMainLook()->getScale(), c.scale);
  // A null armature in the row is a check too: the ball must then report none, even if its main
  // look is the empty sprite.
  if (c.armature) {
    ASSERT_NE(ball->getArmature(), nullptr);
    EXPECT_EQ(ball->getArmature()->getName(), c.armature);
    EXPECT_EQ(ball->getArmature()->getParent(), ball->getMainLook());
    EXPECT_EQ(ArmatureHelper::getPlayingIndex(ball->getArmature()), c.playing);
  } else {
    EXPECT_EQ(ball->getArmature(), nullptr);
  }

  // Built once: a second call keeps the same look.
  eng::Node* look = ball->getMainLook();
  ball->initNode();
  EXPECT_EQ(ball->getMainLook(), look);
  // The main look is the ball's only direct child, so armatures and extras have to hang below it.
  // A second look from the repeated initNode would make this 2.
  EXPECT_EQ(ball->getChildrenCount(), 1u);
}

// Rows without a fifth value expect animation 0, the default of playing. Wheels, Vortex,
// ColorBomb, FreeBoosterBall, ColorChanger and DoubleColor are left to the tests below.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BallLookTable,
    testing::Values(LookCase{BallType::Normal, "base_ball_1.png", nullptr, 1},
                    LookCase{BallType::RootRescue, "empty_sprite.png", "jiejiumowu", 1},
                    LookCase{BallType::RootMachine, "empty_sprite.png", "huimiejiqi", 1},
                    LookCase{BallType::Animal5, "empty_sprite.png", nullptr, 1},
                    LookCase{BallType::Witch, "empty_sprite.png", nullptr, 1},
                    LookCase{BallType::LineClearer, "empty_sprite.png", "hengxiaonew", 1},
                    LookCase{BallType::BlackHole, "special_ball_9.png", nullptr, 1},
                    LookCase{BallType::Blocker, "special_ball_10.png", nullptr, 1},
                    LookCase{BallType::RectBomb, "BallAnimationRectBomb", nullptr, 1},
                    LookCase{BallType::ThreeEye, "empty_sprite.png", "sanyanguai_", 1},
                    LookCase{BallType::PlusThree, "empty_sprite.png", "jia3qiu", 1},
                    LookCase{BallType::Mud, "empty_sprite.png", "wuniqiu3", 1, 1},
                    LookCase{BallType::MinusThree, "empty_sprite.png", "jian3qiu_", 1},
                    LookCase{BallType::ShotBreaker, "special_ball_23.png", nullptr, 1},
                    LookCase{BallType::AreaColor, "empty_sprite.png", "bianseqiu", 1},
                    LookCase{BallType::AreaColorCreator, "special_ball_25.png", nullptr, 1},
                    LookCase{BallType::BombCreator, "empty_sprite.png", nullptr, 1},
                    LookCase{BallType::Ice, "empty_sprite.png", "bingkuai2", 1},
                    LookCase{BallType::Wood, "empty_sprite.png", "mutousui2", 1},
                    LookCase{BallType::Snow, "special_ball_29.png", nullptr, 1},
                    LookCase{BallType::SnowCreator, "special_ball_30.png", nullptr, 1},
                    LookCase{BallType::FireBall, "play_tool_fire.png", nullptr, 0.7f},
                    LookCase{BallType::RainbowBall, "play_tool_color.png", nullptr, 0.7f},
                    LookCase{BallType::BombBall, "play_tool_bomb.png", nullptr, 0.7f},
                    LookCase{BallType::LineBombBall, "play_tool_bomb.png", nullptr, 0.7f}));

// A colour without a picture leaves getMainLook null although getIsInView is true, so being in
// view does not promise a look to dereference.
TEST_F(BallTest, PlainBallWithoutAPictureGetsNoLook) {
  BaseBall* ball = addBall(BallType::Normal, {}, 7);
  EXPECT_TRUE(ball->getIsInView());
  EXPECT_EQ(ball->getMainLook(), nullptr);
  EXPECT_EQ(ball->getChildrenCount(), 0u);
  EXPECT_TRUE(ball->isSameColor(7));  // it still answers from its colour
  EXPECT_NE(addBall(BallType::Normal, {}, 5)->getMainLook()->getName(), "");
}

// The plate is a sibling of the wheel and not its child, so it shares the wheel's coordinates
// under the root. addBall sets position and parent before initNode, so both are known when the
// plate is made.
TEST_F(BallTest, WheelStandsOnAFloorPlateBesideIt) {
  for (BallType kind : {BallType::WheelClockwise, BallType::WheelCounter}) {
    BaseBall* wheel = addBall(kind, {208, 90});
    eng::Node* plate = wheel->getSpecialNode();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getName(), "ball_wheel_down.png");
    EXPECT_EQ(plate->getParent(), root);
    EXPECT_EQ(plate->getLocalZOrder(), 0);
    EXPECT_EQ(plate->getPosition(), eng::Vec2(208, 90));
    EXPECT_EQ(wheel->getArmature()->getName(),
              kind == BallType::WheelClockwise ? "xuanzhuan2" : "xuanzhuanni");
  }
}

// Label and flame are placed by fractions of the look's size, so the 104 × 104 frame must be
// cached before the ball is built. The label then lands at (41.6, 52) and the flame at (78, 41.6).
TEST_F(BallTest, VortexShowsItsCountBesideAFlickeringFuse) {
  addFrames({"special_ball_19.png"});
  addFrames({"fireCrackerFire_0.png", "fireCrackerFire_1.png", "fireCrackerFire_2.png",
             "fireCrackerFire_3.png"},
            20, 30);
  BaseBall* vortex = addBall(BallType::Vortex);
  eng::Node* look = vortex->getMainLook();
  EXPECT_EQ(look->getName(), "special_ball_19.png");
  EXPECT_TRUE(shows(look, "special_ball_19.png"));
  eng::Node* label = vortex->getSpecialNode();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), look);
  EXPECT_EQ(label->getName(), "number_vortex_bomb.png");
  EXPECT_EQ(LookParts::getLabelText(label), "3");
  EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getPosition(), eng::Vec2(104 * 0.4f, 104 * 0.5f));

  // The fuse flame cycles its four frames, 0.05 s each, for ever.
  eng::Node* flame = find(look, "fireCrackerFire_0.png");
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->getPosition(), eng::Vec2(104 * 0.75f, 104 * 0.4f));
  std::vector<int> frames;
  driver.stepSeconds(0.025);  // sample in the middle of each frame's time
  for (int i = 0; i < 6; ++i) {
    // Each cached frame has a texture of its own, so at one moment no more than one of the four
    // can match. A sample without a match would leave the list short.
    for (int f = 0; f < 4; ++f) {
      if (shows(flame, LookParts::name("fireCrackerFire_%d.png", f))) frames.push_back(f);
    }
    driver.stepSeconds(0.05);
  }
  // Samples fall at 0.025, 0.075 and so on up to 0.275 s. A cycle lasts 0.2 s, so the fifth, at
  // 0.225 s, shows frame 0 again.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));

  // The label fetched earlier is read again, so the new count must be written into the same node.
  vortex->setInfluenceCount(1);
  EXPECT_EQ(LookParts::getLabelText(label), "1");
}

// This ball comes from GameRuler and not from addBall, so the test adds it to the root and calls
// initNode itself. The label must show the 7 it carries, not the 3 of a vortex made by create.
TEST_F(BallTest, VortexFromALevelShowsTheLevelsCount) {
  BaseBall* vortex = GameRuler::createBallWithConfigNumber(73);
  root->addChild(vortex);
  vortex->initNode();
  EXPECT_EQ(vortex->getInfluenceCount(), 7);
  EXPECT_EQ(LookParts::getLabelText(vortex->getSpecialNode()), "7");
}

TEST_F(BallTest, ColorBombIsATurningStack) {
  BaseBall* bomb = addBall(BallType::ColorBomb);
  eng::Node* look = bomb->getMainLook();
  ASSERT_EQ(look->getChildrenCount(), 4u);
  eng::Node* core = find(look, "special_ball_20.png");
  eng::Node* ring = find(look, "special_ball_20_1.png");
  eng::Node* glow = find(look, "special_ball_20_2.png");
  eng::Node* back = find(look, "special_ball_20_3.png");
  ASSERT_TRUE(core && ring && glow && back);
  EXPECT_EQ(core->getLocalZOrder(), 0);
  EXPECT_EQ(ring->getLocalZOrder(), -1);
  EXPECT_EQ(back->getLocalZOrder(), -1);
  EXPECT_FLOAT_EQ(glow->getScale(), 1.05f);
  driver.stepSeconds(2.0);
  // 50 degrees in 2 s is 25 degrees a second for core and ring alike, while glow and back stand
  // still.
  EXPECT_NEAR(core->getRotation(), 50, 1);
  EXPECT_NEAR(ring->getRotation(), 50, 1);
  EXPECT_EQ(glow->getRotation(), 0);
  EXPECT_EQ(back->getRotation(), 0);
}

TEST_F(BallTest, FreeBoosterBallTurnsItsRingUnderGlass) {
  BaseBall* ball = addBall(BallType::FreeBoosterBall);
  eng::Node* look = ball->getMainLook();
  EXPECT_EQ(look->getName(), "free_booster_progress_small.png");
  eng::Node* round = find(look, "free_booster_round_small.png");
  eng::Node* glass = find(look, "free_booster_glass_small.png");
  ASSERT_TRUE(round && glass);
  EXPECT_EQ(round->getParent(), look);
  EXPECT_EQ(glass->getParent(), look);
  driver.stepSeconds(1.5);
  // Half a turn in 1.5 s is 120 degrees a second, so the allowed 3 degrees cover 0.025 s of
  // turning.
  EXPECT_NEAR(round->getRotation(), 180, 3);
  EXPECT_EQ(glass->getRotation(), 0);
}

TEST_F(BallTest, ColorChangerShowsItsColourUnderAHiddenFlash) {
  BaseBall* changer = addBall(BallType::ColorChanger);
  const ColorType c = changer->getColorType();
  EXPECT_EQ(changer->getMainLook()->getName(), LookParts::name("base_ball_%d.png", c));
  eng::Node* flash = changer->getArmature();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getName(), "BBSQ2");
  EXPECT_FALSE(flash->isVisible());
  // getArmature gives the hidden flash, so the visible glow has to be looked up by name. find
  // compares whole names, so BBSQ does not stop at BBSQ2.
  eng::Node* glow = find(changer->getMainLook(), "BBSQ");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->isVisible());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(glow), 0);
}

TEST_F(BallTest, DoubleColorBallShowsOneHalfPerColour) {
  BaseBall* ball = addBall(BallType::DoubleColor);
  ASSERT_EQ(ball->getColors().size(), 2u);
  eng::Node* look = ball->getMainLook();
  ASSERT_EQ(look->getChildrenCount(), 2u);
  for (int i = 0; i < 2; ++i) {
    // Tags count from 1 while the colours count from 0. With colours {4, 2}, tag 1 is
    // double_color_0_4.png and tag 2 is double_color_1_2.png.
    eng::Node* half = look->getChildByTag(i + 1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->getName(), LookParts::name("double_color_%d_%d.png", i, ball->getColors()[i]));
  }
}

}  // namespace
}  // namespace game
