/*
 * Renders a string into one texture and works out the quad that places it in the label's box.
 * Creation and the setters store their values and then call rebuild(), which starts again from the
 * stored fields; draw() only submits the finished texture and quad. Fonts belong to the shared
 * cache, while the surfaces made on the way are freed inside rebuild().
 */
#include "engine/label/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/label/FontCache.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
SDL_Color sdl(const Color4B& c) {
  return {c.r, c.g, c.b, c.a};
}
int wrappedAlign(TextHAlignment h) {
  switch (h) {
    case TextHAlignment::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  // The fields are stored directly and rendered once; going through the setters would render again
  // for each changed value.
  rebuild();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  rebuild();
}

void Label::setFontFile(const std::string& file) {
  if (file == fontFile_) return;
  fontFile_ = file;
  rebuild();
}

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  rebuild();
}

void Label::setTextColor(const Color4B& color) {
  if (color == textColor_) return;
  textColor_ = color;
  rebuild();
}

void Label::enableOutline(const Color4B& color, int width) {
  width = std::max(width, 0);
  // With no outline before or after, a new colour is neither stored nor rendered. Going from width
  // 2 to 0 does rebuild, and disableOutline() passes the current colour so that it is kept.
  if (width == outlineWidth_ && (width == 0 || color == outlineColor_)) return;
  outlineColor_ = color;
  outlineWidth_ = width;
  rebuild();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == hAlign_ && v == vAlign_) return;
  hAlign_ = h;
  vAlign_ = v;
  rebuild();
}

void Label::setDimensions(float width, float height) {
  Size d(std::max(width, 0.f), std::max(height, 0.f));
  if (d == dimensions_) return;
  dimensions_ = d;
  rebuild();
}

void Label::rebuild() {
  // Dropped first, so that empty text, a missing font or a failed render leaves no old picture
  // behind.
  texture_ = nullptr;
  FontCache& fonts = FontCache::getInstance();
  const int size = static_cast<int>(std::lround(fontSize_));
  TTF_Font* font = text_.empty() ? nullptr : fonts.get(fontFile_, size);
  SDL_Surface* surface = nullptr;
  if (font) {
    // Leaves room for the outline on both sides: a box 200 wide with an outline of 3 wraps at 194.
    // At 0, lines break only at newlines.
    auto wrap = static_cast<Uint32>(std::max(0.f, dimensions_.width - 2.f * outlineWidth_));
    // Alignment is a setting of the shared font, so it is set before every render; another label
    // may have left a different one.
    TTF_SetFontWrappedAlign(font, wrappedAlign(hAlign_));
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), sdl(textColor_), wrap);
    // The outline is the same text drawn with thickened glyphs, the fill laid on it.
    TTF_Font* thick =
        fill && outlineWidth_ > 0 ? fonts.get(fontFile_, size, outlineWidth_) : nullptr;
    if (thick) {
      TTF_SetFontWrappedAlign(thick, wrappedAlign(hAlign_));
      surface = TTF_RenderUTF8_Blended_Wrapped(thick, text_.c_str(), sdl(outlineColor_), wrap);
      if (surface) {
        // The thick glyphs reach out by the outline width on each side, so the fill moves in by
        // that much to stay centred.
        SDL_Rect at{outlineWidth_, outlineWidth_, fill->w, fill->h};
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(fill, nullptr, surface, &at);
        SDL_FreeSurface(fill);
      } else {
        surface = fill;
      }
    } else {
      surface = fill;
    }
  }
  Size textSize;
  if (surface) {
    texture_ = Texture::createWithSurface(surface);
    // The surface is still owned here, so its size is read before it is freed.
    textSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
  }
  // Content: the fixed box where one is set, else the text. The text sits in the box
  // per the alignment.
  Size box(dimensions_.width > 0 ? dimensions_.width : textSize.width,
           dimensions_.height > 0 ? dimensions_.height : textSize.height);
  float x = 0, y = 0;  // bottom-left corner of the text in the box
  if (hAlign_ == TextHAlignment::Center) x = (box.width - textSize.width) / 2;
  if (hAlign_ == TextHAlignment::Right) x = box.width - textSize.width;
  // Text taller than the box keeps its top edge and spills out below: a box of 20 and text of 30
  // give y = -10.
  if (vAlign_ == TextVAlignment::Top) y = box.height - textSize.height;
  if (vAlign_ == TextVAlignment::Center) y = (box.height - textSize.height) / 2;
  quad_.pos[TexturedQuad::BottomLeft] = {x, y};
  quad_.pos[TexturedQuad::BottomRight] = {x + textSize.width, y};
  quad_.pos[TexturedQuad::TopLeft] = {x, y + textSize.height};
  quad_.pos[TexturedQuad::TopRight] = {x + textSize.width, y + textSize.height};
  // Surface rows run from the top down, so v is 0 at the top corners and 1 at the bottom ones.
  quad_.uv[TexturedQuad::BottomLeft] = {0, 1};
  quad_.uv[TexturedQuad::BottomRight] = {1, 1};
  quad_.uv[TexturedQuad::TopLeft] = {0, 0};
  quad_.uv[TexturedQuad::TopRight] = {1, 0};
  setContentSize(box);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (texture_) renderer.drawQuad(texture_.get(), state.world, quad_, vertexColor(state));
}

}  // namespace eng
