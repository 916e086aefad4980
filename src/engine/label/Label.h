#pragma once
// A line (or block) of text in a TrueType font: size, colour, an optional outline, and
// alignment inside optional fixed dimensions. The text is drawn into a texture when the
// text or its style changes (a setter given the value it already has changes nothing),
// so the content size is always that of the text shown; the node's colour and opacity
// tint it like a sprite's.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/label/TextHolder.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node, public TextHolder {
 public:
  // `fontSize` in design units. A font that cannot be opened gives a label that shows
  // nothing (the log names the font).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlign = TextHAlignment::Left,
                              TextVAlignment vAlign = TextVAlignment::Top);
  bool init(const std::string& text, const std::string& fontFile, float fontSize,
            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

  std::string getString() const override { return text_; }
  void setString(const std::string& text) override;

  void setFontFile(const std::string& file);
  const std::string& getFontFile() const { return fontFile_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // The colour the glyphs are drawn in (the node colour tints on top of it).
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  // An outline `width` units wide around every glyph; width 0 removes it.
  void enableOutline(const Color4B& color, int width);
  void disableOutline() { enableOutline(outlineColor_, 0); }
  int getOutlineSize() const { return outlineWidth_; }

  void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // Fixed box the text is laid out in (lines wrap at its width); 0 on an axis: as large as
  // the text.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }

  // The text's texture; null for empty text or a font that cannot be opened.
  Texture* getTexture() const { return texture_.get(); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void rebuild();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  Color4B textColor_{255, 255, 255, 255};
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Size dimensions_;

  RefPtr<Texture> texture_;
  TexturedQuad quad_;
};

}  // namespace eng
