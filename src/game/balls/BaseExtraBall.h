#pragma once
// A multi-cell object on the board (an animal, a witch, a bomb creator) drawn over the cells
// of its part balls. When one of its parts is cleared or loses its hold, the object decides
// what happens; the part ball hands over to it. The whole object always goes at once: every
// part cell is emptied, the object is scored and announced, and its node removes itself a
// moment later.

#include <vector>

#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

namespace game {

class BaseBall;
class ChessLayout;
class MyTile;

class BaseExtraBall : public eng::Node {
 public:
  // The object for an animal kind (3 to 6), the witch (7) or the bomb creator (26); null for
  // any other kind.
  static BaseExtraBall* createBaseExtraBall(BallType type);
  // Where the object's node sits, from the centre of its anchor ball (the first cell of the
  // object in board order).
  static eng::Vec2 offsetFromAnchor(BallType type);

  virtual BallType getBallType() const { return ballType_; }
  // Appends the cell and points its ball to this object; nothing for a null cell or one
  // without a ball.
  virtual void addPart(MyTile* cell);
  // A part lost its hold: the object is cleared where it stands instead of falling.
  virtual BaseBall* fall(BaseBall* part);
  // Clears the whole object; what stays in the asking part's cell: null, or the asking
  // ball itself when it survives its own clear (a wood block's first hit).
  virtual BaseBall* disappear(BaseBall* part);
  // Takes the cells of the object's shape, starting from the anchor cell (the first cell of
  // the object met in board order). Each kind has its own shape; the base has none.
  virtual void initParts(MyTile* anchor) { (void)anchor; }
  virtual void setChessLayout(ChessLayout* board) { board_ = board; }
  // A part was carried to `cell` (by a gear wheel): the cell joins the parts, and every part
  // cell whose ball is no longer one of this object's leaves them. For the one-cell animal
  // the parts become exactly this cell.
  virtual void changePart(MyTile* cell);

  // The object's own colour (a witch's); colourless objects answer 0.
  virtual ColorType getColorType() const { return kColorNone; }

  std::vector<MyTile*> getParts() const { return parts_; }
  ChessLayout* getChessLayout() const { return board_; }
  // Whether the object has been cleared (its node is on its way out).
  bool getIsCleared() const { return cleared_; }

 protected:
  // How the object leaves: the collect message it posts (-1 for none), its sound (null for
  // none) and how long its node stays afterwards.
  struct Departure {
    int message;
    const char* sound;
    float removeDelay;
  };
  virtual Departure departure() const { return {-1, nullptr, 1.0f}; }
  bool initWithType(BallType type);
  // Whether `cell` holds a ball that is one of this object's parts.
  bool ownsBallIn(const MyTile* cell) const;
  // The seven-cell shape: the centre below right of the anchor, then its six neighbours.
  void addSevenParts(MyTile* anchor);

  BallType ballType_ = BallType::Normal;
  ChessLayout* board_ = nullptr;
  std::vector<MyTile*> parts_;  // not counted references
  bool cleared_ = false;
};

}  // namespace game
