// Clearing a ball: what each kind leaves, its score report, label and bursts.
#include <gtest/gtest.h>

#include "BallFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/LookParts.h"
#include "game/board/MyTile.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BallTest;

// The clock starts at disappear(): the effect runs at 0.3 s, the ball shrinks until 0.5 s, and the
// label lives from 0.3 s to 1.85 s. The steps land shortly before or after those moments, so a
// frame of rounding does not matter.
TEST_F(BallTest, ClearedBallScoresThenShrinksAwayUnderItsRisingLabel) {
  BaseBall* ball = addBall(BallType::Normal, {40, 60}, 2);
  // The ball removes itself during the test; this reference keeps it readable afterwards.
  eng::RefPtr<BaseBall> watch(ball);
  ball->setUpdateScore(30);
  // The return value is what stays in the cell, so null means the cell becomes free at once
  // although the ball is still on the board.
  EXPECT_EQ(ball->disappear(0.3f), nullptr);

  driver.stepSeconds(0.25);
  EXPECT_TRUE(scores.empty());
  EXPECT_EQ(find(root, "number_score.png"), nullptr);

  driver.stepSeconds(0.1);  // 0.35 s: the clear effect has run
  // The list is indexed below, so a missing report has to end the test here.
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0]["score"].asInt(), 30);
  // Reports use world coordinates: the layer stands at (20, 30), the root at (100, 200) inside it
  // and the ball at (40, 60) inside the root.
  EXPECT_FLOAT_EQ(scores[0]["posX"].asFloat(), 160);  // 20 + 100 + 40
  EXPECT_FLOAT_EQ(scores[0]["posY"].asFloat(), 290);  // 30 + 200 + 60
  EXPECT_TRUE(played("sfx_ball_break.mp3"));
  eng::RefPtr<eng::Node> label(find(root, "number_score.png"));
  ASSERT_TRUE(label);
  EXPECT_EQ(LookParts::getLabelText(label.get()), "30");
  EXPECT_EQ(label->getLocalZOrder(), 3);
  EXPECT_EQ(label->getPosition(), eng::Vec2(40, 60));
  EXPECT_EQ(label->getScale(), 0);  // it pops up only after 0.2 s
  // The first number in the burst's name is the ball's colour, here 2; the second picks the inner
  // or outer burst, and the outer one is drawn above.
  eng::RefPtr<eng::Node> inner(find(root, "bubble_2_2.plist"));
  eng::RefPtr<eng::Node> outer(find(root, "bubble_2_1.plist"));
  ASSERT_TRUE(inner && outer);
  EXPECT_EQ(inner->getLocalZOrder(), 3);
  EXPECT_EQ(outer->getLocalZOrder(), 4);
  EXPECT_EQ(inner->getPosition(), eng::Vec2(40, 60));
  EXPECT_EQ(outer->getPosition(), eng::Vec2(40, 60));
  auto* burst = dynamic_cast<eng::ParticleSystem*>(inner.get());
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isLoaded());

  // The ball shrinks for 0.2 s after the effect and then removes itself.
  driver.stepSeconds(0.1);  // 0.45 s
  // Halfway through the shrink, which runs from 0.3 s to 0.5 s, the ball is smaller but still on
  // the board.
  EXPECT_EQ(ball->getParent(), root);
  EXPECT_LT(ball->getScale(), 1.0f);
  driver.stepSeconds(0.1);  // 0.55 s
  EXPECT_EQ(ball->getParent(), nullptr);

  // The label: up to 1.2 by 0.4 s of its life, risen 25 by 1.25 s, gone at 1.55 s.
  driver.stepSeconds(0.15);  // label 0.4 s old
  EXPECT_NEAR(label->getScaleX(), 1.2f, 0.1f);
  // From here the times noted are the label's age: 1.6 s on the test's clock less the 0.3 s delay
  // is 1.3 s, just past the end of the rise.
  driver.stepSeconds(0.9);  // 1.3 s
  // The label started at y 60 and rises by 25.
  EXPECT_NEAR(label->getPositionY(), 85, 1e-3);
  EXPECT_EQ(label->getParent(), root);
  driver.stepSeconds(0.2);  // 1.5 s: shrinking
  EXPECT_LT(label->getScaleX(), 0.5f);
  EXPECT_EQ(label->getParent(), root);
  driver.stepSeconds(0.1);  // 1.6 s
  EXPECT_EQ(label->getParent(), nullptr);
  // The bursts are short and take themselves away when they are done.
  EXPECT_EQ(inner->getParent(), nullptr);
  EXPECT_EQ(outer->getParent(), nullptr);
}

