#pragma once
// One picture on a texture: its rectangle (which may be stored turned a quarter turn
// clockwise on a sheet), and for pictures whose transparent border was trimmed away, the
// offset of the kept part from the centre and the size before trimming.
//
// Sheets give these in texture pixels; the getters without "InPixels" give design units
// (pixels divided by the director's content scale factor).

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                        const Vec2& offsetInPixels,
                                        const Size& originalSizeInPixels);
  // An untrimmed, unrotated picture; the whole texture when `rectInPixels` is empty.
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels = {});
  // The whole picture of a file, through the texture cache; null when it cannot be read.
  static SpriteFrame* create(const std::string& filename);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRectInPixels() const { return rectInPixels_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
  const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

  Rect getRect() const;
  Vec2 getOffset() const;
  Size getOriginalSize() const;

  SpriteFrame* clone() const;

 private:
  SpriteFrame() = default;
  bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
            const Size& originalSize);
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);

  RefPtr<Texture> texture_;
  Rect rectInPixels_;
  bool rotated_ = false;
  Vec2 offsetInPixels_;
  Size originalSizeInPixels_;
};

}  // namespace eng
