// The level's game state on the board: running out of shots, continuing, winning and the
// win sweep; top stars; the physics world and the buckets.

#include <box2d/box2d.h>

#include "BoardFixture.h"
#include "game/balls/TopStar.h"
#include "game/board/BottomBucket.h"
#include "game/board/TopStarLink.h"

namespace game {
namespace {

using gametest::BoardTest;

TEST_F(BoardTest, AQuietBoardWithNoShotsLeftOffersAContinueOnce) {
  ASSERT_TRUE(build("[[10]]"));
  board->setPlayScene(&playScene);
  link();
  settle();
  shooter.balls = 0;
  driver.step(30);  // half a second: not yet
  EXPECT_EQ(board->getGameState(), GameState::Playing);
  driver.step(40);
  EXPECT_EQ(board->getGameState(), GameState::Failed);
  EXPECT_EQ(playScene.progressShown, 1);
  driver.step(120);
  EXPECT_EQ(playScene.progressShown, 1);

  // Buying shots gives five more, whatever was bought, and play goes on.
  board->playOn(3);
  EXPECT_EQ(shooter.balls, 5);
  EXPECT_EQ(board->getGameState(), GameState::Playing);
  driver.step(120);
  EXPECT_EQ(board->getGameState(), GameState::Playing);
}

TEST_F(BoardTest, TheLauncherIsHeldWhileTheBoardIsBusy) {
  ASSERT_TRUE(build("[[10]]"));
  link();
  settle();
  shooter.shootLock = 0;
  board->lockForTime(0.2f);
  driver.step();
  EXPECT_FLOAT_EQ(shooter.shootLock, 0.05f);
  // The lock only ever grows.
  board->lockForTime(0.01f);
  EXPECT_GT(board->getLockTime(), 0.15f);
}

TEST_F(BoardTest, ASpecialBallInViewMakesTheBoardSettleAfterALanding) {
  ASSERT_TRUE(build("[[0, 0, 0, 0, 0, 10, 0, 0, 231]]"));
  link();
  settle();
  fireUpInto(5, 1, 3);
  land();
  // Locked by the landing, with a shot breaker in view: the settle timer starts.
  driver.stepUntil([this] { return board->getSettleTimer() > 0; }, 10);
  EXPECT_FLOAT_EQ(board->getSettleTimer(), ChessLayout::kSettleTime);
  settle();
  driver.step();  // the special turn runs once the board is quiet
  EXPECT_FALSE(board->getIsSpecialCheckPending());
}

TEST_F(BoardTest, MeetingTheTargetCelebratesAndShowsTheWinOnce) {
  ASSERT_TRUE(build("[[20, 20, 0, 0, 10], [0, 0, 0, 0, 10]]"));
  board->setPlayScene(&playScene);
  link();
  settle();
  playScene.complete = true;
  shooter.celebrateTime = 0.3f;
  fireUpInto(0, 1, 2);
  land();
  EXPECT_EQ(shooter.celebrations, 1);
  EXPECT_EQ(board->getGameState(), GameState::Celebrating);
  driver.stepUntil([this] { return board->getGameState() == GameState::Won; }, 60 * 13);
  EXPECT_EQ(board->getGameState(), GameState::Won);
  EXPECT_EQ(playScene.winShown, 1);
  driver.step(60);
  EXPECT_EQ(playScene.winShown, 1);
  // The sweep of row 0 let the rest of the cluster fall.
  EXPECT_EQ(ballAt(4, 1), nullptr);
}

TEST_F(BoardTest, AWinDuringAMoveChangeWaitsOneFrameAndSweepsTwice) {
  ASSERT_TRUE(build("[[28, 10]]"));
  board->setPlayScene(&playScene);
  link();
  settle();
  shooter.changeMoveLock = 1;
  board->gameSuccess();
  EXPECT_EQ(board->getGameState(), GameState::WinPending);
  EXPECT_EQ(shooter.celebrations, 0);
  // The sweep cleared the wood block twice and emptied row 0 at once.
  EXPECT_EQ(ballAt(0, 0), nullptr);
  EXPECT_EQ(ballAt(1, 0), nullptr);
  driver.step();
  EXPECT_EQ(board->getGameState(), GameState::Celebrating);
  EXPECT_EQ(shooter.celebrations, 1);
  EXPECT_EQ(sound.count("sfx_linebooster_destroyed.mp3"), 2);
}

TEST_F(BoardTest, TheWinWaitsForTheCelebrationButNoLongerThanTwelveSeconds) {
  ASSERT_TRUE(build("[[10]]"));
  board->setPlayScene(&playScene);
  link();
  settle();
  shooter.celebrateTime = 100;  // a celebration that keeps the board locked
  board->gameSuccess();
  driver.step(60 * 11);
  EXPECT_EQ(board->getGameState(), GameState::Celebrating);
  driver.step(60 * 2);
  EXPECT_EQ(board->getGameState(), GameState::Won);
  EXPECT_EQ(playScene.winShown, 1);
}

TEST_F(BoardTest, TopStarsSitOnTheTopRowAndCountEmptyCellsAtOnce) {
  ASSERT_TRUE(build("[[10, 10, 0, 10, 10, 0, 10, 10, 10, 0, 10]]", 1));
  board->setPlayScene(&playScene);
  board->setPlayScene(&playScene);  // again: nothing is placed twice
  EXPECT_EQ(playScene.target.collected, 3);
  int starsOnBoard = 0;
  for (eng::Node* n : board->getElementRoot()->getChildren())
    starsOnBoard += dynamic_cast<TopStar*>(n) != nullptr;
  EXPECT_EQ(starsOnBoard, 11);
  for (int c = 0; c < 11; ++c) {
    auto* s = dynamic_cast<TopStar*>(tile(c, 0)->getTopStar());
    ASSERT_NE(s, nullptr) << c;
    EXPECT_EQ(s->getIsCollected(), tile(c, 0)->getBaseBall() == nullptr);
    EXPECT_EQ(s->getParent(), board->getElementRoot());
    EXPECT_EQ(s->getLocalZOrder(), -1);
    EXPECT_EQ(s->getPosition(), board->getPosFromIndex(c, 0));
  }
  // A shot that sticks into an empty top cell covers its star.
  settle();
  fireUpInto(2, 0, 5);
  land();
  EXPECT_FALSE(dynamic_cast<TopStar*>(tile(2, 0)->getTopStar())->getIsCollected());

  // Other game types place no stars.
  ASSERT_TRUE(build("[[0, 10]]", 2));
  board->setPlayScene(&playScene);
  EXPECT_EQ(tile(0, 0)->getTopStar(), nullptr);
}

TEST_F(BoardTest, TheWorldHasItsFrameDividersAndBuckets) {
  ASSERT_TRUE(build("[[10]]"));
  b2World* world = board->getB2World();
  ASSERT_TRUE(world);
  EXPECT_FLOAT_EQ(world->GetGravity().y, -19.6f);
  EXPECT_FALSE(world->GetAllowSleeping());
  EXPECT_TRUE(world->GetContinuousPhysics());
  EXPECT_EQ(world->GetBodyCount(), 11);

  const float dividers[10][2] = {{220, 180}, {420, 170}, {430, 180},  {640, 170},  {650, 180},
                                 {870, 170}, {880, 180}, {1095, 170}, {1105, 180}, {1305, 170}};
  ASSERT_EQ(board->getDividerBodies().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    b2Body* d = board->getDividerBodies()[i];
    EXPECT_FLOAT_EQ(d->GetPosition().x * 32, dividers[i][0]);
    EXPECT_FLOAT_EQ(d->GetPosition().y * 32, dividers[i][1]);
    const b2Fixture* f = d->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
    const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[2].x - box->m_vertices[0].x, 10.0f / 32);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y - box->m_vertices[0].y, 200.0f / 32);
  }

