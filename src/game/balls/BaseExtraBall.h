#pragma once
// A multi-cell object on the board (an animal, a witch, a bomb creator) drawn over the cells
// of its part balls. When one of its parts is cleared or loses its hold, the object decides
// what happens; the part ball hands over to it.

#include <vector>

#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

namespace game {

class BaseBall;
class MyTile;

class BaseExtraBall : public eng::Node {
 public:
  virtual BallType getBallType() const = 0;
  // The object's own colour (a witch's); colourless objects answer 0.
  virtual ColorType getColorType() const { return kColorNone; }
  // What stays in the part's cell afterwards (null when the part is gone).
  virtual BaseBall* fall(BaseBall* part) = 0;
  virtual BaseBall* disappear(BaseBall* part) = 0;

  // --- the cells it covers, as bomb creators and gear wheels use them ---
  std::vector<MyTile*> getParts() const { return parts_; }
  // A gear wheel carried a part into `cell`: the parts become that one cell.
  virtual void changePart(MyTile* cell) { parts_.assign(1, cell); }

 protected:
  std::vector<MyTile*> parts_;  // not counted references
};

}  // namespace game
