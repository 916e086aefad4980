#pragma once
// An animal to be rescued (kinds 3 to 6): an armature under a glass cover, drawn over one,
// three or seven cells. Clearing any part rescues the whole animal once.

#include "game/balls/BaseExtraBall.h"

namespace game {

class ExtraBallAnimal : public BaseExtraBall {
 public:
  static ExtraBallAnimal* create(BallType type);
  using eng::Node::init;
  bool init(BallType type);

  void initParts(MyTile* anchor) override;
  BaseBall* disappear(BaseBall* part) override;

  eng::Node* getArmature() const { return armature_; }
  eng::Node* getGlass() const { return glass_; }

 protected:
  Departure departure() const override;

 private:
  eng::Node* armature_ = nullptr;  // children of the node
  eng::Node* glass_ = nullptr;
};

}  // namespace game
