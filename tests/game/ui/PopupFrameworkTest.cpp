// The pop-up base: entry and exit animations with their locks, the swallowing backdrop,
// the on-remove call, the scene change and the star row of the level cards.
#include <cmath>

#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "game/ui/PopLayer1.h"
#include "ui/PopupTestSupport.h"

namespace game {
namespace {

using popuptest::PopupTest;

// A bare pop-up of any show type on the common frame picture.
class TypedPop : public BasePopLayer {
 public:
  static TypedPop* create(int32_t type) {
    auto* p = new TypedPop();
    // Set before init, so getShowType already answers with the wanted type while the pop-up is
    // being built.
    p->type_ = type;
    // autorelease hands back a base pointer, hence the cast. When init fails the object has not
    // been autoreleased yet and is deleted here.
    if (p->init("setting_bg.png", true)) return static_cast<TypedPop*>(p->autorelease());
    delete p;
    return nullptr;
  }
  int32_t getShowType() const override { return type_; }

 private:
  int32_t type_ = 0;
};

// Something a pop-up hands over to when it goes.
struct Opener {
  virtual ~Opener() = default;
  virtual void reopen() { ++calls; }
  int calls = 0;
};
struct DerivedOpener : Opener {
  // Adds 10 where the base adds 1, so the total tells which of the two functions ran.
  void reopen() override { calls += 10; }
};

class PopupFramework : public PopupTest {};

TEST_F(PopupFramework, EntryAndExitMoveTheFrameAndLockForTheirLength) {
  struct Case {
    int32_t type;
    float entryLock, exitLock;
    eng::Vec2 shownAt;  // where the frame rests once shown
    float shownScale;
    eng::Vec2 goneAt;
    float goneScale;
  };
  const float W = 1536, H = 2048;
  // Type 0 slides through the middle and leaves to the right, resting at x = 1536 * 1.5 = 2304.
  // Type 3 stays at 0.6 of the height, 1228.8, and shrinks to nothing. Type 7 leaves the frame
  // where it is but still locks for 0.4 s each way.
  const Case cases[] = {
      {0, 0.4f, 0.4f, {W / 2, H / 2}, 1, {W * 1.5f, H / 2}, 1},
      {3, 0.45f, 0.2f, {W / 2, 0.6f * H}, 1, {W / 2, 0.6f * H}, 0},
      {7, 0.4f, 0.4f, {0, 0}, 1, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The log is shared by the whole test, so it is emptied here for the exact two-sound
    // comparison at the end of each case.
    sound_.effects.clear();
    TypedPop* pop = show(TypedPop::create(c.type));
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->getLockTime(), c.entryLock);
    EXPECT_EQ(pop->getOpacity(), BasePopLayer::kBackdropOpacity);
    EXPECT_EQ(pop->getContentSize(), eng::Size(W, H));  // the backdrop covers the screen
    // Looks 0.05 s before the lock should end, then well after it, so a lock that is too short or
    // never opens fails.
    stepSeconds(c.entryLock - 0.05);
    EXPECT_TRUE(pop->getIsLock());
    stepSeconds(0.7);
    EXPECT_FALSE(pop->getIsLock());
    eng::Sprite* frame = pop->getFrame();
    EXPECT_NEAR(frame->getPositionX(), c.shownAt.x, 0.01);
    EXPECT_NEAR(frame->getPositionY(), c.shownAt.y, 0.01);
    EXPECT_NEAR(frame->getScaleX(), c.shownScale, 1e-4);
    EXPECT_NEAR(frame->getScaleY(), c.shownScale, 1e-4);

    pop->disappear();
    EXPECT_EQ(pop->getOpacity(), 0);  // the dim goes at once
    EXPECT_FLOAT_EQ(pop->getLockTime(), c.exitLock);
    stepSeconds(0.5);
    EXPECT_FALSE(pop->getIsLock());
    EXPECT_NEAR(frame->getPositionX(), c.goneAt.x, 0.01);
    EXPECT_NEAR(frame->getPositionY(), c.goneAt.y, 0.01);
    EXPECT_NEAR(frame->getScaleX(), c.goneScale, 1e-4);
    EXPECT_EQ(sound_.names(), (std::vector<std::string>{"ui_swipe_in.mp3", "ui_swipe_out.mp3"}));
    // Taken out here so that the next case starts without the previous pop-up in the scene.
    pop->removeFromParent();
  }
}

TEST_F(PopupFramework, SlideStartsLeftOfTheScreenAboveTheBanner) {
  // Stored before the pop-up is created, since the position is checked right after show. The frame
  // is raised by half the banner height, 120 / 2 = 60, and keeps that height during the slide.
  eng::SettingsStore::getInstance().setFloatForKey("bHeight", 120);
  TypedPop* pop = show(TypedPop::create(0));
  // -768 is half a screen width left of the edge, the mirror image of the place where the exit
  // ends.
  EXPECT_NEAR(pop->getFrame()->getPositionX(), -768, 0.01);
  EXPECT_NEAR(pop->getFrame()->getPositionY(), 1024 + 60, 0.01);
  stepSeconds(1);
  EXPECT_NEAR(pop->getFrame()->getPositionX(), 768, 0.01);
  EXPECT_NEAR(pop->getFrame()->getPositionY(), 1024 + 60, 0.01);
}

TEST_F(PopupFramework, PressesDuringTheEntryDoNothing) {
  PopLayer1* card = show(PopLayer1::create());
  ASSERT_NE(card, nullptr);
  for (double t : {0.05, 0.2, 0.3}) {
    // t is a moment on the director's clock, so only the time still missing is stepped and frames
    // used by earlier taps are not added on top.
    stepSeconds(t - eng::Director::getInstance().getTotalTime());
    tap(card->getCloseItem());
  }
  stepSeconds(1.5);
  EXPECT_EQ(card->getParent(), scene_);  // still open
  EXPECT_EQ(sound_.count("ui_swipe_out.mp3"), 0u);

  // The same press after the entry does close the card, which shows that the lock was what held
  // the earlier ones back.
  tap(card->getCloseItem());
  EXPECT_TRUE(card->getIsLock());
  stepSeconds(0.5);
  EXPECT_EQ(card->getParent(), nullptr);
  EXPECT_EQ(sound_.count("ui_swipe_out.mp3"), 1u);
}

TEST_F(PopupFramework, BackdropSwallowsEveryTouch) {
  // The counter's layer lies at order 0 and show adds pop-ups at 5, so a touch reaches the counter
  // only if the pop-up lets it through.
  addTouchCounter();
  tapAt({100, 100});
  ASSERT_EQ(counter_.began, 1);  // nothing above the counter yet

  PopLayer1* card = show(PopLayer1::create());
  stepSeconds(1);
  tapAt({100, 100});                  // on the dim, outside the frame
  tapAt(centreOf(card->getFrame()));  // on the frame, off every button
  tap(card->getCloseItem());          // a button takes it
  // Still the one touch from before the card opened: none of the three taps came through.
  EXPECT_EQ(counter_.began, 1);

  stepSeconds(1);  // closed and gone: touches reach the layer below again
  ASSERT_EQ(card->getParent(), nullptr);
  tapAt({100, 100});
  EXPECT_EQ(counter_.began, 2);
}

TEST_F(PopupFramework, OnRemoveRunsOnceBeforeThePopupLeaves) {
  Opener plain;
  DerivedOpener derived;
  // Both addresses have to be of type Opener* for the list to compile, hence the cast. The calls
  // then go through the same base member pointer.
  for (Opener* opener : {&plain, static_cast<Opener*>(&derived)}) {
    PopLayer1* card = show(PopLayer1::create());
    card->setOnRemoveSelector(opener, &Opener::reopen);
    EXPECT_EQ(card->getOnRemoveTarget(), opener);
    waitUnlocked(card);
    card->disappearAndRemove();
    // 0.3 s falls inside the exit animation and the further 0.2 s beyond its end, so the call and
    // the removal must both happen between the two looks.
    stepSeconds(0.3);
    EXPECT_EQ(opener->calls, 0);  // the exit animation first
    EXPECT_EQ(card->getParent(), scene_);
    stepSeconds(0.2);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(card->getOnRemoveTarget(), nullptr);
    // Leaves time for a mistaken second call, which would make the totals below 2 or 20.
    stepSeconds(1);
  }
  EXPECT_EQ(plain.calls, 1);
  EXPECT_EQ(derived.calls, 10);  // a virtual member reaches the override
}

TEST_F(PopupFramework, ChangeSceneLocksAndReplacesTheSceneAtTheNextFrame) {
  PopLayer1* card = show(PopLayer1::create());
  waitUnlocked(card);
  card->changeScene(SceneType::Map);
  EXPECT_FLOAT_EQ(card->getLockTime(), BasePopLayer::kSceneChangeLock);
  // The fixture's maker for the map scene records kind 1. The scene is built during the call
  // itself, before a frame has run.
  ASSERT_EQ(scenesMade_, std::vector<int>{1});
  auto& director = eng::Director::getInstance();
  // The director only notes the new scene for now; the swap comes with the next frame, so the
  // card's own scene is still running when changeScene returns.
  EXPECT_EQ(director.getRunningScene(), scene_);
  EXPECT_EQ(director.getNextScene(), madeScenes_[0].get());
  step();
  EXPECT_EQ(director.getRunningScene(), madeScenes_[0].get());
}

TEST_F(PopupFramework, ChangeSceneToAnUnknownTypeOnlyLocks) {
  PopLayer1* card = show(PopLayer1::create());
  waitUnlocked(card);
  // 7 matches neither of the scene types that the fixture has makers for, so nothing is built, yet
  // the lock is set all the same.
  card->changeScene(static_cast<SceneType>(7));
  EXPECT_FLOAT_EQ(card->getLockTime(), BasePopLayer::kSceneChangeLock);
  EXPECT_TRUE(scenesMade_.empty());
  // 9.9 s is still locked and 10.1 s is free, which places the end of the lock between the two.
  // With no new scene the card becomes usable again by itself.
  stepSeconds(9.9);
  EXPECT_TRUE(card->getIsLock());
  stepSeconds(0.2);
  EXPECT_FALSE(card->getIsLock());
  EXPECT_EQ(eng::Director::getInstance().getRunningScene(), scene_);
}

TEST_F(PopupFramework, CardCarriesTitleCloseButtonAndPictureBehindButtons) {
  // Set before the card is made and initLabel is called, because the title is built from the
  // current level.
  data().setCurLevel(37);
  PopLayer1* card = show(PopLayer1::create());
  card->initLabel();
  card->createBottomADSOfMine();
  const eng::Size f = card->getFrame()->getContentSize();
  ASSERT_EQ(f, eng::Size(1100, 1300));
  EXPECT_EQ(card->getLevelLabel()->getString(), "LEVEL 37");
  EXPECT_NEAR(card->getLevelLabel()->getPositionY(), f.height * 0.943f, 0.01);
  const eng::Size close = card->getCloseItem()->getContentSize();
  EXPECT_EQ(close, eng::Size(110, 110));
  EXPECT_NEAR(card->getCloseItem()->getPositionX(), f.width - 11, 0.01);
  EXPECT_NEAR(card->getCloseItem()->getPositionY(), f.height - 66, 0.01);
  // The picture, added last, still lies under the buttons.
  const auto& children = card->getFrame()->getChildren();
  // The picture is looked up by its size, 360 x 300, so another child of the frame with that size
  // would make the search ambiguous.
  auto photo = std::find_if(children.begin(), children.end(), [](eng::Node* n) {
    return n->getContentSize() == eng::Size(360, 300);
  });
  ASSERT_NE(photo, children.end());
  EXPECT_EQ((*photo)->getPosition(), eng::Vec2(f.width * 0.5f, f.height * 0.45f));
  // Order of adding would put the picture on top, so its local z order has to be lower than the
  // menu's.
  EXPECT_LT((*photo)->getLocalZOrder(), card->getMenu()->getLocalZOrder());
  EXPECT_FALSE(card->getIsAnimateStars());
}

// --- the star row -------------------------------------------------------------------------

class StarRow : public PopupTest {
 protected:
  // The frame's stars in the order they were added: "g0" grey left, "G1" green middle...
  static std::vector<std::string> starOrder(PopLayer1* card) {
    std::vector<std::string> out;
    for (eng::Node* child : card->getFrame()->getChildren()) {
      const std::string& n = child->getName();
      // The number of characters cut off is the length of the prefix, 10 for grey and 11 for
      // green, which leaves just the star's index.
      if (n.rfind("star_gray_", 0) == 0) out.push_back("g" + n.substr(10));
      if (n.rfind("star_green_", 0) == 0) out.push_back("G" + n.substr(11));
    }
    return out;
  }
  // Stars stand 190 apart around the middle of the 1100 wide frame: x is 360, 550 and 740, and y
  // is 1300 * 0.76 = 988.
  static eng::Vec2 place(int i) { return {550 + (i - 1) * 190.f, 1300 * 0.76f}; }
};

TEST_F(StarRow, LitStarsFollowTheStateAndAreAddedLeftRightMiddle) {
  // Two stars light the left and the middle one, not the right. Green stars come after all three
  // grey ones, and a state outside the known values lights none.
  const std::pair<LevelState, std::vector<std::string>> cases[] = {
      {LevelState::Locked, {"g0", "g2", "g1"}},
      {LevelState::Open, {"g0", "g2", "g1"}},
      {LevelState::OneStar, {"g0", "g2", "g1", "G0"}},
      {LevelState::TwoStars, {"g0", "g2", "g1", "G0", "G1"}},
      {LevelState::ThreeStars, {"g0", "g2", "g1", "G0", "G2", "G1"}},
      {static_cast<LevelState>(9), {"g0", "g2", "g1"}},
  };
  for (const auto& [state, order] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    PopLayer1* card = show(PopLayer1::create());
    card->initStar(state);
    EXPECT_EQ(starOrder(card), order);
    for (int i = 0; i < 3; ++i) {
      eng::Node* grey = card->getFrame()->getChildByName("star_gray_" + std::to_string(i));
      EXPECT_NEAR(grey->getPositionX(), place(i).x, 0.01);
      EXPECT_NEAR(grey->getPositionY(), place(i).y, 0.01);
      // A green star may rightly be missing here; starOrder above has already checked which ones
      // must exist.
      if (eng::Node* green = card->getFrame()->getChildByName("star_green_" + std::to_string(i))) {
        EXPECT_TRUE(green->isVisible());
        EXPECT_EQ(green->getPosition(), grey->getPosition());
      }
    }
    card->removeFromParent();
  }
  EXPECT_TRUE(sound_.count("get_star1.mp3") == 0);  // no animation, no sound
}

TEST_F(StarRow, AnimatedStarsFlyInOneAfterAnotherWithSoundAndBurst) {
  PopLayer1* card = show(PopLayer1::create());
  card->setIsAnimateStars(true);
  card->initStar(LevelState::ThreeStars);
  eng::Node* frame = card->getFrame();
  for (int i = 0; i < 3; ++i) {
    eng::Node* green = frame->getChildByName("star_green_" + std::to_string(i));
    ASSERT_NE(green, nullptr);
    EXPECT_FALSE(green->isVisible());
    EXPECT_FLOAT_EQ(green->getScale(), 2);
    // A waiting star is hidden, twice its size and 400 up and to the left of its place: the left
    // one starts at (-40, 1388).
    EXPECT_EQ(green->getPosition(), place(i) + eng::Vec2(-400, 400));
  }

  // With a landing at 0.8 s and a flight of 0.3 s the left star sets off at 0.5 s; the next
  // follows 0.2 s later, at 0.7 s.
  stepSeconds(0.55);  // the left star is on its way, the others still wait
  EXPECT_TRUE(frame->getChildByName("star_green_0")->isVisible());
  EXPECT_FALSE(frame->getChildByName("star_green_1")->isVisible());

  // The last landing is due at 0.8 + 2 * 0.2 = 1.2 s, so this looks just after it, while the
  // bursts are still there.
  stepSeconds(1.25 - 0.55);  // all three have landed, each with its burst
  std::vector<eng::ParticleSystem*> bursts;
  for (eng::Node* child : frame->getChildren())
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) bursts.push_back(p);
  ASSERT_EQ(bursts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(bursts[i]->isLoaded());
    EXPECT_TRUE(bursts[i]->isAutoRemoveOnFinish());
    // Bursts are added as the stars land, left, middle, right, so their index matches the place
    // although the star nodes were added in another order.
    EXPECT_EQ(bursts[i]->getPosition(), place(i));
  }

