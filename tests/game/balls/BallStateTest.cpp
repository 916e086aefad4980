// A ball's starting state, colours, overlays, counters and geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BallFixture.h"
#include "engine/base/Random.h"
#include "game/balls/BallBuff.h"
#include "game/balls/BatBuff.h"
#include "game/balls/LookParts.h"
#include "game/board/GameRuler.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BallTest;

// Follows a ball from creation through colour changes, overlays, counts, special actions and hits,
// checking its stored state and the nodes that show it. Balls straight from BaseBall::create have
// no look yet and serve for starting values; addBall gives a ball with its look built. Many calls
// change the state at once but the picture later, so the tests step the driver to a moment just
// before and just after the expected change. The random generator, the level's colours and the
// recorded sounds are shared through the fixture and its singletons.
TEST_F(BallTest, StartsOutOfTheGridWithTheColourOfItsKind) {
  loadLevel(1, 3);
  const std::vector<ColorType> possible = data().getPossibleColors();
  const std::set<ColorType> levelColours(possible.begin(), possible.end());
  // Fixed seeds make the random picks repeatable. Two independent picks from three colours would
  // agree one time in three, so twenty seeds are enough to show a pair that is not kept distinct.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    eng::Random::global().seed(seed);
    BaseBall* changer = BaseBall::create(BallType::ColorChanger);
    EXPECT_TRUE(levelColours.count(changer->getColorType()));
    BaseBall* twin = BaseBall::create(BallType::DoubleColor);
    EXPECT_EQ(twin->getColorType(), kColorNone);
    ASSERT_EQ(twin->getColors().size(), 2u);
    EXPECT_TRUE(levelColours.count(twin->getColors()[0]));
    EXPECT_TRUE(levelColours.count(twin->getColors()[1]));
    EXPECT_NE(twin->getColors()[0], twin->getColors()[1]);
  }

  BaseBall* plain = BaseBall::create(BallType::Normal);
  EXPECT_EQ(plain->getColorType(), 1);
  // Column and row are -1 until the ball is given a cell.
  EXPECT_EQ(plain->getCol(), -1);
  EXPECT_EQ(plain->getRow(), -1);
  EXPECT_FALSE(plain->getIsInView());
  EXPECT_EQ(plain->getDirection(), eng::Vec2());
  EXPECT_EQ(plain->getMainLook(), nullptr);
  EXPECT_EQ(BaseBall::create(BallType::Mud)->getColorType(), kColorMud);
  EXPECT_EQ(BaseBall::create(BallType::LineClearer)->getColorType(), kColorNone);
  EXPECT_EQ(BaseBall::create(BallType::Vortex)->getInfluenceCount(), 3);
  EXPECT_EQ(BaseBall::create(BallType::BombCreator)->getInfluenceCount(), 0);
  // A number that is no known kind gives null, so a caller that casts a number to BallType has to
  // check the result.
  EXPECT_EQ(BaseBall::create(static_cast<BallType>(36)), nullptr);
}

// isSameColor does more than answer: it also stores the colour that matched, for getColorToClear.
// The stored colour belongs to the last comparison, so it must be read before the next one.
TEST_F(BallTest, DoubleColorBallMatchesEitherColourAndRemembersWhich) {
  loadLevel(1, 5);
  BaseBall* twin = BaseBall::create(BallType::DoubleColor);
  const ColorType first = twin->getColors()[0];
  const ColorType second = twin->getColors()[1];
  EXPECT_TRUE(twin->isSameColor(second));
  EXPECT_EQ(twin->getColorToClear(), second);
  // The check through GameRuler updates the remembered colour as well, here from second back to
  // first.
  EXPECT_TRUE(GameRuler::checkIsSameColor(first, twin));
  EXPECT_EQ(twin->getColorToClear(), first);
  // Picks a colour the ball does not have: {1, 2} gives 3, {1, 4} gives 2 and {3, 5} gives 1.
  const ColorType other = first == 1 || second == 1 ? (first == 2 || second == 2 ? 3 : 2) : 1;
  EXPECT_FALSE(twin->isSameColor(other));
  // A failed comparison wipes the earlier match, so no old colour is left to clear.
  EXPECT_EQ(twin->getColorToClear(), kColorNone);
  EXPECT_FALSE(twin->isSameColor(kColorNone));

  BaseBall* blocker = BaseBall::create(BallType::Blocker);
  EXPECT_FALSE(blocker->isSameColor(kColorNone));  // colour 0 never matches
}

