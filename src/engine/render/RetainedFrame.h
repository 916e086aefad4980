#pragma once
// Drawing only what changed, for a software renderer whose output keeps its pixels between
// frames: the frame is compared with the one before, operation by operation. A frame like
// the last is not drawn at all. Otherwise the operations in common at the front are drawn
// once, the pixels that the rest may change are saved, and the rest is drawn; while the
// front stays the same, later frames put those pixels back and draw only the rest over
// them. The picture is exactly what drawing every operation would make.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

class RetainedFrame {
 public:
  struct Plan {
    bool unchanged = false;  // the output shows this frame already: draw nothing
    size_t drawFrom = 0;     // the first operation to draw
    size_t saveAt = 0;       // before drawing this one, call saveUnder()
  };
  // What to draw of `frame` on `surface`, where the last frame kept was drawn; the pixels
  // saved under the last frame's changing part are put back when the plan starts after them.
  Plan plan(const DrawList& frame, SDL_Surface* surface);
  // Saves the pixels that operations [at, size) of `frame` may change, the viewport's origin
  // at `origin`; called when the operations before `at` are on `surface`.
  void saveUnder(const DrawList& frame, size_t at, SDL_Surface* surface, SDL_Point origin);
  // Keeps `frame` (swapped out: the caller gets back a list to reuse) for the next plan.
  void keep(DrawList& frame);
  // The output no longer shows the last frame (a new surface, a window exposed).
  void forget();

  // How the frames planned so far were drawn.
  struct Counts {
    int unchanged = 0;  // not at all
    int partial = 0;    // from the split, over the pixels saved under it
    int whole = 0;
  };
  const Counts& counts() const { return counts_; }
  // Bytes held for saved pixels, for memory figures.
  size_t savedBytes() const { return saved_.capacity(); }

 private:
  struct SurfaceShape {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
    uint32_t format = 0;
    bool operator==(const SurfaceShape&) const = default;
  };
  static SurfaceShape shapeOf(SDL_Surface* s);
  void copyRows(SDL_Surface* surface, bool toSurface);

  DrawList last_;
  bool valid_ = false;  // the output shows `last_`
  SurfaceShape shape_;
  // Pixels under the changing part of the last frame, as they were before it was drawn.
  bool patchActive_ = false;
  size_t split_ = 0;  // the operations before it were the same in every frame since saving
  SDL_Rect patch_{0, 0, 0, 0};
  std::vector<uint8_t> saved_;
  Counts counts_;
};

}  // namespace eng
