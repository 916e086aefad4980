/*
 * Builds the scene of one level and ties its parts together. init() needs the current level's
 * config to load; it then stacks background, field pictures, top bar, board and menu, after which
 * the scene mainly answers the board, the launcher, the continue offer and the buttons. Booster
 * counts live in DataManager: init() clears them, and a tap on a booster loads one or opens the
 * shop according to its count. The journal begins at the end of init() and ends when the win or
 * fail card is due. For a replay, init() begins no journal and holdWin() puts the celebration off.
 */
#include "game/app/PlayScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/balls/WinEffect.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayout.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/level/FailLayer.h"
#include "game/level/PlayProgress.h"
#include "game/level/ProgressLayer.h"
#include "game/level/ScoreManager.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "game/shooter/ColorCollector.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/Shooter.h"
#include "game/ui/BuyBoosterLayer.h"
#include "game/ui/CoverPicture.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

constexpr const char* kTag = "PlayScene";
// The boosters whose counts are cleared at the start and which get a button in initMenu(). Only
// Fire and Bomb are placed and shown there.
constexpr ToolType kBoosters[] = {ToolType::Color, ToolType::AimLine, ToolType::Fire,
                                  ToolType::Bomb};

// The longest 32-bit int takes 11 characters with its sign, which makes a name of 23 characters
// and its terminator, so the buffer of 32 does not cut it.
std::string backgroundName(int index) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "game_bg_%d.jpg", index);
  return buffer;
}

// Where the visible area lies in design units.
struct Visible {
  // right and top are edges, not sizes: they include the visible origin, which need not be zero.
  float left, right, bottom, top, centreX, width, height;
};

Visible visibleArea() {
  const eng::Director& director = eng::Director::getInstance();
  const eng::Vec2 origin = director.getVisibleOrigin();
  const eng::Size size = director.getVisibleSize();
  // The values fill Visible by position, and since all are floats a swapped pair would still
  // compile. An origin of (20, 0) and a size of 600 x 1000 give left 20, right 620, bottom 0, top
  // 1000 and centreX 320.
  return {origin.x,
          origin.x + size.width,
          origin.y,
          origin.y + size.height,
          origin.x + size.width * 0.5f,
          size.width,
          size.height};
}

// A picture from the loaded sheets, named after its frame.
eng::Sprite* frameSprite(const char* frame) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  sprite->setName(frame);
  return sprite;
}

}  // namespace

namespace {
// Set while a scene is made for a replay, which records nothing new.
bool makingReplayScene = false;
}  // namespace

eng::Scene* PlayScene::createReplayScene() {
  // The flag is needed only while createScene() builds the layer, because init() reads it there.
  // It is lowered even when no scene comes back, so the next ordinary level keeps its journal.
  makingReplayScene = true;
  eng::Scene* scene = createScene();
  makingReplayScene = false;
  return scene;
}

PlayScene::~PlayScene() {
  // Closing the game mid-level keeps the journal for the next start.
  PlayJournal::detach(this);
}

eng::Scene* PlayScene::createScene() {
  PlayScene* layer = PlayScene::create();
  if (!layer) return nullptr;
  eng::Scene* scene = eng::Scene::create();
  scene->setName(kSceneName);
  // The layer has to be a direct child of the scene: the replay looks for it among the scene's own
  // children only.
  scene->addChild(layer);
  return scene;
}

PlayScene* PlayScene::create() {
  return eng::createAutoreleased<PlayScene>();
}

