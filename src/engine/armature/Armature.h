#pragma once
// A skeletal armature on screen: one node per bone, nested as the bones are, each bone with
// a sprite display showing one of its sprite frames (bones without displays are plain
// nodes), posed every frame by its animation player.
//
// Made by name from the armature data store: the description gives the bones, and the
// sprite sheet registered with it ("<name>0.plist" on "<name>0.png") is added to the
// sprite-frame cache the first time an armature needs it. An armature whose data cannot be
// had is still a node: the store logs it once by name, it has no bones, draws nothing, and
// its player ignores every call.

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureSampler.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class ArmatureAnimation;

class Armature : public Node {
 public:
  static Armature* create(const std::string& name);
  bool init(const std::string& name);
  Armature();
  ~Armature() override;

  const std::string& getArmatureName() const { return armatureName_; }
  // False when the armature's data could not be had (the node is then empty).
  bool isLoaded() const { return data_ != nullptr; }
  const ArmatureData* getArmatureData() const { return data_.get(); }
  // The player; never null, also for an armature that did not load.
  ArmatureAnimation* getAnimation() const { return animation_.get(); }

  size_t getBoneCount() const { return bones_.size(); }
  // The node of a bone (a Sprite for a bone with displays); null when there is none.
  Node* getBone(const std::string& boneName) const;
  Node* getBone(int index) const;
  // The display index a bone shows (kNoDisplay for none).
  int getBoneDisplay(int index) const;

  // Sets every bone node from `poses`, in bone order: its transform relative to the parent
  // bone, its opacity and its display.
  void applyPose(const std::vector<BonePose>& poses);

  void onEnter() override;
  void update(float dt) override;

 private:
  void buildBones();
  void showDisplay(size_t bone, int display);

  std::string armatureName_;
  std::shared_ptr<const ArmatureData> data_;
  std::vector<RefPtr<Node>> bones_;
  std::vector<Sprite*> sprites_;                          // the bone node as a sprite, or null
  std::vector<std::vector<RefPtr<SpriteFrame>>> frames_;  // per bone, per display; null: missing
  std::vector<int> shown_;
  std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace eng
