#include "game/app/AppDelegate.h"

#include "engine/formats/TextureKeyDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/GameInfo.h"
#include "game/app/SceneFlow.h"
#include "game/app/SplashScene.h"
#include "game/bridge/BridgeStartup.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

AppDelegate::AppDelegate(AppConfig config) : config_(config) {}

bool AppDelegate::createView() {
  if (eng::Window::getCurrent()) return true;
  eng::WindowOptions options = config_.window;
  options.pictureAspect = pictureAspectFor;
  options.surroundColor = kSurroundColor;
  eng::Window* window = eng::Window::open(kGameTitle, options);
  if (!window) return false;
  // Full screen keeps the window's shape (letterboxed), so the frame read next is the
  // part of the screen the game really draws in.
  if (config_.fullscreen) window->toggleFullscreen();
  if (!config_.drawFrames) {
    eng::Director::getInstance().setRenderer(nullptr);
    // Nothing will be drawn, not even a last frame: the pictures need only their sizes.
    if (config_.screenshotFile.empty()) eng::TextureCache::getInstance().setMeasureOnly(true);
  }
  return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
  if (!createView()) return false;
  plan_ = applyDisplaySetup(config_.resourceSet);

  // The packed sheets' key, one 32-bit part per call; the value is kept in one place.
  eng::TextureCache& textures = eng::TextureCache::getInstance();
  const eng::TextureKey key = eng::defaultTextureKey();
  textures.setPackedTextureKeyPart(0, key.part[0]);
  textures.setPackedTextureKeyPart(1, key.part[1]);
  textures.setPackedTextureKeyPart(2, key.part[2]);
  textures.setPackedTextureKeyPart(3, key.part[3]);
  textures.setPackedTexturesPremultiplied(true);

  ArmatureHelper::preAddFile(kPreloadedArmature);
  initGameData();
  initHostBridges();

  registerSceneMakers();
  eng::Director::getInstance().runWithScene(SplashScene::createScene());
  return true;
}

void AppDelegate::initGameData() {
  DataManager& data = DataManager::getInstance();
  if (!data.getIsFirstLaunched()) return;
  data.setCurCoin(kFirstLaunchCoins);
  for (ToolType tool : {ToolType::Color, ToolType::AimLine, ToolType::Fire, ToolType::Bomb}) {
    data.setToolCount(tool, 0);
  }
}

void AppDelegate::applicationDidEnterBackground() {
  eng::Director::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  eng::Director::getInstance().startAnimation();
}

void AppDelegate::applicationWillTerminate() {
  if (!config_.screenshotFile.empty()) {
    eng::Window* window = eng::Window::getCurrent();
    screenshotWritten_ = window && window->saveScreenshot(config_.screenshotFile);
  }
  eng::SettingsStore::getInstance().flush();
}

}  // namespace game
