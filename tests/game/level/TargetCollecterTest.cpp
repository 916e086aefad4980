/*
 * Checks how a collector works out its target count from a level's tile grid, and how it then
 * counts objects as collect messages arrive. A collector keeps two counts: one changes when a
 * message is received and decides whether the target is met, the other changes when the flying
 * picture arrives and feeds the label. Messages travel through the notification centre, so a
 * collector has to be observing before something is posted. Flight tests post a world position,
 * step the clock and compare the picture with the expected path in the collector's own space.
 */
#include "game/balls/BaseBall.h"
#include "game/level/TargetCollecter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelNodeFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "game/balls/TopStar.h"
#include "game/level/CollectSymbol.h"

namespace game {
namespace {

eng::Value grid(const std::vector<std::vector<int>>& rows) {
  eng::ValueVector out;
  for (const auto& row : rows) {
    eng::ValueVector cells;
    for (int n : row) cells.emplace_back(n);
    out.emplace_back(std::move(cells));
  }
  return eng::Value(std::move(out));
}

eng::Value level(int gamemode, eng::Value tileGrid) {
  eng::ValueMap m;
  m["gamemode"] = eng::Value(gamemode);
  m["tile_grid"] = std::move(tileGrid);
  return eng::Value(std::move(m));
}

// The value comes first and the length second, the reverse of the vector constructor it calls:
// repeat(kWitch, 11) is eleven cells of 71.
std::vector<int> repeat(int n, int times) {
  return std::vector<int>(static_cast<size_t>(times), n);
}
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Config numbers of kinds: kind × 10 + 1.
constexpr int kRescue = 11, kMachine = 21, kAnimal3 = 31, kAnimal4 = 41, kAnimal5 = 51,
              kAnimal6 = 61, kWitch = 71, kPlain = 10;

// The name also becomes part of the test's name in gtest, so it must be unique and made of letters
// and digits.
struct CountCase {
  const char* name;
  int gamemode;
  std::vector<std::vector<int>> rows;
  int expected;
};

class TargetCount : public gametest::LevelNodeTest,
                    public testing::WithParamInterface<CountCase> {};

TEST_P(TargetCount, FromTileGrid) {
  const CountCase& c = GetParam();
  eng::RefPtr<TargetCollecter> collector(
      TargetCollecter::createWithDic(level(c.gamemode, grid(c.rows)), TargetCollecter::kStylePlay));
  ASSERT_NE(collector.get(), nullptr);
  EXPECT_EQ(collector->getTargetType(), c.gamemode);
  EXPECT_EQ(collector->getTargetCount(), c.expected);
}

// Animal cells are divided by the animal's size and remainders dropped: 2/1 + 3/3 + 7/7 = 4, and
// (2 + 1)/3 + 6/7 = 1 + 0. Witches take ten cells each, so 20 give 2 even across rows. Roots count
// singly. In the row-width case the twelfth entry of row 0 and the eleventh of row 1 are dropped,
// which leaves one rescue root in row 1 and one in row 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, TargetCount,
    testing::Values(
        CountCase{"TopStarsAlwaysEleven", 1, {{kPlain, kRescue}}, 11},
        // 2 one-cell animals, one 3-cell animal and one 7-cell animal.
        CountCase{"AnimalsByCells",
                  2,
                  {join({kAnimal3, kAnimal3}, join(repeat(kAnimal4, 3), repeat(kAnimal6, 6))),
                   {kAnimal6}},
                  4},
        // Kinds 4 and 5 are pooled before dividing; 6 cells of kind 6 make no animal.
        CountCase{"AnimalsPooledAndTruncated",
                  2,
                  {join({kAnimal4, kAnimal4, kAnimal5}, repeat(kAnimal6, 6))},
                  1},
        CountCase{"TwentyWitchCellsAreTwoWitches", 4, {repeat(kWitch, 11), repeat(kWitch, 9)}, 2},
        CountCase{"RescueCountsRescueRootsOnly",
                  3,
                  {{kRescue, kRescue, kMachine, kAnimal3}, {kRescue}},
                  3},
        CountCase{"MachinesCountMachineRootsOnly", 5, {{kMachine, kRescue, kMachine}}, 2},
        // Even rows are read to 11 entries and odd rows to 10.
        CountCase{"EntriesBeyondRowWidthIgnored",
                  3,
                  {join(repeat(kPlain, 11), {kRescue}), join(repeat(kPlain, 9), {kRescue, kRescue}),
                   join(repeat(kPlain, 10), {kRescue})},
                  2},
        CountCase{"OtherGameTypeAsksForNothing", 6, {{kRescue, kWitch}}, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

using TargetCountData = gametest::LevelNodeTest;

// A row that is no list and cells that are no integers are skipped, so 11 alone counts. Without a
// grid the count is 0; a level that is no map yields a null collector and a log entry.
TEST_F(TargetCountData, OddCellsAndLevelsAreRefusedCalmly) {
  eng::ValueVector rows;
  rows.emplace_back("not a row");
  rows.emplace_back(eng::ValueVector{eng::Value("x"), eng::Value(kRescue), eng::Value(2.5)});
  EXPECT_EQ(TargetCollecter::countTargets(3, eng::Value(std::move(rows))), 1);
  EXPECT_EQ(TargetCollecter::countTargets(2, eng::Value()), 0);

  gametest::LogCapture log;
  EXPECT_EQ(TargetCollecter::createWithDic(eng::Value(7), 2), nullptr);
  EXPECT_FALSE(log.withTag("target").empty());
}

class TargetCollecterTest : public gametest::LevelNodeTest {
 protected:
  void SetUp() override {
    LevelNodeTest::SetUp();
    // The names keep both spellings, symbol and symbal, because pictures are looked up by the
    // exact string.
    addFrames({"fly_animal_one.png", "fly_animal_down.png", "fly_animal_up.png",
               "fly_animal_six.png", "fly_animal_witch.png", "top_star.png",
               "target_symbol_star.png", "target_symbal_animal.png", "target_symbol_root.png",
               "target_symbal_witch.png", "target_symbol_machine.png", "button_right.png"});
    // The top bar holds the play scene's collector.
    bar = eng::Node::create();
    // Offset and half scale make world and collector coordinates differ, so a picture placed
    // without conversion would show up as misplaced.
    bar->setPosition(768, 1900);
    bar->setScale(0.5f);
    scene->addChild(bar);
  }

  TargetCollecter* addCollector(GameType type, int count) {
    TargetCollecter* c =
        TargetCollecter::create(static_cast<int>(type), count, TargetCollecter::kStylePlay);
    c->setPosition(40, 20);
    bar->addChild(c);
    c->addObserver();
    return c;
  }
  static std::string labelOf(TargetCollecter* c) { return c->getLabel()->getString(); }

  eng::Node* bar = nullptr;
};

struct StyleCase {
  int style;
  eng::Vec2 symbol;
  eng::Vec2 labelAnchor;
  eng::Vec2 label;
  const char* atStart;
  const char* afterOne;
};

// Styles 2 and 3 count down what is left, 3 to 2; style 1 counts up against the target, 0/3 to
// 1/3. The done mark shares the label's position because it takes the label's place when the
// target is met.
TEST_F(TargetCollecterTest, LayoutAndLabelByStyle) {
  const StyleCase cases[] = {
      {2, {0, 20}, {0.5f, 0.5f}, {0, -48}, "3", "2"},
      {3, {-50, 0}, {0, 0.5f}, {25, 0}, "3", "2"},
      {1, {-50, 0}, {0, 0.5f}, {25, 0}, "0/3", "1/3"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    eng::RefPtr<TargetCollecter> t(TargetCollecter::create(5, 3, c.style));
    EXPECT_EQ(t->getSymbol()->getPosition(), c.symbol);
    EXPECT_EQ(t->getLabel()->getAnchorPoint(), c.labelAnchor);
    EXPECT_EQ(t->getLabel()->getPosition(), c.label);
    EXPECT_EQ(t->getDoneMark()->getPosition(), c.label);
    EXPECT_FLOAT_EQ(t->getLabel()->getScale(), 1.2f);
    EXPECT_EQ(labelOf(t.get()), c.atStart);
    EXPECT_FALSE(t->getDoneMark()->isVisible());
    t->increaseCollected();
    EXPECT_EQ(labelOf(t.get()), c.afterOne);
  }
}

TEST_F(TargetCollecterTest, SymbolByTargetType) {
  const char* frames[] = {"target_symbol_star.png", "target_symbal_animal.png",
                          "target_symbol_root.png", "target_symbal_witch.png",
                          "target_symbol_machine.png"};
  // Target types start at 1, so type 1 reads frames[0]; type 0 has no picture at all.
  for (int type = 1; type <= 5; ++type) {
    CollectSymbol* symbol = CollectSymbol::create(type);
    ASSERT_EQ(symbol->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(symbol->getSprite(), frames[type - 1])) << type;
  }
  EXPECT_EQ(CollectSymbol::create(0)->getChildrenCount(), 0u);
}

// increaseCollected() raises both counts with no flight. With a target of 11, four leave 7; a
// covered star brings that back to 8, and eight more finish it, when the mark replaces the label.
TEST_F(TargetCollecterTest, EmptyTopCellsCountAtOnceUntilDone) {
  TargetCollecter* t = addCollector(GameType::TopStars, 11);
  for (int i = 0; i < 4; ++i) t->increaseCollected();
  EXPECT_EQ(t->getCollected(), 4);
  EXPECT_EQ(labelOf(t), "7");
  EXPECT_FALSE(t->isCollectOver());

  // A star covered again takes one off both counts.
  TargetCollecter::postMessage(CollectMessage::TopStarCovered, eng::Vec2(100, 100));
  EXPECT_EQ(t->getCollected(), 3);
  EXPECT_EQ(t->getShownCollected(), 3);
  EXPECT_EQ(labelOf(t), "8");

  for (int i = 0; i < 8; ++i) t->increaseCollected();
  EXPECT_TRUE(t->isCollectOver());
  EXPECT_EQ(labelOf(t), "0");
  EXPECT_FALSE(t->getLabel()->isVisible());
  EXPECT_TRUE(t->getDoneMark()->isVisible());
}

// The type must be the target that msg belongs to, or the collector ignores the message; kind is
// read when frame is null.
struct FlightCase {
  CollectMessage msg;
  GameType type;
  const char* frame;  // null: a ball picture of `kind`
  BallType kind;
};

TEST_F(TargetCollecterTest, ObjectPicturesDriftAndDropOntoTheSymbol) {
  const FlightCase cases[] = {
      {CollectMessage::Animal3, GameType::Animals, "fly_animal_one.png", BallType::Normal},
      {CollectMessage::Animal4, GameType::Animals, "fly_animal_down.png", BallType::Normal},
      {CollectMessage::Animal5, GameType::Animals, "fly_animal_up.png", BallType::Normal},
      {CollectMessage::Animal6, GameType::Animals, "fly_animal_six.png", BallType::Normal},
      {CollectMessage::Witch, GameType::Witches, "fly_animal_witch.png", BallType::Normal},
      {CollectMessage::RootRescue, GameType::Rescue, nullptr, BallType::RootRescue},
      {CollectMessage::RootMachine, GameType::Machines, nullptr, BallType::RootMachine},
  };
  const eng::Vec2 world(300, 800);
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.msg));
    sound.effects.clear();
    // A target of 2 keeps the collector unfinished after one object, so the label can be seen
    // going from 2 to 1.
    TargetCollecter* t = addCollector(c.type, 2);
    const size_t before = t->getChildrenCount();

    TargetCollecter::postMessage(c.msg, world);
    EXPECT_EQ(t->getCollected(), 1);  // counted on receipt
    EXPECT_EQ(labelOf(t), "2");       // shown on arrival
    ASSERT_EQ(t->getChildrenCount(), before + 1);
    eng::Node* picture = t->getChildren().back();
    if (c.frame) {
      EXPECT_TRUE(shows(picture, c.frame));
    } else {
      auto* ball = dynamic_cast<BaseBall*>(picture);
      ASSERT_NE(ball, nullptr);  // the freed root flies as a ball of its kind
      EXPECT_EQ(ball->getBallType(), c.kind);
    }
    const eng::Vec2 s = t->convertToNodeSpace(world);
    EXPECT_EQ(picture->getPosition(), s);

    // Halfway: x at constant speed, y eased in at rate 2.
    driver.stepSeconds(0.4);
    // At half of the 0.8-second flight x has half its way left. Eased y has covered 0.5 squared, a
    // quarter, so three quarters of s.y remain.
    EXPECT_NEAR(picture->getPositionX(), 0.5f * s.x, 2.0f);
    EXPECT_NEAR(picture->getPositionY(), 0.75f * s.y, 4.0f);

    // Takes the total to 0.85 seconds, just beyond the flight, so the arrival has been handled.
    driver.stepSeconds(0.45);
    EXPECT_EQ(t->getChildrenCount(), before);
    EXPECT_EQ(t->getShownCollected(), 1);
    EXPECT_EQ(labelOf(t), "1");
    EXPECT_EQ(sound.effects, std::vector<std::string>{"goal_update.mp3"});
    t->removeFromParent();
  }
}

// Winning depends on the count taken on receipt: ten plus this star make 11 and the target is met,
// though the label still reads 1 until the star lands.
TEST_F(TargetCollecterTest, LastStarWinsBeforeItLandsAndCountNeverDropsAfter) {
  TargetCollecter* t = addCollector(GameType::TopStars, 11);
  for (int i = 0; i < 10; ++i) t->increaseCollected();
  const eng::Vec2 world(200, 1000);
  TargetCollecter::postMessage(CollectMessage::TopStarFree, world);
  EXPECT_TRUE(t->isCollectOver());
  EXPECT_EQ(labelOf(t), "1");
  auto* star = dynamic_cast<TopStar*>(t->getChildren().back());
  ASSERT_NE(star, nullptr);

  // Covered again after the target is met: ignored.
  TargetCollecter::postMessage(CollectMessage::TopStarCovered, world);
  EXPECT_EQ(t->getCollected(), 11);

  // Halfway along the curve: B(0.5) = S/2 + 3/8 of the second control point.
  const eng::Director& d = eng::Director::getInstance();
  // A cubic curve at its middle weighs its four points 1/8, 3/8, 3/8 and 1/8. The first control
  // point coincides with the start S and the end is the origin, which gives S/2 + 3/8 of c2. In
  // world space c2 lies at mid-screen, 700 below the star.
  const eng::Vec2 s = t->convertToNodeSpace(world);
  const eng::Vec2 c2 = t->convertToNodeSpace(
      eng::Vec2(d.getVisibleOrigin().x + 0.5f * d.getVisibleSize().width, world.y - 700));
  driver.stepSeconds(0.5);
  EXPECT_NEAR(star->getPositionX(), 0.5f * s.x + 0.375f * c2.x, 3.0f);
  EXPECT_NEAR(star->getPositionY(), 0.5f * s.y + 0.375f * c2.y, 3.0f);
  EXPECT_NEAR(star->getScale(), 2.5f, 0.06f);

  driver.stepSeconds(0.5);
  EXPECT_NEAR(star->getPositionX(), 0, 0.01f);
  EXPECT_NEAR(star->getPositionY(), 0, 0.01f);
  EXPECT_NEAR(star->getScale(), 4.0f, 0.1f);
  // The star is in place but not yet counted as shown; the sound and the shown count follow within
  // the next 0.52 seconds.
  EXPECT_TRUE(sound.effects.empty());

  driver.stepSeconds(0.52);
  EXPECT_EQ(sound.effects, std::vector<std::string>{"goal-update-star.mp3"});
  EXPECT_EQ(t->getShownCollected(), 11);
  EXPECT_TRUE(t->getDoneMark()->isVisible());
  EXPECT_FALSE(t->getLabel()->isVisible());
  EXPECT_EQ(t->getChildrenCount(), 3u);
}

// Five posts reach a collector that wants animals and none counts: two belong to other targets,
// code 2 maps to no target, one has no msg and one is empty. Two of the five leave a log entry.
TEST_F(TargetCollecterTest, IgnoresOtherTargetsAndMalformedMessages) {
  TargetCollecter* t = addCollector(GameType::Animals, 3);
  gametest::LogCapture log;
  TargetCollecter::postMessage(CollectMessage::RootRescue, eng::Vec2(10, 10));
  TargetCollecter::postMessage(CollectMessage::TopStarCovered, eng::Vec2(10, 10));
  TargetCollecter::postMessage(static_cast<CollectMessage>(2), eng::Vec2(10, 10));
  eng::ValueMap noMsg;
  noMsg["posX"] = eng::Value(1.0);
  auto& centre = eng::NotificationCenter::getInstance();
  centre.postNotification("MossfinCollectChanged", eng::Value(std::move(noMsg)));
  centre.postNotification("MossfinCollectChanged", eng::Value());
  EXPECT_EQ(TargetCollecter::getTargetTypeByMessage(static_cast<CollectMessage>(2)), -1);
  EXPECT_EQ(t->getCollected(), 0);
  EXPECT_EQ(t->getShownCollected(), 0);
  EXPECT_EQ(t->getChildrenCount(), 3u);
  EXPECT_EQ(log.withTag("target").size(), 2u);
}

TEST_F(TargetCollecterTest, ListensOnlyWhileInTheScene) {
  eng::RefPtr<TargetCollecter> t(addCollector(GameType::Rescue, 3));
  t->removeFromParent();
  TargetCollecter::postMessage(CollectMessage::RootRescue, eng::Vec2(10, 10));
  EXPECT_EQ(t->getCollected(), 0);

  // One that observed but never entered a scene stops observing when it goes.
  TargetCollecter::create(3, 3, 3)->addObserver();
  // Nothing holds the collector made above, so this step lets it be freed; a registration left
  // behind would make the next post call a dead object.
  driver.step();
  TargetCollecter::postMessage(CollectMessage::RootRescue, eng::Vec2(10, 10));
  // Both messages were posted, so the zero count above comes from not listening.
  EXPECT_EQ(collects.size(), 2u);
}

// The node's position is added to its parent's, 100 + 5 and 200 + 7. Without a parent nothing is
// posted, hence a single message.
TEST_F(TargetCollecterTest, PostsTheWorldPositionOfANode) {
  eng::Node* holder = eng::Node::create();
  holder->setPosition(100, 200);
  scene->addChild(holder);
  eng::Node* ball = eng::Node::create();
  ball->setPosition(5, 7);
  holder->addChild(ball);
  TargetCollecter::postMessage(CollectMessage::RootMachine, ball);
  TargetCollecter::postMessage(CollectMessage::RootMachine, eng::Node::create());  // no parent
  ASSERT_EQ(collects.size(), 1u);
  const eng::Value& p = collects[0];
  EXPECT_EQ(p["msg"].getType(), eng::Value::Type::Int);
  EXPECT_EQ(p["msg"].asInt(), 8);
  EXPECT_EQ(p["posX"].getType(), eng::Value::Type::Double);
  EXPECT_DOUBLE_EQ(p["posX"].asDouble(), 105.0);
  EXPECT_DOUBLE_EQ(p["posY"].asDouble(), 207.0);
}

}  // namespace
}  // namespace game