TEST_F(BallTest, ChangingColourTurnsThePlainBallAtOnceAndTheChangerLater) {
  // The shows checks compare cached frames, so the pictures must be there before the balls are
  // built.
  addFrames({"base_ball_1.png", "base_ball_2.png", "base_ball_3.png", "base_ball_4.png",
             "base_ball_5.png"});
  BaseBall* plain = addBall(BallType::Normal, {}, 2);
  EXPECT_TRUE(shows(plain->getMainLook(), "base_ball_2.png"));
  plain->changeColorType(4);
  EXPECT_EQ(plain->getColorType(), 4);
  EXPECT_EQ(plain->getMainLook()->getName(), "base_ball_4.png");
  EXPECT_TRUE(shows(plain->getMainLook(), "base_ball_4.png"));

  BaseBall* changer = addBall(BallType::ColorChanger);
  const ColorType old = changer->getColorType();
  // Wraps 5 round to 1, so the new colour differs from the old one; an equal colour would change
  // nothing.
  const ColorType next = old == 5 ? 1 : old + 1;
  changer->changeColorType(next);
  EXPECT_EQ(changer->getColorType(), next);
  // The changer's colour is already the new one, but its picture is still old at 0.45 s and new by
  // 0.55 s. Code that needs the colour in between must ask the ball and not its look.
  driver.stepSeconds(0.45);
  EXPECT_EQ(changer->getMainLook()->getName(), LookParts::name("base_ball_%d.png", old));
  driver.stepSeconds(0.1);
  EXPECT_EQ(changer->getMainLook()->getName(), LookParts::name("base_ball_%d.png", next));
  EXPECT_TRUE(shows(changer->getMainLook(), LookParts::name("base_ball_%d.png", next)));

  // A ball not shown yet is shown in its old colour first, then turned.
  BaseBall* hidden = BaseBall::create(BallType::Normal);
  // The test does not call initNode for this ball; the look is there once changeColorType returns.
  hidden->setColorType(3);
  root->addChild(hidden);
  hidden->changeColorType(5);
  ASSERT_NE(hidden->getMainLook(), nullptr);
  EXPECT_EQ(hidden->getMainLook()->getName(), "base_ball_5.png");
}

TEST_F(BallTest, ChangingToTheSameColourChangesNothing) {
  BaseBall* changer = addBall(BallType::ColorChanger);
  const ColorType c = changer->getColorType();
  // The changer may have actions running already, so the count is compared with the one before the
  // call and not with zero.
  const size_t before = changer->getNumberOfRunningActions();
  changer->changeColorType(c);
  EXPECT_EQ(changer->getNumberOfRunningActions(), before);
  EXPECT_EQ(changer->getActionByTag(BaseBall::kTagChangerColour), nullptr);

  // With an equal colour the call ends before it builds a look, unlike the unshown ball in the
  // test above.
  BaseBall* unseen = BaseBall::create(BallType::Normal);
  unseen->changeColorType(1);  // its colour already
  EXPECT_EQ(unseen->getMainLook(), nullptr);
  EXPECT_FALSE(unseen->getIsInView());
}

// The overlay is a child of the main look, so a ball needs its look before it can wear one. Taking
// the ice off removes its node at once and leaves the crush particles on the look at the same z
// order, 2.
TEST_F(BallTest, OverlaySitsOnTheLookAndComesOffWithItsBreak) {
  BaseBall* ball = addBall(BallType::Normal, {}, 3);
  ball->setBuffType(BuffType::Ice);
  BallBuff* ice = ball->getBallBuff();
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->getParent(), ball->getMainLook());
  EXPECT_EQ(ice->getLocalZOrder(), 2);
  EXPECT_EQ(ball->getLocalZOrder(), 2);
  EXPECT_EQ(ice->getLook()->getName(), "base_buff_3.png");

  ball->setBuffType(BuffType::Ice);  // the same buff: nothing happens
  EXPECT_EQ(ball->getBallBuff(), ice);
  // The sound belongs to the break, so setting the same buff again must stay silent.
  EXPECT_FALSE(played("icecomb-hit.mp3"));

  ball->setBuffType(BuffType::None);
  EXPECT_EQ(ball->getBallBuff(), nullptr);
  EXPECT_EQ(ball->getBuffType(), BuffType::None);
  EXPECT_TRUE(played("icecomb-hit.mp3"));
  eng::Node* crush = find(ball->getMainLook(), "iceCrush.plist");
  ASSERT_NE(crush, nullptr);
  EXPECT_FLOAT_EQ(crush->getScale(), 1.5f);
  EXPECT_EQ(crush->getLocalZOrder(), 2);
  EXPECT_EQ(find(ball, "base_buff_3.png"), nullptr);
}

