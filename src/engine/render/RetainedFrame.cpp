/*
 * Decides whether a frame is skipped, patched or drawn whole, and keeps the pixels that patching
 * needs. Each frame runs plan(), the drawing up to saveAt, saveUnder(), the rest of the drawing,
 * then keep(). The pixels are accessed directly, so SDL's queued drawing must be flushed before
 * plan() and saveUnder().
 */
#include "engine/render/RetainedFrame.h"

#include <cstring>

namespace eng {
namespace {
// Saving more than this share of the output costs about what drawing it again saves.
constexpr int kMaxSavedShareDivisor = 3;
}  // namespace

RetainedFrame::SurfaceShape RetainedFrame::shapeOf(SDL_Surface* s) {
  if (!s) return {};
  return {s, s->pixels, s->w, s->h, s->pitch, s->format->format};
}

RetainedFrame::Plan RetainedFrame::plan(const DrawList& frame, SDL_Surface* surface) {
  if (!surface || SDL_MUSTLOCK(surface) || !(shapeOf(surface) == shape_)) forget();
  shape_ = shapeOf(surface);
  if (!valid_) {
    ++counts_.whole;
    return {false, 0, 0};
  }
  const size_t same = frame.commonPrefix(last_);
  // Both lengths must match: a frame that merely lost its last operations shares its whole length
  // with the last one.
  if (same == frame.size() && same == last_.size()) {
    ++counts_.unchanged;
    return {true, 0, 0};
  }
  // With a split at 40 and 45 operations in common, drawing still restarts at 40, where the saved
  // pixels belong. They are saved anew afterwards, as the new tail may reach other pixels.
  if (patchActive_ && same >= split_) {
    copyRows(surface, true);  // the output shows the operations before the split again
    ++counts_.partial;
    return {false, split_, split_};
  }
  ++counts_.whole;
  return {false, 0, same};
}

void RetainedFrame::saveUnder(const DrawList& frame, size_t at, SDL_Surface* surface,
                              SDL_Point origin) {
  patchActive_ = false;
  const SDL_Rect r =
      at > 0 && surface ? frame.bounds(at, origin, surface->w, surface->h) : SDL_Rect{};
  // At 1280 × 720, up to 307200 pixels are saved.
  if (at == 0 || !surface || SDL_MUSTLOCK(surface) ||
      static_cast<long long>(r.w) * r.h * kMaxSavedShareDivisor >
          static_cast<long long>(surface->w) * surface->h) {
    std::vector<uint8_t>().swap(saved_);  // nothing in front stays, or nearly all changes
    return;
  }
  // Set before copyRows(), which takes the area from it.
  patch_ = r;
  split_ = at;
  patchActive_ = true;
  copyRows(surface, false);
}

void RetainedFrame::copyRows(SDL_Surface* surface, bool toSurface) {
  const int bpp = surface->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(patch_.w) * bpp;
  // Rows are packed without the surface's pitch.
  if (!toSurface) saved_.resize(rowBytes * patch_.h);
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < patch_.h; ++y) {
    uint8_t* row = base + static_cast<size_t>(patch_.y + y) * surface->pitch +
                   static_cast<size_t>(patch_.x) * bpp;
    uint8_t* kept = saved_.data() + rowBytes * y;
    if (toSurface)
      std::memcpy(row, kept, rowBytes);
    else
      std::memcpy(kept, row, rowBytes);
  }
}

void RetainedFrame::keep(DrawList& frame) {
  // The caller gets the older frame's operations back and must clear them before recording.
  last_.swap(frame);
  valid_ = true;
}

void RetainedFrame::forget() {
  valid_ = false;
  patchActive_ = false;
  last_.clear();
  std::vector<uint8_t>().swap(saved_);
}

}  // namespace eng
