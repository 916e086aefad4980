// Multi-cell objects on a real row board: animals, witches and bomb creators grouped from
// the level's cells, cleared as one object by whatever reaches any part, rescued instead of
// falling, scored and announced to the target tracker; the witch's colour rules and looks.

#include <utility>

#include "BoardFixture.h"
#include "engine/base/RefPtr.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/ExtraBallAnimal.h"
#include "game/balls/ExtraBallBombCreator.h"
#include "game/balls/ExtraBallWitch.h"
#include "game/balls/LookParts.h"
#include "game/level/TargetCollecter.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class ExtraBallTest : public gametest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    eng::NotificationCenter::getInstance().addObserver(
        this, "MossfinCollectChanged", [this](const eng::Value& v) {
          collects.push_back(v["msg"].asInt());
          collectAt.push_back({v["posX"].asFloat(), v["posY"].asFloat()});
        });
  }

  // Builds the level's board the way the play scene does: the level's colours first.
  ChessLayoutRow* buildLevel(const std::string& grid, int gamemode, const std::string& extra = "") {
    if (board) board->removeFromParent();
    board = nullptr;
    useLevel(grid, gamemode, extra);
    data().randomChangeColorArray();
    board = dynamic_cast<ChessLayoutRow*>(ChessLayout::createChessLayout());
    if (board) scene->addChild(board);
    return board;
  }

  BaseExtraBall* extraAt(int col, int row) const {
    BaseBall* ball = ballAt(col, row);
    return ball ? ball->getBaseExtraBall() : nullptr;
  }

  static Cells cellsOf(const std::vector<MyTile*>& tiles) {
    Cells out;
    for (MyTile* t : tiles) out.push_back({t->getCol(), t->getRow()});
    return out;
  }

  int ballsIn(const Cells& cells) const {
    int n = 0;
    for (auto [c, r] : cells) n += ballAt(c, r) ? 1 : 0;
    return n;
  }

  int scoresOf(int points) const {
    int n = 0;
    for (const auto& s : scores) n += s.score == points ? 1 : 0;
    return n;
  }

  std::vector<int> collects;
  std::vector<eng::Vec2> collectAt;
};

// Neighbours on the row board: an even-row cell (c, r) has (c - 1, r + 1) below left and
// (c, r + 1) below right; an odd-row cell has (c, r + 1) and (c + 1, r + 1).

