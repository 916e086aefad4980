/*
 * Works out the editor's rectangles from the visible area, with y growing upwards. A tall screen
 * places the title and status from the top and the palette, findings and keys from the bottom, and
 * the board and buttons share what is left between. A wide one settles the board's scale first,
 * since the board's width decides where the column beside it starts.
 */
#include "editor/EditorLayout.h"

#include <algorithm>

namespace editor {

namespace {

eng::Rect rect(float x, float y, float w, float h) {
  return {{x, y}, {w, h}};
}

}  // namespace

EditorLayout layoutFor(const eng::Vec2& o, const eng::Size& v) {
  EditorLayout l;
  l.wide = v.width > v.height;
  constexpr float kMargin = 16;
  if (!l.wide) {
    l.ui = 1;
    const float top = o.y + v.height;
    l.title = rect(o.x, top - 110, v.width, 110);
    l.status = rect(o.x, top - 170, v.width, 60);
    l.paletteItem = std::min(100.f, (v.width - 2 * kMargin) / 15);
    l.palette = rect(o.x + kMargin, o.y + kMargin, v.width - 2 * kMargin, 3 * l.paletteItem + 10);
    l.findings = rect(o.x + kMargin, l.palette.getMaxY() + 8, v.width - 2 * kMargin, 150);
    l.keys = rect(o.x + kMargin, l.findings.getMaxY() + 8, v.width - 2 * kMargin, 230);
    const float boardTop = l.status.getMinY() - 8;
    const float boardBottom = l.keys.getMaxY() + 8;
    l.buttons = rect(o.x + v.width - 290, boardBottom, 280, boardTop - boardBottom);
    l.buttonColumns = 1;
    l.board = rect(o.x + kMargin, boardBottom, l.buttons.getMinX() - o.x - 2 * kMargin,
                   boardTop - boardBottom);
    // The board's full width is 11.5 × 104 = 1196, so a frame 598 wide gives a scale of 0.5; it is
    // never enlarged.
    l.boardScale = std::min(1.f, l.board.size.width / (11.5f * 104.f));
    return l;
  }
  // A height of 880 gives 0.8, and below 605 the size stays at 0.55.
  l.ui = std::clamp(v.height / 1100.f, 0.55f, 1.f);
  // The tighter limit wins: 15 rows in the height, or half the screen's width.
  l.boardScale =
      std::min((v.height - 2 * kMargin) / (15.f * 90.07f), (v.width * 0.5f) / (11.5f * 104.f));
  const float boardWidth = 11.5f * 104.f * l.boardScale;
  l.board = rect(o.x + kMargin, o.y + kMargin, boardWidth, v.height - 2 * kMargin);
  const float x = l.board.getMaxX() + kMargin;
  const float w = o.x + v.width - kMargin - x;
  const float top = o.y + v.height;
  l.title = rect(x, top - 90 * l.ui, w, 90 * l.ui);
  l.status = rect(x, l.title.getMinY() - 50 * l.ui, w, 50 * l.ui);
  l.buttonColumns = 5;
  l.buttons = rect(x, l.status.getMinY() - 150 * l.ui, w, 150 * l.ui);
  l.keys = rect(x, l.buttons.getMinY() - 250 * l.ui, w, 250 * l.ui);
  l.paletteItem = std::min(100.f * l.ui, w / 13);
  const float paletteHeight = 3 * l.paletteItem + 10;
  l.palette = rect(x, o.y + kMargin, w, paletteHeight);
  // Findings take what the keys and the palette leave, but never less than 40.
  l.findings = rect(x, l.palette.getMaxY() + 8, w,
                    std::max(40.f, l.keys.getMinY() - 8 - l.palette.getMaxY() - 8));
  return l;
}

}  // namespace editor
