// The launcher's balls: colours drawn from the board, the opening pair and "Bubbles", the
// start of play, recolouring after a settle, and the counts behind the moves label.

#include <set>

#include "ShooterFixture.h"
#include "game/shooter/ColorCollector.h"
#include "game/ui/GuideLayer.h"

namespace game {
namespace {

using gametest::ShooterTest;

// The colours of `n` new balls made by the launcher.
std::set<ColorType> drawColours(Shooter* shooter, int n) {
  // The ball comes out of its parent as soon as its colour is read, so the launcher gathers no
  // leftover nodes however large n is. A null ball ends the loop early, and the caller then
  // compares whatever colours were seen so far.
  std::set<ColorType> seen;
  for (int i = 0; i < n; ++i) {
    BaseBall* ball = shooter->createNewBall(kColorNone);
    if (!ball) break;
    seen.insert(ball->getColorType());
    ball->removeFromParent();
  }
  return seen;
}

TEST_F(ShooterTest, NewBallsTakeOnlyColoursStillOnTheBoard) {
  struct Case {
    const char* name;
    std::string grid;
    std::string extra;
    std::set<ColorType> expected;  // empty: the double-colour ball's own two colours
  };
  // The tens digit of a grid entry is its colour, so 20 gives 2 and 50 gives 5. Entry 101 adds no
  // colour, and with none on the board the draw falls back to colour 1.
  const Case cases[] = {
      {"colours 2 and 5", "[[20, 0, 50, 20], [0, 50]]", "", {2, 5}},
      {"a double-colour ball only", "[[0, 0, 0, 22]]", ", \"WitchColor\": 5", {}},
      {"no coloured ball", "[[0, 0, 101]]", "", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // start() overwrites the container pointer, so the previous case's container has to leave the
    // scene first or two boards would run side by side. On the first pass there is none yet.
    if (container) container->removeFromParent();
    ASSERT_TRUE(start(c.grid, 60, c.extra));
    std::set<ColorType> expected = c.expected;
    if (expected.empty()) {
      // The ball's two colours can be read only once the level is built, so this case fills in its
      // expectation after start(). Column 3 is the fourth grid entry, 22.
      const std::vector<ColorType>& two = ballAt(3, 0)->getColors();
      ASSERT_EQ(two.size(), 2u);
      // Equal colours would collapse the expected set to one member and make the case prove less.
      ASSERT_NE(two[0], two[1]);
      expected = {two[0], two[1]};
    }
    // Forty draws make a missed colour very unlikely: if two colours come up equally often, the
    // chance that one never shows is about 2 in 10^12.
    EXPECT_EQ(drawColours(shooterNode, 40), expected);
  }
}

TEST_F(ShooterTest, ALoadedBallOfAColourThatIsGoneTakesOneOfThoseLeftAfterTheNextSettle) {
  ASSERT_TRUE(start("[[20, 0, 50, 30]]", 30, ", \"Bubbles\": [30, 50]"));
  ASSERT_TRUE(waitReady());
  BaseBall* current = shooterNode->getCurrentBall();
  BaseBall* next = shooterNode->getNextBall();
  ASSERT_EQ(current->getColorType(), 3);
  ASSERT_EQ(next->getColorType(), 5);
  // The colour-3 ball leaves the board; the board recounts its colours after the fall.
  tile(3, 0)->setBaseBall(nullptr);
  // The launcher reacts within this call, with no frame stepped in between. The current ball held
  // colour 3, now gone, so it takes 2 or 5; the next ball's colour 5 is still on the board, so it
  // stays.
  board->collectColorInBoard();
  EXPECT_TRUE(current->getColorType() == 2 || current->getColorType() == 5)
      << current->getColorType();
  EXPECT_EQ(next->getColorType(), 5);
  // Colours 2 and 5 are left, and the number reads 25, one decimal digit for each.
  EXPECT_EQ(board->getColorCollecter()->getColorNum(), 25);
}

TEST_F(ShooterTest, TheOpeningPairFollowsBubblesWhenItHasTwoEntries) {
  struct Case {
    const char* bubbles;
    ColorType current;  // 0: drawn from the board (only colour 4 there)
    ColorType next;
  };
  // An entry's tens digit sets the colour, so 30 loads 3 and 11 loads 1 though the board holds
  // only colour 4. A 0 leaves that ball to the board's draw, and a list of one entry is ignored as
  // a whole, which is why the 30 alone gives 4 and 4.
  const Case cases[] = {
      {", \"Bubbles\": [30, 0]", 3, 4},
      {", \"Bubbles\": [30]", 4, 4},
      {", \"Bubbles\": [0, 11]", 4, 1},
      {"", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bubbles);
    if (container) container->removeFromParent();
    ASSERT_TRUE(start("[[40, 40]]", 30, c.bubbles));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(shooterNode->getCurrentBall()->getColorType(), c.current);
    EXPECT_EQ(shooterNode->getNextBall()->getColorType(), c.next);
  }
}

TEST_F(ShooterTest, PlayStartsWithTheStartEffectAndTheOpeningPairFadesIn) {
  // Level 1 has a tutorial clip, which opens with the first balls.
  ASSERT_TRUE(start("[[10]]", 12, "", 1));
  EXPECT_TRUE(shooterNode->getIsLock());
  EXPECT_EQ(shooterNode->getToMakeCount(), 12);
  EXPECT_EQ(labelText(), "12");
  // The board's opening scroll ends in its game start: the launcher starts.
  ASSERT_TRUE(driver.stepUntil([this] { return shooterNode->getIsStarted(); }, 300));
  EXPECT_EQ(shooterNode->getCurrentBall(), nullptr);
  // The start is noticed at the end of a frame, so the lock may already have run down a little;
  // the 0.02 allows for that.
  EXPECT_GE(shooterNode->getLockTime(), Shooter::kStartLockTime - 0.02f);
  // The two steps bracket the moment the pair is made: none at 0.75 s after the start, both by
  // 0.85 s.
  driver.stepSeconds(0.75);
  EXPECT_EQ(shooterNode->getCurrentBall(), nullptr);
  driver.stepSeconds(0.1);
  BaseBall* current = shooterNode->getCurrentBall();
  BaseBall* next = shooterNode->getNextBall();
  ASSERT_NE(current, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(current->getPosition(), Shooter::kSlotAnchors[0]);
  EXPECT_EQ(next->getPosition(), Shooter::kSlotAnchors[1]);
  EXPECT_FLOAT_EQ(next->getScale(), Shooter::kNextBallScale);
  EXPECT_LT(current->getOpacity(), 255);
  GuideLayer* guide = nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* g = dynamic_cast<GuideLayer*>(child)) guide = g;
  }
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->getLocalZOrder(), 5);
  EXPECT_EQ(guide->getClip(), GuideLayer::clipOfLevel(1));
  // The label counts loaded balls too: 10 still to make plus the 2 in the slots is 12, so loading
  // the pair leaves its text alone.
  EXPECT_EQ(shooterNode->getToMakeCount(), 10);
  EXPECT_EQ(labelText(), "12");
  driver.stepSeconds(0.35);
  EXPECT_EQ(current->getOpacity(), 255);
  EXPECT_TRUE(shooterNode->getSwapArrow()->isVisible());
}

TEST_F(ShooterTest, AfterAShotTheNextBallSlidesUpAndANewOneAppearsHalfwayThroughTheMove) {
  ASSERT_TRUE(start("[[10, 20]]", 10));
  ASSERT_TRUE(waitReady());
  BaseBall* next = shooterNode->getNextBall();
  tapAt(at(0, 700));
  EXPECT_EQ(shooterNode->getCurrentBall(), next);
  BaseBall* fresh = shooterNode->getNextBall();
  ASSERT_NE(fresh, nullptr);
  // The new ball exists from the moment of the shot, so code that asks for the next ball gets it,
  // but it stays hidden while the old one is still leaving the slot.
  EXPECT_FALSE(fresh->isVisible());
  EXPECT_EQ(labelText(), "9");
  driver.stepSeconds(Shooter::kMoveTime * 0.5 + 0.02);
  EXPECT_TRUE(fresh->isVisible());
  driver.stepSeconds(Shooter::kMoveTime * 0.5);
  EXPECT_EQ(next->getPosition(), Shooter::kSlotAnchors[0]);
  EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
}

TEST_F(ShooterTest, ShotsRunOutAndAContinueBringsANewOpeningPair) {
  ASSERT_TRUE(start("[[10, 20]]", 2));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(waitReady());
    tapAt(at(-300, 700));
  }
  // The opening pair used up both moves, so the launcher is empty at the second shot, before that
  // ball has landed.
  EXPECT_FALSE(shooterNode->hasBall());
  EXPECT_EQ(labelText(), "0");
  ASSERT_TRUE(driver.stepUntil([this] { return board->getGameState() == GameState::Failed; }, 600));
  board->playOn(1);  // always five more
  // Of the five added moves two are loaded at once, which leaves 3 to make while the label shows
  // 5.
  EXPECT_EQ(shooterNode->getToMakeCount(), 3);
  EXPECT_NE(shooterNode->getCurrentBall(), nullptr);
  EXPECT_NE(shooterNode->getNextBall(), nullptr);
  EXPECT_EQ(labelText(), "5");
}

