/*
 * Checks the points that ScoreManager posts and the collect messages that TargetCollecter posts,
 * both read back as notifications. One fixture listens to both names and appends the payloads to a
 * single list, so an index in that list is the order of posting. Points depend on the kind of
 * object or, for a normal ball, on its own score or the current streak, and a call with nothing to
 * score leaves the list empty.
 */
#include "game/level/ScoreManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/data/DataManager.h"
#include "game/level/TargetCollecter.h"

namespace game {
namespace {

class ScoreMessages : public EngineTest {
 protected:
  // The settings are pointed at a scratch directory before a test touches the data, so that what
  // it stores stays there.
  void SetUp() override {
    EngineTest::SetUp();
    eng::SettingsStore::getInstance().setDirectory(dir_.str());
    auto& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, "updateScoreMsg", [this](const eng::Value& v) { posts.push_back(v); });
    centre.addObserver(this, "MossfinCollectChanged",
                       [this](const eng::Value& v) { posts.push_back(v); });
  }
  void TearDown() override {
    // The observers capture this fixture, so they must go before it does. The streak is reset next
    // because DataManager outlives the test.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    DataManager::getInstance().setContinueClearRound(0);
    eng::SettingsStore::getInstance().reset();
    EngineTest::TearDown();
  }
  gametest::ScratchDir dir_;
  std::vector<eng::Value> posts;
};

TEST_F(ScoreMessages, ObjectsScoreByKindAndNothingIsPostedForNoPoints) {
  ScoreManager::updateScore(BallType::RainbowBall, {1, 2});
  ScoreManager::updateScore(0, {1, 2});
  EXPECT_TRUE(posts.empty());
  for (BallType kind : {BallType::Witch, BallType::Animal3, BallType::Animal6, BallType::RootRescue,
                        BallType::RootMachine}) {
    posts.clear();
    ScoreManager::updateScore(kind, {12.5f, -3});
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["score"].asInt(), 1000);
    EXPECT_FLOAT_EQ(posts[0]["posX"].asFloat(), 12.5f);
    EXPECT_FLOAT_EQ(posts[0]["posY"].asFloat(), -3);
  }
}

// A normal ball's own score replaces the streak score: a streak of 2 gives 30, then 70 is posted
// as set. A witch set to 5 still posts 1000. The position adds the parent's to the ball's: 100 + 4
// and 50 + 6.
TEST_F(ScoreMessages, ClearedBallScoresFromWhereItIsOnScreen) {
  eng::Node* holder = eng::Node::create();
  holder->setPosition(100, 50);
  scene->addChild(holder);
  BaseBall* plain = BaseBall::create(BallType::Normal);
  plain->setPosition(4, 6);
  ScoreManager::updateScore(plain);  // no parent: nothing
  ScoreManager::updateScore(static_cast<const BaseBall*>(nullptr));
  EXPECT_TRUE(posts.empty());

  holder->addChild(plain);
  DataManager::getInstance().setContinueClearRound(2);
  ScoreManager::updateScore(plain);  // no score of its own: the streak score
  plain->setUpdateScore(70);
  ScoreManager::updateScore(plain);
  BaseBall* witch = BaseBall::create(BallType::Witch);
  holder->addChild(witch);
  witch->setUpdateScore(5);
  ScoreManager::updateScore(witch);  // other kinds score by kind
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0]["score"].asInt(), 30);
  EXPECT_FLOAT_EQ(posts[0]["posX"].asFloat(), 104);
  EXPECT_FLOAT_EQ(posts[0]["posY"].asFloat(), 56);
  EXPECT_EQ(posts[1]["score"].asInt(), 70);
  EXPECT_EQ(posts[2]["score"].asInt(), 1000);
}

TEST_F(ScoreMessages, TargetMessagesCarryTheCodeAndTheWorldPosition) {
  TargetCollecter::postMessage(CollectMessage::Witch, eng::Vec2(7, 8));
  eng::Node* loose = eng::Node::create();
  TargetCollecter::postMessage(CollectMessage::RootRescue, loose);  // no parent: nothing
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["msg"].asInt(), 9);
  // The position is posted as a double although the vector it came from holds floats.
  EXPECT_EQ(posts[0]["posX"].getType(), eng::Value::Type::Double);
  EXPECT_DOUBLE_EQ(posts[0]["posY"].asDouble(), 8);
}

}  // namespace
}  // namespace game
