#include "engine/label/LabelAtlas.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startChar) {
  return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth,
                      int itemHeight, int startChar) {
  if (itemWidth <= 0 || itemHeight <= 0) return false;
  setAnchorPoint({0.5f, 0.5f});
  texture_ = TextureCache::getInstance().addImage(charMapFile);
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  text_ = text;
  layout();
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void LabelAtlas::layout() {
  glyphs_.clear();
  auto w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
  setContentSize({w * static_cast<float>(text_.size()), h});
  if (!texture_) return;
  float scale = Director::getInstance().getContentScaleFactor();
  float gw = w * scale, gh = h * scale;  // a glyph in texture pixels
  float tw = static_cast<float>(texture_->getPixelsWide());
  float th = static_cast<float>(texture_->getPixelsHigh());
  int columns = static_cast<int>(tw / gw);
  int rows = static_cast<int>(th / gh);
  for (size_t i = 0; i < text_.size(); ++i) {
    int index = static_cast<unsigned char>(text_[i]) - startChar_;
    if (index < 0 || columns <= 0 || index >= columns * rows) continue;
    float u0 = (index % columns) * gw / tw, v0 = (index / columns) * gh / th;
    float u1 = u0 + gw / tw, v1 = v0 + gh / th;
    float x = w * static_cast<float>(i);
    TexturedQuad q;
    q.pos[TexturedQuad::BottomLeft] = {x, 0};
    q.pos[TexturedQuad::BottomRight] = {x + w, 0};
    q.pos[TexturedQuad::TopLeft] = {x, h};
    q.pos[TexturedQuad::TopRight] = {x + w, h};
    q.uv[TexturedQuad::BottomLeft] = {u0, v1};
    q.uv[TexturedQuad::BottomRight] = {u1, v1};
    q.uv[TexturedQuad::TopLeft] = {u0, v0};
    q.uv[TexturedQuad::TopRight] = {u1, v0};
    glyphs_.push_back(q);
  }
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_) return;
  Color4B c = vertexColor(state);
  for (const TexturedQuad& q : glyphs_) renderer.drawQuad(texture_.get(), state.world, q, c);
}

}  // namespace eng
