#pragma once
// A level's board container (row board and launcher) in the running scene, built from a
// small "tile_grid", with fakes for the launcher's play scene, booster glow and free booster,
// and helpers that wait for the launcher and aim at points given in its own coordinates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/scene/Director.h"
#include "game/balls/LookParts.h"
#include "game/board/BaseChessBoard.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"

namespace gametest {

class FakeShooterScene : public game::ShooterSceneLink {
 public:
  void updateItemState(game::ToolType tool) override { items.push_back(tool); }
  void checkAddGuideLayer(int zOrder) override { guideLayers.push_back(zOrder); }
  std::vector<game::ToolType> items;
  std::vector<int> guideLayers;
};

// An orb at a chosen world point.
class FakeFreeBooster : public game::FreeBoosterLink {
 public:
  bool isFull() const override { return full; }
  bool isTouchInArea(const eng::Vec2& worldPos) const override {
    return worldPos.distance(centre) <= radius;
  }
  bool getIsInUse() const override { return inUse; }
  void setIsInUse(bool on) override { inUse = on; }
  void clearHitInfo() override { ++clears; }
  void useBall() override {
    ++uses;
    inUse = false;
  }
  bool full = false;
  eng::Vec2 centre{200, 300};
  float radius = 60;
  bool inUse = false;
  int clears = 0;
  int uses = 0;
};

class FakeGlow : public game::ToolBallGlowLink {
 public:
  void showEffect() override {
    if (!shown) ++shows;
    shown = true;
  }
  void hide() override { shown = false; }
  void setPlayScene(game::ShooterSceneLink* s) override { scene = s; }
  bool shown = false;
  int shows = 0;
  game::ShooterSceneLink* scene = nullptr;
};

class ShooterTest : public BoardTest {
 protected:
  void TearDown() override {
    shooterNode = nullptr;
    container = nullptr;
    BoardTest::TearDown();
  }

  // Writes and selects a level whose "tile_grid" is `grid` (JSON text), then builds its board
  // container in the running scene and links the fakes.
  game::Shooter* start(const std::string& grid, int limit = 30, const std::string& extra = "") {
    dir.write("level9.txt", "{\"gamemode\": 2, \"tile_grid\": " + grid + ", \"Limit\": " +
                                std::to_string(limit) + ", \"Score\": [10, 20, 30]" + extra + "}");
    data().releaseLevelConfig();
    data().setCurLevel(9);
    EXPECT_NE(data().getCurLevelConfig(), nullptr) << data().getLevelLoadError();
    data().randomChangeColorArray();
    container = game::BaseChessBoard::create();
    if (!container) return nullptr;
    scene->addChild(container);
    board = dynamic_cast<game::ChessLayoutRow*>(container->getChessLayout());
    shooterNode = dynamic_cast<game::Shooter*>(container->getShooterNode());
    if (!board || !shooterNode) return nullptr;
    board->setFreeBooster(&freeBooster);
    board->SetFireBallTool(&fireButton);
    glowNode = eng::Node::create();
    shooterNode->setToolBallEffect(glowNode, &glow);
    shooterNode->setPlayScene(&shooterScene);
    shooterNode->setFreeBooster(&orb);
    return shooterNode;
  }

  // Frames until the launcher takes a touch: started, both counts settled, no lock.
  bool waitReady(int maxFrames = 900) {
    return driver.stepUntil(
        [this] {
          return shooterNode->getIsStarted() && !shooterNode->getIsLock() &&
                 !(shooterNode->getShootLock() > 0) && !board->getFlyingBall();
        },
        maxFrames);
  }

  // A world point `p` away from the launcher (its own coordinates).
  eng::Vec2 at(eng::Vec2 p) const { return shooterNode->convertToWorldSpace(p); }
  eng::Vec2 at(float x, float y) const { return at({x, y}); }

  // A finger put down and lifted at `world` with a frame between.
  void tapAt(eng::Vec2 world) {
    driver.touchBegan(world);
    driver.step();
    driver.touchEnded(world);
  }

  std::string labelText() const {
    return game::LookParts::getLabelText(shooterNode->getMovesLabel());
  }

  game::BaseChessBoard* container = nullptr;
  game::Shooter* shooterNode = nullptr;
  eng::Node* glowNode = nullptr;
  FakeShooterScene shooterScene;
  FakeFreeBooster orb;
  FakeGlow glow;
};

}  // namespace gametest