  stepSeconds(0.5);
  for (int i = 0; i < 3; ++i) {
    eng::Node* green = frame->getChildByName("star_green_" + std::to_string(i));
    EXPECT_TRUE(green->isVisible());
    EXPECT_NEAR(green->getPositionX(), place(i).x, 0.01);
    EXPECT_NEAR(green->getPositionY(), place(i).y, 0.01);
    EXPECT_NEAR(green->getScale(), 1, 1e-5);
    // The stars may spin by whole turns on their way, so the angle is compared modulo 360.
    EXPECT_NEAR(std::fmod(green->getRotation(), 360.f), 0, 1e-3);
  }
  // Picks out the star sounds, since the log also holds the sound of the card's own entry.
  std::vector<popuptest::RecordingSound::Effect> stars;
  for (const auto& e : sound_.effects)
    if (e.name.rfind("get_star", 0) == 0) stars.push_back(e);
  ASSERT_EQ(stars.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stars[i].name, "get_star" + std::to_string(i + 1) + ".mp3");
    // The logged time is the director's clock, not the time since initStar, so the card has to be
    // made at the start of the test before any stepping. The sounds are due at 0.8, 1.0 and 1.2 s,
    // give or take about two frames.
    EXPECT_NEAR(stars[i].time, 0.8 + 0.2 * i, 0.04);  // wait, then a 0.3 s flight
  }
  stepSeconds(3);  // the bursts have taken themselves away
  for (eng::Node* child : frame->getChildren())
    EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(child), nullptr);
}

}  // namespace
}  // namespace game
