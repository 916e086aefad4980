#include "engine/label/LabelAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

// The columns of a glyph cell that show anything, [first, last + 1) in pixels; the whole cell
// when it shows nothing or the pixels are not kept.
std::pair<int, int> inkColumns(const Texture& texture, int x0, int y0, int gw, int gh) {
  const uint8_t* pixels = texture.getPixels();
  const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
  if (!pixels || x0 < 0 || y0 < 0 || x0 + gw > tw || y0 + gh > th) return {0, gw};
  constexpr uint8_t kInk = 64;  // alpha below this is the faint edge of a soft outline
  int first = gw, last = -1;
  for (int y = 0; y < gh; ++y) {
    const uint8_t* row = pixels + (static_cast<size_t>(y0 + y) * tw + x0) * 4;
    for (int x = 0; x < gw; ++x) {
      if (row[x * 4 + 3] < kInk) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return last < first ? std::pair{0, gw} : std::pair{first, last + 1};
}

// Ink edges are kept to this grid of design units: one pixel of the half-size set.
constexpr float kInkStep = 2.f;

// The ink of each cell of a character map, found once: a map serves many labels (the level
// map alone shows 1400). The entry holds its texture, so its address stays its own.
struct InkTable {
  RefPtr<Texture> texture;
  int gw = 0, gh = 0;
  std::vector<std::pair<int, int>> cells;  // [first, end) per cell; end < 0: not looked yet
};

const std::pair<int, int>& cachedInk(Texture& texture, int index, int x0, int y0, int gw, int gh) {
  static std::vector<InkTable> tables;
  InkTable* table = nullptr;
  for (InkTable& t : tables)
    if (t.texture.get() == &texture && t.gw == gw && t.gh == gh) table = &t;
  if (!table) {
    tables.push_back({RefPtr<Texture>(&texture), gw, gh, {}});
    table = &tables.back();
  }
  if (static_cast<size_t>(index) >= table->cells.size())
    table->cells.resize(static_cast<size_t>(index) + 1, {0, -1});
  std::pair<int, int>& cell = table->cells[static_cast<size_t>(index)];
  if (cell.second < 0) cell = inkColumns(texture, x0, y0, gw, gh);
  return cell;
}

}  // namespace

std::vector<Rect> LabelAtlas::getGlyphRects() const {
  std::vector<Rect> rects;
  for (const TexturedQuad& q : glyphs_) {
    const Vec2 a = q.pos[TexturedQuad::BottomLeft], b = q.pos[TexturedQuad::TopRight];
    rects.emplace_back(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  return rects;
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
  const float gap = w * kGlyphGap;
  float pen = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    int index = static_cast<unsigned char>(text_[i]) - startChar_;
    if (index < 0 || columns <= 0 || index >= columns * rows) {
      pen += w + gap;
      continue;
    }
    const int cellX = static_cast<int>(std::lround((index % columns) * gw));
    const int cellY = static_cast<int>(std::lround((index / columns) * gh));
    const auto [inkFirst, inkEnd] =
        cachedInk(*texture_, index, cellX, cellY, static_cast<int>(std::lround(gw)),
                  static_cast<int>(std::lround(gh)));
    // The ink's edges in whole units of kInkStep design units, so the half-size and the
    // full-size sets lay a text out alike.
    const float first = std::floor(static_cast<float>(inkFirst) / scale / kInkStep) * kInkStep;
    const float end =
        std::min(w, std::ceil(static_cast<float>(inkEnd) / scale / kInkStep) * kInkStep);
    float u0 = (static_cast<float>(cellX) + first * scale) / tw, v0 = (index / columns) * gh / th;
    float u1 = (static_cast<float>(cellX) + end * scale) / tw, v1 = v0 + gh / th;
    const float inkWidth = end - first;
    float x = pen;
    pen += inkWidth + gap;
    TexturedQuad q;
    q.pos[TexturedQuad::BottomLeft] = {x, 0};
    q.pos[TexturedQuad::BottomRight] = {x + inkWidth, 0};
    q.pos[TexturedQuad::TopLeft] = {x, h};
    q.pos[TexturedQuad::TopRight] = {x + inkWidth, h};
    q.uv[TexturedQuad::BottomLeft] = {u0, v1};
    q.uv[TexturedQuad::BottomRight] = {u1, v1};
    q.uv[TexturedQuad::TopLeft] = {u0, v0};
    q.uv[TexturedQuad::TopRight] = {u1, v0};
    glyphs_.push_back(q);
  }
  if (!text_.empty()) setContentSize({std::max(0.f, pen - gap), h});
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_) return;
  Color4B c = vertexColor(state);
  for (const TexturedQuad& q : glyphs_) renderer.drawQuad(texture_.get(), state.world, q, c);
}

}  // namespace eng
