#pragma once
// One cell of a board's hexagonal grid: its place, the ball it holds and its six neighbours.

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

class b2World;

namespace game {

class BaseBall;
class ChessLayout;
class TopStarLink;

class MyTile : public eng::Ref {
 public:
  // Neighbour directions, the same on every board.
  static constexpr int kLeft = 0;
  static constexpr int kUpperLeft = 1;
  static constexpr int kUpperRight = 2;
  static constexpr int kRight = 3;
  static constexpr int kLowerRight = 4;
  static constexpr int kLowerLeft = 5;
  static constexpr int kDirectionCount = 6;

  // The direction pointing back: (i + 3) mod 6. An index outside 0..5 gives 0.
  static int oppositeDirection(int i);

  // A new empty cell: no ball, no neighbours, no flags, unlocked, at (0, 0).
  static MyTile* create(int32_t col, int32_t row);
  bool init(int32_t col, int32_t row);

  int32_t getCol() const { return col_; }
  int32_t getRow() const { return row_; }

  const eng::Vec2& getPosInBoard() const { return posInBoard_; }
  void setPosInBoard(const eng::Vec2& pos) { posInBoard_ = pos; }

  // The ball in the cell, or null. The cell does not own it; the board's element root does.
  BaseBall* getBaseBall() const { return ball_; }
  // A ball is told the cell's column and row before the cell keeps it, and covers the
  // cell's top star; null empties the cell and frees the star.
  void setBaseBall(BaseBall* ball);

  // Clears the ball after `delay` seconds; the cell keeps what the ball leaves behind (a
  // damaged wood block stays, anything else is gone).
  void clear(float delay);
  // Lets the ball fall into the physics world; the cell keeps what the ball leaves (null).
  void ballFall(b2World* world, ChessLayout* board);
  // Before a fall check: not searched; firm when the cell holds a ball and anchors it.
  void resetFallState();

  // Neighbour `i` (0..5), or null where there is none or `i` is out of range.
  MyTile* getNearTile(int i) const;
  // Links neighbour `i` to `tile`; with `mutual`, links `tile` back in the opposite direction.
  void setNearTile(MyTile* tile, int i, bool mutual);

  bool getIsFirm() const { return firm_; }
  void setIsFirm(bool firm) { firm_ = firm; }
  bool getHasSearchFirm() const { return searched_; }
  void setHasSearchFirm(bool searched) { searched_ = searched; }
  bool getIsAwaysFirm() const { return alwaysFirm_; }
  void setIsAwaysFirm(bool alwaysFirm) { alwaysFirm_ = alwaysFirm; }

  TopStarLink* getTopStar() const { return topStar_; }
  void setTopStar(TopStarLink* star) { topStar_ = star; }

  // Something is flying into the cell while it is locked; locks nest.
  void lockBySpecial() { ++lockCount_; }
  void unlockBySpecial();
  bool getIsLock() const { return lockCount_ > 0; }
  int32_t getLockCount() const { return lockCount_; }

 private:
  int32_t col_ = 0;
  int32_t row_ = 0;
  BaseBall* ball_ = nullptr;
  std::array<MyTile*, kDirectionCount> nearTiles_{};
  bool firm_ = false;
  bool searched_ = false;
  bool alwaysFirm_ = false;
  eng::Vec2 posInBoard_;
  TopStarLink* topStar_ = nullptr;
  int32_t lockCount_ = 0;
};

}  // namespace game
