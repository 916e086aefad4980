/*
 * Drives a menu with one item through simulated touches and checks both the pixels drawn and the
 * callback's record. The fixture puts the menu in a scene and adds a second touch listener behind
 * it, so a touch can show up as a sender in `activated` or as a count in `heardBelow`. Colours are
 * read only after `frame()`, because a changed image appears when the scene is next drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "render/RenderFixture.h"

namespace {

// Three colours far enough apart that one pixel tells which of the item's images is showing.
const eng::Color4B kGrey{100, 100, 100, 255}, kYellow{255, 255, 0, 255}, kDark{40, 40, 40, 255};

class MenuTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    item = eng::MenuItemSprite::create(image(kGrey), image(kYellow), image(kDark),
                                       [this](eng::Ref* sender) { activated.push_back(sender); });
    item->setTag(3001);
    item->setPosition(-18, -34);  // from the menu's origin at the centre (48, 64): (30, 30)
    menu = eng::Menu::create({item});
    scene->addChild(menu);
    // A listener after every node: hears what the menu lets through.
    auto* below = eng::EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed, so this listener counts the start of a touch and
    // hears nothing more of it.
    below->onTouchBegan = [this](eng::Touch*) {
      ++heardBelow;
      return false;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(below, 1);
  }
  eng::Sprite* image(eng::Color4B c) { return eng::Sprite::createWithTexture(solid(20, 10, c)); }

  eng::MenuItemSprite* item = nullptr;
  eng::Menu* menu = nullptr;
  std::vector<eng::Ref*> activated;
  int heardBelow = 0;
};

TEST_F(MenuTest, PressShowsTheSelectedImageAndReleaseOnTheItemActivatesIt) {
  // The item covers x 20..40, y 25..35.
  driver.touchBegan({25, 30});
  frame();
  EXPECT_TRUE(near(at(30, 30), kYellow));
  EXPECT_TRUE(activated.empty());
  // Released away from the press point but still inside the item: being on the item is what
  // counts, not holding still.
  driver.touchEnded({38, 33});
  frame();
  EXPECT_TRUE(near(at(30, 30), kGrey));
  ASSERT_EQ(activated.size(), 1u);
  EXPECT_EQ(activated[0], item);
  EXPECT_EQ(static_cast<eng::Node*>(item)->getTag(), 3001);
  EXPECT_EQ(heardBelow, 0);  // swallowed
}

TEST_F(MenuTest, LeavingTheItemBeforeReleaseActivatesNothing) {
  driver.touchBegan({30, 30});
  driver.touchMoved({70, 90});
  EXPECT_FALSE(item->isSelected());
  driver.touchMoved({31, 31});  // back on it: pressed again
  EXPECT_TRUE(item->isSelected());
  driver.touchEnded({70, 90});  // lifted off it with no move in between
  EXPECT_TRUE(activated.empty());
  EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, TouchesOffItemsOrOnDisabledOrHiddenMenusPassThrough) {
  driver.tap({80, 100});  // no item there
  EXPECT_EQ(heardBelow, 1);
  item->setEnabled(false);
  frame();
  EXPECT_TRUE(near(at(30, 30), kDark));
  driver.tap({30, 30});
  EXPECT_EQ(heardBelow, 2);
  // Enabled again so that only the hidden menu can explain the next touch passing through; the
  // count runs on from 2 to 3.
  item->setEnabled(true);
  menu->setVisible(false);
  driver.tap({30, 30});
  EXPECT_EQ(heardBelow, 3);
  menu->setVisible(true);
  menu->setEnabled(false);
  driver.tap({30, 30});
  EXPECT_EQ(heardBelow, 4);
  EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, AnItemRemovedWhilePressedIsForgotten) {
  driver.touchBegan({30, 30});
  // `item` is a raw pointer that keeps nothing alive, so it must not be used after the next frame.
  item->removeFromParent();
  frame();  // the pool lets the item go
  driver.touchEnded({30, 30});
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

}  // namespace
