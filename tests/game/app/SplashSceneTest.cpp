#include "game/app/SplashScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/render/OffscreenCanvas.h"
#include "game/app/DisplaySetup.h"
#include "game/data/DailyMissionManager.h"
#include "game/ui/MapScene.h"

namespace game {
namespace {

class Splash : public apptest::AppTest {
 protected:
  // The display of a frame size, as start-up leaves it, with the generated resources.
  void display(float width, float height) {
    // The setup call takes no arguments, so the frame size has to be in the view before it runs.
    eng::Director::getInstance().getView().setFrameSize(width, height);
    applyDisplaySetup();
  }
  // Runs a new splash scene and returns the splash in it.
  SplashScene* runSplash() {
    // The running scene owns the splash that is returned; a test that steps past the hand-over to
    // the map holds its own reference.
    eng::Scene* scene = SplashScene::createScene();
    eng::Director::getInstance().runWithScene(scene);
    return SplashScene::findIn(scene);
  }
  static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
};

TEST_F(Splash, PictureCoversTheVisibleAreaWithTheLogoAboveAndTheBarHidden) {
  // Two shapes at three sizes: 1080x1920 and 720x1280 are both 9:16, while 1080x2160 is a taller
  // 1:2, so the scale has to follow the shape as well as the size.
  for (eng::Size frame : {eng::Size(1080, 1920), eng::Size(1080, 2160), eng::Size(720, 1280)}) {
    SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
    eng::Director::getInstance().reset();
    display(frame.width, frame.height);
    SplashScene* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(running()->getChildrenCount(), 1u);

    const eng::Rect visible = eng::Director::getInstance().getView().getVisibleRect();
    eng::Sprite* bg = splash->getBackground();
    const eng::Size picture = bg->getContentSize();
    ASSERT_GT(picture.width, 0) << "Splash_bg.jpg is loaded";
    EXPECT_NEAR(bg->getPositionX(), visible.origin.x + visible.size.width / 2, 0.01);
    EXPECT_NEAR(bg->getPositionY(), visible.origin.y + visible.size.height / 2, 0.01);
    // The bounding box includes the background's scale and the content size does not. The box is
    // therefore compared with the visible area, while the children below are placed by the
    // unscaled picture size.
    const eng::Rect box = bg->getBoundingBox();
    // Covers both axes and fits one of them exactly.
    EXPECT_GE(box.size.width, visible.size.width - 0.01);
    EXPECT_GE(box.size.height, visible.size.height - 0.01);
    EXPECT_TRUE(std::abs(box.size.width - visible.size.width) < 0.01 ||
                std::abs(box.size.height - visible.size.height) < 0.01);

    eng::Sprite* logo = splash->getLogo();
    EXPECT_EQ(logo->getParent(), bg);
    EXPECT_FLOAT_EQ(logo->getPositionX(), picture.width * 0.5f);
    // With its anchor in the centre, half the logo's height above the picture's top edge puts the
    // logo wholly above the picture, its bottom resting on that edge.
    EXPECT_FLOAT_EQ(logo->getPositionY(), picture.height + logo->getContentSize().height * 0.5f);

    eng::Sprite* track = splash->getProgressBackground();
    EXPECT_EQ(track->getParent(), bg);
    EXPECT_FALSE(track->isVisible());
    EXPECT_FLOAT_EQ(track->getPositionX(), picture.width * 0.5f);
    EXPECT_FLOAT_EQ(track->getPositionY(), picture.height * 0.22f);

    eng::ProgressTimer* bar = splash->getProgressBar();
    EXPECT_EQ(bar->getParent(), track);
    EXPECT_EQ(bar->getPosition(), track->getContentSize().toVec2() * 0.5f);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge in width
    // only.
    EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 0.f);
    EXPECT_GT(bar->getContentSize().width, 0) << "splash_progress.png is loaded";
  }
}

TEST_F(Splash, LogoDropsWithAnOvershootThenAllFifteenSheetsLoadAndTheMapTakesOver) {
  display(1080, 1920);
  eng::RefPtr<SplashScene> splash = runSplash();
  eng::Sprite* logo = splash->getLogo();
  const float startY = logo->getPositionY();
  // The logo is a child of the background, so the drop of 40% is measured in the picture's own
  // units, before scaling.
  const float endY = startY - 0.4f * splash->getBackground()->getContentSize().height;

  // At 60 frames a second 29 frames are 0.483 s, one frame short of the half-second wait.
  driver_.step(29);
  EXPECT_FLOAT_EQ(logo->getPositionY(), startY) << "the logo waits half a second";
  // The overshoot is gone by the time the drop ends, so the lowest point has to be gathered on
  // each frame.
  float lowest = startY;
  for (int i = 0; i < 38; ++i) {  // past the end of the 0.6 s drop
    driver_.step();
    lowest = std::min(lowest, logo->getPositionY());
  }
  EXPECT_LT(lowest, endY - 1) << "the back-out ease overshoots";
  EXPECT_NEAR(logo->getPositionY(), endY, 0.01);
  EXPECT_EQ(splash->getLoadCounter(), 0);
  EXPECT_FALSE(splash->getProgressBackground()->isVisible());
  EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("balls.pvr.ccz"), nullptr);

