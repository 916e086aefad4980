#pragma once
// Text drawn from a character-map picture: glyphs of one size laid out row by row from
// `startChar` on. Each character takes the width of what its cell shows (its ink) and a
// small gap, so a narrow "1" sits as close to its neighbours as a wide "0"; a cell that
// shows nothing, or a picture whose pixels are not kept, takes the whole cell. Characters
// the map does not hold leave a gap of one glyph.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/label/TextHolder.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class LabelAtlas : public Node, public TextHolder {
 public:
  // `itemWidth` × `itemHeight` in design units (texture pixels × content scale factor).
  // A missing char-map picture gives a label that shows nothing (and a log line).
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, int startChar);
  bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
            int startChar);

  std::string getString() const override { return text_; }
  void setString(const std::string& text) override;
  Texture* getTexture() const { return texture_.get(); }
  // Where each shown character is drawn, in the label's own coordinates.
  std::vector<Rect> getGlyphRects() const;
  // The gap between two characters, as a share of the glyph width.
  static constexpr float kGlyphGap = 0.06f;

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void layout();

  std::string text_;
  RefPtr<Texture> texture_;
  int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
  std::vector<TexturedQuad> glyphs_;
};

}  // namespace eng