bool PlayScene::init() {
  if (!BaseScene::init()) return false;
  DataManager& data = DataManager::getInstance();
  // Asked for first, so that a level that cannot load leaves the music and the cached pictures as
  // they were.
  const eng::Value* level = data.getCurLevelConfig();
  if (!level) {
    ENG_LOGE(kTag, "level %d cannot be played: %s", data.getCurLevel(),
             data.getLevelLoadError().c_str());
    return false;
  }

  // Taken before anything of the level draws a random number.
  const JournalHeader journal = PlayJournal::headerForCurrentLevel();

  // The last level's background is no longer needed by anyone once this one is up.
  if (!data.getPlayBgName().empty()) {
    // This must come before addBackground(), which stores the new name. The name is built from a
    // constant index, so a later removal would hit the entries of this level's own picture.
    eng::TextureCache::getInstance().removeTextureForKey(data.getPlayBgName());
    eng::SpriteFrameCache::getInstance().removeSpriteFrameByName(data.getPlayBgName());
  }
  data.setIsInMap(false);
  data.playMusic(kMusic, true);
  data.randomChangeColorArray();
  lockTimer_ = 0;

  // Background, shadow, field pictures, board and flash share kFieldZ, so the order of adding them
  // decides what covers what: the shadow goes over the background but under the board, and the
  // flash over both.
  addBackground();
  shadowLayer_ = eng::LayerColor::create({0, 0, 0, 255});
  shadowLayer_->setOpacity(0);
  addChild(shadowLayer_, kFieldZ);
  addFieldPictures();
  addTopBar();

  // Boosters never carry over from one level to the next.
  for (ToolType tool : kBoosters) data.setToolCount(tool, 0);

  // The board comes before the menu because initMenu() hands the Fire button to board_ without
  // testing it.
  if (!addBoard()) return false;
  initMenu();
  addBannerBg();
  scheduleUpdate();

  flashLayer_ = eng::LayerColor::create({255, 255, 255, 255});
  flashLayer_->setVisible(false);
  addChild(flashLayer_, kFieldZ);
  shadowLayer_->setVisible(false);
  // Last of all, so a level whose board fails begins no journal. The header is the one taken
  // before the colours and the board were set up. A replayed level gets its journal back from
  // resumeLevel() once the replay has succeeded.
  if (!makingReplayScene) PlayJournal::begin(journal, this);
  return true;
}

void PlayScene::addBackground() {
  const std::string name = backgroundName(kBackgroundIndex);
  DataManager::getInstance().setPlayBgName(name);
  // Read once the map has let its pictures go, not beside them, at the size it is drawn at.
  background_ = CoverPicture::create(name);
  addChild(background_, kFieldZ);
}

void PlayScene::addFieldPictures() {
  const Visible v = visibleArea();
  eng::Sprite* grass = frameSprite("play_grass_down_front.png");
  grass->setPosition(v.centreX, v.bottom + grass->getContentSize().height * 0.8f);
  addChild(grass, kFieldZ);

  // Back and front of the collect box share one spot but not one z, which leaves room for the
  // board to be drawn between them.
  eng::Sprite* back = frameSprite("play_collect_box_back.png");
  back->setPosition(v.centreX, v.bottom + back->getContentSize().height * 0.5f);
  addChild(back, kFieldZ);
  eng::Sprite* front = frameSprite("play_collect_box_front.png");
  front->setPosition(v.centreX, v.bottom + front->getContentSize().height * 0.5f);
  addChild(front, kBucketFrontZ);
}

void PlayScene::addTopBar() {
  const Visible v = visibleArea();
  topBar_ = frameSprite("play_top_bar.png");
  const eng::Size bar = topBar_->getContentSize();
  topBar_->setPosition(v.centreX, v.top - bar.height * 0.5f);
  addChild(topBar_, kTopBarZ);

  eng::Sprite* targetBg = frameSprite("play_target_bg.png");
  // The other parts of the bar are placed as multiples of this point. A bar 640 wide puts the
  // target at x 320, the score at 448 and the progress bar at 166.4.
  const eng::Vec2 targetAt(bar.width * 0.5f, bar.height * 0.6f);
  targetBg->setPosition(targetAt);
  topBar_->addChild(targetBg);
  const eng::Size targetSize = targetBg->getContentSize();
  // The config can be dereferenced here because init() has already turned back a level without
  // one.
  targetCollecter_ = TargetCollecter::createWithDic(*DataManager::getInstance().getCurLevelConfig(),
                                                    TargetCollecter::kStylePlay);
  if (targetCollecter_) {
    targetCollecter_->setPosition(targetSize.width * 0.5f, targetSize.height * 0.5f);
    targetBg->addChild(targetCollecter_);
    targetCollecter_->addObserver();
  }

  eng::Sprite* scoreBg = frameSprite("play_up.png");
  scoreBg->setPosition(targetAt.x * 1.4f, targetAt.y);
  topBar_->addChild(scoreBg);
  scoreManager_ = ScoreManager::create();
  const eng::Size scoreSize = scoreBg->getContentSize();
  scoreManager_->setPosition(scoreSize.width * 0.5f, scoreSize.height * 0.5f);
  scoreBg->addChild(scoreManager_);

  playProgress_ = PlayProgress::create(targetAt.x * 0.88f, 0);
  playProgress_->setPosition(targetAt.x * 0.52f, targetAt.y);
  topBar_->addChild(playProgress_);
  scoreManager_->setPlayProgress(playProgress_);
  // The level's score starts from nothing; a card shown before the first points would
  // otherwise show the last level's.
  DataManager::getInstance().setCurScore(0);
}

