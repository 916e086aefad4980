#pragma once
// The star on a top-row cell of a top-stars level. It tells the level target when its cell
// becomes free (message 0) or is covered again (message 1), once per change. The target
// display flies one to the goal symbol too.

#include "engine/scene/Node.h"
#include "game/board/TopStarLink.h"

namespace game {

class TopStar : public eng::Node, public TopStarLink {
 public:
  static TopStar* create();
  bool init() override;

  // The cell became free.
  void show() override;
  // The cell holds a ball again.
  void hide() override;
  // Sets the flag without telling the target (stars placed on cells already empty).
  void setIsCollected(bool collected) override { isCollected_ = collected; }
  eng::Node* getStarNode() override { return this; }
  bool getIsCollected() const { return isCollected_; }

 private:
  bool isCollected_ = false;
};

}  // namespace game
