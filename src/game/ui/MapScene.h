#pragma once
// The level map: one long picture scrolled up and down with the finger (or the mouse
// wheel), a button for each level showing its result, a marker over the furthest level
// reached, and around it the coin counter and the buttons for settings, help, more games,
// rating, a coin-paying video and leaving the game. Pressing a level opens its goal card.
//
// Only the level buttons of three groups of 20 are shown at a time: the group around the
// middle of the view and its two neighbours; the choice follows the scrolling.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"
#include "game/ui/BaseScene.h"
#include "game/ui/MapScroll.h"

namespace eng {
class Label;
class Layer;
class Menu;
class MenuItemSprite;
class ParticleSystem;
class Scene;
class Sprite;
class Value;
}  // namespace eng

namespace game {

class BasePopLayer;

class MapScene : public BaseScene {
 public:
  // Scene order of what the map shows above its scrolling part.
  static constexpr int kBannerZ = 2;
  static constexpr int kInterfaceZ = 3;
  static constexpr int kPopupZ = 4;
  static constexpr int kCoinBurstZ = 10;
  // Order inside the scrolling part.
  static constexpr int kLevelMenuZ = 12;
  static constexpr int kArrowZ = 13;
  // The interface menu's tag, and the first of the bottom row's (settings, more games, help).
  static constexpr int kInterfaceTag = 3000;
  // Presses are ignored while the interface slides in.
  static constexpr float kEntryLock = 0.45f;
  static constexpr float kEntrySlideTime = 0.45f;
  static constexpr float kEntryStagger = 0.06f;
  static constexpr int32_t kVideoReward = 5;
  static constexpr int32_t kRateReward = 500;
  static constexpr int kBurstCoins = 5;
  static constexpr const char* kBurstCoinName = "map_coin";

  // The name of the engine scene that holds the map.
  static constexpr const char* kSceneName = "Map";

  // A new engine scene holding a new map (an empty scene when the map cannot be built).
  static eng::Scene* createScene();
  static MapScene* create();
  // The pictures the map is tiled with (the bottom one the same ground with its road
  // starting at level 1); they live as long as the map.
  static constexpr const char* kPicture = "map.png";
  static constexpr const char* kFirstPicture = "map_first.png";
  // The sprite sheets the map draws as it opens (the splash has them ready).
  static constexpr const char* kSheets[] = {"ui", "bottomADS", "setting", "play", "map"};
  static bool drawsSheet(const char* sheet);
  // The width, in window pixels, the map's pictures fill: they are kept no wider.
  static int pictureFitWidth();
  // A map made but never shown (replaced before it entered) still drops what it listens to.
  ~MapScene() override;
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  bool onTouchBegan(eng::Touch* touch) override;
  void onTouchMoved(eng::Touch* touch) override;
  void onTouchEnd(eng::Touch* touch) override;
  void onMouseScroll(float dy);

  // --- presses and host answers ---
  void onLevelPressed(int32_t level);
  void onSettings();
  void onHelp();
  void onMoreGames();
  void onRate();
  void onVideo();
  void onExitGame();
  // A tap on a locked level: the button shakes and the lock sounds.
  void onLockedLevelPressed(eng::MenuItemSprite* button);
  // Back to the current level, after scrolling far from it.
  void onScrollToCurrentLevel();
  // Escape or the back key: the open question to leave or the top pop-up takes it when it
  // can close; otherwise the host's exit handling runs.
  void onBackKey();
  void onRewardComplete(const eng::Value& result);
  void onRateCompleted();
  void onCoinChanged();
  // Five coins fly out of the middle of the screen into the coin counter.
  void playCoinBurst();

  // --- state, for the screens above and for tests ---
  bool getIsLock() const { return lockTime_ > 0; }
  float getLockTime() const { return lockTime_; }
  float getTimeSinceTouchStart() const { return timeSinceTouchStart_; }
  const MapScroll& getScroll() const { return scroll_; }
  eng::Layer* getContainer() const { return container_; }
  float getMapScale() const { return mapScale_; }
  float getTileHeight() const { return tileHeight_; }
  float getContentHeight() const { return contentHeight_; }
  // The middle one of the shown groups.
  int32_t getVisibleGroup() const { return visibleGroup_; }
  // The button of `level` (1-based); null outside 1..1400 or once the map has left.
  eng::MenuItemSprite* getLevelButton(int32_t level) const;
  const eng::RefVector<eng::MenuItemSprite>& getLevelButtons() const { return levelButtons_; }
  eng::Menu* getLevelMenu() const { return levelMenu_; }
  const std::vector<eng::Node*>& getMapPictures() const { return pictures_; }
  eng::Sprite* getMarkerArrow() const { return arrow_; }
  eng::ParticleSystem* getMarkerEffect() const { return marker_; }