TEST_F(ExtraBallTest, CellsOfOneObjectGroupIntoItsShapeInOrder) {
  struct Case {
    const char* grid;
    BallType kind;
    Cells parts;
    eng::Vec2 offset;  // of the node from the anchor ball
    const char* look;  // the armature or picture drawn
  };
  const Case cases[] = {
      {"[[0, 0, 31]]", BallType::Animal3, {{2, 0}}, {0, 0}, "cat"},
      {"[[0, 0, 41], [0, 41, 41]]",
       BallType::Animal4,
       {{2, 0}, {1, 1}, {2, 1}},
       {0, -45.032f},
       "cat_down"},
      {"[[0, 0, 51, 51], [0, 0, 51]]",
       BallType::Animal5,
       {{2, 0}, {3, 0}, {2, 1}},
       {52, -45.032f},
       "cat_up"},
      {"[[0, 0, 61, 61], [0, 61, 61, 61], [0, 0, 61, 61]]",
       BallType::Animal6,
       {{2, 1}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}},
       {52, -90.064f},
       "cat"},
      {"[[0, 0, 71, 71], [0, 71, 71, 71], [0, 0, 71, 71]]",
       BallType::Witch,
       {{2, 1}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}},
       {52, -90.064f},
       "octopus1"},
      {"[[0, 0, 261], [0, 261, 261]]",
       BallType::BombCreator,
       {{2, 0}, {1, 1}, {2, 1}},
       {0, -45.032f},
       "special_ball_26.png"},
      // A part cell empty in the level is simply missing from the object.
      {"[[0, 0, 41], [0, 0, 41]]", BallType::Animal4, {{2, 0}, {2, 1}}, {0, -45.032f}, "cat_down"},
      {"[[0, 0, 261], [0, 261]]",
       BallType::BombCreator,
       {{2, 0}, {1, 1}},
       {0, -45.032f},
       "special_ball_26.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    ASSERT_TRUE(buildLevel(c.grid, 2));
    BaseBall* anchor = ballAt(2, 0);
    ASSERT_TRUE(anchor);
    BaseExtraBall* extra = anchor->getBaseExtraBall();
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->getBallType(), c.kind);
    EXPECT_EQ(extra->getChessLayout(), board);
    EXPECT_EQ(cellsOf(extra->getParts()), c.parts);
    for (auto [col, row] : c.parts) EXPECT_EQ(extraAt(col, row), extra);
    // Exactly one object per group of cells.
    int objects = 0;
    for (eng::Node* child : board->getElementRoot()->getChildren()) {
      objects += dynamic_cast<BaseExtraBall*>(child) ? 1 : 0;
    }
    if (c.kind == BallType::Animal3) {
      EXPECT_EQ(objects, 0);
      EXPECT_EQ(extra->getParent(), anchor);  // it moves with its one ball
      EXPECT_EQ(extra->getPosition(), eng::Vec2(0, 0));
    } else {
      EXPECT_EQ(objects, 1);
      EXPECT_EQ(extra->getParent(), board->getElementRoot());
      EXPECT_EQ(extra->getLocalZOrder(), anchor->getLocalZOrder());
      const eng::Vec2 want = anchor->getPosition() + c.offset;
      EXPECT_NEAR(extra->getPosition().x, want.x, 1e-3);
      EXPECT_NEAR(extra->getPosition().y, want.y, 1e-3);
    }
    EXPECT_TRUE(extra->getChildByName(c.look)) << c.look;
    if (auto* animal = dynamic_cast<ExtraBallAnimal*>(extra)) {
      EXPECT_EQ(animal->getGlass()->getName(),
                LookParts::name("special_glass_%d.png", static_cast<int>(c.kind)));
      EXPECT_EQ(ArmatureHelper::getPlayingIndex(animal->getArmature()), 0);
      EXPECT_FLOAT_EQ(animal->getArmature()->getScale(),
                      c.kind == BallType::Animal3 ? 0.35f : 1.0f);
    }
  }
}

TEST_F(ExtraBallTest, ShapesReachingPastTheGridStillHoldTheirAnchor) {
  // A seven-cell animal anchored on the last row has no centre below it: the anchor alone
  // makes the object, which can still be rescued.
  ASSERT_TRUE(buildLevel("[[10, 10, 61]]", 2));
  BaseExtraBall* extra = extraAt(2, 0);
  ASSERT_TRUE(extra);
  EXPECT_EQ(cellsOf(extra->getParts()), (Cells{{2, 0}}));
  settle();
  board->clearTile(tile(2, 0), 0, 0);
  EXPECT_EQ(ballAt(2, 0), nullptr);
  EXPECT_EQ(collects, std::vector<int>{6});
}

TEST_F(ExtraBallTest, ClearingAnyPartRescuesTheWholeAnimalOnce) {
  const char* grid = "[[0, 0, 61, 61], [0, 61, 61, 61], [0, 0, 61, 61]]";
  const Cells all = {{2, 1}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};
  for (auto [col, row] : all) {
    SCOPED_TRACE(testing::Message() << "part (" << col << ", " << row << ")");
    collects.clear();
    collectAt.clear();
    scores.clear();
    sound.effects.clear();
    ASSERT_TRUE(buildLevel(grid, 2));
    settle();
    eng::RefPtr<BaseExtraBall> extra(extraAt(col, row));
    ASSERT_TRUE(extra);
    const eng::Vec2 world = extra->getParent()->convertToWorldSpace(extra->getPosition());
    std::vector<eng::RefPtr<BaseBall>> partBalls;
    for (auto [c, r] : all) partBalls.emplace_back(ballAt(c, r));

    board->clearTile(tile(col, row), 0, 0);  // what a bomb or a line does to one cell
    EXPECT_EQ(ballsIn(all), 0);
    for (auto& ball : partBalls) EXPECT_EQ(ball->getBaseExtraBall(), nullptr);
    EXPECT_TRUE(extra->getParts().empty());
    // A second part reached in the same pass finds its cell empty already.
    board->clearTile(tile(3, 2), 0, 0);
    ASSERT_EQ(collects, std::vector<int>{6});
    EXPECT_NEAR(collectAt[0].x, world.x, 1e-3);
    EXPECT_NEAR(collectAt[0].y, world.y, 1e-3);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 1000);
    EXPECT_EQ(sound.count("animal_rescue.mp3"), 1);

    driver.stepSeconds(0.9f);
    EXPECT_EQ(extra->getParent(), board->getElementRoot());
    driver.stepSeconds(0.2f);
    EXPECT_EQ(extra->getParent(), nullptr);  // gone 1 s after the rescue
    for (auto& ball : partBalls) EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(scores.size(), 1u);  // the parts themselves score nothing
  }
}