  struct Bucket {
    float left, right, x;
    int bonus;
  };
  const Bucket buckets[] = {{225, 425, 325, 200},
                            {435, 645, 540, 500},
                            {655, 875, 765, 1000},
                            {885, 1100, 992.5f, 500},
                            {1110, 1310, 1210, 200}};
  ASSERT_EQ(board->getBottomBuckets().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    BottomBucket* b = board->getBottomBuckets()[i];
    EXPECT_EQ(b->getParent(), board);
    EXPECT_FLOAT_EQ(b->getLeftEdge(), buckets[i].left);
    EXPECT_FLOAT_EQ(b->getRightEdge(), buckets[i].right);
    EXPECT_EQ(b->getPosition(), eng::Vec2(buckets[i].x, 150));
    EXPECT_EQ(b->getBonusScore(), buckets[i].bonus);
  }

  // The frame: a floor on the visible bottom and walls far above the screen.
  b2Body* frame = nullptr;
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetFixtureList() && b->GetFixtureList()->GetType() == b2Shape::e_edge) frame = b;
  }
  ASSERT_TRUE(frame);
  int edges = 0;
  for (const b2Fixture* f = frame->GetFixtureList(); f; f = f->GetNext()) {
    const auto* e = static_cast<const b2EdgeShape*>(f->GetShape());
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.0f);
    EXPECT_FLOAT_EQ(std::min(e->m_vertex1.y, e->m_vertex2.y) * 32, 0);
    const float high = std::max(e->m_vertex1.y, e->m_vertex2.y) * 32;
    EXPECT_TRUE(high == 0 || std::fabs(high - (2048 - 167 + 52000)) < 1) << high;
    ++edges;
  }
  EXPECT_EQ(edges, 3);
}

