/*
 * Keeps a textured quad in step with a sprite's picture, size and mirroring, and hands it to the
 * renderer. Setting a frame or a texture ends in the three-argument setTextureRect, which stores
 * the rectangle, sets the content size and calls updateQuad; draw only passes on the finished
 * quad. Rectangles and offsets are held in design units and become texture pixels only for the
 * texture coordinates. The trim offset has to be in place before the quad is rebuilt, and the
 * frame is recorded after it.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {
namespace {
constexpr const char* kTag = "Sprite";

// Read at each use, so a change of the factor reaches a sprite's texture coordinates when its quad
// is next rebuilt.
float contentScale() {
  return Director::getInstance().getContentScaleFactor();
}

template <typename F>
Sprite* make(F&& initialise) {
  auto* s = new Sprite();
  // A failed initialiser deletes the sprite before autorelease, so the pool never holds a dead
  // pointer.
  if (!initialise(s)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}
}  // namespace

Sprite* Sprite::create() {
  return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
  Texture* t = TextureCache::getInstance().addImage(filename);
  if (!t) return create();
  return createWithTexture(t);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Texture* t = TextureCache::getInstance().addImage(filename);
  // Without a texture the rectangle is dropped too, and the caller gets an empty sprite instead of
  // null.
  if (!t) return create();
  return createWithTexture(t, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return create();
  return createWithTexture(texture, {{0, 0}, texture->getContentSize()});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!f) ENG_LOGE(kTag, "sprite made without its frame \"%s\"", name.c_str());
  // A null frame is passed on: setSpriteFrame ignores it and the sprite keeps the empty state that
  // init gave it.
  return createWithSpriteFrame(f);
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  updateQuad();
  return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  init();
  texture_ = texture;
  if (texture) {
    texture->prefetch();  // a sheet no screen has drawn yet is read while the screen is built
    setTextureRect(rect, rotated, rect.size);
  }
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // `frame` may be held by frame_ alone, as when a sprite is given its own frame again.
  // setTextureRect clears frame_, so without this reference the frame could be gone before the
  // last line stores it.
  RefPtr<SpriteFrame> keep = frame;
  texture_ = frame->getTexture();
  if (texture_) texture_->prefetch();
  // Set ahead of setTextureRect, because updateQuad reads the offset while placing the corners.
  frameOffset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  frame_ = frame;  // after setTextureRect, which forgets the frame
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (f) setSpriteFrame(f);
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (frame_) return frame_.get();
  if (!texture_) return nullptr;
  // Frames are made from pixels while the sprite holds design units, hence the multiplication: at
  // a factor of 2 a rectangle 50 wide becomes 100. The frame made here is not kept in frame_, so
  // the next call makes another.
  float f = contentScale();
  Rect px{rect_.origin * f, rect_.size * f};
  return SpriteFrame::createWithTexture(texture_.get(), px, rotated_, frameOffset_ * f,
                                        getContentSize() * f);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  if (!frame || !texture_) return false;
  if (frame == frame_.get()) return true;
  // A different frame object still counts when texture, rectangle and rotation agree; offset and
  // untrimmed size are not compared.
  return frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
         frame->isRotated() == rotated_;
}

void Sprite::setTexture(Texture* texture) {
  frame_ = nullptr;
  texture_ = texture;
  frameOffset_ = {};
  // For a null texture the rectangle, content size and quad stay as they were, and draw shows
  // nothing.
  if (texture) {
    texture->prefetch();
    setTextureRect({{0, 0}, texture->getContentSize()});
  }
}

void Sprite::setTexture(const std::string& filename) {
  setTexture(TextureCache::getInstance().addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) {
  // A plain rectangle counts as untrimmed, so an offset left by an earlier frame must go. The
  // overload below keeps the offset, which setSpriteFrame relies on.
  frameOffset_ = {};
  setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  frame_ = nullptr;
  // Rectangle and rotation are stored before the size, so a quad rebuilt through
  // onContentSizeChanged already uses them. The direct updateQuad covers a new rectangle of
  // unchanged size.
  rect_ = rect;
  rotated_ = rotated;
  setContentSize(untrimmedSize);
  updateQuad();
}

void Sprite::setFlippedX(bool flipped) {
  if (flipX_ == flipped) return;
  flipX_ = flipped;
  updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
  if (flipY_ == flipped) return;
  flipY_ = flipped;
  updateQuad();
}

void Sprite::updateQuad() {
  // Corners: the kept part of a trimmed picture sits at its offset from the centre of
  // the untrimmed size; a mirrored picture mirrors that offset too.
  Size cs = getContentSize();
  Vec2 offset = {flipX_ ? -frameOffset_.x : frameOffset_.x,
                 flipY_ ? -frameOffset_.y : frameOffset_.y};
  // With an untrimmed width of 100, a kept width of 60 and an offset of 5, x0 is 20 + 5 = 25 and
  // x1 is 85. Mirrored, the offset is -5 and the part spans 15 to 75, its reflection about the
  // centre at 50.
  float x0 = (cs.width - rect_.size.width) / 2 + offset.x;
  float y0 = (cs.height - rect_.size.height) / 2 + offset.y;
  float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
  quad_.pos[TexturedQuad::BottomLeft] = {x0, y0};
  quad_.pos[TexturedQuad::BottomRight] = {x1, y0};
  quad_.pos[TexturedQuad::TopLeft] = {x0, y1};
  quad_.pos[TexturedQuad::TopRight] = {x1, y1};

  // The corners are valid without a texture, but the coordinates below divide by its size.
  if (!texture_) return;
  float f = contentScale();
  float tw = static_cast<float>(texture_->getPixelsWide());
  float th = static_cast<float>(texture_->getPixelsHigh());
  float px = rect_.origin.x * f, py = rect_.origin.y * f;
  float pw = rect_.size.width * f, ph = rect_.size.height * f;
  if (rotated_) {
    // Stored a quarter turn clockwise: the picture's bottom-left is the region's top-left.
    float l = px / tw, r = (px + ph) / tw, t = py / th, b = (py + pw) / th;
    // In a turned region the picture's width runs along the texture's vertical axis, so mirroring
    // in x swaps t and b. A 60 by 30 picture stored at (10, 20) takes up 10 to 40 across and 20 to
    // 80 down.
    if (flipX_) std::swap(t, b);
    if (flipY_) std::swap(l, r);
    quad_.uv[TexturedQuad::BottomLeft] = {l, t};
    quad_.uv[TexturedQuad::BottomRight] = {l, b};
    quad_.uv[TexturedQuad::TopLeft] = {r, t};
    quad_.uv[TexturedQuad::TopRight] = {r, b};
  } else {
    float l = px / tw, r = (px + pw) / tw, t = py / th, b = (py + ph) / th;
    if (flipX_) std::swap(l, r);
    if (flipY_) std::swap(t, b);
    // Texture coordinates grow downwards and node positions upwards, so the bottom corners take b,
    // the larger value when not mirrored.
    quad_.uv[TexturedQuad::BottomLeft] = {l, b};
    quad_.uv[TexturedQuad::BottomRight] = {r, b};
    quad_.uv[TexturedQuad::TopLeft] = {l, t};
    quad_.uv[TexturedQuad::TopRight] = {r, t};
  }
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  // The tint is worked out at each draw, so colour and opacity changes need no new quad.
  if (texture_) renderer.drawQuad(texture_.get(), state.world, quad_, vertexColor(state));
}

}  // namespace eng