  // 0.15 s later (1.25 s in) the bar shows and every sheet loads within one call.
  driver_.step(7);
  // 29 + 38 + 7 = 74 frames, or 1.233 s; the next step is the 75th and lands on 1.25 s.
  EXPECT_EQ(splash->getLoadCounter(), 0) << "not before 1.25 s";
  driver_.step();
  EXPECT_EQ(splash->getLoadCounter(), kSplashSheetCount);
  EXPECT_TRUE(splash->getProgressBackground()->isVisible());
  for (const char* sheet : kSplashSheets) {
    EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey(std::string(sheet) + ".pvr.ccz"),
              nullptr)
        << sheet;
  }
  // One frame of each of a few sheets, by the names the screens use.
  for (const char* frame :
       {"base_ball_1.png", "play_progress_bar.png", "play_progress_star_green.png"}) {
    // Finding a frame by name shows that the sheet's frame list was registered too, not just its
    // texture.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance().hasSpriteFrame(frame)) << frame;
  }
  EXPECT_EQ(splash->getProgressBar()->getPercentage(), 0.f) << "the bar is never advanced";

  // The map takes over on the next frame, with no transition.
  EXPECT_NE(SplashScene::findIn(running()), nullptr);
  driver_.step();
  EXPECT_EQ(running()->getName(), MapScene::kSceneName);
  EXPECT_EQ(SplashScene::findIn(running()), nullptr);
}

// Drawn: the sheets the map shows are ready when it opens; the others hold no pixels until a
// screen that shows them is built.
TEST_F(Splash, TheMapsSheetsAreReadyAndTheOthersWaitForAScreenThatShowsThem) {
  display(1080, 1920);
  auto canvas = eng::OffscreenCanvas::create(1080, 1920);
  eng::Director& director = eng::Director::getInstance();
  director.setRenderer(&canvas->getRenderer());
  runSplash();
  driver_.step(76);
  ASSERT_EQ(running()->getName(), MapScene::kSceneName);
  driver_.step(eng::Director::kSceneSettleFrames);
  for (const char* sheet : kSplashSheets) {
    const eng::Texture* texture =
        eng::TextureCache::getInstance().getTextureForKey(std::string(sheet) + ".pvr.ccz");
    ASSERT_NE(texture, nullptr) << sheet;
    // Some of the map's own show only on some visits (a pop-up at the first launch).
    EXPECT_TRUE(MapScene::drawsSheet(sheet) || texture->isParked()) << sheet;
  }
  EXPECT_FALSE(eng::TextureCache::getInstance().getTextureForKey("map.pvr.ccz")->isParked());
  director.setRenderer(nullptr);
}

