#pragma once
// A multi-cell object on the board (an animal, a witch, a bomb creator) drawn over the cells
// of its part balls. When one of its parts is cleared or loses its hold, the object decides
// what happens; the part ball hands over to it.

#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

namespace game {

class BaseBall;

class BaseExtraBall : public eng::Node {
 public:
  virtual BallType getBallType() const = 0;
  // The object's own colour (a witch's); colourless objects answer 0.
  virtual ColorType getColorType() const { return kColorNone; }
  // What stays in the part's cell afterwards (null when the part is gone).
  virtual BaseBall* fall(BaseBall* part) = 0;
  virtual BaseBall* disappear(BaseBall* part) = 0;
};

}  // namespace game
