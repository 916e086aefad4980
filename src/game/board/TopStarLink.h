#pragma once
// The marker a top-stars level puts on each cell of the top row. It tells the level target
// whether its cell is free; the star's own node and messages live with the star. The cells
// and the row board need only this much of it.

namespace eng {
class Node;
}

namespace game {

class TopStarLink {
 public:
  virtual ~TopStarLink() = default;

  // The star's cell has become free.
  virtual void show() = 0;
  // The star's cell holds a ball again.
  virtual void hide() = 0;
  // Stores the flag without telling the target (used when the stars are placed).
  virtual void setIsCollected(bool collected) = 0;
  // The node to put on the board.
  virtual eng::Node* getStarNode() = 0;
};

}  // namespace game
