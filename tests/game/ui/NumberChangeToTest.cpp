/*
 * Checks an action that counts the number in a node's text to a target value. TextNode plays the
 * label: the action reads its start through getString and writes through setString, which logs the
 * values, so a test can compare the whole count and not just its end. countdown builds the
 * expected log. Frames are stepped at 60 to the second, so a half-second count is over after 30.
 */
#include "game/ui/NumberChangeTo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../engine/EngineFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/RefPtr.h"
#include "engine/label/TextHolder.h"
#include "engine/scene/Node.h"

using game::NumberChangeTo;

namespace {

// Stands in for a text label: a node with a string, logging every change.
class TextNode : public eng::Node, public eng::TextHolder {
 public:
  static TextNode* create(const std::string& text) {
    auto* n = new TextNode();
    n->text_ = text;
    n->autorelease();
    return n;
  }
  std::string getString() const override { return text_; }
  void setString(const std::string& s) override {
    // Compares with the last logged value, not with text_, so the first write is logged even when
    // it repeats the text given to create. A run of equal writes leaves one entry.
    if (shown.empty() || shown.back() != s) shown.push_back(s);
    text_ = s;
  }
  std::vector<std::string> shown;  // distinct values in the order shown

 private:
  std::string text_;
};

class NumberChange : public EngineTest {
 protected:
  TextNode* label(const std::string& text) {
    auto* n = TextNode::create(text);
    scene->addChild(n);
    return n;
  }
  static std::vector<std::string> countdown(int from, int to) {
    std::vector<std::string> v;
    // Both ends are included and the direction follows from the arguments: 120 to 100 gives 21
    // entries, 0 to 3 gives four.
    for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
      v.push_back(std::to_string(i));
    return v;
  }
};

TEST_F(NumberChange, CountsDownOneByOneAndEndsOnTheTarget) {
  TextNode* n = label("120");
  eng::RefPtr<NumberChangeTo> count = NumberChangeTo::create(1, 100);  // read after it ends
  ASSERT_NE(count.get(), nullptr);
  n->runAction(count.get());
  driver.step(60);
  EXPECT_EQ(count->getStartValue(), 120);
  // 20 steps over 60 frames is a third of a step per frame, so no whole number is skipped and the
  // full list can be expected.
  EXPECT_EQ(n->shown, countdown(120, 100));
  EXPECT_EQ(n->getString(), "100");
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NumberChange, TruncatesTowardZeroInBothDirections) {
  // 60 fps over 1 s: after one frame t = 1/60, so +-100 * t = +-1.67 shows one step.
  TextNode* up = label("0");
  TextNode* down = label("0");
  up->runAction(NumberChangeTo::create(1, 100));
  down->runAction(NumberChangeTo::create(1, -100));
  driver.step();
  EXPECT_EQ(up->getString(), "1");
  EXPECT_EQ(down->getString(), "-1");
}

TEST_F(NumberChange, TextThatIsNoNumberCountsFromZero) {
  TextNode* n = label("Score");
  n->runAction(NumberChangeTo::create(0.5f, 3));
  driver.step(30);
  // The log opens with "0", which replaces the word before the count gets to 1.
  EXPECT_EQ(n->shown, countdown(0, 3));
}

TEST_F(NumberChange, ReadsTheLeadingNumberOfTheText) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Numbers beyond 32 bits stop at the nearest limit. The lowest value is written as -2147483647 -
  // 1 because 2147483648 does not fit an int literal.
  for (Case c :
       {Case{"120", 120}, Case{"-45", -45}, Case{" +7", 7}, Case{"12 coins", 12}, Case{"x12", 0},
        Case{"", 0}, Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
    EXPECT_EQ(NumberChangeTo::parseNumber(c.text), c.value) << c.text;
  }
  EXPECT_EQ(NumberChangeTo::parseNumber(nullptr), 0);
}

TEST_F(NumberChange, WideSpansEndExactlyAndOtherNodesAreLeftAlone) {
  // The span from the lowest to the highest 32-bit value does not fit 32 bits, and a
  // float cannot hold the end exactly; the last frame still shows the target.
  TextNode* n = label("-2147483648");
  n->runAction(NumberChangeTo::create(0.5f, 2147483647));
  driver.step(15);
  int mid = std::stoi(n->getString());
  // Halfway between the two limits is about zero; a span computed in 32 bits would wrap and land
  // far from it. The wide window leaves room for float rounding.
  EXPECT_GT(mid, -100000000);
  EXPECT_LT(mid, 100000000);
  driver.step(15);
  EXPECT_EQ(n->getString(), "2147483647");

  auto* plain = eng::Node::create();
  scene->addChild(plain);
  eng::RefPtr<NumberChangeTo> count = NumberChangeTo::create(0.1f, 50);
  // A node without text gives a start of 0, and the action still has to run out: 0.1 s is 6
  // frames, well within the 10 stepped.
  plain->runAction(count.get());
  driver.step(10);
  EXPECT_EQ(count->getStartValue(), 0);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(NumberChange, UnderAnEaseAndClonedItStillEndsOnTheTarget) {
  TextNode* a = label("0");
  TextNode* b = label("50");
  auto* count = NumberChangeTo::create(1, 100);
  // This ease passes 1 before it settles there, so the count has to follow progress above 1 rather
  // than stop at the target.
  a->runAction(eng::EaseBackOut::create(count));
  b->runAction(count->clone());  // reads its own start
  driver.step(60);
  int highest = 0;
  for (const std::string& s : a->shown) highest = std::max(highest, std::stoi(s));
  EXPECT_GT(highest, 100);  // the overshoot shows
  EXPECT_EQ(a->getString(), "100");
  // The first frame gives 50 + 50 / 60 = 50.83, which is cut to 50; a start taken over from the
  // other label would show a lower number.
  EXPECT_EQ(b->shown.front(), "50");
  EXPECT_EQ(b->getString(), "100");
}

}  // namespace
