#pragma once
// Where the editor's parts go on the visible part of the design area. A tall screen stacks
// them: the title and the status on top, the board with the buttons in a column at its right,
// the level's keys, the board rules' findings and the palette below. A wide one puts the
// board on the left at a smaller scale and everything else beside it.

#include "engine/math/Vec2.h"

namespace editor {

struct EditorLayout {
  bool wide = false;
  float ui = 1;  // the size of buttons and texts against a tall screen's
  eng::Rect title, status, board, buttons, keys, findings, palette;
  float boardScale = 1;
  int buttonColumns = 1;
  float paletteItem = 100;  // the pitch of the palette's items
};

EditorLayout layoutFor(const eng::Vec2& origin, const eng::Size& visible);

}  // namespace editor