TEST_F(ExtraBallTest, BombsAndLinesOverSeveralPartsRescueTheAnimalOnce) {
  struct Case {
    const char* what;
    const char* grid;
    std::pair<int, int> shotInto;
    BallType shot;
  };
  const Case cases[] = {
      // A bomb ball under (2, 2) and (3, 2): its blast covers five of the seven parts.
      {"bomb ball",
       "[[0, 0, 61, 61], [0, 61, 61, 61], [0, 0, 61, 61]]",
       {2, 3},
       BallType::BombBall},
      // A shot next to the line clearer (1, 2) sweeps row 2 through (2, 2) and (3, 2).
      {"line clearer",
       "[[0, 0, 61, 61], [0, 61, 61, 61], [0, 81, 61, 61]]",
       {1, 3},
       BallType::Normal},
  };
  const Cells all = {{2, 1}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    collects.clear();
    scores.clear();
    ASSERT_TRUE(buildLevel(c.grid, 2));
    link();
    settle();
    ASSERT_TRUE(extraAt(2, 1));
    fireUpInto(c.shotInto.first, c.shotInto.second, 4, c.shot);
    land();
    settle();
    EXPECT_EQ(ballsIn(all), 0);
    EXPECT_EQ(collects, std::vector<int>{6});
    EXPECT_EQ(scoresOf(1000), 1);
  }
}

