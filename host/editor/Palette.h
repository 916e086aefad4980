#pragma once
// Everything the editor can put on a board, in the order the palette shows it: the eraser,
// the plain colours, the blocker, every special kind a level may hold, the vortex (its count
// chosen on the palette), the overlays (and one that takes an overlay off), and the objects
// of several cells.

#include <string>
#include <vector>

#include "editor/Brush.h"

namespace editor {

struct PaletteEntry {
  Brush brush;
  std::string name;  // as the status line names the brush
};

const std::vector<PaletteEntry>& paletteEntries();
// The palette's name of a brush ("line clearer", "vortex counting 5", ...).
std::string brushName(const Brush& brush);

inline constexpr int kMinVortexCount = 3;
inline constexpr int kMaxVortexCount = 9;
inline int32_t vortexNumber(int count) {
  return count * 10 + 3;
}

}  // namespace editor