TEST_F(BallTest, EachOverlayHasItsLook) {
  BaseBall* ball = addBall(BallType::Normal, {}, 1);
  ball->setBuffType(BuffType::Cloud);
  EXPECT_EQ(ball->getBallBuff()->getLook()->getName(), "BallAnimationCloud");

  // Going straight from one buff to another needs no None in between.
  ball->setBuffType(BuffType::Bat);  // the cloud goes at once, the bat comes
  EXPECT_EQ(find(ball, "BallAnimationCloud"), nullptr);
  auto* bat = dynamic_cast<BatBuff*>(ball->getBallBuff());
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(bat->getLook()->getName(), "empty_sprite.png");
  EXPECT_EQ(bat->getBatArmature()->getName(), "bianfulong_");

  ball->setBuffType(BuffType::Honeycomb);
  BallBuff* comb = ball->getBallBuff();
  EXPECT_EQ(comb->getArmature()->getName(), "xinwanfa");
  EXPECT_FALSE(GameRuler::isMatchableBall(ball));

  // The honeycomb plays its break and stays a second before it goes.
  eng::RefPtr<BallBuff> watch(comb);
  // The type changes now, but the honeycomb node stays on the look to play animation 1. It is
  // still attached at 0.9 s and gone by 1.1 s.
  ball->setBuffType(BuffType::None);
  EXPECT_TRUE(played("honeycomb_hit.mp3"));
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(comb->getArmature()), 1);
  driver.stepSeconds(0.9);
  EXPECT_EQ(comb->getParent(), ball->getMainLook());
  driver.stepSeconds(0.2);
  // The look has let go of the comb by now; the reference held by watch keeps it alive for this
  // call.
  EXPECT_EQ(comb->getParent(), nullptr);
  EXPECT_TRUE(GameRuler::isMatchableBall(ball));

  // A value above 4 is kept but draws nothing.
  ball->setBuffType(static_cast<BuffType>(7));
  EXPECT_EQ(ball->getBuffType(), static_cast<BuffType>(7));
  EXPECT_EQ(ball->getBallBuff(), nullptr);
  EXPECT_EQ(BallBuff::create(BuffType::None), nullptr);
}

// Each count starts a first animation, and a second may follow after a delay. Count 2 plays 3 and
// then, between 1.4 and 1.6 s, 4; count 1 starts with 1, and count 0 with 5.
TEST_F(BallTest, ThreeEyedMonsterPlaysTwoStagesUpToTwo) {
  BaseBall* monster = addBall(BallType::ThreeEye);
  eng::Node* arm = monster->getArmature();
  monster->setInfluenceCount(2);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 3);
  driver.stepSeconds(1.4);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 3);
  driver.stepSeconds(0.2);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 4);

  // At 3 and beyond the current animation stays.
  monster->setInfluenceCount(3);
  monster->setInfluenceCount(4);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 4);

  // A new count stops the pending second stage of the last one.
  monster->setInfluenceCount(1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 1);
  monster->setInfluenceCount(0);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 5);
  // Two seconds is longer than the delay of a second stage, so one left over from count 1 would
  // have replaced animation 5 by now.
  driver.stepSeconds(2);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 5);
}

TEST_F(BallTest, RootMachinePlaysItsHitWhenCounted) {
  BaseBall* machine = addBall(BallType::RootMachine);
  machine->setInfluenceCount(2);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(machine->getArmature()), 1);
}