TEST_F(Splash, SheetsLoadInTheTableOrderAndAMissingOneIsSkipped) {
  // A copy of the resource set without "ui4": every other sheet still loads.
  display(1080, 1920);
  const std::filesystem::path root = eng::FileUtils::getInstance().getResourceRoot();
  const std::filesystem::path copy = dir_.path() / "res";
  std::filesystem::create_directories(copy / "xxhdpi");
  // Without the recursive option the copy takes just the files directly inside, and it creates the
  // last directory but not its parents, which is why those are made first.
  std::filesystem::copy(root / "xxhdpi" / "packedTexture", copy / "xxhdpi" / "packedTexture");
  std::filesystem::remove(copy / "xxhdpi" / "packedTexture" / "ui4.pvr.ccz");
  // The second path stops at xxhdpi, one level above the real sheets, so the removed sheet is not
  // found there by its bare name while other images still are.
  eng::FileUtils::getInstance().setSearchPaths(
      {(copy / "xxhdpi" / "packedTexture").string(), (root / "xxhdpi").string()});

  gametest::LogCapture log;
  // This splash is never run in a scene; the load is called directly, so no timing is involved.
  eng::RefPtr<SplashScene> splash = SplashScene::create();
  splash->onLoadResource();
  // The counter includes the sheet that could not be loaded, so it still reaches the full count
  // while 14 textures are present.
  EXPECT_EQ(splash->getLoadCounter(), kSplashSheetCount);
  std::vector<std::string> loaded;
  for (const char* sheet : kSplashSheets) {
    if (eng::TextureCache::getInstance().getTextureForKey(std::string(sheet) + ".pvr.ccz"))
      loaded.push_back(sheet);
  }
  EXPECT_EQ(loaded.size(), 14u);
  EXPECT_EQ(std::find(loaded.begin(), loaded.end(), "ui4"), loaded.end());
  bool named = false;
  for (const auto& line : log.lines())
    named |= line.message.find("ui4.pvr.ccz") != std::string::npos;
  EXPECT_TRUE(named) << "the log names the missing sheet";
  EXPECT_EQ(kSplashSheets[0], std::string("balls"));
  EXPECT_EQ(kSplashSheets[kSplashSheetCount - 1], std::string("ballEffect2"));
}

TEST_F(Splash, StartsTheMapMusicOnceAndRunsTheDailyCheck) {
  display(1080, 1920);
  // The old date has to be stored before the splash is built, because the daily check replaces it
  // with today's.
  eng::SettingsStore::getInstance().setIntegerForKey("lastStartDate", 20000101);
  runSplash();
  EXPECT_TRUE(data().getIsInMap());
  // Comparing the whole list fixes the order, stop before play, and rules out further sound calls.
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop", "music bg-map.mp3 loop"}));
  // A later day than the last start: the daily bonus is armed.
  EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("lastStartDate"),
            DailyMissionManager::localDate());
  EXPECT_TRUE(DailyMissionManager::getInstance().NeedToShowDailyBonus());

  // The flag is set: a second splash leaves the music playing.
  sound_.calls.clear();
  // Building the scene is enough to reach the music step; it need not be run.
  SplashScene::createScene();
  EXPECT_TRUE(sound_.calls.empty());

  // With music switched off the flag is still set but nothing plays.
  data().setIsInMap(false);
  // Clearing the flag lets the music step happen again. The switched-off setting then suppresses
  // the play call alone, so the stop is still recorded.
  data().setIsMusicOn(false);
  sound_.calls.clear();
  SplashScene::createScene();
  EXPECT_TRUE(data().getIsInMap());
  EXPECT_EQ(sound_.calls, (std::vector<std::string>{"stop"}));
}

TEST_F(Splash, AdvertsFollowTheFurthestLevel) {
  // The rows sit on both sides of each threshold: the opening advert starts at level 3 and the
  // leaving one at 21. The second list holds new requests only, as row 20 shows: its opening
  // advert is not repeated there.
  struct Case {
    int farest;
    std::vector<std::string> atOpen, atLeave;
  };
  const Case cases[] = {
      {1, {}, {}},  // a fresh install asks for neither
      {2, {}, {}}, {3, {"showAD 1"}, {}}, {20, {"showAD 1"}, {}}, {21, {"showAD 1"}, {"showAD 3"}},
  };
  display(1080, 1920);
  for (const Case& c : cases) {
    SCOPED_TRACE("furthest level " + std::to_string(c.farest));
    eng::Director::getInstance().reset();
    game::JniAdAbout::getIntance().init();
    // Level 1 is not written, so the first row reads the default of untouched data.
    if (c.farest > 1) data().setFarestLevel(c.farest);
    EXPECT_EQ(data().getFarestLevel(), c.farest);
    runSplash();
    EXPECT_EQ(shownAds(), c.atOpen);
    // Long enough for the load at 1.25 s and the map's take-over one frame later.
    driver_.stepSeconds(1.3);
    EXPECT_EQ(shownAds(), c.atLeave);
  }
}

}  // namespace
}  // namespace game