TEST_F(ShooterTest, LostMovesCountDownAsTheirPicturesArriveAndTakeALoadedBallLast) {
  ASSERT_TRUE(start("[[10, 20]]", 4));
  ASSERT_TRUE(waitReady());
  ASSERT_EQ(labelText(), "4");
  BaseBall* current = shooterNode->getCurrentBall();
  shooterNode->changeMove(-3, {400, 1500});
  // A limit of 4 leaves 2 to make behind the loaded pair. Taking 3 stops at 0 rather than going to
  // -1, and the one move still owed is paid with a loaded ball.
  EXPECT_EQ(shooterNode->getToMakeCount(), 0);  // at once
  EXPECT_EQ(shooterNode->getLockForChangeMove(), 3);
  EXPECT_EQ(sound.count("sfx_extraBubblereducer_hit.mp3"), 1);
  // The last picture lands at about 1.30 s, so the lock outlasts it and no ball can be fired while
  // the count is still falling.
  EXPECT_GE(shooterNode->getLockTime(), 1.39f);

  std::vector<std::string> texts{labelText()};
  std::vector<double> when;
  const double t0 = now();
  // The condition runs between frames and doubles as a recorder: it notes a text only when it
  // differs from the last one, with the time since the change was asked for. The list starts with
  // the present text, so it holds one entry more than the times.
  driver.stepUntil(
      [&] {
        if (labelText() != texts.back()) {
          texts.push_back(labelText());
          when.push_back(now() - t0);
        }
        return shooterNode->getLockForChangeMove() == 0;
      },
      200);
  EXPECT_EQ(texts, (std::vector<std::string>{"4", "3", "2", "1"}));
  ASSERT_EQ(when.size(), 3u);
  EXPECT_NEAR(when[0], 1.0, 0.02);
  EXPECT_NEAR(when[1], 1.15, 0.02);
  EXPECT_NEAR(when[2], 1.30, 0.02);
  EXPECT_EQ(sound.count("sfx_extraBubblereducer_hit-reduce.mp3"), 3);
  // The third lost move took the next ball; the current one is the last.
  EXPECT_EQ(shooterNode->getCurrentBall(), current);
  EXPECT_EQ(shooterNode->getNextBall(), nullptr);
  EXPECT_EQ(shooterNode->getBallRealCount(), 1);
  EXPECT_EQ(shooterNode->getShownPendingCount(), 0);
}

