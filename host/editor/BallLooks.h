#pragma once
// The game's own looks for what a cell holds, for the editor's board and palette: a ball of
// a config number with its overlay, an object of several cells, the palette's picture of a
// brush. A number the game cannot decode gets a plain warning mark instead of a look.

#include <cstdint>

#include "editor/Brush.h"
#include "engine/scene/Node.h"

namespace editor {

// A ball of `number` (not 0) with `buff`, centred on its own origin.
eng::Node* createBallLook(int32_t number, int32_t buff);
// The drawing of an object of `kind`, placed from the centre of its anchor cell.
eng::Node* createObjectLook(game::BallType kind);
// Where an object's drawing sits from the centre of its anchor cell.
eng::Vec2 objectLookOffset(game::BallType kind);
// The palette's picture of `brush`, about one ball across.
eng::Node* createBrushLook(const Brush& brush);

}  // namespace editor
