#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// A changed part is redrawn in at most this many clipped passes over the frame's list...
constexpr size_t kMaxRedrawnRects = 6;
// ...and the frame drawn whole once they cover this share of the output.
constexpr double kWholeRedrawShare = 0.75;

// Whether what `op` of `list` draws (viewport pixels) may touch a pixel of `clip`; a pixel's
// margin holds SDL's rounding.
bool touches(const DrawList& list, const DrawOp& op, const SDL_Rect& clip) {
  float b[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  if (!list.growBy(op, b)) return true;
  return b[2] + 1 >= clip.x && b[3] + 1 >= clip.y && b[0] - 1 <= clip.x + clip.w &&
         b[1] - 1 <= clip.y + clip.h;
}
constexpr const char* kTag = "Renderer";

SDL_BlendMode premultipliedMode() {
  // The source factor is ONE because the colour already carries its alpha; scaling by alpha again
  // would darken translucent edges. Half-transparent white, stored as 128, over black stays 128.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Premultiplied colour added on top; the destination keeps its alpha, as in the standard
// additive mode.
SDL_BlendMode premultipliedAdditiveMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    ENG_LOGW(kTag, "no accelerated renderer (%s); drawing in software", SDL_GetError());
    // The fallback asks for no vsync, whatever the caller wanted.
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    ENG_LOGE(kTag, "cannot create a renderer: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  ENG_LOGI(kTag, "drawing with the \"%s\" renderer", info.name);
  // The software flag comes from what SDL reports, not from which attempt succeeded, since
  // drawQuad() depends on the real kind of renderer.
  return std::unique_ptr<SdlRenderer>(
      new SdlRenderer(r, (info.flags & SDL_RENDERER_SOFTWARE) != 0));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForSurface(SDL_Surface* surface) {
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    ENG_LOGE(kTag, "cannot create a software renderer: %s", SDL_GetError());
    return nullptr;
  }
  auto renderer = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, true));
  renderer->surface_ = surface;
  return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software) {
  // Composing a mode does not show that the renderer supports it, so setting it is the test. On
  // failure the standard modes stay in the fields, and textures and vertex colours follow
  // premultipliedBlend_.
  SDL_BlendMode pm = premultipliedMode();
  if (SDL_SetRenderDrawBlendMode(renderer_, pm) == 0) {
    premultipliedBlend_ = true;
    blendMode_ = pm;
    additiveMode_ = premultipliedAdditiveMode();
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  frameRect_ = {0, 0, w, h};
}

SdlRenderer::~SdlRenderer() {
  // The director must not keep a pointer to a destroyed renderer.
  if (Director::getInstance().getRenderer() == this) Director::getInstance().setRenderer(nullptr);
  // Must come before SDL_DestroyRenderer, which frees the renderer's textures itself and would
  // leave each Texture holding a dangling pointer.
  Texture::releaseAllFor(renderer_);
  SDL_DestroyRenderer(renderer_);
}

AffineTransform SdlRenderer::viewTransform() const {
  // Design units (y up) to frame pixels (y down from the top).
  const View& v = Director::getInstance().getView();
  const Rect& vp = v.getViewPortRect();
  float frameH = v.getFrameSize().height;
  // The negative y scale flips the axis. With a frame 960 high, scale 0.5 and origin 0, design y 0
  // lands on 960 and y 1920 on 0.
  return {v.getScaleX(), 0, 0, -v.getScaleY(), vp.origin.x, frameH - vp.origin.y};
}

SDL_Color SdlRenderer::toVertexColor(const Color4B& c) const {
  // Vertex colours must be in the same form as the uploaded texels, as SDL multiplies the two.
  // With premultiplied blending, 200 at alpha 128 becomes 100.
  if (!premultipliedBlend_) return {c.r, c.g, c.b, c.a};
  auto pm = [&](uint8_t v) { return static_cast<Uint8>((v * c.a + 127) / 255); };
  return {pm(c.r), pm(c.g), pm(c.b), c.a};
}

void SdlRenderer::renderScene(Scene* scene) {
  stats_ = {};
  view_ = viewTransform();
  frame_.clear();
  DrawOp clear;
  clear.kind = DrawOp::Kind::Clear;
  clear.color = {surroundColor_.r, surroundColor_.g, surroundColor_.b, 255};
  frame_.add(clear);
  if (clearColor_.r || clearColor_.g || clearColor_.b) {
    DrawOp fill;
    fill.kind = DrawOp::Kind::Fill;
    fill.color = {clearColor_.r, clearColor_.g, clearColor_.b, 255};
    fill.dst = {0, 0, static_cast<float>(frameRect_.w), static_cast<float>(frameRect_.h)};
    frame_.add(fill);
  }
  if (scene) drawNodeTree(scene, DrawState{});
  const DrawList::Counts counts = frame_.counts();
  stats_.quads = counts.quads;
  stats_.drawCalls = counts.drawCalls;
  if (measureFill_) {
    const DrawList::Fill fill =
        frame_.fill(static_cast<float>(frameRect_.w), static_cast<float>(frameRect_.h));
    stats_.blendedFill = fill.blended;
    stats_.copiedFill = fill.copied;
  }
  lastStats_ = stats_;
  if (!dryRun_) drawFrameOps();
}

void SdlRenderer::addOp(const DrawOp& op, const SDL_Vertex* quad) {
  if (dropHidden_ &&
      op.hidesViewport(quad, static_cast<float>(frameRect_.w), static_cast<float>(frameRect_.h))) {
    // Everything but the clear of the whole output lies under it.
    size_t keep = 0;
    while (keep < frame_.size() && frame_[keep].kind == DrawOp::Kind::Clear) ++keep;
    stats_.hiddenQuads += static_cast<int>(frame_.size() - keep);
    frame_.dropFrom(keep);
  }
  if (quad)
    frame_.addQuad(op, quad);
  else
    frame_.add(op);
}

SDL_Surface* SdlRenderer::outputSurface() const {
  if (!software_) return nullptr;
  if (surface_) return surface_;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

void SdlRenderer::drawFrameOps() {
  const size_t n = frame_.size();
  if (outputKeepsPixels_) {
    drawChangedPart();
    return;
  }
  SDL_Surface* surface = retained_ ? outputSurface() : nullptr;
  if (!surface) {
    drawOps(0, n);
    return;
  }
  SDL_RenderFlush(renderer_);  // the output holds everything drawn so far
  const RetainedFrame::Plan plan = retainedFrame_.plan(frame_, surface);
  if (!plan.unchanged) {
    drawOps(plan.drawFrom, plan.saveAt);
    SDL_RenderFlush(renderer_);
    retainedFrame_.saveUnder(frame_, plan.saveAt, surface, {frameRect_.x, frameRect_.y});
    drawOps(plan.saveAt, n);
    SDL_RenderFlush(renderer_);
  }
  retainedFrame_.keep(frame_);
}

void SdlRenderer::drawChangedPart() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
  changed_.reset(w, h);
  if (shownValid_ && shownSize_.x == w && shownSize_.y == h)
    frame_.addChanges(shown_, {frameRect_.x, frameRect_.y}, changed_);
  else
    changed_.setWhole();
  if (!changed_.isEmpty()) {
    double share = 0;
    const std::vector<SDL_Rect> rects = changed_.rects(kMaxRedrawnRects, &share);
    if (share >= kWholeRedrawShare) {
      drawOps(0, frame_.size());
    } else {
      for (const SDL_Rect& r : rects) drawOps(0, frame_.size(), &r);
    }
  }
  frame_.swap(shown_);
  shownValid_ = true;
  shownSize_ = {w, h};
}

void SdlRenderer::setOutputKeepsPixels(bool on) {
  // Not in software: there a clipped triangle or scaled copy can land a texel off.
  outputKeepsPixels_ = on && !software_;
  shownValid_ = false;
}

void SdlRenderer::setRetainedDrawing(bool on) {
  retained_ = on && software_;
  retainedFrame_.forget();
}

void SdlRenderer::forgetLastFrame() {
  retainedFrame_.forget();
  shownValid_ = false;
}

void SdlRenderer::setFrameRect(const SDL_Rect& rect) {
  if (rect.x != frameRect_.x || rect.y != frameRect_.y || rect.w != frameRect_.w ||
      rect.h != frameRect_.h)
    forgetLastFrame();
  frameRect_ = rect;
}

void SdlRenderer::drawOps(size_t first, size_t end, const SDL_Rect* clip) {
  // The clip in output pixels, and in the viewport's.
  const SDL_Rect inFrame =
      clip ? SDL_Rect{clip->x - frameRect_.x, clip->y - frameRect_.y, clip->w, clip->h}
           : SDL_Rect{};
  if (clip) SDL_RenderSetClipRect(renderer_, &inFrame);
  for (size_t i = first; i < end;) {
    const DrawOp& op = frame_[i];
    // Clipped, a fill or copy outside the clip is left out (a batch's quads, run by run).
    if (clip && (op.kind == DrawOp::Kind::Fill || op.kind == DrawOp::Kind::Copy) &&
        !touches(frame_, op, inFrame)) {
      ++i;
      continue;
    }
    switch (op.kind) {
      case DrawOp::Kind::Clear:
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
        if (clip) {
          // SDL clears the whole output whatever the clip: the clipped part is filled.
          SDL_RenderSetClipRect(renderer_, clip);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_RenderFillRect(renderer_, clip);
          SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
        } else {
          SDL_RenderClear(renderer_);
        }
        SDL_RenderSetViewport(renderer_, &frameRect_);
        if (clip) SDL_RenderSetClipRect(renderer_, &inFrame);
        ++i;
        break;
      case DrawOp::Kind::Fill:
        SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &op.dst);
        SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
        ++i;
        break;
      case DrawOp::Kind::Copy:
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.texture, 255);
        ++i;
        break;
      case DrawOp::Kind::Quad: {
        size_t last = i + 1;
        while (last < end && frame_[last].batchesWith(op)) ++last;
        if (!clip) {
          drawQuads(op, static_cast<int>(last - i));
          i = last;
          break;
        }
        // Clipped: the runs of the batch's quads that reach into the clip, in order.
        while (i < last) {
          while (i < last && !touches(frame_, frame_[i], inFrame)) ++i;
          size_t run = i;
          while (run < last && touches(frame_, frame_[run], inFrame)) ++run;
          if (run > i) drawQuads(frame_[i], static_cast<int>(run - i));
          i = run;
        }
        break;
      }
    }
  }
  if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawQuads(const DrawOp& first, int quads) {
  const size_t needed = static_cast<size_t>(quads) * 6;
  for (size_t q = indices_.size() / 6; indices_.size() < needed; ++q) {
    int b = static_cast<int>(q * 4);
    indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
  }
  if (first.texture) SDL_SetTextureBlendMode(first.texture, first.blend);
  SDL_RenderGeometry(renderer_, first.texture, frame_.vertices(first), quads * 4, indices_.data(),
                     static_cast<int>(needed));
}

