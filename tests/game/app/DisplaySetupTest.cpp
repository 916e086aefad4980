#include "game/app/DisplaySetup.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
