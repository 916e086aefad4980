#pragma once
// The part of an output that a new frame may draw differently from the last: the boxes of
// what changed, gathered on a grid of tiles and handed back as a few rectangles, so that a
// frame can be redrawn clipped to them over the pixels the output kept.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class ChangedRegion {
 public:
  // Empty, for an output of `width` × `height` pixels.
  void reset(int width, int height);
  // Everything may change (a new output, a clear of another colour).
  void setWhole() { whole_ = true; }
  bool isWhole() const { return whole_; }
  // The box [x0, x1) × [y0, y1) in output pixels may change.
  void add(float x0, float y0, float x1, float y1);
  bool isEmpty() const { return !whole_ && !any_; }

  // At most `maxRects` rectangles holding every changed pixel; the whole output when it is
  // whole. Their share of the output is `share`.
  std::vector<SDL_Rect> rects(size_t maxRects, double* share) const;

 private:
  static constexpr int kTile = 32;  // pixels a side
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  bool whole_ = false, any_ = false;
  std::vector<uint8_t> tiles_;  // cols_ × rows_, 1 where something may change
};

}  // namespace eng