void SdlRenderer::drawQuad(Texture* texture, const AffineTransform& world, const TexturedQuad& quad,
                           const Color4B& color, BlendMode blend) {
  if (!texture || color.a == 0) return;
  SDL_Texture* t = texture->getSdlTexture(renderer_, premultipliedBlend_);
  if (!t) return;
  // An opaque picture at full strength covers what lies below: copied, not blended.
  const bool opaque = blend == BlendMode::Normal && color.a == 255 && texture->isOpaque();
  AffineTransform m = view_ * world;
  SDL_Color c = toVertexColor(color);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2& p = quad.pos[i];
    v[i] = {{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty},
            c,
            {quad.uv[i].x, quad.uv[i].y}};
  }
  DrawOp op;
  op.texture = t;
  op.textureId = texture->getUploadId();
  op.blend = opaque                         ? SDL_BLENDMODE_NONE
             : blend == BlendMode::Additive ? additiveMode_
                                            : blendMode_;
  if (software_ && copyCutToFrame(op, texture->getStoredWidth(), texture->getStoredHeight(), v))
    return;
  // SDL's software renderer copies a screen-aligned quad as a rectangle blit and then
  // loses a quarter turn between corners and texture (a frame stored turned on its
  // sheet). Moving one corner by a hundredth of a pixel sends it down the triangle path.
  if (software_ && quad.uv[TexturedQuad::BottomLeft].x == quad.uv[TexturedQuad::BottomRight].x)
    v[3].position.x += 0.01f;
  addOp(op, v);
}

