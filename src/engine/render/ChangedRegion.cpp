#include "engine/render/ChangedRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

long long area(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void ChangedRegion::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  cols_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(cols_) * rows_, 0);
  whole_ = false;
  any_ = false;
}

void ChangedRegion::add(float x0, float y0, float x1, float y1) {
  if (whole_ || !(x0 < x1) || !(y0 < y1)) return;
  // SDL rounds positions to whole pixels: a pixel's margin holds every rounding.
  auto tile = [](float v, int count) {
    return static_cast<int>(std::clamp(std::floor(v / kTile), 0.f, static_cast<float>(count)));
  };
  const int c0 = tile(x0 - 1, cols_), c1 = tile(x1 + 1, cols_ - 1);
  const int r0 = tile(y0 - 1, rows_), r1 = tile(y1 + 1, rows_ - 1);
  if (x1 + 1 < 0 || y1 + 1 < 0 || x0 - 1 >= width_ || y0 - 1 >= height_) return;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) tiles_[static_cast<size_t>(r) * cols_ + c] = 1;
  any_ = true;
}

std::vector<SDL_Rect> ChangedRegion::rects(size_t maxRects, double* share) const {
  const SDL_Rect all{0, 0, width_, height_};
  if (whole_ || maxRects == 0) {
    if (share) *share = width_ > 0 && height_ > 0 ? 1 : 0;
    return {all};
  }
  // Runs of changed tiles along each row, a run joining the rectangle just above it when it
  // spans the same columns.
  std::vector<SDL_Rect> out;
  std::vector<int> open;  // indexes in `out` of rectangles that end on the row above
  for (int r = 0; r < rows_; ++r) {
    std::vector<int> next;
    for (int c = 0; c < cols_;) {
      if (!tiles_[static_cast<size_t>(r) * cols_ + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols_ && tiles_[static_cast<size_t>(r) * cols_ + end]) ++end;
      const SDL_Rect run{c * kTile, r * kTile, (end - c) * kTile, kTile};
      auto above = std::find_if(open.begin(), open.end(),
                                [&](int i) { return out[i].x == run.x && out[i].w == run.w; });
      if (above != open.end()) {
        out[*above].h += kTile;
        next.push_back(*above);
      } else {
        next.push_back(static_cast<int>(out.size()));
        out.push_back(run);
      }
      c = end;
    }
    open = std::move(next);
  }
  // Too many: join the two whose union adds the fewest pixels, until few enough.
  while (out.size() > maxRects) {
    size_t bestA = 0, bestB = 1;
    long long bestCost = std::numeric_limits<long long>::max();
    for (size_t a = 0; a < out.size(); ++a)
      for (size_t b = a + 1; b < out.size(); ++b) {
        const long long cost = area(unite(out[a], out[b])) - area(out[a]) - area(out[b]);
        if (cost < bestCost) bestCost = cost, bestA = a, bestB = b;
      }
    out[bestA] = unite(out[bestA], out[bestB]);
    out.erase(out.begin() + static_cast<long>(bestB));
  }
  long long covered = 0;
  for (SDL_Rect& r : out) {
    // The last column and row of tiles may reach past the output.
    r.w = std::min(r.x + r.w, width_) - r.x;
    r.h = std::min(r.y + r.h, height_) - r.y;
    covered += area(r);
  }
  if (share) *share = width_ > 0 && height_ > 0 ? static_cast<double>(covered) / area(all) : 0;
  return out;
}

}  // namespace eng