TEST_F(BoardTest, TheWorldStepsTwiceTheFrameTimeAndMovesTheBallsWithTheirBodies) {
  ASSERT_TRUE(build("[[10]]"));
  BaseBall* ball = BaseBall::create(BallType::Normal);
  ball->setPosition(700, 1000);
  board->addChild(ball);
  ball->createBody(board->getB2World(), board);
  ASSERT_EQ(board->getFallingBalls().size(), 1u);
  b2Body* body = ball->getBody();
  body->SetLinearVelocity({0, 0});
  body->SetAngularVelocity(1.0f);

  // One frame of the board steps the world by twice the frame time.
  const float dt = driver.getDeltaTime();
  driver.step();
  EXPECT_NEAR(body->GetLinearVelocity().y, -19.6f * 2 * dt, 1e-4);
  EXPECT_NEAR(body->GetAngle(), 2 * dt, 1e-5);
  EXPECT_FLOAT_EQ(ball->getPositionX(), body->GetPosition().x * 32);
  EXPECT_FLOAT_EQ(ball->getPositionY(), body->GetPosition().y * 32);
  EXPECT_FLOAT_EQ(ball->getRotation(), -body->GetAngle() * 180 / eng::kPi);
}

TEST_F(BoardTest, BucketEdgesCountAsInsideAndGapsScoreNothing) {
  ASSERT_TRUE(build("[[10]]"));
  const auto& buckets = board->getBottomBuckets();
  const auto dropAt = [&](float x) {
    for (BottomBucket* b : buckets) {
      if (b->dropToBucket({x, 140})) return b->getBonusScore();
    }
    return 0;
  };
  EXPECT_EQ(dropAt(225), 200);
  EXPECT_EQ(dropAt(425), 200);
  EXPECT_EQ(dropAt(430), 0);
  EXPECT_EQ(dropAt(435), 500);
  EXPECT_EQ(dropAt(765), 1000);
  EXPECT_EQ(dropAt(1310), 200);
  EXPECT_EQ(dropAt(1311), 0);
  ASSERT_EQ(scores.size(), 5u);
  EXPECT_EQ(scores[0].score, 200);
  EXPECT_EQ(scores[0].x, 325);
  EXPECT_EQ(scores[0].y, 150);

  // A falling ball over a gap is taken away unscored.
  scores.clear();
  BaseBall* ball = BaseBall::create(BallType::Normal);
  ball->setPosition(430, 149);
  board->addChild(ball);
  ball->createBody(board->getB2World(), board);
  eng::RefPtr<BaseBall> keep(ball);
  board->dropFallenBallsIntoBuckets();
  EXPECT_TRUE(board->getFallingBalls().empty());
  EXPECT_EQ(ball->getParent(), nullptr);
  EXPECT_EQ(ball->getBody(), nullptr);
  EXPECT_TRUE(scores.empty());
}