namespace {
// Pixels per texel above which cutting a quad on whole texels would move it visibly.
constexpr float kMaxCutScale = 1.5f;
}  // namespace

bool SdlRenderer::copyCutToFrame(DrawOp op, int texW, int texH, const SDL_Vertex* v) {
  // SDL's software renderer copies a quad that reaches past the frame (a background that
  // covers the screen) through a scaled copy of the whole quad, made anew every frame. Cut
  // to the frame on whole texels, it scales straight into the frame.
  enum { BL, BR, TL, TR };
  const SDL_FPoint bl = v[BL].position, tr = v[TR].position;
  const SDL_FPoint uvBl = v[BL].tex_coord, uvTr = v[TR].tex_coord;
  const bool upright = v[BR].position.x == tr.x && v[BR].position.y == bl.y &&
                       v[TL].position.x == bl.x && v[TL].position.y == tr.y &&
                       v[BR].tex_coord.x == uvTr.x && v[BR].tex_coord.y == uvBl.y &&
                       v[TL].tex_coord.x == uvBl.x && v[TL].tex_coord.y == uvTr.y;
  // Only the unflipped way round: left to right, and the top of the picture on top.
  if (!upright || bl.x >= tr.x || tr.y >= bl.y || uvBl.x >= uvTr.x || uvTr.y >= uvBl.y)
    return false;
  const float w = static_cast<float>(frameRect_.w), h = static_cast<float>(frameRect_.h);
  if (bl.x >= 0 && tr.x <= w && tr.y >= 0 && bl.y <= h) return false;  // inside already
  const float texelsX = (uvTr.x - uvBl.x) * texW, texelsY = (uvBl.y - uvTr.y) * texH;
  if ((tr.x - bl.x) > kMaxCutScale * texelsX || (bl.y - tr.y) > kMaxCutScale * texelsY)
    return false;
  const float x0 = std::max(bl.x, 0.f), x1 = std::min(tr.x, w);
  const float y0 = std::max(tr.y, 0.f), y1 = std::min(bl.y, h);
  if (x0 >= x1 || y0 >= y1) return true;  // nothing of it shows
  auto texelX = [&](float x) {
    return std::lround((uvBl.x + (uvTr.x - uvBl.x) * (x - bl.x) / (tr.x - bl.x)) * texW);
  };
  auto texelY = [&](float y) {
    return std::lround((uvTr.y + (uvBl.y - uvTr.y) * (y - tr.y) / (bl.y - tr.y)) * texH);
  };
  const int sx = static_cast<int>(texelX(x0)), sy = static_cast<int>(texelY(y0));
  op.src = {sx, sy, static_cast<int>(texelX(x1)) - sx, static_cast<int>(texelY(y1)) - sy};
  if (op.src.w <= 0 || op.src.h <= 0) return false;
  op.kind = DrawOp::Kind::Copy;
  op.dst = {x0, y0, x1 - x0, y1 - y0};
  op.color = v[BL].color;
  addOp(op);
  return true;
}