bool PlayScene::addBoard() {
  board_ = BaseChessBoard::create();
  if (!board_ || !board_->getChessLayout()) {
    ENG_LOGE(kTag, "level %d has no board", DataManager::getInstance().getCurLevel());
    // Cleared because getShooter() and the other methods test board_ to learn whether there is a
    // board to use.
    board_ = nullptr;
    return false;
  }
  addChild(board_, kFieldZ);
  board_->setPlayScene(this);
  world_ = board_->getB2World();
  // Every level plays with the long aim line.
  if (Shooter* shooter = getShooter()) shooter->useToolAimLine();
  return true;
}

void PlayScene::initMenu() {
  const Visible v = visibleArea();
  settingItem_ =
      UIUtils::createItem("play_btn_setting.png", [this](eng::Ref* sender) { onSetting(sender); });
  const eng::Size setting = settingItem_->getContentSize();
  settingItem_->setScale(kSettingScale);
  // Kept wholly on screen at any scale.
  const float insetX = std::max(setting.width * 0.3f, setting.width * kSettingScale * 0.5f + 8.f);
  // The larger inset wins: a share of the unscaled button, or half the scaled button plus 8 units.
  // For a height of 100 the share is 38; at scale 1 the other is 58 and wins, at scale 0.5 it is
  // 33 and 38 stays.
  const float insetY =
      std::max(setting.height * 0.38f, setting.height * kSettingScale * 0.5f + 8.f);
  settingItem_->setPosition(v.right - insetX, v.top - insetY);

  std::vector<eng::MenuItem*> items{settingItem_};
  for (ToolType tool : kBoosters) {
    PlayItem* item = PlayItem::create(
        tool, [this](eng::Ref* sender) { onTouchItem(dynamic_cast<PlayItem*>(sender)); });
    // Stored under the tool's own value, even when null, so whoever reads playItems_ has to test
    // the entry.
    playItems_[static_cast<size_t>(tool)] = item;
    if (!item) continue;
    // The tag is how onTouchItem() learns which booster was tapped.
    item->setTag(static_cast<int>(tool));
    const eng::Size size = item->getContentSize();
    switch (tool) {
      case ToolType::Fire:
        item->setPosition(v.centreX - size.width * kBoosterSideShift,
                          v.bottom + size.height * kBoosterRise);
        board_->setPlayToolFireBalls(item);
        break;
      case ToolType::Bomb:
        item->setPosition(v.centreX + size.width * kBoosterSideShift,
                          v.bottom + size.height * kBoosterRise);
        break;
      default:
        // Color and AimLine keep a hidden button; the long aim line is already switched on in
        // addBoard().
        item->setVisible(false);
        break;
    }
    items.push_back(item);
  }
  menu_ = eng::Menu::createWithArray(items);
  menu_->setPosition(0, 0);
  addChild(menu_, kMenuZ);
}