  eng::Menu* getInterfaceMenu() const { return interfaceMenu_; }
  eng::MenuItemSprite* getSettingsItem() const { return settingsItem_; }
  eng::MenuItemSprite* getMoreGamesItem() const { return moreGamesItem_; }
  eng::MenuItemSprite* getHelpItem() const { return helpItem_; }
  eng::MenuItemSprite* getExitItem() const { return exitItem_; }
  // Null when the map offers no rating.
  eng::MenuItemSprite* getRateItem() const { return rateItem_; }
  eng::MenuItemSprite* getCoinCounter() const { return coinCounter_; }
  // The counter's "+": shown only while a video for coins is ready.
  eng::Sprite* getCoinPlus() const { return coinPlus_; }
  eng::Label* getCoinLabel() const { return coinLabel_; }
  eng::MenuItemSprite* getVideoItem() const { return videoItem_; }
  // Shown only while the map is far from the current level.
  eng::MenuItemSprite* getCurrentLevelItem() const { return currentItem_; }
  // The height kept at the bottom for a banner: 0 when no banner shows.
  float getBannerHeight() const { return bannerHeight_; }
  eng::Sprite* getBanner() const { return banner_; }
  const std::vector<eng::Node*>& getTopList() const { return topList_; }
  const std::vector<eng::Node*>& getBottomList() const { return bottomList_; }

 private:
  class ButtonLooks;
  bool buildMapPictures();
  void fitPicturesToScreen();
  void buildLevelButtons();
  eng::MenuItemSprite* makeLevelButton(int32_t level, int32_t state, const ButtonLooks& looks);
  void markFurthestLevel(int32_t level, const eng::Vec2& at);
  void showGroupsAround(int32_t level);
  float scrollYFor(int32_t level) const;
  void updateCurrentLevelButton();
  void updateVideoButtons();
  eng::MenuItemSprite* lockedButtonAt(const eng::Vec2& world) const;
  void buildInterface();
  void buildBanner();
  void runEntryAnimation();
  void scrollToCurrentLevel();
  void openPopup(eng::Node* popup);
  bool hasOpenPopup() const;
  BasePopLayer* topPopup() const;

  // Group culling: the middle group moves on when its probe button leaves the view and a
  // neighbour's probe is in it.
  void cullGroups();
  void setGroupShown(int32_t group, bool shown);
  bool isProbeInView(int32_t group) const;
  void applyScroll();

  eng::Layer* container_ = nullptr;  // children of the map from here on
  eng::Menu* levelMenu_ = nullptr;
  eng::Menu* interfaceMenu_ = nullptr;
  std::vector<eng::Node*> pictures_;
  eng::Sprite* arrow_ = nullptr;
  eng::ParticleSystem* marker_ = nullptr;
  eng::Sprite* banner_ = nullptr;
  eng::MenuItemSprite* settingsItem_ = nullptr;
  eng::MenuItemSprite* moreGamesItem_ = nullptr;
  eng::MenuItemSprite* helpItem_ = nullptr;
  eng::MenuItemSprite* exitItem_ = nullptr;
  eng::MenuItemSprite* rateItem_ = nullptr;
  eng::MenuItemSprite* coinCounter_ = nullptr;
  eng::MenuItemSprite* videoItem_ = nullptr;
  eng::MenuItemSprite* currentItem_ = nullptr;
  bool currentPointsUp_ = true;
  eng::Sprite* coinPlus_ = nullptr;  // on the coin counter
  std::optional<bool> videoReady_;
  float bannerHeight_ = 0;
  eng::Label* coinLabel_ = nullptr;
  std::vector<eng::Node*> topList_;
  std::vector<eng::Node*> bottomList_;

  // Held by the map itself as well as by their menu, until it leaves.
  eng::RefVector<eng::MenuItemSprite> levelButtons_;

  eng::Size visibleSize_;
  eng::Vec2 origin_;
  float mapScale_ = 1;
  int fitWidth_ = pictureFitWidth();  // the width the pictures were read at
  float tileHeight_ = 0;
  float contentHeight_ = 0;
  int32_t visibleGroup_ = 0;
  MapScroll scroll_;
  float lockTime_ = 0;
  float timeSinceTouchStart_ = 0;
};

}  // namespace game
