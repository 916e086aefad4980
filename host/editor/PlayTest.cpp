/*
 * Plays the draft in the real game by pointing the game's shared state at scratch folders, and
 * puts that state back afterwards. startPlayTest() validates and writes the level first, then
 * saves the settings folder, search paths and current level before replacing them. While the test
 * is on, the scene factories route the game's own exits through this code: the map leads back to
 * the editor, and another play request repeats the level. endPlayTest() undoes the changes and
 * returns a new editor scene.
 */
#include "editor/PlayTest.h"

#include <unistd.h>

#include <filesystem>

#include "editor/DraftFile.h"
#include "editor/EditorScene.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/PlayScene.h"
#include "game/app/SceneFlow.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFile.h"
#include "game/ui/SceneFactory.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// What the editor had before the test. The values are meaningful only while active is true.
struct Saved {
  bool active = false;
  std::string settingsDir;
  std::vector<std::string> searchPaths;
  int32_t level = 1;
};

Saved& saved() {
  static Saved s;
  return s;
}

eng::Scene* playAgainOrReturn() {
  game::DataManager& data = game::DataManager::getInstance();
  // The win card's "next" asks for the level after; there is none, so the same one again.
  if (data.getCurLevel() == kPlayTestLevel || data.getCurLevel() == kPlayTestLevel + 1) {
    data.setCurLevel(kPlayTestLevel);
    return game::PlayScene::createScene();
  }
  return endPlayTest();
}

}  // namespace

bool inPlayTest() {
  return saved().active;
}

bool startPlayTest(const LevelDraft& draft, std::string& error) {
  const std::string text = levelText(draft);
  // The draft goes through the game's own parser, so a level it would refuse is reported before
  // any shared state is touched.
  const game::LevelLoad check = game::parseLevelFile(text, "the level");
  if (!check.config) {
    error = check.error;
    return false;
  }
  // The process id keeps two running editors out of each other's files.
  const fs::path scratch =
      fs::temp_directory_path() / ("lumarids-editor-" + std::to_string(::getpid())) / "play";
  const std::string levels = (scratch / "levels").string();
  const std::string data = (scratch / "data").string();
  std::error_code ec;
  // Clears what an earlier test saved, so each one starts without old progress. The error code is
  // ignored; a folder that was not there is no problem.
  fs::remove_all(data, ec);
  if (!eng::atomic_file::ensureDirectory(levels, error) ||
      !eng::atomic_file::ensureDirectory(data, error))
    return false;
  for (int32_t level : {kPlayTestLevel, kPlayTestLevel + 1}) {
    if (!eng::atomic_file::write(levels + "/" + game::levelFileName(level), text, error, false))
      return false;
  }

  game::DataManager& dm = game::DataManager::getInstance();
  eng::SettingsStore& store = eng::SettingsStore::getInstance();
  eng::FileUtils& files = eng::FileUtils::getInstance();
  Saved& s = saved();
  // If a test is already active, the current values are the test's own, and saving them would lose
  // the editor's.
  if (!s.active) {
    s.settingsDir = store.getDirectory();
    s.searchPaths = files.getSearchPaths();
    s.level = dm.getCurLevel();
  }
  s.active = true;
  // Read before the settings folder changes and set again after init(), so the test keeps the
  // editor's sound and music choices.
  const bool sound = dm.getIsSoundOn();
  const bool music = dm.getIsMusicOn();
  store.setSyncWrites(false);
  store.setDirectory(data);
  dm.init();
  dm.setIsSoundOn(sound);
  dm.setIsMusicOn(music);
  // Starts from the saved paths, so repeated tests do not pile up entries. The scratch folder goes
  // in front to be searched before the game's own levels.
  std::vector<std::string> paths = s.searchPaths;
  paths.insert(paths.begin(), levels);
  files.setSearchPaths(paths);
  dm.setCurLevel(kPlayTestLevel);
  dm.releaseLevelConfig();

  game::SceneFactory::setFactory(game::SceneType::Map, endPlayTest);
  game::SceneFactory::setFactory(game::SceneType::Play, playAgainOrReturn);
  eng::Scene* scene = game::PlayScene::createScene();
  if (!scene) {
    // The shared state is already switched at this point, so the failure path goes through
    // endPlayTest() as well.
    eng::Director::getInstance().replaceScene(endPlayTest());
    error = "the play scene could not be built";
    return false;
  }
  eng::Director::getInstance().replaceScene(scene);
  return true;
}

// The restoring part runs once per test; without an active test the call just registers the normal
// scene makers and builds an editor scene.
eng::Scene* endPlayTest() {
  Saved& s = saved();
  if (s.active) {
    game::DataManager& dm = game::DataManager::getInstance();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setSyncWrites(true);
    // The folder has to be back before init(), so that the data manager starts again on the
    // editor's settings and not the test's.
    store.setDirectory(s.settingsDir);
    dm.init();
    dm.releaseLevelConfig();
    eng::FileUtils::getInstance().setSearchPaths(s.searchPaths);
    dm.setCurLevel(s.level);
    s.active = false;
  }
  // Replaces the map and play factories installed for the test, which would otherwise keep leading
  // back here.
  game::registerSceneMakers();
  return EditorScene::createScene();
}

}  // namespace editor