// For the mud ball the count works as a busy mark: 1 while an idle or an action plays, 0 once it
// ends. The idle begun by initNode has released it by 5.05 s, and doSpecialAction then takes it
// again with animation 3.
TEST_F(BallTest, MudIdlesAndActsOnAChain) {
  BaseBall* mud = addBall(BallType::Mud);
  eng::Node* arm = mud->getArmature();
  EXPECT_EQ(mud->getInfluenceCount(), 1);  // idling from the start
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 1);
  driver.stepSeconds(5.05);
  EXPECT_EQ(mud->getInfluenceCount(), 0);

  EXPECT_EQ(mud->doSpecialAction(0), 0);
  EXPECT_EQ(mud->getInfluenceCount(), 1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 3);
  driver.stepSeconds(1.55);
  // Back to 0 and idle again, which starts the next idle loop at once.
  EXPECT_EQ(mud->getInfluenceCount(), 1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 1);
}

// The argument is a delay and the result is the length of the turn. The plate is still at 0 after
// 0.45 s, and at 0.75 s, past 0.5 + 0.2, it has made a sixth of a turn. The armature starts at
// once, without the delay.
TEST_F(BallTest, WheelTurnsItsPlateOnTheSpecialTurn) {
  for (BallType kind : {BallType::WheelClockwise, BallType::WheelCounter}) {
    BaseBall* wheel = addBall(kind);
    eng::Node* plate = wheel->getSpecialNode();
    EXPECT_FLOAT_EQ(wheel->doSpecialAction(0.5f), 0.2f);
    EXPECT_EQ(ArmatureHelper::getPlayingIndex(wheel->getArmature()), 1);
    driver.stepSeconds(0.45);
    EXPECT_EQ(plate->getRotation(), 0);
    driver.stepSeconds(0.3);
    EXPECT_NEAR(plate->getRotation(), kind == BallType::WheelClockwise ? 60 : -60, 0.01);
  }
}

TEST_F(BallTest, ColorChangerFlashesForHalfASecond) {
  BaseBall* changer = addBall(BallType::ColorChanger);
  eng::Node* flash = changer->getArmature();
  EXPECT_EQ(changer->doSpecialAction(0), 0);
  EXPECT_TRUE(flash->isVisible());
  driver.stepSeconds(0.3);
  changer->doSpecialAction(0);  // a second flash restarts the half second
  // This is 0.6 s after the first flash but 0.3 s after the second. If the first timer were still
  // running, it would have hidden the armature at 0.5 s.
  driver.stepSeconds(0.3);
  EXPECT_TRUE(flash->isVisible());
  driver.stepSeconds(0.25);
  EXPECT_FALSE(flash->isVisible());
}

TEST_F(BallTest, BlackHoleSpinsFasterAtItsSecondStage) {
  BaseBall* hole = addBall(BallType::BlackHole);
  hole->setInfluenceCount(1);
  hole->doSpecialAction(0);
  driver.stepSeconds(1.0);
  EXPECT_NEAR(hole->getMainLook()->getRotation(), -120, 2.5);
  hole->setInfluenceCount(2);
  hole->doSpecialAction(0);
  driver.stepSeconds(1.0);
  // The first second's -120 stays and the faster spin adds -360, giving -480. If the first spin
  // kept running beside the second, the total would be near -600.
  EXPECT_NEAR(hole->getMainLook()->getRotation(), -120 - 360, 7.5);
  EXPECT_LE(hole->getMainLook()->getScale(), 1.1f);
  EXPECT_GE(hole->getMainLook()->getScale(), 0.9f);
  // A scale off 1 but within 0.9 to 1.1 shows that the look pulses while it spins.
  EXPECT_NE(hole->getMainLook()->getScale(), 1.0f);
}

TEST_F(BallTest, SixSlotsSurroundTheBallInWorldCoordinates) {
  BaseBall* loose = BaseBall::create(BallType::Normal);
  // Without a parent there is no place in the world to measure from, so the list is empty.
  EXPECT_TRUE(loose->getSixPos().empty());

  // The scale is set before the slots are read, because it shrinks them too: neighbours 104 apart
  // in the root are 52 apart in the world.
  root->setScale(0.5f);
  BaseBall* ball = addBall(BallType::Normal, {40, 60});
  const std::vector<eng::Vec2> slots = ball->getSixPos();
  ASSERT_EQ(slots.size(), 6u);
  // The root is at (100, 200) inside the layer at (20, 30), scaled by half.
  const eng::Vec2 centre(120 + 20, 230 + 30);
  // Centres of touching balls form equal-sided triangles, so the next row lies 52 × 0.866, about
  // 45.03, above or below. The slots start on the right and turn towards positive y.
  const float h = 52 * 0.5f * std::sqrt(3.0f);
  const eng::Vec2 expected[] = {{52, 0}, {26, h}, {-26, h}, {-52, 0}, {-26, -h}, {26, -h}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(slots[i].x, centre.x + expected[i].x, 1e-3) << i;
    EXPECT_NEAR(slots[i].y, centre.y + expected[i].y, 1e-3) << i;
  }
}