TEST_F(ExtraBallTest, EveryKindLeavesWithItsOwnMessageScoreAndSound) {
  struct Case {
    const char* grid;
    std::vector<int> collects;
    int score;
    int rescueSounds;
    float removedAfter;
  };
  const Case cases[] = {
      {"[[0, 0, 31]]", {3}, 1000, 1, 1.0f},
      {"[[0, 0, 41], [0, 41, 41]]", {4}, 1000, 1, 1.0f},
      {"[[0, 0, 51, 51], [0, 0, 51]]", {5}, 1000, 1, 1.0f},
      {"[[0, 0, 71, 71], [0, 71, 71, 71], [0, 0, 71, 71]]", {9}, 1000, 0, 0.7f},
      {"[[0, 0, 261], [0, 261, 261]]", {}, 0, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    collects.clear();
    scores.clear();
    sound.effects.clear();
    ASSERT_TRUE(buildLevel(c.grid, 2));
    settle();
    eng::RefPtr<BaseExtraBall> extra(extraAt(2, 0));
    ASSERT_TRUE(extra);
    board->clearTile(tile(2, 0), 0, 0);
    EXPECT_EQ(ballAt(2, 0), nullptr);
    EXPECT_EQ(collects, c.collects);
    EXPECT_EQ(scoresOf(1000), c.score == 1000 ? 1 : 0);
    EXPECT_EQ(sound.count("animal_rescue.mp3"), c.rescueSounds);
    driver.stepSeconds(c.removedAfter - 0.1f);
    EXPECT_TRUE(extra->getParent());
    driver.stepSeconds(0.2f);
    EXPECT_EQ(extra->getParent(), nullptr);
  }
}

TEST_F(ExtraBallTest, AnAnimalThatLosesItsHoldIsRescuedWhereItHangs) {
  // The three-cell animal under (3, 0) hangs on it alone; a shot of colour 2 stuck in the
  // top row at (5, 0) clears (3, 0)..(5, 0) and the animal loses its hold.
  ASSERT_TRUE(buildLevel("[[0, 0, 0, 20, 20], [0, 0, 41], [0, 0, 41, 41]]", 2));
  link();
  settle();
  ASSERT_TRUE(extraAt(2, 1));
  BaseBall* shot = fireUpInto(5, 0, 2);
  land();
  ASSERT_EQ(shot->getRow(), 0);
  settle();
  EXPECT_EQ(ballsIn({{2, 1}, {2, 2}, {3, 2}}), 0);
  EXPECT_EQ(collects, std::vector<int>{4});
  EXPECT_EQ(scoresOf(1000), 1);
  driver.stepSeconds(0.5f);  // the matched balls score as they vanish
  EXPECT_EQ(scoresOf(10), 3);
  EXPECT_TRUE(board->getFallingBalls().empty());  // nothing of it drops to the buckets
}

TEST_F(ExtraBallTest, AFireBallStopsAtALargeAnimalAndRescuesIt) {
  ASSERT_TRUE(buildLevel("[[0, 0, 41], [0, 41, 41]]", 2));
  link();
  settle();
  BaseBall* fire = fireUpInto(2, 1, 0, BallType::FireBall);
  eng::RefPtr<BaseBall> keep(fire);
  land();
  EXPECT_EQ(ballsIn({{2, 0}, {1, 1}, {2, 1}}), 0);
  EXPECT_EQ(collects, std::vector<int>{4});
  driver.stepSeconds(0.5f);
  EXPECT_EQ(fire->getParent(), nullptr);  // it stopped there and went
}

// The witch used below: anchor (2, 2), centre (2, 3), not linked to the top row at all.
constexpr const char* kWitchGrid =
    "[[0], [0], [0, 0, 71, 71], [0, 71, 71, 71, 50], [0, 0, 71, 71]]";
const Cells kWitchParts = {{2, 3}, {1, 3}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {2, 4}};

TEST_F(ExtraBallTest, AWitchIsFirmAndHoldsWhatHangsOnHer) {
  ASSERT_TRUE(buildLevel(kWitchGrid, 4, ", \"WitchColor\": 2"));
  link();
  settle();
  auto* witch = dynamic_cast<ExtraBallWitch*>(extraAt(2, 3));
  ASSERT_TRUE(witch);
  EXPECT_EQ(cellsOf(witch->getParts()), kWitchParts);
  board->checkFall();
  settle();
  EXPECT_EQ(ballsIn(kWitchParts), 7);
  EXPECT_TRUE(ballAt(4, 3));  // the plain ball beside her stays held
  EXPECT_TRUE(board->getFallingBalls().empty());
  // Her colour is one the level may use, and the launcher is told it is on the board.
  EXPECT_TRUE(witch->getColorType() == 1 || witch->getColorType() == 2);
  const auto& colours = board->getColorsOnBoard();
  EXPECT_NE(std::find(colours.begin(), colours.end(), witch->getColorType()), colours.end());
}

TEST_F(ExtraBallTest, AShotOfHerColourBeatsTheWitchAndClearsTheRingAroundHer) {
  // Ring balls of colour 5 (not a witch colour here) around her; (5, 3) hangs on the ring
  // ball (4, 3) only and falls once the ring is gone.
  ASSERT_TRUE(
      buildLevel("[[0], [0], [0, 50, 71, 71, 50], [0, 71, 71, 71, 50, 50], [0, 50, 71, 71, 50]]", 4,
                 ", \"WitchColor\": 2"));
  link();
  settle();
  eng::RefPtr<ExtraBallWitch> witch(dynamic_cast<ExtraBallWitch*>(extraAt(2, 3)));
  ASSERT_TRUE(witch);
  const ColorType colour = witch->getColorType();

  BaseBall* shot = fireUpInto(2, 5, colour);
  land();
  ASSERT_EQ(shot->getRow(), 5);
  EXPECT_EQ(ballsIn(kWitchParts), 0);
  // The ring: (1, 2), (4, 2), (4, 3), (1, 4), (4, 4) and the shot itself at (2, 5).
  EXPECT_EQ(ballsIn({{1, 2}, {4, 2}, {4, 3}, {1, 4}, {4, 4}, {2, 5}}), 0);
  EXPECT_EQ(collects, std::vector<int>{9});
  EXPECT_EQ(scoresOf(1000), 1);
  EXPECT_EQ(freeBooster.calls.front(), "increase");
  settle();
  EXPECT_EQ(scoresOf(10), 6);        // the five ring balls and the shot, as they vanish
  EXPECT_EQ(ballAt(5, 3), nullptr);  // outside the ring, it lost its hold and fell
  EXPECT_EQ(collects, std::vector<int>{9});

  // Her looks go: body, hand and held ball hidden, grass fading, the explosion on top.
  EXPECT_FALSE(witch->getBody()->isVisible());
  EXPECT_FALSE(witch->getHand()->isVisible());
  EXPECT_FALSE(witch->getHeldBall()->isVisible());
  EXPECT_LT(witch->getGrassBase()->getOpacity(), 255);
  EXPECT_LT(witch->getGrassCentre()->getOpacity(), 255);
}

TEST_F(ExtraBallTest, AShotOfAnotherColourChangesTheWitchOncePerShot) {
  struct Case {
    int witchColors;
  };
  for (const Case c : {Case{2}, Case{3}}) {
    SCOPED_TRACE(c.witchColors);
    collects.clear();
    ASSERT_TRUE(buildLevel(kWitchGrid, 4, ", \"WitchColor\": " + std::to_string(c.witchColors)));
    link();
    settle();
    auto* witch = dynamic_cast<ExtraBallWitch*>(extraAt(2, 3));
    ASSERT_TRUE(witch);
    for (int shotNo = 0; shotNo < 2; ++shotNo) {
      const ColorType before = witch->getColorType();
      // Colour 5 is never hers. Cell (2, 5) touches two of her parts, (2, 4) and (3, 4):
      // with two colours, changing once per part would bring the first colour back.
      BaseBall* shot = fireUpInto(2, 5, 5);
      land();
      ASSERT_EQ(shot->getRow(), 5);
      const ColorType after = witch->getColorType();
      EXPECT_NE(after, before);
      EXPECT_GE(after, 1);
      EXPECT_LE(after, c.witchColors);
      EXPECT_EQ(witch->getChildByName(LookParts::name("special_grass_7_%d.png", after)),
                witch->getGrassBase());
      EXPECT_EQ(witch->getHeldBall()->getName(), LookParts::name("base_ball_%d.png", after));
      settle();
      board->clearTile(tile(2, 5), 0, 0);  // make room for the next shot
      settle();
    }
    EXPECT_EQ(ballsIn(kWitchParts), 7);
    EXPECT_TRUE(collects.empty());
  }
}

TEST_F(ExtraBallTest, BombShotsNeverRecolourTheWitchAndRainbowsBeatHer) {
  struct Case {
    BallType kind;
    bool beaten;  // by the witch's own rule (bombs may still blow her up by theirs)
  };
  for (const Case c : {Case{BallType::BombBall, false}, Case{BallType::FreeBoosterBall, false},
                       Case{BallType::RainbowBall, true}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    collects.clear();
    ASSERT_TRUE(buildLevel(kWitchGrid, 4, ", \"WitchColor\": 3"));
    link();
    settle();
    eng::RefPtr<ExtraBallWitch> witch(dynamic_cast<ExtraBallWitch*>(extraAt(2, 3)));
    ASSERT_TRUE(witch);
    const ColorType before = witch->getColorType();
    fireUpInto(2, 5, 0, c.kind);
    land();
    EXPECT_EQ(witch->getColorType(), before);
    if (c.beaten) {
      EXPECT_EQ(ballsIn(kWitchParts), 0);
      EXPECT_EQ(collects, std::vector<int>{9});
    }
    settle();
  }
}

TEST_F(ExtraBallTest, AWitchWithoutLevelColoursTakesColourOne) {
  ASSERT_TRUE(buildLevel(kWitchGrid, 4));
  auto* witch = dynamic_cast<ExtraBallWitch*>(extraAt(2, 3));
  ASSERT_TRUE(witch);
  EXPECT_EQ(witch->getColorType(), 1);
  EXPECT_EQ(witch->getGrassBase()->getName(), "special_grass_7_1.png");
  EXPECT_EQ(witch->getGrassCentre()->getName(), "special_grass_7_1_1.png");
  EXPECT_EQ(witch->getHeldBall()->getName(), "base_ball_1.png");
}

TEST_F(ExtraBallTest, TheWitchFlashesFirstAfterFiveSecondsAndThenEveryFewSeconds) {
  ASSERT_TRUE(buildLevel(kWitchGrid, 4, ", \"WitchColor\": 2"));
  auto* witch = dynamic_cast<ExtraBallWitch*>(extraAt(2, 3));
  ASSERT_TRUE(witch);
  EXPECT_GE(witch->getShineTimer(), 3.0f);
  EXPECT_LT(witch->getShineTimer(), 5.0f);
  EXPECT_FALSE(witch->getShineSprite()->isVisible());
  std::vector<double> flashes;
  bool was = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    driver.step();
    const bool shown = witch->getShineSprite()->isVisible();
    if (shown && !was) flashes.push_back(now());
    was = shown;
  }
  ASSERT_GE(flashes.size(), 2u);
  EXPECT_GE(flashes[0], 5.0);
  EXPECT_LE(flashes[0], 7.1);
  for (size_t i = 1; i < flashes.size(); ++i) {
    EXPECT_GE(flashes[i] - flashes[i - 1], 4.9);
    EXPECT_LE(flashes[i] - flashes[i - 1], 7.1);
  }
  EXPECT_NEAR(witch->getShineTimer(), 0.4 - (now() - flashes.back()), 0.05);
}

TEST_F(ExtraBallTest, ARescuedAnimalShowsItsBurstAndLosesItsGlass) {
  for (const char* grid : {"[[0, 0, 31]]", "[[0, 0, 41], [0, 41, 41]]"}) {
    SCOPED_TRACE(grid);
    ASSERT_TRUE(buildLevel(grid, 2));
    settle();
    eng::RefPtr<ExtraBallAnimal> animal(dynamic_cast<ExtraBallAnimal*>(extraAt(2, 0)));
    ASSERT_TRUE(animal);
    board->clearTile(tile(2, 0), 0, 0);
    EXPECT_FALSE(animal->getArmature()->isVisible());
    eng::Node* burst = animal->getChildByName("animal_explode_0.png");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getPosition(), eng::Vec2(-20, -20));
    EXPECT_FLOAT_EQ(burst->getScale(), animal->getBallType() == BallType::Animal3 ? 1.0f : 2.0f);
    driver.stepSeconds(0.35f);
    EXPECT_EQ(animal->getGlass()->getOpacity(), 0);
  }
}