void PlayScene::addBannerBg() {
  const float h = DataManager::getInstance().getBannerHeight();
  // A height of zero means no banner, and then no backing picture is made.
  if (h == 0) return;
  const Visible v = visibleArea();
  bannerBg_ = eng::Sprite::create("ad_banner.png");
  const eng::Size picture = bannerBg_->getContentSize();
  if (picture.width > 0 && picture.height > 0) {
    const float scaleY = (h + kBannerMargin) / picture.height;
    const float scaleX = v.width / picture.width;
    bannerBg_->setScaleY(scaleY);
    // The width is stretched at least as much as the height. With scaleY 1.5 and scaleX 2 the
    // picture just fills the visible width; with scaleY 3 it is scaled by 3 both ways and runs
    // past the sides.
    bannerBg_->setScaleX(scaleX >= scaleY ? scaleX : scaleY);
  }
  bannerBg_->setPosition(v.centreX, h * 0.5f);
  addChild(bannerBg_, kBannerZ);
}

void PlayScene::update(float dt) {
  // The timer may end a little below zero, which getIsLock() counts as unlocked.
  if (lockTimer_ > 0) lockTimer_ -= dt;
  CoverPicture::keepSharp(background_);
}

// --- what the board asks ----------------------------------------------------------------

bool PlayScene::isComplete() {
  // Without a target counter the level never counts as complete.
  return targetCollecter_ && targetCollecter_->isCollectOver();
}

TargetCollecterLink* PlayScene::getTargetCollecter() {
  return targetCollecter_;
}

void PlayScene::showProgressLayer() {
  ProgressLayer* offer = ProgressLayer::create();
  if (!offer) return;
  offer->setPlayScene(this);
  // Added directly to this layer, because the replay looks for the offer among the layer's own
  // children.
  addChild(offer, kPopupZ);
}

// While held, showWinLayer() only notes that it was called, and letting go shows the win then.
// resumeLevel() lets go after the journal is recording again and the purchases are settled, since
// showing the win ends the journal.
void PlayScene::holdWin(bool hold) {
  holdingWin_ = hold;
  if (hold || !winHeld_) return;
  // Cleared first, so letting go twice shows the win once.
  winHeld_ = false;
  showWinLayer();
}

void PlayScene::showWinLayer() {
  if (holdingWin_) {
    winHeld_ = true;
    return;
  }
  // Ended only when the celebration really starts; a held win returns above and leaves the journal
  // alone.
  PlayJournal::end();
  // The lock makes booster and settings taps do nothing for this long, even if the effect cannot
  // be created.
  lockForTime(kWinLockTime);
  WinEffect* effect = WinEffect::create();
  if (!effect) return;
  addChild(effect, kPopupZ);
  effect->addEffect();
}

void PlayScene::showTargetTips(std::function<void()> onClose) {
  // The tips state what the target counter starts from, with the colours on the board.
  TargetTips what;
  if (targetCollecter_) {
    what.type = static_cast<GameType>(targetCollecter_->getTargetType());
    // What is still to be collected: a target of 30 with 4 already in gives 26.
    what.count = targetCollecter_->getTargetCount() - targetCollecter_->getCollected();
  }
  ChessLayout* layout = board_ ? board_->getChessLayout() : nullptr;
  if (layout && layout->getColorCollecter())
    what.colors = layout->getColorCollecter()->getCollectColor();
  TargetTipsLayer* tips = TargetTipsLayer::create(what);
  if (!tips) {
    // Play must still start without its tips.
    if (onClose) onClose();
    return;
  }
  // Moved only after the null test, because the branch above still has to call it.
  tips->setOnRemoveCallback(std::move(onClose));
  addChild(tips, kPopupZ);
}

// --- what the continue offer asks -------------------------------------------------------

void PlayScene::playOn(int32_t shots) {
  if (board_) board_->playOn(shots);
}

void PlayScene::showFailLayer() {
  // A failed level is not to be resumed, so the journal goes even when no card can be made.
  PlayJournal::end();
  if (FailLayer* card = FailLayer::create()) addChild(card, kPopupZ);
}

// --- what the launcher asks -------------------------------------------------------------