TEST_F(BallTest, PlainBallWithoutItsOwnScoreReportsTheStreakScoreAndShowsNoLabel) {
  // The streak lives in the shared game data, so it is put back to 0 at the end for the tests that
  // follow.
  data().setContinueClearRound(1);
  BaseBall* ball = addBall(BallType::Normal, {}, 4);
  // Calling the effect directly skips the delay and the shrinking of disappear(), so the report is
  // there without stepping.
  ball->addNormalClearEffect();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0]["score"].asInt(), 20);
  EXPECT_EQ(find(root, "number_score.png"), nullptr);
  EXPECT_EQ(find(root, "bubble_4_1.plist"), nullptr);
  data().setContinueClearRound(0);
}

TEST_F(BallTest, OnTurningBoardsTheLabelStaysOutsideTheRing) {
  data().setLevelMode(GameType::Rescue);
  // A label under the root would tilt and move with it. The test turns the root and expects the
  // label on the layer, at the same place on screen.
  root->setRotation(30);  // the ring has turned
  BaseBall* ball = addBall(BallType::Normal, {40, 60}, 1);
  const eng::Vec2 world = root->convertToWorldSpace({40, 60});
  ball->setUpdateScore(10);
  ball->addNormalClearEffect();
  eng::Node* label = find(layer, "number_score.png");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), layer);
  // The two positions have different parents, so they can be compared only in world coordinates.
  const eng::Vec2 shown = layer->convertToWorldSpace(label->getPosition());
  EXPECT_NEAR(shown.x, world.x, 1e-3);
  EXPECT_NEAR(shown.y, world.y, 1e-3);
  EXPECT_EQ(find(layer, "bubble_1_2.plist")->getParent(), layer);
}

TEST_F(BallTest, DoubleColorBallBurstsInTheColourThatMatched) {
  loadLevel(1, 5);
  BaseBall* twin = addBall(BallType::DoubleColor);
  const ColorType first = twin->getColors()[0];
  const ColorType second = twin->getColors()[1];
  // This check also does work: the ball remembers the colour that matched, and the burst below
  // takes it. Without the call the effect would have no match with the second colour to go by.
  ASSERT_TRUE(twin->isSameColor(second));
  twin->setUpdateScore(10);
  twin->addNormalClearEffect();
  EXPECT_NE(find(root, LookParts::name("bubble_%d_2.plist", second)), nullptr);
  EXPECT_NE(find(root, LookParts::name("bubble_%d_1.plist", second)), nullptr);
  // Meaningful only because the twin's two colours differ.
  EXPECT_EQ(find(root, LookParts::name("bubble_%d_1.plist", first)), nullptr);
  EXPECT_TRUE(scores.empty());  // only plain balls report themselves
}

TEST_F(BallTest, WoodBlockTakesTwoClearsAndBreaksForThreeSeconds) {
  eng::RefPtr<MyTile> cell(MyTile::create(3, 4));
  BaseBall* wood = addBall(BallType::Wood);
  eng::RefPtr<BaseBall> watch(wood);
  // Putting the ball into the cell also tells it the cell's column and row.
  cell->setBaseBall(wood);
  EXPECT_EQ(wood->getCol(), 3);
  EXPECT_EQ(wood->getRow(), 4);

  // The first clear only damages the block: it stays in its cell, counts one hit and switches to
  // animation 1.
  cell->clear(0);
  EXPECT_EQ(cell->getBaseBall(), wood);
  EXPECT_EQ(wood->getInfluenceCount(), 1);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(wood->getArmature()), 1);
  EXPECT_TRUE(played("wood_damaged_01.mp3"));
  // Four seconds outlast the three-second break, which shows that the first clear started no
  // removal.
  driver.stepSeconds(4);
  EXPECT_EQ(wood->getParent(), root);

  cell->clear(0);
  // The cell is free at once, so play can go on while the block's node stays for its three-second
  // break animation.
  EXPECT_EQ(cell->getBaseBall(), nullptr);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(wood->getArmature()), 2);
  EXPECT_TRUE(played("wood_destroyed_01.mp3"));
  driver.stepSeconds(2.95);
  EXPECT_EQ(wood->getParent(), root);
  driver.stepSeconds(0.1);
  EXPECT_EQ(wood->getParent(), nullptr);
  EXPECT_TRUE(scores.empty());
}

