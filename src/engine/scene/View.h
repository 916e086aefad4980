#pragma once
// The view: the frame (window) size in pixels, the design resolution the game lays out
// in, and the fit between them.

#include "engine/math/Vec2.h"

namespace eng {

enum class ResolutionPolicy {
  // Scale uniformly by the larger ratio so the design area fills the frame; the overflow
  // on one axis is cropped.
  NoBorder,
  // Scale uniformly by the smaller ratio so the whole design area shows (letterboxed).
  ShowAll,
  // Stretch each axis on its own.
  ExactFit,
};

class View {
 public:
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

  // Pixels per design unit on each axis.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Where the whole design area lands in the frame, in pixels (origin bottom left; may
  // reach outside the frame on the cropped axis).
  const Rect& getViewPortRect() const { return viewport_; }

  // The part of the design area that is on screen, in design units.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }

  // A frame pixel (origin top left, as windows report them) to design units (origin
  // bottom left), and back.
  Vec2 frameToDesign(const Vec2& pixel) const;
  Vec2 designToFrame(const Vec2& design) const;

 private:
  void updateFit();

  Size frameSize_{1536, 2048};
  Size designSize_{1536, 2048};
  ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewport_{0, 0, 1536, 2048};
};

}  // namespace eng
