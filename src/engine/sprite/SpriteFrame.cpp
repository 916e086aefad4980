/*
 * Turns texture-pixel measurements into sprite frames and converts them back to design units on
 * demand. The simpler factories fill in the missing values and end in the five-argument
 * createWithTexture, which passes them on for init to store.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
// Read on each call, so the design-unit getters follow a later change of the factor while the
// stored pixels stay put.
float scale() {
  return Director::getInstance().getContentScaleFactor();
}
}  // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPixels) {
  if (!texture) return nullptr;
  Rect r = rectInPixels;
  if (r.size.width <= 0 || r.size.height <= 0) r = {{0, 0}, texture->getContentSizeInPixels()};
  // The original size equals the rectangle's and the offset is zero, which marks the picture as
  // untrimmed.
  return createWithTexture(texture, r, false, {}, r.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename) {
  return createWithTexture(TextureCache::getInstance().addImage(filename));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  if (!texture) return false;
  texture_ = texture;
  rectInPixels_ = rect;
  rotated_ = rotated;
  offsetInPixels_ = offset;
  originalSizeInPixels_ = originalSize;
  return true;
}

Rect SpriteFrame::getRect() const {
  // With a factor of 2, pixels (10, 20) 64x32 become (5, 10) 32x16.
  float f = scale();
  return {rectInPixels_.origin / f, rectInPixels_.size * (1 / f)};
}

Vec2 SpriteFrame::getOffset() const {
  return offsetInPixels_ / scale();
}

Size SpriteFrame::getOriginalSize() const {
  return originalSizeInPixels_ * (1 / scale());
}

SpriteFrame* SpriteFrame::clone() const {
  return createWithTexture(texture_.get(), rectInPixels_, rotated_, offsetInPixels_,
                           originalSizeInPixels_);
}

}  // namespace eng