// Two balls side by side are wider than a bucket: they can wedge between its dividers above
// the bucket line (here where a game left them). Once still for half a second they land.
TEST_F(BoardTest, BallsJammedAboveABucketLandInItOnceTheyLieStill) {
  ASSERT_TRUE(build("[[10]]"));
  std::vector<eng::RefPtr<BaseBall>> balls;
  for (auto [x, y] : {std::pair{268.4f, 309.2f}, {371.3f, 298.2f}}) {
    BaseBall* ball = BaseBall::create(BallType::Normal);
    ball->setPosition(x, y);
    board->addChild(ball);
    ball->createBody(board->getB2World(), board);
    ball->getBody()->SetLinearVelocity({0, 0});
    balls.emplace_back(ball);
  }
  driver.step(20);  // wedged, not yet at rest for long enough
  ASSERT_EQ(board->getFallingBalls().size(), 2u);
  for (const auto& ball : balls) EXPECT_GT(ball->getPositionY(), ChessLayout::kBucketLineY);
  EXPECT_TRUE(scores.empty());
  driver.step(60);
  EXPECT_TRUE(board->getFallingBalls().empty());
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].score, 200);
  EXPECT_EQ(scores[1].score, 200);
}

TEST_F(BoardTest, ABucketBurstsAtMostOnceInATenthOfASecond) {
  ASSERT_TRUE(build("[[10]]"));
  BottomBucket* bucket = board->getBottomBuckets()[2];
  const auto bursts = [bucket] {
    int n = 0;
    for (eng::Node* c : bucket->getChildren()) n += c->getName() == "BucketEffect.plist" ? 1 : 0;
    return n;
  };
  settle();
  EXPECT_TRUE(bucket->dropToBucket({700, 100}));
  EXPECT_EQ(bursts(), 1);
  driver.step(3);  // 0.05 s
  EXPECT_TRUE(bucket->dropToBucket({700, 100}));
  EXPECT_EQ(bursts(), 1);
  driver.step(4);  // past 0.1 s
  EXPECT_TRUE(bucket->dropToBucket({700, 100}));
  EXPECT_EQ(bursts(), 2);
  EXPECT_EQ(scores.size(), 3u);
  EXPECT_EQ(sound.count("ball-fall-in.mp3"), 3);
}

TEST_F(BoardTest, LeavingTheSceneTakesTheWorldAndTheCells) {
  ASSERT_TRUE(build("[[10], [10]]"));
  eng::RefPtr<ChessLayoutRow> keep(board);
  board->clearTile(tile(0, 0), 0, 0);
  board->checkFall();
  driver.step();
  ASSERT_EQ(board->getFallingBalls().size(), 1u);
  board->removeFromParent();
  EXPECT_EQ(board->getB2World(), nullptr);
  EXPECT_TRUE(board->getAllTiles().empty());
  EXPECT_TRUE(board->getFallingBalls().empty());
  board->update(1.0f / 60);  // nothing steps any more
  board = nullptr;
}

TEST_F(BoardTest, BallsOffScreenAreHidden) {
  ASSERT_TRUE(build("[[10], [10]]"));
  settle();
  board->getElementRoot()->setPositionY(2048 + 100);  // row 0 above the top, row 1 on it
  driver.step();
  EXPECT_FALSE(ballAt(0, 0)->isVisible());
  board->getElementRoot()->setPositionY(1900);
  driver.step();
  EXPECT_TRUE(ballAt(0, 0)->isVisible());
}

}  // namespace
}  // namespace game
