#pragma once
// The first scene: the splash picture with the game's logo dropping in, then every sprite
// sheet of the game loaded at once, then the level map. The sheets the map draws (and the
// map's pictures) are decoded on worker threads while the logo drops, so loading them at
// its end is quick; the others are read when a screen that shows them is built.

#include <cstdint>

#include "engine/render/TextureBatch.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"

namespace game {

// The sheets the splash loads, in loading order; each is "<name>.pvr.ccz" with its frame
// list "<name>.plist".
inline constexpr const char* kSplashSheets[] = {
    "balls", "balls2", "ui",  "ui2",      "ui4",       "ui5",        "bottomADS",  "setting",
    "play",  "play2",  "map", "popLayer", "popLayer1", "ballEffect", "ballEffect2"};
inline constexpr int32_t kSplashSheetCount =
    static_cast<int32_t>(sizeof kSplashSheets / sizeof kSplashSheets[0]);

class SplashScene : public eng::Layer {
 public:
  // Furthest levels above these get the banner when the splash opens and an interstitial
  // when it leaves.
  static constexpr int32_t kBannerAfterLevel = 2;
  static constexpr int32_t kInterstitialAfterLevel = 20;

  // A new scene whose only child is a new splash.
  static eng::Scene* createScene();
  static SplashScene* create();
  bool init() override;

  // Loads every sheet from the load counter to the end of the table, then leaves.
  void onLoadResource();
  // Starts decoding the sheets from the load counter on (init does).
  void startDecoding();
  // Leaves the splash for the level map.
  void onPlay(eng::Ref* sender);

  int32_t getLoadCounter() const { return loadCounter_; }
  eng::Sprite* getBackground() const { return background_; }
  eng::Sprite* getLogo() const { return logo_; }
  eng::Sprite* getProgressBackground() const { return progressBackground_; }
  eng::ProgressTimer* getProgressBar() const { return progressBar_; }

  // The splash among the children of `scene`, or null.
  static SplashScene* findIn(eng::Scene* scene);

 private:
  eng::Sprite* background_ = nullptr;  // children of the splash
  eng::Sprite* progressBackground_ = nullptr;
  eng::ProgressTimer* progressBar_ = nullptr;
  int32_t loadCounter_ = 0;
  eng::Sprite* logo_ = nullptr;
  eng::TextureBatch decoding_;  // the map's sheets from the load counter, then its pictures
};

}  // namespace game
