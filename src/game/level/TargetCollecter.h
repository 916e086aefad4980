#pragma once
// The level's target: how many target objects are still to be collected, shown beside the
// target's symbol. Objects freed on the board announce themselves with the static
// postMessage ("MossfinCollectChanged" {"msg", "posX", "posY"}); the play scene's collector
// listens, flies a small picture of each object to the symbol and decides the win with
// isCollectOver(). The level-goal pop-up shows the same node without listening.

#include <cstdint>
#include <functional>

#include "engine/base/Value.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"
#include "game/board/BoardLinks.h"
#include "game/data/GameTypes.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

namespace game {

class CollectSymbol;

// What was freed. 2 is never sent.
enum class CollectMessage : int32_t {
  TopStarFree = 0,
  TopStarCovered = 1,
  Animal3 = 3,
  Animal4 = 4,
  Animal5 = 5,
  Animal6 = 6,
  RootRescue = 7,
  RootMachine = 8,
  Witch = 9,
};

class TargetCollecter : public eng::Node, public TargetCollecterLink {
 public:
  static constexpr const char* kMessageName = "MossfinCollectChanged";
  // Display styles: the play scene's top bar and the level-goal pop-up.
  static constexpr int kStylePlay = 2;
  static constexpr int kStyleGoal = 3;

  // Counts the targets of `level` and builds the collector; null when `level` is not a
  // dictionary.
  static TargetCollecter* createWithDic(const eng::Value& level, int style);
  static TargetCollecter* create(int targetType, int count, int style);
  using eng::Node::init;
  bool init(int targetType, int count, int style);
  ~TargetCollecter() override;

  // How many objects a level of `type` asks for, from its "tile_grid".
  static int countTargets(int type, const eng::Value& tileGrid);
  // How many of them are still to free when the level starts: a top star over a top-row
  // cell that starts empty is free already.
  static int countTargetsLeftAtStart(int type, const eng::Value& tileGrid);

  // Posts the message with the object's world position.
  static void postMessage(CollectMessage msg, const eng::Vec2& worldPos);
  // Posts with the node's position in world coordinates; nothing for a node without a
  // parent.
  static void postMessage(CollectMessage msg, const eng::Node* node);
  // The target type a message counts for, or -1.
  static int getTargetTypeByMessage(CollectMessage msg);

  // Starts listening for collection messages; onExit stops it.
  void addObserver();
  void onExit() override;
  void onUpdateCollection(const eng::Value& payload);

  // One object counted at once, with no flight (top-row cells already empty at the start).
  void increaseCollected() override;
  bool isCollectOver() const { return collected_ >= targetCount_; }
  void updateLabel();

  int getDisplayStyle() const { return displayStyle_; }
  int getTargetType() const { return targetType_; }
  int getTargetCount() const { return targetCount_; }
  int getCollected() const { return collected_; }
  int getShownCollected() const { return shownCollected_; }
  CollectSymbol* getSymbol() const { return symbol_; }
  eng::LabelAtlas* getLabel() const { return label_; }
  eng::Sprite* getDoneMark() const { return doneMark_; }

 protected:
  CollectSymbol* createSymbol(int targetType);

 private:
  eng::Node* createFlyingPicture(CollectMessage msg) const;
  void flyStar(eng::Node* picture, const eng::Vec2& start, float messageY);
  void flyObject(eng::Node* picture, const eng::Vec2& start);
  void onPictureArrived(const char* sound);

  CollectSymbol* symbol_ = nullptr;
  eng::LabelAtlas* label_ = nullptr;
  eng::Sprite* doneMark_ = nullptr;
  int displayStyle_ = kStylePlay;
  int targetType_ = 0;
  int targetCount_ = 0;
  int collected_ = 0;
  int shownCollected_ = 0;
};

}  // namespace game