// One row per kind. The effect's z order and scale are read only when the row names an effect.
struct ClearCase {
  BallType kind;
  const char* sound;   // "" for none
  float removedAfter;  // seconds until the ball leaves its parent; 0 at once
  const char* effect;  // what it leaves on the board, or null
  int effectZ;
  float effectScale;
  int armatureAnimation;  // -1 when the kind has no armature
};

// Failure messages print the parameter through this operator; without it the test library would
// fall back to dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const ClearCase& c) {
  return os << "kind " << static_cast<int>(c.kind);
}

class BallClearTable : public BallTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(BallClearTable, LeavesByTheWayOfItsKind) {
  const ClearCase& c = GetParam();
  BaseBall* ball = addBall(c.kind, {40, 60});
  eng::RefPtr<BaseBall> watch(ball);
  EXPECT_EQ(ball->disappear(0), nullptr);
  if (*c.sound) {
    EXPECT_TRUE(played(c.sound));
  } else {
    // The text after the check is evaluated only on failure, when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(sound.effects.empty()) << sound.effects.front();
  }
  if (c.armatureAnimation >= 0) {
    EXPECT_EQ(ArmatureHelper::getPlayingIndex(ball->getArmature()), c.armatureAnimation);
  }
  eng::RefPtr<eng::Node> effect;
  if (c.effect) {
    // Looked up before any time passes, because the effect removes itself later, and held so its
    // parent can still be read then.
    effect = find(root, c.effect);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getParent(), root);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(40, 60));
    EXPECT_EQ(effect->getLocalZOrder(), c.effectZ);
    EXPECT_FLOAT_EQ(effect->getScale(), c.effectScale);
  }
  if (c.removedAfter == 0) {
    EXPECT_EQ(ball->getParent(), nullptr);
  } else {
    // The removal is caught in a window of 0.1 s: for 0.2 the ball is still there at 0.15 s and
    // gone by 0.25 s.
    driver.stepSeconds(c.removedAfter - 0.05);
    EXPECT_EQ(ball->getParent(), root);
    driver.stepSeconds(0.1);
    EXPECT_EQ(ball->getParent(), nullptr);
  }
  if (effect) {
    driver.stepSeconds(3);
    EXPECT_EQ(effect->getParent(), nullptr);  // effects remove themselves
  }
}

// Kinds that leave at once hand over to a separate effect node, while those without an effect stay
// to play their own ending. Mud does both: it stays 3 s and adds a splash.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BallClearTable,
    testing::Values(ClearCase{BallType::RectBomb, "baozha.mp3", 0, "huoguang_1.png", 4, 2, -1},
                    ClearCase{BallType::BombBall, "explode_bombball.mp3", 0, "ToolRectBombEffect",
                              4, 1, -1},
                    ClearCase{BallType::FreeBoosterBall, "explode_bombball.mp3", 0,
                              "ToolRectBombEffect", 4, 0.65f, -1},
                    ClearCase{BallType::Mud, "", 3, "mud_explode_0.png", 4, 1.5f, 2},
                    ClearCase{BallType::Ice, "glass_destroyed.mp3", 3, nullptr, 0, 1, 1},
                    ClearCase{BallType::ColorBomb, "", 0, "wu se", 0, 1, -1},
                    ClearCase{BallType::Animal3, "", 1, nullptr, 0, 1, -1},
                    ClearCase{BallType::Snow, "snow_bubble_hit.mp3", 0.2f, nullptr, 0, 1, -1},
                    ClearCase{BallType::Blocker, "", 0.2f, nullptr, 0, 1, -1},
                    ClearCase{BallType::LineClearer, "", 0.2f, nullptr, 0, 1, 0}));

TEST_F(BallTest, BombExplosionPlaysItsSixFramesOnce) {
  std::vector<std::string> frames;
  for (int i = 1; i <= 6; ++i) frames.push_back(LookParts::name("huoguang_%d.png", i));
  // The frames have to be registered before the bomb clears, since the explosion is built from
  // them at that moment.
  addFrames(frames);
  BaseBall* bomb = addBall(BallType::RectBomb, {40, 60});
  bomb->disappear(0);
  eng::RefPtr<eng::Node> boom(find(root, "huoguang_1.png"));
  ASSERT_TRUE(boom);
  EXPECT_TRUE(shows(boom.get(), "huoguang_1.png"));
  // At about 0.05 s a frame, 0.125 s falls in the third frame and 0.275 s in the sixth; the
  // sequence is over by 0.375 s.
  driver.stepSeconds(0.125);
  EXPECT_TRUE(shows(boom.get(), "huoguang_3.png"));
  driver.stepSeconds(0.15);
  EXPECT_TRUE(shows(boom.get(), "huoguang_6.png"));
  driver.stepSeconds(0.1);
  EXPECT_EQ(boom->getParent(), nullptr);
}