TEST_F(ShooterTest, ExtraMovesCountUpOneStepPerArrivingPicture) {
  ASSERT_TRUE(start("[[10, 20]]", 4));
  ASSERT_TRUE(waitReady());
  shooterNode->changeMove(3, {400, 1500});
  // 2 were left to make, so 3 more give 5; with the loaded pair that is the 7 the label reaches in
  // the end.
  EXPECT_EQ(shooterNode->getToMakeCount(), 5);  // at once
  std::vector<std::string> texts{labelText()};
  std::vector<double> when;
  const double t0 = now();
  driver.stepUntil(
      [&] {
        if (labelText() != texts.back()) {
          texts.push_back(labelText());
          when.push_back(now() - t0);
        }
        return shooterNode->getLockForChangeMove() == 0;
      },
      200);
  EXPECT_EQ(texts, (std::vector<std::string>{"4", "5", "6", "7"}));
  ASSERT_EQ(when.size(), 3u);
  EXPECT_NEAR(when[1] - when[0], 0.15, 0.02);
  EXPECT_NEAR(when[2] - when[1], 0.15, 0.02);
}

TEST_F(ShooterTest, MovesLostAndGainedTogetherLeaveNoCountedMoveThatCannotBeFired) {
  // The last ball is in the air when one shot clears a -3 and then a +3: their pictures
  // cross, and the label must end up counting only balls the launcher can still load.
  ASSERT_TRUE(start("[[10, 20]]", 1));
  ASSERT_TRUE(waitReady());
  tapAt(at(-300, 700));
  ASSERT_EQ(shooterNode->getToMakeCount(), 0);
  shooterNode->changeMove(-3, {400, 1500});
  shooterNode->changeMove(3, {400, 1500});
  driver.stepUntil([this] { return shooterNode->getLockForChangeMove() == 0; }, 300);
  // The wait's own result is dropped, so this tells a timeout apart from a wrong final count.
  ASSERT_EQ(shooterNode->getLockForChangeMove(), 0);
  // The shown count trails the real one while pictures fly; once the last has landed the two must
  // agree, or the label would promise moves that can't be loaded.
  EXPECT_EQ(shooterNode->getShownPendingCount(), shooterNode->getToMakeCount());
  const int moves = shooterNode->getBallRealCount();
  EXPECT_EQ(labelText(), std::to_string(moves));
  ASSERT_GT(moves, 0);
  ASSERT_TRUE(waitReady());
  EXPECT_NE(shooterNode->getCurrentBall(), nullptr);
}

TEST_F(ShooterTest, APlainShotThatLeavesFiveTurnsTheLabelRedAndWarnsOnce) {
  // Seven moves put the first shot just above the threshold, at 6, so the test sees the label
  // white before it sees it turn red.
  ASSERT_TRUE(start("[[10, 20]]", 7));
  ASSERT_TRUE(waitReady());
  tapAt(at(-300, 700));  // leaves 6
  EXPECT_EQ(shooterNode->getMovesLabel()->getColor(), eng::Color3B::WHITE);
  ASSERT_TRUE(waitReady());
  tapAt(at(300, 700));  // leaves 5
  EXPECT_EQ(labelText(), "5");
  EXPECT_EQ(shooterNode->getMovesLabel()->getColor(), eng::Color3B::RED);
  EXPECT_EQ(sound.count("fivemoves_left.mp3"), 1);
  ASSERT_TRUE(waitReady());
  tapAt(at(-300, 700));  // leaves 4: stays red, no second warning
  EXPECT_EQ(shooterNode->getMovesLabel()->getColor(), eng::Color3B::RED);
  EXPECT_EQ(sound.count("fivemoves_left.mp3"), 1);
}

}  // namespace
}  // namespace game
