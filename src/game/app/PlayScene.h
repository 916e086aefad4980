#pragma once
// The scene one level is played in. It lays out the play field (background, grass, the
// bucket box and the top bar with the target, the score and the star bar), builds the board
// with its launcher and free booster, the booster buttons and the settings button, and is
// where the board and the pop-ups meet: the board asks it whether the level is complete and
// tells it to show the target tips, the continue offer or the win; the continue offer tells
// it to go on or to show the fail card; the launcher and the booster buttons reach each
// other through it.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/scene/Scene.h"
#include "game/board/BoardLinks.h"
#include "game/data/GameTypes.h"
#include "game/level/ProgressSceneLink.h"
#include "game/shooter/ShooterLinks.h"
#include "game/ui/BaseScene.h"

class b2World;

namespace eng {
class LayerColor;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace eng

namespace game {

class BaseChessBoard;
class PlayItem;
class PlayProgress;
class ScoreManager;
class Shooter;
class TargetCollecter;

class PlayScene : public BaseScene,
                  public PlaySceneLink,
                  public ProgressSceneLink,
                  public ShooterSceneLink {
 public:
  // The engine scene's name, so hosts and tests can tell a level is showing.
  static constexpr const char* kSceneName = "Play";
  static constexpr const char* kMusic = "bg-game.mp3";
  static constexpr int kBackgroundIndex = 0;
  // Drawing orders of the scene's children.
  static constexpr int kFieldZ = 0;
  static constexpr int kBucketFrontZ = 2;
  static constexpr int kBannerZ = 2;
  static constexpr int kTopBarZ = 3;
  static constexpr int kMenuZ = 3;
  static constexpr int kPopupZ = 5;
  // Button placement, in multiples of the button's own (unscaled) size.
  static constexpr float kSettingScale = 0.75f;
  static constexpr float kBoosterSideShift = 2.8f;
  static constexpr float kBoosterRise = 2.5f;
  // Screen effects of a booster ball.
  static constexpr uint8_t kShadowOpacity = 125;
  static constexpr float kShadowInTime = 1.0f;
  static constexpr float kShadowOutTime = 0.5f;
  static constexpr uint8_t kFlashOpacity = 45;
  static constexpr float kFlashStepTime = 0.5f;
  // Button touches are ignored this long once the win starts.
  static constexpr float kWinLockTime = 5.0f;
  // The banner backdrop reaches this far above the banner.
  static constexpr float kBannerMargin = 5.0f;

  // A new engine scene holding a new play scene for the current level; null when the
  // level cannot be played. The level is kept in a journal from here on (PlayJournal).
  static eng::Scene* createScene();
  // The same, for a level about to be replayed from its journal: no new journal begins.
  static eng::Scene* createReplayScene();
  static PlayScene* create();
  bool init() override;
  void update(float dt) override;

  // --- what the board asks (PlaySceneLink) ----------------------------------------------
  bool isComplete() override;
  TargetCollecterLink* getTargetCollecter() override;
  void showProgressLayer() override;
  // The win: button touches locked for 5 s, the win effect, then the win card. The level's
  // journal ends here.
  void showWinLayer() override;
  // While a level is replayed its win waits (holdWin(true)); holdWin(false) shows a win
  // that came meanwhile, for the player to see and the host to hear of.
  void holdWin(bool hold);
  bool getIsWinHeld() const { return winHeld_; }
  void showTargetTips(std::function<void()> onClose) override;

  // --- what the continue offer asks (ProgressSceneLink) ---------------------------------
  void playOn(int32_t shots) override;
  void showFailLayer() override;

  // --- what the launcher asks (ShooterSceneLink) ----------------------------------------
  void updateItemState(ToolType tool) override;
  eng::Node* getSceneNode() override { return this; }
  void showShadow() override;
  void hideShadow() override;
  void shine() override;

  // --- buttons --------------------------------------------------------------------------
  void initMenu();
  void addBannerBg();
  // A booster button: a booster in stock goes into the launcher, an empty one opens the
  // shop. Ignored while the scene is locked.
  void onTouchItem(PlayItem* item);
  // Takes a booster in stock into the launcher (the long aim line switches on); false
  // without one in stock.
  bool loadBooster(ToolType tool);
  // The in-level settings (back to the map and restart). Ignored while the scene is locked.
  void onSetting(eng::Ref* sender);

  // --- the lock -------------------------------------------------------------------------
  // Raises the lock timer to `seconds` (never shortens it).
  void lockForTime(float seconds);
  // While the lock timer runs or the launcher is locked.
  bool getIsLock() const;
  float getLockTime() const { return lockTimer_; }

  // --- pieces that tests and tools look at ----------------------------------------------
  BaseChessBoard* getChessBoard() const { return board_; }
  Shooter* getShooter() const;
  b2World* getB2World() const { return world_; }
  TargetCollecter* getTargetTracker() const { return targetCollecter_; }
  ScoreManager* getScoreManager() const { return scoreManager_; }
  PlayProgress* getPlayProgress() const { return playProgress_; }
  // The booster button of `tool` (ToolType 0 to 3), or null.
  PlayItem* getPlayItem(ToolType tool) const;
  eng::MenuItemSprite* getSettingItem() const { return settingItem_; }
  eng::Menu* getMenu() const { return menu_; }
  eng::Sprite* getBackground() const { return background_; }
  eng::Sprite* getTopBar() const { return topBar_; }
  eng::Sprite* getBannerBg() const { return bannerBg_; }
  eng::LayerColor* getShadowLayer() const { return shadowLayer_; }
  eng::LayerColor* getFlashLayer() const { return flashLayer_; }

 protected:
  PlayScene() = default;
  ~PlayScene() override;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  void addBackground();
  void addFieldPictures();
  void addTopBar();
  bool addBoard();

  BaseChessBoard* board_ = nullptr;  // children of the scene, or below them
  b2World* world_ = nullptr;
  TargetCollecter* targetCollecter_ = nullptr;
  std::array<PlayItem*, 4> playItems_{};
  float lockTimer_ = 0;
  bool holdingWin_ = false;
  bool winHeld_ = false;
  eng::LayerColor* shadowLayer_ = nullptr;
  eng::LayerColor* flashLayer_ = nullptr;

  eng::Sprite* background_ = nullptr;
  eng::Sprite* topBar_ = nullptr;
  eng::Sprite* bannerBg_ = nullptr;
  ScoreManager* scoreManager_ = nullptr;
  PlayProgress* playProgress_ = nullptr;
  eng::MenuItemSprite* settingItem_ = nullptr;
  eng::Menu* menu_ = nullptr;
};

}  // namespace game
