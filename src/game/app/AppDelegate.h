#pragma once
// The application object: the engine calls its start-up once the host can draw, and its
// background and foreground hooks when the game leaves and comes back to the screen. It
// holds no game state of its own.

#include <cstdint>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/Window.h"
#include "game/app/DisplaySetup.h"

namespace game {

// How the desktop opens the game's window (a phone's host brings its own surface).
struct AppConfig {
  eng::WindowOptions window;   // 0 × 0: the default portrait window
  bool fullscreen = false;     // start in full screen, keeping the window's shape
  std::string screenshotFile;  // when set, the last frame is written there as a PNG
  bool drawFrames = true;      // false: frames are not drawn (headless runs); a screenshot is
  std::string resourceSet;     // "xhdpi"/"xxhdpi": that set for any frame (a host shipping one)
};

class AppDelegate : public eng::Application {
 public:
  // The armature every board needs; registered at start-up so it is ready before play.
  static constexpr const char* kPreloadedArmature = "hengxiao fenkaixin";
  static constexpr int32_t kFirstLaunchCoins = 200;

  explicit AppDelegate(AppConfig config = {});

  // The start-up sequence: view, display and resource set, search paths, texture key,
  // shared armature, first-launch defaults, host bridges, then the splash scene.
  bool applicationDidFinishLaunching() override;
  // The frame loop stops in the background and restarts in the foreground; nothing else
  // is saved or paused.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // Writes the settings store out (and the screenshot, when asked) before the process ends.
  void applicationWillTerminate() override;

  // First launch only: 200 coins and no boosters. Later launches write nothing.
  virtual void initGameData();

  const AppConfig& getConfig() const { return config_; }
  // False when a screenshot was asked for and could not be written at the end.
  bool screenshotWritten() const { return screenshotWritten_; }
  // What the display set-up chose (valid after start-up).
  const DisplayPlan& getDisplayPlan() const { return plan_; }

 protected:
  // Opens the window titled "Lumarids" when none is open yet; false when it cannot.
  virtual bool createView();

 private:
  AppConfig config_;
  DisplayPlan plan_;
  bool screenshotWritten_ = true;
};

}  // namespace game
