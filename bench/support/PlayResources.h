#pragma once
// Set-up shared by the benchmarks that run the real play scene: a fresh settings store in a
// scratch folder, the director on a phone frame with the full-size resource set, every sheet
// the splash loads, the preloaded armature and the game's scene makers.

#include <filesystem>
#include <string>

#include "engine/armature/ArmatureDataStore.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/DisplaySetup.h"
#include "game/app/SceneFlow.h"
#include "game/app/SplashScene.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace benchsupport {

// "" when ready, else what is missing. `gameDisplay` applies the game's own display set-up
// for the frame (its design size and resource set) instead of the 1536 × 2048 design with
// the full-size set.
inline std::string preparePlayResources(const std::filesystem::path& settingsDir, int frameW,
                                        int frameH, bool gameDisplay = false) {
  auto& settings = eng::SettingsStore::getInstance();
  settings.reset();
  settings.setDirectory(settingsDir.string());

  auto& director = eng::Director::getInstance();
  director.reset();
  director.getView().setFrameSize(static_cast<float>(frameW), static_cast<float>(frameH));
  if (gameDisplay) {
    game::applyDisplaySetup();
  } else {
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    eng::FileUtils::getInstance().setSearchPaths(game::searchPathsFor("xxhdpi"));
  }

  auto& textures = eng::TextureCache::getInstance();
  const eng::TextureKey key = eng::defaultTextureKey();
  for (int i = 0; i < 4; ++i) textures.setPackedTextureKeyPart(i, key.part[i]);
  textures.setPackedTexturesPremultiplied(true);
  for (const char* sheet : game::kSplashSheets) {
    const std::string name = sheet;
    if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist",
                                                                      name + ".pvr.ccz")) {
      return "sheet " + name + " not found (build the release tree's resources first)";
    }
  }
  game::ArmatureHelper::preAddFile(game::AppDelegate::kPreloadedArmature);
  game::registerSceneMakers();
  game::DataManager::getInstance().init();
  return {};
}

// Drops the scene, the level, the pictures and the settings folder again.
inline void releasePlayResources(const std::filesystem::path& scratch) {
  eng::Director::getInstance().reset();
  eng::Director::getInstance().setRenderer(nullptr);
  game::DataManager::getInstance().releaseLevelConfig();
  eng::SpriteFrameCache::getInstance().removeSpriteFrames();
  eng::TextureCache::getInstance().removeAllTextures();
  eng::ArmatureDataStore::getInstance().clear();
  eng::SettingsStore::getInstance().reset();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}

}  // namespace benchsupport
