/*
 * Checks the arithmetic that fits a design area into a frame under the no-border policy: one scale
 * for both axes, a centred crop on the axis that overflows, and the conversions built on it. A
 * parameterised test covers several screen shapes on a fresh view each time. The last test goes
 * through the shared director, so it sets both sizes itself before converting.
 */
#include "engine/scene/View.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"

namespace {

// Frame sizes are in pixels; design, visible and origin values are in design units. One scale is
// enough because both axes must share it.
struct FitCase {
  float frameW, frameH, designW, designH;
  float scale, visibleW, visibleH, originX, originY;
};

class NoBorderFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(NoBorderFit, ScalesByTheLargerRatioAndCropsTheOtherAxis) {
  const FitCase& c = GetParam();
  eng::View v;
  v.setFrameSize(c.frameW, c.frameH);
  v.setDesignResolutionSize(c.designW, c.designH, eng::ResolutionPolicy::NoBorder);
  EXPECT_NEAR(v.getScaleX(), c.scale, 1e-4);
  EXPECT_NEAR(v.getScaleY(), c.scale, 1e-4);
  EXPECT_NEAR(v.getVisibleSize().width, c.visibleW, 0.05);
  EXPECT_NEAR(v.getVisibleSize().height, c.visibleH, 0.05);
  EXPECT_NEAR(v.getVisibleOrigin().x, c.originX, 0.05);
  EXPECT_NEAR(v.getVisibleOrigin().y, c.originY, 0.05);
  // The visible area fills the frame exactly.
  EXPECT_NEAR(v.getVisibleSize().width * v.getScaleX(), c.frameW, 0.01);
  EXPECT_NEAR(v.getVisibleSize().height * v.getScaleY(), c.frameH, 0.01);
}

// First case: the ratios are 1080/1536 ≈ 0.703 and 1920/2048 = 0.9375, and the larger wins.
// Visible width is 1080/0.9375 = 1152, and the origin is half the hidden rest, (1536 - 1152)/2 =
// 192. In the landscape case the width ratio 4/3 wins, so 1024/(4/3) = 768 units of height show,
// starting at (2048 - 768)/2 = 640.
INSTANTIATE_TEST_SUITE_P(Screens, NoBorderFit,
                         ::testing::Values(
                             // 9:16 phone: 1152 of the 1536 units of width show.
                             FitCase{1080, 1920, 1536, 2048, 0.9375f, 1152, 2048, 192, 0},
                             // Tall phone with the tall design height: exactly 1180 units wide.
                             FitCase{1080, 2160, 1536, 2360, 2160.f / 2360.f, 1180, 2360, 178, 0},
                             FitCase{720, 1280, 1536, 2048, 0.625f, 1152, 2048, 192, 0},
                             FitCase{750, 1334, 1536, 2048, 1334.f / 2048.f,
                                     750 / (1334.f / 2048.f), 2048,
                                     (1536 - 750 / (1334.f / 2048.f)) / 2, 0},
                             // A landscape window crops the height instead.
                             FitCase{2048, 1024, 1536, 2048, 4.f / 3.f, 1536, 768, 0, 640}));

TEST(View, FramePixelsMapToDesignUnitsAndBack) {
  eng::View v;
  v.setFrameSize(1080, 1920);
  v.setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
  // Top-left pixel is the visible area's top-left corner.
  eng::Vec2 d = v.frameToDesign({0, 0});
  // Frame y runs down and design y runs up, so pixel row 0 maps to the top, 2048, and not to 0.
  EXPECT_NEAR(d.x, 192, 1e-3);
  EXPECT_NEAR(d.y, 2048, 1e-3);
  eng::Vec2 p = v.designToFrame({768, 1024});
  EXPECT_NEAR(p.x, 540, 1e-3);
  EXPECT_NEAR(p.y, 960, 1e-3);
  // The viewport is the whole design area in pixels, 1536 × 0.9375 = 1440 wide. Centred on a 1080
  // frame it starts at (1080 - 1440)/2 = -180, off the left side.
  EXPECT_NEAR(v.getViewPortRect().origin.x, -180, 1e-3);
  EXPECT_NEAR(v.getViewPortRect().size.width, 1440, 1e-3);
}

TEST(Director, ConvertsBetweenDesignAndUiCoordinates) {
  auto& d = eng::Director::getInstance();
  d.getView().setFrameSize(1536, 2048);
  d.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
  eng::Vec2 ui = d.convertToUI({100, 2000});
  EXPECT_FLOAT_EQ(ui.x, 100);
  // UI y is measured from the top: 2048 - 2000 = 48. Converting back applies the same flip.
  EXPECT_FLOAT_EQ(ui.y, 48);
  EXPECT_EQ(d.convertToGL(ui), eng::Vec2(100, 2000));
}

}  // namespace