void PlayScene::updateItemState(ToolType tool) {
  // Every button is told, not only the one for `tool`.
  for (PlayItem* item : playItems_) {
    if (item) item->updateState(tool);
  }
}

void PlayScene::showShadow() {
  // Stops a fade-out still running, whose closing Hide would otherwise make the shadow vanish
  // after it was asked for.
  shadowLayer_->stopAllActions();
  shadowLayer_->setVisible(true);
  shadowLayer_->runAction(eng::FadeTo::create(kShadowInTime, kShadowOpacity));
}

void PlayScene::hideShadow() {
  shadowLayer_->stopAllActions();
  // The fade starts from whatever opacity the shadow has reached, so it can follow an unfinished
  // fade-in. Hide comes last, so the layer stays visible until it is clear.
  shadowLayer_->runAction(
      eng::Sequence::create({eng::FadeTo::create(kShadowOutTime, 0), eng::Hide::create()}));
}

void PlayScene::shine() {
  flashLayer_->stopAllActions();
  flashLayer_->setVisible(true);
  // Back to clear, so a flash that interrupts another starts from the beginning. It rises and
  // falls in one step time each.
  flashLayer_->setOpacity(0);
  flashLayer_->runAction(
      eng::Sequence::create({eng::FadeTo::create(kFlashStepTime, kFlashOpacity),
                             eng::FadeTo::create(kFlashStepTime, 0), eng::Hide::create()}));
}

// --- buttons ----------------------------------------------------------------------------

void PlayScene::onTouchItem(PlayItem* item) {
  // The menu callback passes null when the sender is not a PlayItem.
  if (!item || getIsLock()) return;
  DataManager& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  const auto tool = static_cast<ToolType>(item->getTag());
  if (data.getToolCount(tool) > 0) {
    loadBooster(tool);
    return;
  }
  if (BuyBoosterLayer* shop = BuyBoosterLayer::create(tool)) addChild(shop, kPopupZ);
}

// Shared by the button and the replay, which calls it directly and so passes by the lock and the
// click sound. The count is therefore tested here again, and false tells the replay that its
// recorded action no longer fits.
bool PlayScene::loadBooster(ToolType tool) {
  Shooter* shooter = getShooter();
  if (!shooter || DataManager::getInstance().getToolCount(tool) <= 0) return false;
  // Recorded only after the tests, so a refused load never enters the journal.
  PlayJournal::record({.kind = JournalAction::Kind::Load, .tool = tool});
  switch (tool) {
    case ToolType::Color:
      shooter->useToolBall(BallType::RainbowBall);
      break;
    case ToolType::Fire:
      shooter->useToolBall(BallType::FireBall);
      break;
    case ToolType::Bomb:
      shooter->useToolBall(BallType::BombBall);
      break;
    default:
      shooter->useToolAimLine();
      break;
  }
  return true;
}

void PlayScene::onSetting(eng::Ref*) {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  if (SettingLayer* settings = SettingLayer::createForPlay()) addChild(settings, kPopupZ);
}

// --- the lock ---------------------------------------------------------------------------

void PlayScene::lockForTime(float seconds) {
  // A shorter request never cuts a running lock: with 2 s left, asking for 1 keeps 2, while asking
  // for 3 gives 3.
  lockTimer_ = std::max(lockTimer_, seconds);
}

// Locked while either the scene's timer runs or the launcher is locked; without a launcher the
// timer alone decides.
bool PlayScene::getIsLock() const {
  if (lockTimer_ > 0) return true;
  const Shooter* shooter = getShooter();
  return shooter && shooter->getIsLock();
}

// Null when there is no board or its shooter node is not a Shooter, so callers test the result.
Shooter* PlayScene::getShooter() const {
  return board_ ? dynamic_cast<Shooter*>(board_->getShooterNode()) : nullptr;
}

PlayItem* PlayScene::getPlayItem(ToolType tool) const {
  const auto i = static_cast<size_t>(tool);
  return i < playItems_.size() ? playItems_[i] : nullptr;
}

}  // namespace game
