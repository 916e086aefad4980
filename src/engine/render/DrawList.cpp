/*
 * Records a frame's drawing operations, compares them with another frame's and measures what they
 * cover. A Quad operation holds just an index into the list's one vertex array, so operations and
 * vertices are added and cut together, and a quad is readable only through the list that owns it.
 * same() is the shared equality test: commonPrefix() finds the unchanged front with it,
 * addChanges() pairs up two lists. growBy() turns an operation into a box in viewport pixels,
 * which bounds() and addChanges() move by the viewport's origin into output pixels.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadCoverage.h"

namespace eng {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Growing `box` (x0, y0, x1, y1) to hold [x0, x1) × [y0, y1).
void grow(float box[4], float x0, float y0, float x1, float y1) {
  box[0] = std::min(box[0], x0);
  box[1] = std::min(box[1], y0);
  box[2] = std::max(box[2], x1);
  box[3] = std::max(box[3], y1);
}

// The four vertices of a quad as points.
void cornersOf(const SDL_Vertex* v, Vec2 out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = {v[i].position.x, v[i].position.y};
}

bool rectCovers(const SDL_FRect& r, float width, float height) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height;
}

// The overlap's sides are tested separately, since two negative ones would multiply to a positive
// area. With x = -10 and w = 30 in a viewport 100 wide, the side is 20 - 0 = 20.
float rectAreaIn(const SDL_FRect& r, float width, float height) {
  const float w = std::min(r.x + r.w, width) - std::max(r.x, 0.f);
  const float h = std::min(r.y + r.h, height) - std::max(r.y, 0.f);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool DrawOp::hidesViewport(const SDL_Vertex* quad, float width, float height) const {
  switch (kind) {
    case Kind::Clear:
      return false;
    case Kind::Fill:
      // A fill is drawn unblended at full alpha, so its geometry alone decides.
      return rectCovers(dst, width, height);
    case Kind::Copy:
      return blend == SDL_BLENDMODE_NONE && color.a == 255 && rectCovers(dst, width, height);
    case Kind::Quad: {
      // Untextured quads always blend; a textured one unblended is an opaque picture.
      if (!texture || blend != SDL_BLENDMODE_NONE || !quad) return false;
      Vec2 corners[4];
      cornersOf(quad, corners);
      return quadCoversFrame(corners, width, height);
    }
  }
  return false;
}

// Quads' vertices are appended in drawing order, so those of the kept quads form the front of the
// array and end four past the last kept firstVertex. With no quad kept, the array empties.
void DrawList::dropFrom(size_t first) {
  if (first >= ops_.size()) return;
  size_t keptVertices = 0;
  for (size_t i = 0; i < first; ++i)
    if (ops_[i].kind == DrawOp::Kind::Quad)
      keptVertices = std::max<size_t>(keptVertices, ops_[i].firstVertex + 4);
  ops_.resize(first);
  vertices_.resize(keptVertices);
}

DrawList::Counts DrawList::counts() const {
  Counts c;
  for (size_t i = 0; i < ops_.size(); ++i) {
    if (ops_[i].kind == DrawOp::Kind::Clear) continue;
    ++c.quads;
    // Only the operation just before counts: two quads of one texture, a fill and a third such
    // quad make four quads in three calls.
    if (i == 0 || !ops_[i].batchesWith(ops_[i - 1])) ++c.drawCalls;
  }
  return c;
}

DrawList::Fill DrawList::fill(float width, float height) const {
  Fill f;
  // Keeps the division by the viewport's area below from dividing by zero.
  if (width <= 0 || height <= 0) return f;
  for (const DrawOp& op : ops_) {
    float area = 0;
    bool copied = true;
    switch (op.kind) {
      case DrawOp::Kind::Clear:
        // Goes on to the next operation, past the sum after the switch.
        continue;
      case DrawOp::Kind::Fill:
        area = rectAreaIn(op.dst, width, height);
        break;
      case DrawOp::Kind::Copy:
        area = rectAreaIn(op.dst, width, height);
        copied = op.blend == SDL_BLENDMODE_NONE;
        break;
      case DrawOp::Kind::Quad: {
        Vec2 corners[4];
        cornersOf(vertices(op), corners);
        area = quadAreaInFrame(corners, width, height);
        copied = op.blend == SDL_BLENDMODE_NONE;
        break;
      }
    }
    (copied ? f.copied : f.blended) += area / (static_cast<double>(width) * height);
  }
  return f;
}

void DrawList::addQuad(DrawOp op, const SDL_Vertex* v) {
  op.kind = DrawOp::Kind::Quad;
  // Taken before the insert, while the size is still the index of the new quad's first vertex. `v`
  // must not point into this list's own vertices, which the insert may move.
  op.firstVertex = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + 4);
  ops_.push_back(op);
}

// `a` must belong to this list and `b` to `otherList`, as each quad's vertices are looked up in
// its own. firstVertex is left out of the comparison: an equal quad sits at another index once a
// quad before it came or went.
bool DrawList::same(const DrawOp& a, const DrawList& otherList, const DrawOp& b) const {
  if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture ||
      a.textureId != b.textureId || !sameColor(a.color, b.color))
    return false;
  switch (a.kind) {
    case DrawOp::Kind::Clear:
      return true;
    case DrawOp::Kind::Fill:
      return sameRect(a.dst, b.dst);
    case DrawOp::Kind::Copy:
      return sameRect(a.src, b.src) && sameRect(a.dst, b.dst);
    case DrawOp::Kind::Quad:
      // Compares bytes, so 0 and -0 count as different, which costs a redraw but never hides a
      // change.
      return std::memcmp(vertices(a), otherList.vertices(b), 4 * sizeof(SDL_Vertex)) == 0;
  }
  return false;
}

size_t DrawList::commonPrefix(const DrawList& other) const {
  const size_t n = std::min(size(), other.size());
  size_t i = 0;
  while (i < n && same(ops_[i], other, other.ops_[i])) ++i;
  return i;
}

// The box only grows, so callers start it inverted, from +infinity to -infinity. A clear leaves it
// untouched, because it reaches beyond the viewport.
bool DrawList::growBy(const DrawOp& op, float box[4]) const {
  switch (op.kind) {
    case DrawOp::Kind::Clear:
      return false;
    case DrawOp::Kind::Fill:
    case DrawOp::Kind::Copy:
      grow(box, op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h);
      return true;
    case DrawOp::Kind::Quad:
      for (const SDL_Vertex* v = vertices(op); v != vertices(op) + 4; ++v)
        grow(box, v->position.x, v->position.y, v->position.x, v->position.y);
      return true;
  }
  return false;
}

namespace {

// `box` in output pixels, grown by the pixel's margin that holds SDL's rounding of positions
// to whole pixels, and cut to the output.
SDL_Rect outputRect(const float box[4], SDL_Point origin, int outputW, int outputH) {
  // Still inverted: no operation was added to it.
  if (box[0] > box[2]) return {0, 0, 0, 0};
  auto clampTo = [](float v, int hi) {
    // Clamped while still a float, since converting one outside int's range is undefined.
    return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
  };
  // With origin 0, a box from 10.4 to 20.2 becomes 9 to 23, on an output at least that wide.
  const int x0 = clampTo(std::floor(box[0]) - 1 + origin.x, outputW);
  const int y0 = clampTo(std::floor(box[1]) - 1 + origin.y, outputH);
  const int x1 = clampTo(std::ceil(box[2]) + 2 + origin.x, outputW);
  const int y1 = clampTo(std::ceil(box[3]) + 2 + origin.y, outputH);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SDL_Rect DrawList::bounds(size_t first, SDL_Point origin, int outputW, int outputH) const {
  const float inf = INFINITY;
  float box[4] = {inf, inf, -inf, -inf};
  for (size_t i = first; i < ops_.size(); ++i)
    if (!growBy(ops_[i], box)) return {0, 0, outputW, outputH};
  return outputRect(box, origin, outputW, outputH);
}

// Adds to what `region` holds, so the caller resets it to the output's size first. If `last` is A
// B C and this list A X B C, X differs from B, one step ahead B matches, X alone is marked, and B
// and C pair up again.
void DrawList::addChanges(const DrawList& last, SDL_Point origin, ChangedRegion& region) const {
  // Walks both lists along a run of operations they share, in order; what is left out of
  // it, in either, is what changed (particles come and go, so the rest shifts). A pixel
  // outside all that the left-out operations drew or draw is what it was.
  const size_t n = size(), m = last.size();
  auto mark = [&](const DrawList& list, size_t i) {
    const float inf = INFINITY;
    float box[4] = {inf, inf, -inf, -inf};
    if (!list.growBy(list.ops_[i], box)) {
      region.setWhole();
      return;
    }
    region.add(box[0] + origin.x, box[1] + origin.y, box[2] + origin.x, box[3] + origin.y);
  };
  // Bounds the search at each mismatch. A longer insertion is still marked correctly, one
  // operation from each list at a time, but the region may come out larger than needed.
  constexpr size_t kLookAhead = 16;
  size_t i = 0, j = 0;
  while (i < n && j < m && !region.isWhole()) {
    if (same(ops_[i], last, last.ops_[j])) {
      ++i, ++j;
      continue;
    }
    // The nearest place where the two agree again: operations added here, or gone.
    size_t added = 0, gone = 0;
    // The smallest distance wins, and at equal distance an addition goes before a removal.
    for (size_t d = 1; d <= kLookAhead && !added && !gone; ++d) {
      if (i + d < n && same(ops_[i + d], last, last.ops_[j]))
        added = d;
      else if (j + d < m && same(ops_[i], last, last.ops_[j + d]))
        gone = d;
    }
    if (added) {
      for (; added; --added) mark(*this, i++);
    } else if (gone) {
      for (; gone; --gone) mark(last, j++);
    } else {
      // No match within reach: both operations are marked, and both lists move on, so the walk
      // always ends.
      mark(*this, i++);
      mark(last, j++);
    }
  }
  // Whatever remains in either list has no partner; once the region is whole, marking more adds
  // nothing.
  for (; i < n && !region.isWhole(); ++i) mark(*this, i);
  for (; j < m && !region.isWhole(); ++j) mark(last, j);
}

}  // namespace eng