TEST_F(BallTest, MudSplashWaitsHiddenBeforeItPlays) {
  BaseBall* mud = addBall(BallType::Mud, {40, 60});
  const int32_t count = mud->getInfluenceCount();
  mud->disappear(0);
  // Taken relative to the count before the clear, so the check does not depend on where mud
  // starts.
  EXPECT_EQ(mud->getInfluenceCount(), count + 1);
  eng::Node* splash = find(root, "mud_explode_0.png");
  ASSERT_NE(splash, nullptr);
  // The splash node exists from the start but is hidden; it appears between 0.75 s and 0.85 s.
  EXPECT_FALSE(splash->isVisible());
  driver.stepSeconds(0.75);
  EXPECT_FALSE(splash->isVisible());
  driver.stepSeconds(0.1);
  EXPECT_TRUE(splash->isVisible());
}

TEST_F(BallTest, RootsReportTheirRemovalToTheTargetTracker) {
  const std::pair<BallType, int> roots[] = {{BallType::RootRescue, 7}, {BallType::RootMachine, 8}};
  for (auto [kind, msg] : roots) {
    // Emptied for each kind, so exactly one report has to come from the current root.
    collects.clear();
    BaseBall* ball = addBall(kind, {40, 60});
    ball->disappear(0);
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["msg"].asInt(), msg);
    EXPECT_DOUBLE_EQ(collects[0]["posX"].asDouble(), 160);
    EXPECT_DOUBLE_EQ(collects[0]["posY"].asDouble(), 290);
  }
  // Roots report on the collecting channel only and add no score of their own.
  EXPECT_TRUE(scores.empty());
}

TEST_F(BallTest, ClearingTakesTheOverlayAndTheSpecialNodesAlong) {
  BaseBall* ball = addBall(BallType::Normal, {}, 1);
  ball->setBuffType(BuffType::Ice);
  ball->disappear(0);
  EXPECT_EQ(ball->getBallBuff(), nullptr);
  EXPECT_TRUE(played("icecomb-hit.mp3"));

  BaseBall* wheel = addBall(BallType::WheelCounter, {104, 0});
  // The plate hangs on the root beside the wheel, so removing the wheel would not take it along;
  // the clear effect has to do that. The reference keeps it readable afterwards.
  eng::RefPtr<eng::Node> plate(wheel->getSpecialNode());
  BaseBall* vortex = addBall(BallType::Vortex);
  eng::RefPtr<eng::Node> label(vortex->getSpecialNode());
  wheel->addNormalClearEffect();
  vortex->addNormalClearEffect();
  EXPECT_EQ(plate->getParent(), nullptr);
  EXPECT_EQ(label->getParent(), nullptr);
}

// A multi-cell object that records what its parts hand over.
class RecordingExtraBall : public BaseExtraBall {
 public:
  BallType getBallType() const override { return BallType::Animal4; }
  BaseBall* fall(BaseBall* part) override {
    fell.push_back(part);
    // The two overrides return different values, null here and the part below, so the test can
    // tell whose answer the part passes on.
    return nullptr;
  }
  BaseBall* disappear(BaseBall* part) override {
    cleared.push_back(part);
    return part;
  }
  std::vector<BaseBall*> fell, cleared;
};

TEST_F(BallTest, PartsOfAnExtraBallHandOverToIt) {
  auto* extra = eng::createAutoreleased<RecordingExtraBall>();
  root->addChild(extra);
  BaseBall* part = addBall(BallType::Animal4);
  part->setBaseExtraBall(extra);
  EXPECT_EQ(part->disappear(0.5f), part);  // whatever the object says stays in the cell
  // Null world and board will do, because the part hands over before it needs either.
  EXPECT_EQ(part->fall(nullptr, nullptr), nullptr);
  EXPECT_EQ(extra->cleared, std::vector<BaseBall*>{part});
  EXPECT_EQ(extra->fell, std::vector<BaseBall*>{part});
  EXPECT_EQ(part->getParent(), root);
  // Twice the 0.5 s delay given above: the part started no removal of its own and leaves that to
  // the object.
  driver.stepSeconds(1);
  EXPECT_EQ(part->getParent(), root);
}

}  // namespace
}  // namespace game
