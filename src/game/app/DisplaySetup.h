#pragma once
// The display set-up of the start-up sequence: which design size and resource set a frame
// (window) size gets, where resources are searched, and how resource pixels map to design
// units. The choice is made from the frame size alone, so the table of screens can be
// checked without a window.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace game {

// Screens at least this many times as tall as wide get the tall design size.
inline constexpr double kTallScreenRatio = 1.8;
// Frame widths in pixels that take the full-size "xxhdpi" set.
inline constexpr int kFullSizeFrameWidths[] = {1536, 750, 1242, 1080, 1125};

// The widest picture that keeps the whole design in view: the normal design's own 3:4.
inline constexpr double kWidestPictureAspect = 1536.0 / 2048.0;
// The quiet colour a window shows beside a picture narrower than itself.
inline constexpr eng::Color3B kSurroundColor{34, 52, 88};

// The picture's shape (width ÷ height) in a window of shape `windowAspect`: the window's
// own up to 3:4, so portrait windows keep their fit; a wider window (landscape) shows a 3:4
// picture in its middle, so no part of the design is cropped away. Hosts lay the picture
// out in their window with the largest centred rectangle of this shape.
double pictureAspectFor(double windowAspect);

// The three sizes the set-up chooses between.
struct DisplaySizes {
  eng::Size design;
  eng::Size xhdpi;   // the half-size resource set
  eng::Size xxhdpi;  // the full-size resource set
};

// What the set-up applies for one frame size.
struct DisplayPlan {
  DisplaySizes sizes;
  std::string resourceDirectory;  // "xhdpi" or "xxhdpi"
  eng::Size resourceSize;
  float contentScaleFactor = 1;
  std::vector<std::string> searchPaths;
};

// Normal screens: 1536 × 2048 design, 768 × 1024 and 1536 × 2048 resources; screens whose
// height ÷ width is at least 1.8 keep the width and take 1180 × H ÷ W (590 × H ÷ W for
// "xhdpi") as the height.
DisplaySizes displaySizesFor(float frameWidth, float frameHeight);
// The resource set of a frame width: "xxhdpi" for the listed widths, "xhdpi" otherwise.
bool usesFullSizeResources(float frameWidth);
// The set's own folder, its "packedTexture" and "animation" folders, then the shared
// "effect", "fonts", "levels", "numbers", "res" and "sounds", in this order.
std::vector<std::string> searchPathsFor(const std::string& resourceDirectory);
// The smaller of the width and height ratios of resource to design size.
float contentScaleFactorFor(const eng::Size& resource, const eng::Size& design);

// `resourceSet` "xhdpi" or "xxhdpi" takes that set whatever the frame width (a host that
// ships only one set); empty: the set of the frame width.
DisplayPlan planDisplay(float frameWidth, float frameHeight, const std::string& resourceSet = {});

// Reads the view's frame size and applies the plan: statistics off, 60 frames per second,
// the design resolution with the no-border fit, the content scale factor and the file
// search paths. Returns the plan applied.
DisplayPlan applyDisplaySetup(const std::string& resourceSet = {});

}  // namespace game
