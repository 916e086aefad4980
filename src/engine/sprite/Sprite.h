#pragma once
// A node that shows a picture: a sprite frame, a whole file or a rectangle of a texture,
// tinted by its colour, faded by its opacity and optionally mirrored.
//
// A sprite whose picture cannot be found is still made: it shows nothing, has no size,
// and the log names what was missing.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& filename);
  // `rect` in design units on the file's texture.
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // --- picture -------------------------------------------------------------------------
  void setSpriteFrame(SpriteFrame* frame);
  // Looks the frame up in the sprite-frame cache; an unknown name changes nothing.
  void setSpriteFrame(const std::string& name);
  // The frame shown (made from the texture rectangle when none was set).
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(SpriteFrame* frame) const;

  Texture* getTexture() const { return texture_.get(); }
  // Shows the whole of `texture`.
  void setTexture(Texture* texture);
  void setTexture(const std::string& filename);
  // The part of the texture shown, in design units; the untrimmed size becomes the
  // content size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  // The corners drawn, in node space, with their texture coordinates.
  const TexturedQuad& getQuad() const { return quad_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  void onContentSizeChanged() override { updateQuad(); }
  void updateQuad();

  RefPtr<Texture> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 frameOffset_;  // of the kept part from the untrimmed centre, design units
  bool flipX_ = false, flipY_ = false;
  TexturedQuad quad_;
};

}  // namespace eng
