#pragma once
// Set-up shared by the board benchmarks: a level of 40 full rows in a scratch folder, a fresh
// settings store and director, and a running scene to put the board in.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/board/ChessLayoutRow.h"
#include "game/data/DataManager.h"

namespace benchsupport {

constexpr int kFullBoardRows = 40;

// Every cell filled, colours in a pattern that makes no large groups.
inline std::string fullGrid() {
  std::string grid = "[";
  for (int r = 0; r < kFullBoardRows; ++r) {
    grid += r ? ",[" : "[";
    for (int c = 0; c < game::ChessLayoutRow::rowWidth(r); ++c)
      grid += (c ? "," : "") + std::to_string(10 * (1 + (c + 2 * r) % 5));
    grid += "]";
  }
  return grid + "]";
}

// Writes the level into `dir`, makes it the current level and returns a running scene.
inline eng::Scene* prepareFullBoardLevel(const std::filesystem::path& dir) {
  eng::Log::setLevel(eng::LogLevel::Off);  // the stand-in looks complain of missing frames
  eng::Random::global().seed(11);
  std::filesystem::create_directories(dir);
  auto& settings = eng::SettingsStore::getInstance();
  settings.reset();
  settings.setDirectory((dir / "settings").string());
  std::ofstream(dir / "level1.txt") << "{\"gamemode\": 2, \"tile_grid\": " << fullGrid()
                                    << ", \"Limit\": 30, \"Score\": [1, 2, 3]}";
  eng::FileUtils::getInstance().setSearchPaths({dir.string()});
  auto& data = game::DataManager::getInstance();
  data.init();
  data.releaseLevelConfig();
  data.setCurLevel(1);
  data.getCurLevelConfig();

  auto& director = eng::Director::getInstance();
  director.reset();
  director.getView().setFrameSize(1536, 2048);
  director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);
  return scene;
}

}  // namespace benchsupport