TEST_F(ExtraBallTest, RescuesAndBeatenWitchesCompleteTheLevelTarget) {
  struct Case {
    int gamemode;
    const char* grid;
    int target;
    std::vector<std::pair<int, int>> hits;  // one cell of each object
  };
  const Case cases[] = {
      // Two one-cell animals, a three-cell one and a seven-cell one: four to rescue.
      {2,
       "[[31, 0, 41, 0, 31, 61, 61], [0, 41, 41, 0, 61, 61, 61], [0, 0, 0, 0, 0, 61, 61]]",
       4,
       {{0, 0}, {2, 0}, {4, 0}, {5, 0}}},
      // Two witches (fourteen cells): two to beat.
      {4,
       "[[0, 71, 71, 0, 0, 71, 71], [71, 71, 71, 0, 71, 71, 71], [0, 71, 71, 0, 0, 71, 71]]",
       2,
       {{1, 0}, {5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    ASSERT_TRUE(buildLevel(c.grid, c.gamemode, ", \"WitchColor\": 2"));
    settle();
    TargetCollecter* target =
        TargetCollecter::createWithDic(*data().getCurLevelConfig(), TargetCollecter::kStylePlay);
    ASSERT_TRUE(target);
    target->addObserver();
    scene->addChild(target);
    EXPECT_EQ(target->getTargetCount(), c.target);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      EXPECT_FALSE(target->isCollectOver());
      auto [col, row] = c.hits[i];
      ASSERT_TRUE(extraAt(col, row)) << col << ", " << row;
      board->clearTile(tile(col, row), 0, 0);
      EXPECT_EQ(target->getCollected(), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(target->isCollectOver());
    target->removeFromParent();
  }
}

TEST_F(ExtraBallTest, APartCarriedToAnotherCellStaysPartOfItsObject) {
  ASSERT_TRUE(buildLevel("[[0, 0, 31, 0, 10], [0, 41, 41, 0]]", 2));
  settle();
  // The one-cell animal: its parts become exactly the cell it was carried to.
  BaseExtraBall* cat = extraAt(2, 0);
  ASSERT_TRUE(cat);
  BaseBall* catBall = ballAt(2, 0);
  tile(2, 0)->setBaseBall(nullptr);
  tile(3, 0)->setBaseBall(catBall);
  cat->changePart(tile(3, 0));
  EXPECT_EQ(cellsOf(cat->getParts()), (Cells{{3, 0}}));

  // A three-cell animal whose part (1, 1) is carried to (0, 1) while a plain ball takes its
  // place: the plain ball is not part of the animal and stays when it is rescued.
  ASSERT_TRUE(buildLevel("[[0, 0, 41, 0, 10], [0, 41, 41, 0]]", 2));
  settle();
  BaseExtraBall* animal = extraAt(2, 0);
  ASSERT_TRUE(animal);
  BaseBall* moved = ballAt(1, 1);
  BaseBall* plain = ballAt(4, 0);
  tile(4, 0)->setBaseBall(nullptr);
  tile(1, 1)->setBaseBall(plain);
  tile(0, 1)->setBaseBall(moved);
  animal->changePart(tile(0, 1));
  EXPECT_EQ(cellsOf(animal->getParts()), (Cells{{2, 0}, {2, 1}, {0, 1}}));
  board->clearTile(tile(0, 1), 0, 0);
  EXPECT_EQ(ballsIn({{2, 0}, {2, 1}, {0, 1}}), 0);
  EXPECT_EQ(ballAt(1, 1), plain);
  EXPECT_EQ(collects, std::vector<int>{4});
}

TEST_F(ExtraBallTest, AWheelCarryingOnePartKeepsTheWholeAnimalTogether) {
  // The clockwise wheel at (1, 1) carries the part (2, 1) of the animal anchored at (3, 0)
  // on to (2, 2), and brings the plain ball of (2, 0) into (2, 1).
  ASSERT_TRUE(buildLevel("[[10, 20, 30, 41], [0, 151, 41, 41], [0, 10, 20]]", 2));
  link();
  settle();
  BaseExtraBall* animal = extraAt(3, 0);
  ASSERT_TRUE(animal);
  BaseBall* carried = ballAt(2, 1);
  BaseBall* plain = ballAt(2, 0);
  fireUpInto(9, 0, 5);
  board->checkSpecialBallIncreasing();
  land();
  ASSERT_TRUE(driver.stepUntil([this] { return !board->getIsSpecialCheckPending(); }, 600));
  settle();
  ASSERT_EQ(ballAt(2, 2), carried);
  ASSERT_EQ(ballAt(2, 1), plain);
  EXPECT_EQ(cellsOf(animal->getParts()), (Cells{{3, 0}, {3, 1}, {2, 2}}));

  board->clearTile(tile(3, 0), 0, 0);
  EXPECT_EQ(ballsIn({{3, 0}, {3, 1}, {2, 2}}), 0);
  EXPECT_EQ(ballAt(2, 1), plain);
  EXPECT_EQ(collects, std::vector<int>{4});
}

}  // namespace
}  // namespace game