void SdlRenderer::fillRect(const AffineTransform& world, const Rect& rect, const Color4F& color) {
  if (color.a <= 0) return;
  AffineTransform m = view_ * world;
  auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_Color c = toVertexColor({to8(color.r), to8(color.g), to8(color.b), to8(color.a)});
  // An opaque screen-aligned fill needs no blending: written as a plain rectangle, which
  // the software renderer fills many times faster than the triangles of a blended one.
  if (c.a == 255 && m.b == 0 && m.c == 0) {
    const Vec2 a = m.apply(rect.origin), b = m.apply({rect.getMaxX(), rect.getMaxY()});
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.color = c;
    op.dst = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    addOp(op);
    return;
  }
  const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMinX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMaxY()}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 q = m.apply(corners[i]);
    v[i] = {{q.x, q.y}, c, {0, 0}};
  }
  DrawOp op;
  op.blend = blendMode_;  // untextured geometry blends as the renderer draws
  addOp(op, v);
}

SDL_Surface* SdlRenderer::capture(Scene* scene) {
  if (!scene) scene = Director::getInstance().getRunningScene();
  renderScene(scene);
  // The surface has the size of the frame, not the output, so screenshots carry no letterbox bars.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, frameRect_.w, frameRect_.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // With no rectangle SDL reads the whole viewport, which is the frame.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    ENG_LOGE(kTag, "cannot read the frame back: %s", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  SDL_Surface* s = capture();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) ENG_LOGE(kTag, "cannot write screenshot \"%s\": %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
