/*
 * Makes the level reached and current in the stored data, puts up a new map scene and then a new
 * play scene, and over each adds its pop-ups one at a time. The caller's hooks do the rest: run
 * lets game time pass until a screen has settled, visit is handed the result. The scene is looked
 * up through the director after each change and run, and a scene without the expected map or play
 * layer has its part of the tour left out.
 */
#include "game/app/ScreenTour.h"

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/PlayScene.h"
#include "game/app/SceneFlow.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayout.h"
#include "game/data/DataManager.h"
#include "game/level/FailLayer.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/ProgressLayer.h"
#include "game/level/TargetTipsLayer.h"
#include "game/level/WinLayer.h"
#include "game/ui/BuyBoosterLayer.h"
#include "game/ui/FreeCoinsLayer.h"
#include "game/ui/GuideLayer.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/LeaveGameLayer.h"
#include "game/ui/MapScene.h"
#include "game/ui/QuestionLayer.h"
#include "game/ui/SettingLayer.h"

namespace game {
namespace {

// Long enough for any entry animation to end.
constexpr double kSettle = 0.7;
// The level's start: the board scrolls in and the target tips come and go.
constexpr double kLevelStart = 4.0;

// Looks at direct children only and gives the first of type T. A null parent gives null, so the
// running scene can be passed in unchecked.
template <typename T>
T* childOf(eng::Node* parent) {
  if (!parent) return nullptr;
  for (eng::Node* child : parent->getChildren())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

// Holds a maker and not a node, so that a pop-up is built only when its turn comes, after the one
// before it has been removed.
struct Popup {
  const char* name;
  std::function<eng::Node*()> make;
};

void showPopups(eng::Node* parent, int z, const std::vector<Popup>& popups,
                const ScreenTourHooks& hooks) {
  for (const Popup& p : popups) {
    // The reference is held across the hooks, so the pointer stays good even if the pop-up leaves
    // its parent while time runs.
    eng::RefPtr<eng::Node> popup(p.make());
    // A maker that gives null is passed over, and its name never reaches visit.
    if (!popup) continue;
    parent->addChild(popup.get(), z);
    hooks.run(kSettle);
    hooks.visit(p.name, popup.get(), nullptr);
    popup->removeFromParent();
  }
}

}  // namespace

void tourScreens(int32_t level, const ScreenTourHooks& hooks) {
  auto& data = DataManager::getInstance();
  auto& director = eng::Director::getInstance();
  // The furthest level is only ever raised: touring level 30 turns 12 into 30 but leaves 50 as it
  // is.
  if (data.getFarestLevel() < level) data.setFarestLevel(level);
  data.setCurLevel(level);

  eng::Scene* mapScene = createMapScene();
  // At the start of a program there may be no running scene to replace, so the first one is
  // started instead.
  if (director.getRunningScene()) {
    director.replaceScene(mapScene);
  } else {
    director.runWithScene(mapScene);
  }
  hooks.run(1.0);
  if (MapScene* map = childOf<MapScene>(director.getRunningScene())) {
    hooks.visit("map", map, map->getContainer());
    showPopups(map, MapScene::kPopupZ,
               {
                   {"goal-card", [] { return LevelGoalLayer::create(); }},
                   {"settings", [] { return SettingLayer::createForMap(); }},
                   {"help", [] { return HelpLayer::create(); }},
                   {"daily-bonus", [] { return FreeCoinsLayer::create(); }},
               },
               hooks);
    // This card is added to the scene itself, beside the map, at its own drawing order.
    showPopups(director.getRunningScene(), LeaveGameLayer::kZOrder,
               {{"leave-the-game", [] { return LeaveGameLayer::create(nullptr); }}}, hooks);
    // One order above the other pop-ups, as the map's own offer to resume is placed. The answers
    // are null because the card is only looked at.
    showPopups(
        map, MapScene::kPopupZ + 1,
        {{"resume-question",
          [level] { return QuestionLayer::create(resumeQuestion(level), nullptr, nullptr); }}},
        hooks);
  }

  director.replaceScene(PlayScene::createScene());
  hooks.run(kLevelStart);
  PlayScene* scene = childOf<PlayScene>(director.getRunningScene());
  if (!scene) return;
  // Whatever opened by itself at the start (a tutorial clip) goes first.
  std::vector<eng::Node*> opened;
  // The pop-ups are gathered first and removed afterwards, since removing one inside this loop
  // would change the child list being walked.
  for (eng::Node* child : scene->getChildren())
    if (child->getLocalZOrder() >= PlayScene::kPopupZ && dynamic_cast<BasePopLayer*>(child))
      opened.push_back(child);
  for (eng::Node* popup : opened) popup->removeFromParent();
  hooks.run(kSettle);
  BaseChessBoard* board = scene->getChessBoard();
  hooks.visit("play", scene, board ? board->getChessLayout() : nullptr);
  showPopups(scene, PlayScene::kPopupZ,
             {
                 {"target-tips", [] { return TargetTipsLayer::create(); }},
                 {"guide", [] { return GuideLayer::createWithClip(0); }},
                 {"shop-fire", [] { return BuyBoosterLayer::create(ToolType::Fire); }},
                 {"shop-bomb", [] { return BuyBoosterLayer::create(ToolType::Bomb); }},
                 {"continue-offer", [] { return ProgressLayer::create(); }},
                 {"fail-card", [] { return FailLayer::create(); }},
                 {"win-card", [] { return WinLayer::create(); }},
                 {"settings-in-play", [] { return SettingLayer::createForPlay(); }},
             },
             hooks);
}

}  // namespace game
