// The spreading kinds: snow creators snowing over their neighbours, area-colour balls
// painting the plain balls within two steps, and what either sets off on the way.

#include <algorithm>

#include "KindFixture.h"

namespace game {
namespace {

using gametest::SpecialBoardTest;

bool marked(const std::vector<std::string>& calls, const char* mark) {
  return std::find(calls.begin(), calls.end(), mark) != calls.end();
}

TEST_F(SpecialBoardTest, TwoSnowCreatorsSideBySideBothTurnToSnowAndSnowOverTheirNeighbours) {
  ASSERT_TRUE(start("[[10, 10, 10, 10, 10], [301, 301, 20, 30]]"));
  // The shot comes to rest in (1, 2), under both creators, and matches nothing.
  BaseBall* shot = shootInto(1, 2, 5);
  ASSERT_EQ(shot->getRow(), 2);
  EXPECT_EQ(cells(0), "k29 k29 k29 c1 c1 . . . . . .");
  EXPECT_EQ(cells(1), "k29 k29 k29 c3 . . . . . .");
  EXPECT_EQ(cells(2), ". k29 . . . . . . . . .");
  // The shot itself is snow now, and still the landed ball.
  EXPECT_EQ(board->getLandedBall(), ballAt(1, 2));
  EXPECT_TRUE(marked(freeBooster.calls, "keep"));
  EXPECT_TRUE(marked(fireButton.calls, "keep"));
}

TEST_F(SpecialBoardTest, ASnowCreatorClearedAnyWaySnowsOverWhatItCan) {
  struct Case {
    const char* kind;  // at (2, 1), right of the creator at (1, 1)
    const char* at21;
    const char* at11;
    const char* at31;
    bool setOff;
  };
  const Case cases[] = {
      {"10", "k29", "k29", "c1", false},  {"101", "k29", "k29", "c1", false},  // a blocker
      {"281", "k29", "k29", "c1", false},                                      // wood
      {"151", "k15", "k29", "c1", false},                                      // a wheel stays
      {"11", "k1", "k29", "c1", false},                                        // a root stays
      {"111", ".", "k29", "c1", true},     // a rectangular bomb goes off
      {"81", ".", ".", ".", true},         // a line clearer sweeps row 1, new snow too
      {"201", ".", "k29", ".", true},      // a colour bomb takes the colour left on the board
      {"301", "k29", "k29", "k29", true},  // a second creator spreads on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(start(std::string("[[10, 10, 10, 10, 10], [10, 301, ") + c.kind +
                      ", 10, 10], [10, 10, 10, 10]]"));
    board->clearTile(tile(1, 1), 0, 0);
    EXPECT_EQ(token(2, 1), c.at21);
    EXPECT_EQ(token(1, 1), c.at11);
    EXPECT_EQ(token(3, 1), c.at31);
    // Its lower neighbours are snow too, unless the line took them with its row.
    if (std::string(c.kind) != "81") {
      EXPECT_EQ(token(1, 2), "k29");
      EXPECT_EQ(token(2, 2), "k29");
    }
    // Only what was set off asks for a fall check.
    EXPECT_EQ(board->getIsFallPending(), c.setOff);
  }
}

TEST_F(SpecialBoardTest, AShotNextToASnowCreatorAndAnAreaColourOnlySetsOffTheCreator) {
  launcher.colorInUse = 4;
  ASSERT_TRUE(start("[[10, 10, 10, 10], [301, 10, 10], [0, 0, 241]]"));
  // (1, 2) has the creator at its upper left and the area colour at its right.
  shootInto(1, 2, 5);
  EXPECT_EQ(token(0, 1), "k29");
  EXPECT_EQ(token(1, 2), "k29");
  EXPECT_EQ(token(2, 2), "k24");
  EXPECT_EQ(sound.count("splash.mp3"), 0);
}

TEST_F(SpecialBoardTest, AnAreaColourPaintsPlainBallsWithinTwoStepsAndSetsOffBombs) {
  struct Case {
    const char* kind;  // at (3, 2), right of the area colour at (2, 2)
    const char* at32;
    const char* at22;
    bool setOff;
  };
  const Case cases[] = {
      {"10", "c4", "c4", false},   {"171", "c4", "c4", false},  // a colour changer
      {"22", "c4", "c4", false},                                // a double-colour ball
      {"101", "k10", "c4", false}, {"281", "k28", "c4", false},
      {"141", "k14", "c4", false}, {"111", ".", "c4", true},  // a rectangular bomb goes off
      {"81", ".", ".", true},     // a line clearer sweeps row 2, new paint too
      {"201", ".", "c4", true},   // a colour bomb
      {"241", "c4", "c4", true},  // a second area colour paints its own area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    launcher.colorInUse = 4;
    ASSERT_TRUE(start(std::string("[[10, 10, 10, 10, 10, 10, 10, 10], [10, 10, 10, 10, 10, 10, "
                                  "10], [10, 10, 241, ") +
                      c.kind + ", 10, 10, 10], [10, 10, 10, 10, 10], [10, 10, 10, 10, 10]]"));
    board->clearTile(tile(2, 2), 0, 0);
    EXPECT_EQ(token(3, 2), c.at32);
    EXPECT_EQ(token(2, 2), c.at22);
    EXPECT_EQ(board->getIsFallPending(), c.setOff);
    EXPECT_EQ(sound.count("splash.mp3"), std::string(c.kind) == "241" ? 2 : 1);
  }
  // Two steps and no further, up, down and to the sides.
  ASSERT_TRUE(
      start("[[10, 10, 10, 10, 10, 10, 10, 10], [10, 10, 10, 10, 10, 10, 10], "
            "[10, 10, 241, 10, 10, 10, 10], [10, 10, 10, 10, 10], [10, 10, 10, 10, 10]]"));
  board->clearTile(tile(2, 2), 0, 0);
  EXPECT_EQ(cells(0), "c1 c4 c4 c4 c1 c1 c1 c1 . . .");
  EXPECT_EQ(cells(1), "c4 c4 c4 c4 c1 c1 c1 . . .");
  EXPECT_EQ(cells(2), "c4 c4 c4 c4 c4 c1 c1 . . . .");
  EXPECT_EQ(cells(3), "c4 c4 c4 c4 c1 . . . . .");
  EXPECT_EQ(cells(4), "c1 c4 c4 c4 c1 . . . . . .");
}

TEST_F(SpecialBoardTest, AnAreaColourPaintsTheLaunchersColourElseTheShotsElseTheLastOnBoard) {
  struct Case {
    ColorType inUse;
    bool shoot;
    const char* row0;
  };
  const Case cases[] = {
      {4, false, "c4 c4 c4 c4 c4"},
      {0, true, "c3 c3 c3 c3 c3"},   // the landed shot's colour
      {0, false, "c2 c2 c2 c2 c2"},  // no shot yet: the highest colour on the board
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.inUse) + (c.shoot ? " shot" : ""));
    launcher.colorInUse = c.inUse;
    ASSERT_TRUE(start("[[10, 20, 241, 10, 10, 10]]"));
    if (c.shoot) {
      // Into (2, 1), under the area colour.
      ASSERT_EQ(shootInto(2, 1, 3)->getRow(), 1);
    } else {
      board->clearTile(tile(2, 0), 0, 0);
    }
    EXPECT_EQ(cells(0).substr(0, 14), c.row0);
    EXPECT_EQ(token(5, 0), "c1");  // three steps away
  }
}

}  // namespace
}  // namespace game
