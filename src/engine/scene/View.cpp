/*
 * Fits the design area into the frame and converts points between the two. Both setters end in
 * updateFit, which refreshes the scales and viewport that the conversions and visible-area getters
 * read. The viewport is centred, so its origin goes negative on a cropped axis.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace eng {

void View::setFrameSize(float width, float height) {
  frameSize_ = {width, height};
  updateFit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  policy_ = policy;
  updateFit();
}

void View::updateFit() {
  if (designSize_.width <= 0 || designSize_.height <= 0) return;
  scaleX_ = frameSize_.width / designSize_.width;
  scaleY_ = frameSize_.height / designSize_.height;
  switch (policy_) {
    case ResolutionPolicy::NoBorder:
      // Design 1000x1000 in a 2000x1000 frame has ratios 2 and 1. The larger, 2, gives a 2000x2000
      // viewport at y -500, leaving design y 250 to 750 visible.
      scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
      break;
    case ResolutionPolicy::ShowAll:
      scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
      break;
    case ResolutionPolicy::ExactFit:
      break;
  }
  float w = designSize_.width * scaleX_;
  float h = designSize_.height * scaleY_;
  viewport_ = {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Size View::getVisibleSize() const {
  if (policy_ == ResolutionPolicy::NoBorder)
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
  return designSize_;
}

Vec2 View::getVisibleOrigin() const {
  if (policy_ == ResolutionPolicy::NoBorder) {
    Size v = getVisibleSize();
    return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
  }
  return {};
}

Vec2 View::frameToDesign(const Vec2& pixel) const {
  float x = (pixel.x - viewport_.origin.x) / scaleX_;
  // The bracket is the gap above the viewport. In that example it is -500, so pixel y 0 lies 250
  // units below the design top, at y 750.
  float yFromTop = (pixel.y - (frameSize_.height - viewport_.getMaxY())) / scaleY_;
  return {x, designSize_.height - yFromTop};
}

Vec2 View::designToFrame(const Vec2& design) const {
  float x = design.x * scaleX_ + viewport_.origin.x;
  float yFromTop = (designSize_.height - design.y) * scaleY_;
  return {x, yFromTop + (frameSize_.height - viewport_.getMaxY())};
}

}  // namespace eng
