#pragma once
// A level's board container (row board, launcher and free booster) in the running scene,
// built from a small "tile_grid", with a fake play scene for the launcher, and helpers that
// wait for the launcher and aim at points given in its own coordinates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/scene/Director.h"
#include "game/balls/LookParts.h"
#include "game/board/BaseChessBoard.h"
#include "game/shooter/FreeBooster.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"
#include "game/shooter/ToolBallEffect.h"

namespace gametest {

class FakeShooterScene : public game::ShooterSceneLink {
 public:
  void updateItemState(game::ToolType tool) override { items.push_back(tool); }
  eng::Node* getSceneNode() override { return node; }
  void showShadow() override { ++shadows; }
  void hideShadow() override { --shadows; }
  void shine() override { ++shines; }
  std::vector<game::ToolType> items;
  eng::Node* node = nullptr;
  int shadows = 0;
  int shines = 0;
};

class ShooterTest : public BoardTest {
 protected:
  void TearDown() override {
    shooterNode = nullptr;
    container = nullptr;
    orb = nullptr;
    glow = nullptr;
    BoardTest::TearDown();
  }

  // Writes and selects level `level` (by default one without a tutorial clip) whose
  // "tile_grid" is `grid` (JSON text), then builds its board container in the running scene
  // and links the fake scene.
  game::Shooter* start(const std::string& grid, int limit = 30, const std::string& extra = "",
                       int level = 8) {
    dir.write("level" + std::to_string(level) + ".txt",
              "{\"gamemode\": 2, \"tile_grid\": " + grid + ", \"Limit\": " + std::to_string(limit) +
                  ", \"Score\": [10, 20, 30]" + extra + "}");
    data().releaseLevelConfig();
    data().setCurLevel(level);
    EXPECT_NE(data().getCurLevelConfig(), nullptr) << data().getLevelLoadError();
    data().randomChangeColorArray();
    container = game::BaseChessBoard::create();
    if (!container) return nullptr;
    scene->addChild(container);
    board = dynamic_cast<game::ChessLayoutRow*>(container->getChessLayout());
    shooterNode = dynamic_cast<game::Shooter*>(container->getShooterNode());
    if (!board || !shooterNode) return nullptr;
    board->SetFireBallTool(&fireButton);
    shooterScene.node = scene;
    shooterNode->setPlayScene(&shooterScene);
    orb = shooterNode->getFreeBooster();
    glow = shooterNode->getToolBallEffect();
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
  FakeShooterScene shooterScene;
  game::FreeBooster* orb = nullptr;
  game::ToolBallEffect* glow = nullptr;
};

}  // namespace gametest
