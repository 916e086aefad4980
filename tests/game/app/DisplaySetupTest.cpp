#include "game/app/DisplaySetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace game {
namespace {

struct Screen {
  float width, height;
  eng::Size design;
  const char* directory;
  eng::Size resource;
  float scale;
};

// Frame sizes of real phones and of the edges of the rules.
const Screen kScreens[] = {
    // 9:16 (1.78) is not tall: the normal design size, full-size resources.
    {1080, 1920, {1536, 2048}, "xxhdpi", {1536, 2048}, 1.f},
    // 1:2 is tall: the design height follows the screen, the full-size set matches it.
    {1080, 2160, {1536, 2360}, "xxhdpi", {1536, 2360}, 1.f},
    // A width not in the list takes the half-size set at half scale.
    {720, 1280, {1536, 2048}, "xhdpi", {768, 1024}, 0.5f},
    // 750 is in the list although it is narrower than 1080.
    {750, 1334, {1536, 2048}, "xxhdpi", {1536, 2048}, 1.f},
    // Exactly 1.8 counts as tall; the half-size set keeps half the tall height.
    {800, 1440, {1536, 2124}, "xhdpi", {768, 1062}, 0.5f},
    {1125,
     2436,
     {1536, static_cast<float>(1180.0 * 2436 / 1125)},
     "xxhdpi",
     {1536, static_cast<float>(1180.0 * 2436 / 1125)},
     1.f},
    // Just below 1.8 stays normal.
    {1000, 1799, {1536, 2048}, "xhdpi", {768, 1024}, 0.5f},
    // The width decides the set, whatever the height; a landscape frame is normal.
    {1536, 2048, {1536, 2048}, "xxhdpi", {1536, 2048}, 1.f},
    {1242,
     2688,
     {1536, static_cast<float>(1180.0 * 2688 / 1242)},
     "xxhdpi",
     {1536, static_cast<float>(1180.0 * 2688 / 1242)},
     1.f},
    {1920, 1080, {1536, 2048}, "xhdpi", {768, 1024}, 0.5f},
    {1081, 1920, {1536, 2048}, "xhdpi", {768, 1024}, 0.5f},
};

TEST(DisplaySetup, ScreensGetTheirDesignSizeResourceSetAndScale) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)));
    DisplayPlan plan = planDisplay(s.width, s.height);
    EXPECT_EQ(plan.sizes.design, s.design);
    EXPECT_EQ(plan.resourceDirectory, s.directory);
    EXPECT_EQ(plan.resourceSize, s.resource);
    EXPECT_FLOAT_EQ(plan.contentScaleFactor, s.scale);
  }
}

TEST(DisplaySetup, AHostWithOneSetGetsItForEveryScreen) {
  for (const Screen& s : kScreens) {
    for (const char* set : {"xhdpi", "xxhdpi"}) {
      DisplayPlan plan = planDisplay(s.width, s.height, set);
      EXPECT_EQ(plan.resourceDirectory, set);
      EXPECT_EQ(plan.sizes.design, s.design) << "the design size is the screen's alone";
      EXPECT_EQ(plan.searchPaths, searchPathsFor(set));
      EXPECT_FLOAT_EQ(plan.contentScaleFactor,
                      contentScaleFactorFor(plan.resourceSize, plan.sizes.design));
    }
  }
}

TEST(DisplaySetup, SearchPathsStartWithTheSetThenTheSharedFolders) {
  EXPECT_EQ(searchPathsFor("xhdpi"),
            (std::vector<std::string>{"xhdpi", "xhdpi/packedTexture", "xhdpi/animation", "effect",
                                      "fonts", "levels", "numbers", "res", "sounds"}));
}

TEST(DisplaySetup, AppliesThePlanToTheEngine) {
  auto& director = eng::Director::getInstance();
  auto& files = eng::FileUtils::getInstance();
  const auto savedPaths = files.getSearchPaths();
  director.setAnimationInterval(0.5);
  director.setDisplayStats(true);
  director.getView().setFrameSize(1080, 2160);

  DisplayPlan plan = applyDisplaySetup();

  EXPECT_EQ(director.getView().getDesignResolutionSize(), eng::Size(1536, 2360));
  EXPECT_EQ(director.getView().getResolutionPolicy(), eng::ResolutionPolicy::NoBorder);
  // Tall screens show exactly 1180 units of width and the whole height.
  EXPECT_NEAR(director.getVisibleSize().width, 1180, 0.5);
  EXPECT_NEAR(director.getVisibleSize().height, 2360, 0.5);
  EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1);
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_EQ(files.getSearchPaths(), plan.searchPaths);

  director.getView().setFrameSize(720, 1280);
  applyDisplaySetup();
  EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 0.5f);
  // On 9:16 the no-border fit crops the sides: 1152 of the 1536 units show.
  EXPECT_NEAR(director.getVisibleSize().width, 1152, 0.5);
  EXPECT_EQ(files.getSearchPaths().front(), "xhdpi");

  director.setContentScaleFactor(1);
  director.getView().setFrameSize(1536, 2048);
  director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
  files.setSearchPaths(savedPaths);
}

// Windows wider than 3:4 get a 3:4 picture; narrower ones keep their shape, and with it the
// fit they had. The whole design stays in view in any window.
TEST(PictureAspect, LandscapeWindowsGetAPortraitPictureThatShowsTheWholeDesign) {
  struct Case {
    double window, picture;
  };
  for (const Case& c :
       {Case{16.0 / 9, 0.75}, Case{1.0, 0.75}, Case{4.0 / 3, 0.75}, Case{0.75, 0.75},
        Case{9.0 / 16, 9.0 / 16}, Case{9.0 / 19.5, 9.0 / 19.5}, Case{0.0, 0.75}}) {
    EXPECT_DOUBLE_EQ(pictureAspectFor(c.window), c.picture) << c.window;
  }
  for (double window : {16.0 / 9, 1.0, 0.75, 9.0 / 16, 9.0 / 19.5}) {
    const double aspect = pictureAspectFor(window);
    const float height = 1080, width = static_cast<float>(height * aspect);
    const DisplayPlan plan = planDisplay(width, height);
    // The no-border fit crops only the design's sides, never its top or bottom.
    const float scale =
        std::max(width / plan.sizes.design.width, height / plan.sizes.design.height);
    EXPECT_NEAR(height / scale, plan.sizes.design.height, 1.0) << window;
    EXPECT_LE(width / scale, plan.sizes.design.width + 1.0f) << window;
  }
}

}  // namespace
}  // namespace game
