/*
 * Turns a frame size into a display plan and applies it to the engine. planDisplay works the plan
 * out from its arguments alone, while applyDisplaySetup reads the frame from the view and hands
 * the results to the director, the view and the file search.
 */
#include "game/app/DisplaySetup.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace game {
namespace {

constexpr double kFrameInterval = 1.0 / 60;

std::string joined(const std::string& folder, const char* sub) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s/%s", folder.c_str(), sub);
  return buffer;
}

}  // namespace

DisplaySizes displaySizesFor(float frameWidth, float frameHeight) {
  DisplaySizes sizes{{1536, 2048}, {768, 1024}, {1536, 2048}};
  const double w = frameWidth, h = frameHeight;
  // The width test guards the division, so a zero-width frame keeps the normal sizes. A 1080 ×
  // 2400 frame has ratio 2.22 and gets a design of 1536 × 2622.2.
  if (w > 0 && h / w >= kTallScreenRatio) {
    sizes.design = {1536, static_cast<float>(1180 * h / w)};
    sizes.xhdpi = {768, static_cast<float>(590 * h / w)};
    sizes.xxhdpi = {1536, static_cast<float>(1180 * h / w)};
  }
  return sizes;
}

bool usesFullSizeResources(float frameWidth) {
  // The match is exact: 1080 takes the full-size set, 1081 does not. Whole widths this small
  // convert to float without rounding.
  return std::any_of(std::begin(kFullSizeFrameWidths), std::end(kFullSizeFrameWidths),
                     [frameWidth](int w) { return frameWidth == static_cast<float>(w); });
}

std::vector<std::string> searchPathsFor(const std::string& resourceDirectory) {
  return {resourceDirectory,
          joined(resourceDirectory, "packedTexture"),
          joined(resourceDirectory, "animation"),
          "effect",
          "fonts",
          "levels",
          "numbers",
          "res",
          "sounds"};
}

float contentScaleFactorFor(const eng::Size& resource, const eng::Size& design) {
  // For the half-size set both ratios are 0.5 (768 / 1536 and 1024 / 2048); for the full-size set
  // they are 1.
  return std::min(resource.width / design.width, resource.height / design.height);
}

double pictureAspectFor(double windowAspect) {
  // Written as a negated test so that NaN, like zero and negatives, also gets 3:4.
  if (!(windowAspect > 0)) return kWidestPictureAspect;
  return std::min(windowAspect, kWidestPictureAspect);
}

DisplayPlan planDisplay(float frameWidth, float frameHeight, const std::string& resourceSet) {
  DisplayPlan plan;
  plan.sizes = displaySizesFor(frameWidth, frameHeight);
  // Any non-empty name other than "xxhdpi" selects "xhdpi".
  const bool fullSize =
      resourceSet.empty() ? usesFullSizeResources(frameWidth) : resourceSet == "xxhdpi";
  plan.resourceDirectory = fullSize ? "xxhdpi" : "xhdpi";
  plan.resourceSize = fullSize ? plan.sizes.xxhdpi : plan.sizes.xhdpi;
  plan.contentScaleFactor = contentScaleFactorFor(plan.resourceSize, plan.sizes.design);
  plan.searchPaths = searchPathsFor(plan.resourceDirectory);
  return plan;
}

DisplayPlan applyDisplaySetup(const std::string& resourceSet) {
  eng::Director& director = eng::Director::getInstance();
  director.setDisplayStats(false);
  director.setAnimationInterval(kFrameInterval);

  eng::View& view = director.getView();
  const eng::Size frame = view.getFrameSize();
  DisplayPlan plan = planDisplay(frame.width, frame.height, resourceSet);
  view.setDesignResolutionSize(plan.sizes.design.width, plan.sizes.design.height,
                               eng::ResolutionPolicy::NoBorder);
  director.setContentScaleFactor(plan.contentScaleFactor);
  eng::FileUtils::getInstance().setSearchPaths(plan.searchPaths);
  return plan;
}

}  // namespace game
