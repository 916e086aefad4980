#pragma once
// A point of the aim guide's path in world coordinates, or the world centre of a ball in
// view that the path is traced against (ChessLayout::guideCentres).

namespace game {

struct GuideCentre {
  double x = 0;
  double y = 0;
};

}  // namespace game