TEST_F(BallTest, NextPositionIsOneFlightStepAhead) {
  BaseBall* shot = addBall(BallType::Normal, {10, 20});
  // (0.6, 0.8) has length 1, so the step keeps its full 29.12 and the ball's next position is
  // about (27.47, 43.30).
  shot->setDirection({0.6f, 0.8f});
  shot->setFlyingTime(0.01f);
  shot->updateNextPos();
  EXPECT_NEAR(shot->getNextPos().x, 10 + 0.6f * 29.12f, 1e-4);
  EXPECT_NEAR(shot->getNextPos().y, 20 + 0.8f * 29.12f, 1e-4);
}

struct WobbleCase {
  int mode;
  eng::Vec2 offset;  // the farthest the ball gets from its cell
};

class BallWobble : public BallTest, public testing::WithParamInterface<WobbleCase> {};

// The easing covers the whole trip, so the farthest point comes before half time: eased reaches
// 0.5 at t = 0.435, about 0.104 s in. At t = 0.5 eased is about 0.561, and the ball is already on
// its way back at a share of 0.88.
TEST_P(BallWobble, MovesOutAndBackByTheModesOffset) {
  const WobbleCase& c = GetParam();
  BaseBall* ball = addBall(BallType::Normal, {300, 400});
  ball->setDirection({0.6f, 0.8f});
  ball->hitEffect({200, 400}, c.mode);
  // Out by d in 0.12 s and back in 0.12 s, eased out at rate 1.2 over the whole 0.24 s.
  for (int frames = 0; frames < 4; ++frames) {
    driver.step(3);
    const double t = (frames + 1) * 3 * driver.getDeltaTime() / 0.24;
    const double eased = std::pow(t, 1 / 1.2);
    const float share = static_cast<float>(eased < 0.5 ? 2 * eased : 2 - 2 * eased);
    const eng::Vec2 out = ball->getPosition() - eng::Vec2(300, 400);
    // The tolerance grows with the offset: 0.01 for a wobble of 10 and 0.1 for one of 100.
    EXPECT_NEAR(out.x, c.offset.x * share, 1e-3f * c.offset.length()) << t;
    EXPECT_NEAR(out.y, c.offset.y * share, 1e-3f * c.offset.length()) << t;
  }
  driver.stepSeconds(0.2);
  EXPECT_NEAR(ball->getPositionX(), 300, 1e-3);
  EXPECT_NEAR(ball->getPositionY(), 400, 1e-3);
}

// Mode 0 moves along the ball's direction: 10.4 × (0.6, 0.8) is (6.24, 8.32). The other modes push
// away from the hit point, which lies at the same height to the left, so their y stays 0.
INSTANTIATE_TEST_SUITE_P(Modes, BallWobble,
                         testing::Values(WobbleCase{0, {6.24f, 8.32f}}, WobbleCase{1, {10, 0}},
                                         WobbleCase{2, {6, 0}}, WobbleCase{7, {100, 0}}));

TEST_F(BallTest, RootsBlackHolesAndUnshownBallsDoNotWobble) {
  std::vector<BaseBall*> still = {addBall(BallType::RootRescue, {300, 0}),
                                  addBall(BallType::RootMachine, {300, 0}),
                                  addBall(BallType::BlackHole, {300, 0})};
  BaseBall* unseen = BaseBall::create(BallType::Normal);
  unseen->setPosition({300, 0});
  root->addChild(unseen);
  still.push_back(unseen);
  for (BaseBall* ball : still) ball->hitEffect({200, 0}, 1);
  // At 0.1 s a mode 1 wobble would be close to its full 10, so a ball that moves is caught here.
  // After 0.24 s it would be back in place and the check would prove nothing.
  driver.stepSeconds(0.1);
  for (BaseBall* ball : still) EXPECT_EQ(ball->getPosition(), eng::Vec2(300, 0));
}

}  // namespace
}  // namespace game
