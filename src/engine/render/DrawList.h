#pragma once
// One frame's drawing as a list of operations in drawing order, with the quads' vertices.
// The renderer records a frame before it hands anything to SDL, so it can compare the frame
// with the one before: a software renderer whose picture stays in memory between frames
// then draws only from the first operation that changed (SdlRenderer), and an opaque
// operation covering the whole frame drops what was recorded under it.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/ChangedRegion.h"

namespace eng {

struct DrawOp {
  enum class Kind : uint8_t {
    Clear,  // the whole output in `color`, outside the viewport too
    Fill,   // `dst` in `color`, not blended
    Quad,   // four vertices from `firstVertex`, textured by `texture` (or none)
    Copy,   // `src` texels of `texture` scaled into `dst`, modulated by `color`
  };
  Kind kind = Kind::Quad;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // Quad and Copy
  SDL_Color color{0, 0, 0, 0};
  SDL_Texture* texture = nullptr;
  uint64_t textureId = 0;  // which upload `texture` holds: equal ids, equal texels
  SDL_Rect src{0, 0, 0, 0};
  SDL_FRect dst{0, 0, 0, 0};  // in viewport coordinates, as the vertices
  uint32_t firstVertex = 0;

  // Quads drawn by one call: the same texture and blending.
  bool batchesWith(const DrawOp& o) const {
    return kind == Kind::Quad && o.kind == Kind::Quad && texture == o.texture &&
           textureId == o.textureId && blend == o.blend;
  }
  // Whether it replaces every pixel of a `width` × `height` viewport (a Quad's four vertices
  // at `quad`): opaque, and covering it.
  bool hidesViewport(const SDL_Vertex* quad, float width, float height) const;
};

class DrawList {
 public:
  void clear() {
    ops_.clear();
    vertices_.clear();
  }
  void add(const DrawOp& op) { ops_.push_back(op); }
  // A Quad operation with its four vertices.
  void addQuad(DrawOp op, const SDL_Vertex* v);

  size_t size() const { return ops_.size(); }
  bool empty() const { return ops_.empty(); }
  const DrawOp& operator[](size_t i) const { return ops_[i]; }
  const SDL_Vertex* vertices(const DrawOp& op) const { return vertices_.data() + op.firstVertex; }

  // How many operations from the first this list has in common with `other`: the same
  // operations with the same vertices, so the same pixels.
  size_t commonPrefix(const DrawList& other) const;
  // The output pixels that operations [first, size()) may change (a pixel's margin around
  // each), for a viewport at `origin` on an output of `outputW` × `outputH`; empty when none.
  SDL_Rect bounds(size_t first, SDL_Point origin, int outputW, int outputH) const;
  // Adds to `region` (output pixels, the viewport at `origin`) where this list may draw
  // differently from `last`: what the operations outside a run the two share drew or draw.
  void addChanges(const DrawList& last, SDL_Point origin, ChangedRegion& region) const;

  // Drops the operations from `first` on, with their vertices.
  void dropFrom(size_t first);

  // What SDL is handed: quads (fills and copies count one each; clears none) and draw
  // calls (quads of one texture and blending in a row share one).
  struct Counts {
    int quads = 0;
    int drawCalls = 0;
  };
  Counts counts() const;
  // The pixels the operations fill in a `width` × `height` viewport, in whole viewports
  // (2: every pixel twice), blended and written over; clears are left out.
  struct Fill {
    double blended = 0;
    double copied = 0;
  };
  Fill fill(float width, float height) const;

  // Grows `box` (x0, y0, x1, y1, viewport pixels) by what `op` may draw; false for a clear
  // of the whole output.
  bool growBy(const DrawOp& op, float box[4]) const;

  void swap(DrawList& other) {
    ops_.swap(other.ops_);
    vertices_.swap(other.vertices_);
  }

 private:
  bool same(const DrawOp& a, const DrawList& otherList, const DrawOp& b) const;
  std::vector<DrawOp> ops_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
