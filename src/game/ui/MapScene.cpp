/*
 * Builds and runs the scrolling level map. init() stacks the pictures, whose first copy fixes the
 * scale and tile height that place the level buttons, and then sets the scroll bounds from the
 * resulting content height. Touches and the wheel feed scroll_, and applyScroll() copies its y to
 * container_, which carries pictures, buttons and marker together. update() steps the scroll each
 * frame and shifts the window of three visible level groups as the map moves. Pressing a level
 * stores it as the current one and opens the goal pop-up above the map.
 */
#include "game/ui/MapScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/LabelAtlas.h"
#include "engine/menu/Menu.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/bridge/ADHelper.h"
#include "game/data/DataManager.h"
#include "game/level/LevelGoalLayer.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/FreeCoinsLayer.h"
#include "game/ui/LeaveGameLayer.h"
#include "game/ui/MapLayout.h"
#include "game/ui/TimeMills.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

constexpr const char* kMapMusic = "bg-map.mp3";
constexpr const char* kLevelFont = "number_vortex_bomb.png";
constexpr int kLevelGlyphWidth = 38;
constexpr int kLevelGlyphHeight = 50;
constexpr const char* kMarkerEffect = "current_level.plist";
constexpr float kMarkerEffectScale = 3.f;
constexpr const char* kMarkerArrow = "map_item_indicate.png";
// The arrow swings through the difference of the first two values, 60 units, in kArrowSwing
// seconds each way.
constexpr float kArrowLow = 60.f, kArrowHigh = 120.f, kArrowSwing = 2.f;
// The buttons on either side of the furthest level that its arrow keeps clear of.
constexpr int32_t kArrowNeighbours = 6;
// The map may scroll this far below the banner's top.
constexpr float kBannerGap = 40.f;
// Room left above the last level button.
constexpr float kTopRoom = 500.f;
// A touch that moved no further than this is a tap.
constexpr float kTapSlop = 20.f;
constexpr const char* kLockedSound = "locked.mp3";
// The button back to the current level shows once the map is this many screen heights
// from it.
constexpr float kCurrentLevelFar = 1.5f;
constexpr const char* kCurrentUpFrame = "map_btn_current_up.png";
constexpr const char* kCurrentDownFrame = "map_btn_current_down.png";

}  // namespace

// The pictures of the level buttons, looked up once for all 1400 of them.
class MapScene::ButtonLooks {
 public:
  ButtonLooks()
      : open_(find("level_btn.png")),
        locked_(find("level_btn_off.png")),
        won_{find("level_btn_1.png"), find("level_btn_2.png"), find("level_btn_3.png")} {}

  // The picture for a stored result. Anything that is not a win reads as reached-not-won;
  // a stored value outside the known results does too.
  eng::SpriteFrame* forState(int32_t state) const {
    // A win indexes won_ by its distance from OneStar: OneStar itself gives 0 and level_btn_1.png,
    // a state two higher gives level_btn_3.png. The three win states must therefore stay
    // consecutive.
    const int32_t won = state - static_cast<int32_t>(LevelState::OneStar);
    return won >= 0 && won < 3 ? won_[won] : open_;
  }
  eng::SpriteFrame* locked() const { return locked_; }

  // A sprite of `frame`; an empty one for a missing frame (named in the log once).
  static eng::Sprite* sprite(eng::SpriteFrame* frame) {
    // Buttons get a sprite even when the frame is missing, so the menu items can still be built.
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
  }

 private:
  static eng::SpriteFrame* find(const char* name) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) ENG_LOGE("MapScene", "no sprite frame \"%s\" for the level buttons", name);
    return frame;
  }

  eng::SpriteFrame* open_;
  eng::SpriteFrame* locked_;
  eng::SpriteFrame* won_[3];
};

eng::Scene* MapScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->setName(kSceneName);
  // When the map cannot be built, the caller still gets a scene, but an empty one.
  if (MapScene* map = MapScene::create()) scene->addChild(map);
  return scene;
}

MapScene* MapScene::create() {
  return eng::createAutoreleased<MapScene>();
}

MapScene::~MapScene() {
  // onExit() does the same; this covers a map destroyed without having been left.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

bool MapScene::init() {
  if (!BaseScene::init()) return false;
  auto& data = DataManager::getInstance();
  auto& director = eng::Director::getInstance();

  ADHelper::setHasViewRewardInThisLevel(false);
  // The music starts when the flag was off. Building the map again while it is still set leaves
  // the running music alone.
  if (!data.getIsInMap()) {
    data.setIsInMap(true);
    data.playMusic(kMapMusic, true);
  }

  container_ = eng::Layer::create();
  container_->setPosition(0, 0);
  // Both values must be set before the build steps below: the map scale comes from the visible
  // width, and the button positions start at the origin.
  visibleSize_ = director.getVisibleSize();
  origin_ = director.getVisibleOrigin();
  addChild(container_);

  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](eng::KeyCode key) {
    if (key == eng::KeyCode::Back) onBackKey();
  };
  auto& events = director.getEventDispatcher();
  events.addEventListenerWithSceneGraphPriority(keys, this);
  auto* wheel = eng::EventListenerMouse::create();
  wheel->onScroll = [this](float dy) { onMouseScroll(dy); };
  events.addEventListenerWithSceneGraphPriority(wheel, this);

  // Zero stands for no banner; scrollToCurrentLevel() chooses the lower scroll bound by it.
  bannerHeight_ = ADHelper::isBannerShowing() ? ADHelper::getBannerHeight() : 0.f;
  // Pictures come before buttons, which need mapScale_ and tileHeight_, and scrollToCurrentLevel()
  // needs both the buttons and the final contentHeight_.
  if (!buildMapPictures()) return false;
  buildLevelButtons();
  buildInterface();
  updateVideoButtons();
  buildBanner();
  scrollToCurrentLevel();

  runEntryAnimation();
  // update() counts this down to 0, so the scheduling below has to follow.
  lockTime_ = kEntryLock;
  scheduleUpdate();

  // The flag is spent first, so the bonus shows once however its pop-up ends.
  FreeCoinsLayer::checkAddDailyBonus(this, kPopupZ);

  // Registered after the build steps, so no notice is handled by a half-built map.
  auto& center = eng::NotificationCenter::getInstance();
  center.addObserver(this, "MsgCoinChanged", [this](const eng::Value&) { onCoinChanged(); });
  center.addObserver(this, "ShowRewardComplete",
                     [this](const eng::Value& result) { onRewardComplete(result); });
  return true;
}

// Turns the visible width from design units into view pixels: a width of 1080 at a view scale of
// 0.5 gives 540.
int MapScene::pictureFitWidth() {
  const eng::Director& director = eng::Director::getInstance();
  return static_cast<int>(
      std::lround(director.getVisibleSize().width * director.getView().getScaleX()));
}

void MapScene::fitPicturesToScreen() {
  const int width = pictureFitWidth();
  // Runs every frame, so an unchanged width returns at once. Any change goes on, a narrower window
  // too.
  if (width == fitWidth_) return;
  // A window made larger: the pictures are read again at the width they now fill.
  fitWidth_ = width;
  for (eng::Node* node : pictures_) {
    // The cast holds because buildMapPictures() puts nothing but sprites into pictures_.
    auto* picture = static_cast<eng::Sprite*>(node);
    if (eng::Texture* texture = picture->getTexture()) {
      texture->setStoredWidth(width);
      texture->prefetch();
    }
  }
}

// Compares the text, since two equal names may be different pointers. The sheet name must not be
// null.
bool MapScene::drawsSheet(const char* sheet) {
  return std::any_of(std::begin(kSheets), std::end(kSheets),
                     [sheet](const char* s) { return std::string_view(s) == sheet; });
}

bool MapScene::buildMapPictures() {
  const eng::Size win = eng::Director::getInstance().getWinSize();
  for (int i = 0; i < MapLayout::kPictureCount; ++i) {
    // Read once the screen before has let its own pictures go (the splash has them ready),
    // at the width they fill on the screen.
    eng::Sprite* picture =
        eng::Sprite::createWithTexture(eng::TextureCache::getInstance().addImageParked(
            i == 0 ? kFirstPicture : kPicture, pictureFitWidth()));
    const eng::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
      ENG_LOGE("MapScene", "the map picture %s is missing", kPicture);
      return false;
    }
    // The first copy sets the scale for the whole map. A screen 1080 wide and a picture 1440 wide
    // give 0.75; with a tile height of 2560, copy 2 then starts at y = 3840.
    if (i == 0) {
      mapScale_ = visibleSize_.width / size.width;
      tileHeight_ = size.height;
    }
    // Anchored at the middle of its bottom edge, a picture's y is its lower border, so the copies
    // stack without gaps.
    picture->setAnchorPoint({0.5f, 0.f});
    picture->setScale(mapScale_);
    picture->setPosition(win.width / 2, static_cast<float>(i) * tileHeight_ * mapScale_);
    container_->addChild(picture);
    pictures_.push_back(picture);
    contentHeight_ += size.height * mapScale_;
  }
  return true;
}

eng::MenuItemSprite* MapScene::makeLevelButton(int32_t level, int32_t state,
                                               const ButtonLooks& looks) {
  eng::SpriteFrame* picture = looks.forState(state);
  eng::Sprite* normal = ButtonLooks::sprite(picture);
  // The pressed look needs a sprite of its own, because the tint would otherwise colour the normal
  // one as well.
  eng::Sprite* pressed = ButtonLooks::sprite(picture);
  pressed->setColor(UIUtils::kPressedTint);
  eng::Sprite* locked = ButtonLooks::sprite(looks.locked());
  auto* button = eng::MenuItemSprite::create(normal, pressed, locked,
                                             [this, level](eng::Ref*) { onLevelPressed(level); });
  button->setTag(level);
  button->setScale(mapScale_);
  // A disabled button shows the locked picture and takes no press; onTouchEnd() answers taps on it
  // instead.
  button->setEnabled(state > static_cast<int32_t>(LevelState::Locked));

  auto* number = eng::LabelAtlas::create(std::to_string(level), kLevelFont, kLevelGlyphWidth,
                                         kLevelGlyphHeight, '0');
  const eng::Size size = button->getContentSize();
  number->setAnchorPoint({0.5f, 0.f});
  number->setPosition(size.width * 0.5f, size.height * 0.45f);
  // As a child of the button, the number moves, hides and shakes with it.
  button->addChild(number);
  // Buttons start hidden; showGroupsAround() shows the ones near the current level.
  button->setVisible(false);
  return button;
}

void MapScene::buildLevelButtons() {
  auto& data = DataManager::getInstance();
  const int32_t furthest = data.getFarestLevel();
  // The furthest level must be playable, so a stored Locked is raised to Open before the loop
  // reads the states. The range check keeps a bad stored level from being written.
  if (furthest >= 1 && furthest <= MapLayout::kLevelCount &&
      data.getLevelState(furthest) == LevelState::Locked) {
    data.setLevelState(furthest, LevelState::Open);
  }

  const ButtonLooks looks;
  std::vector<eng::MenuItem*> items;
  items.reserve(MapLayout::kLevelCount);
  float highest = 0;
  eng::Vec2 furthestAt;
  bool furthestShown = false;
  for (int32_t level = 1; level <= MapLayout::kLevelCount; ++level) {
    const auto state = static_cast<int32_t>(data.getLevelState(level));
    eng::MenuItemSprite* button = makeLevelButton(level, state, looks);
    const eng::Vec2 at = MapLayout::levelPosition(level, origin_, mapScale_, tileHeight_);
    button->setPosition(at);
    highest = std::max(highest, at.y);
    if (level == furthest) {
      furthestAt = at;
      furthestShown = true;
    }
    // Pushed in level order, since getLevelButton() finds level L at index L - 1.
    levelButtons_.pushBack(button);
    items.push_back(button);
  }
  levelMenu_ = eng::Menu::createWithArray(items);
  // With the menu at zero, button positions are also container_ positions, which the marker and
  // the scroll sums rely on.
  levelMenu_->setPosition(0, 0);
  container_->addChild(levelMenu_, kLevelMenuZ);
  // Waits until the loop is done, because the arrow looks up the buttons after the furthest level
  // too. A stored level outside the map gets no marker.
  if (furthestShown) markFurthestLevel(furthest, furthestAt);
  // Spots zigzag, so the last level need not be the highest: level 1400 is on entry 16 at y 2300
  // and level 1399 on entry 15 at 2310. Both are on picture 77, and the limit keeps the scroll
  // from running through the pictures left above.
  contentHeight_ = std::min(contentHeight_, highest + kTopRoom);
}

void MapScene::markFurthestLevel(int32_t level, const eng::Vec2& at) {
  marker_ = eng::ParticleSystem::create(kMarkerEffect);
  if (marker_) {
    marker_->setScale(kMarkerEffectScale);
    marker_->setPosition(at);
    container_->addChild(marker_);
  }
  arrow_ = eng::Sprite::createWithSpriteFrameName(kMarkerArrow);
  arrow_->setAnchorPoint({0.5f, 0.f});
  // The arrow points at the button from the side where no other button is in its way.
  std::vector<eng::Rect> others;
  // Neighbours past either end of the map come back null and are skipped; level 1 is checked
  // against levels 2 to 7.
  for (int32_t other = level - kArrowNeighbours; other <= level + kArrowNeighbours; ++other) {
    if (other == level) continue;
    if (const eng::MenuItemSprite* button = getLevelButton(other))
      others.push_back(button->getBoundingBox());
  }
  const eng::MenuItemSprite* button = getLevelButton(level);
  // The bounding box includes the button's scale, so the arrow starts at the button's visible
  // edge.
  const float reach = button ? button->getBoundingBox().size.height / 2 : kArrowLow;
  const eng::Size arrowSize = arrow_->getContentSize();
  const MapLayout::Side side =
      MapLayout::clearSide(at, reach, arrowSize, kArrowHigh - kArrowLow, others);
  const eng::Vec2 out = MapLayout::sideDirection(side);
  arrow_->setRotation(MapLayout::sideRotation(side));
  // With a reach of 90 on the upper side, the arrow moves between 90 and 150 above the button's
  // centre.
  const eng::Vec2 low = at + out * reach;
  const eng::Vec2 high = low + out * (kArrowHigh - kArrowLow);
  arrow_->setPosition(low);
  container_->addChild(arrow_, kArrowZ);
  // The sequence ends where the arrow was first placed, so it repeats without a jump.
  arrow_->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::MoveTo::create(kArrowSwing, high),
      eng::MoveTo::create(kArrowSwing, low),
  })));
}

// Hides everything first, so it works from any earlier state. Level 45 is in group 2, so groups 1
// to 3 are shown, levels 21 to 80; a neighbour outside the map is ignored by setGroupShown().
void MapScene::showGroupsAround(int32_t level) {
  for (int32_t g = 0; g < MapLayout::kGroupCount; ++g) setGroupShown(g, false);
  visibleGroup_ = MapLayout::groupOf(level);
  for (int32_t g = visibleGroup_ - 1; g <= visibleGroup_ + 1; ++g) setGroupShown(g, true);
}

// Gives the container y that puts the button at mid-screen, held within the scroll bounds. On a
// screen 1920 high, a button at y 5000 asks for 960 - 5000 = -4040.
float MapScene::scrollYFor(int32_t level) const {
  const eng::MenuItemSprite* button = getLevelButton(level);
  return scroll_.clampToBounds(visibleSize_.height / 2 - (button ? button->getPositionY() : 0));
}

void MapScene::updateCurrentLevelButton() {
  if (!currentItem_) return;
  const int32_t current =
      std::clamp(DataManager::getInstance().getCurLevel(), 1, MapLayout::kLevelCount);
  const float away = scrollYFor(current) - scroll_.getY();
  // On a screen 1920 high the button appears once the map is more than 2880 away. The distance
  // uses the clamped target, so a level near an end of the map is measured to where the scroll can
  // really go.
  const bool far = std::fabs(away) > visibleSize_.height * kCurrentLevelFar;
  currentItem_->setVisible(far && !scroll_.getIsDragging());
  // The current level lies higher up the map when the map must move down to reach it.
  const bool up = away < 0;
  // New sprites are made when the direction turns, not each frame.
  if (far && up != currentPointsUp_) {
    currentPointsUp_ = up;
    currentItem_->setNormalImage(
        eng::Sprite::createWithSpriteFrameName(up ? kCurrentUpFrame : kCurrentDownFrame));
    auto* pressed =
        eng::Sprite::createWithSpriteFrameName(up ? kCurrentUpFrame : kCurrentDownFrame);
    pressed->setColor(UIUtils::kPressedTint);
    currentItem_->setSelectedImage(pressed);
  }
}

void MapScene::onScrollToCurrentLevel() {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  const int32_t current =
      std::clamp(DataManager::getInstance().getCurLevel(), 1, MapLayout::kLevelCount);
  scroll_.jumpTo(scrollYFor(current));
  applyScroll();
  // cullGroups() moves by one group at a time and needs a neighbour's probe in view, so a long
  // jump has to set the groups afresh.
  showGroupsAround(current);
  updateCurrentLevelButton();
}

// The lower bound puts the top of the content at the top of the screen: 1920 high with 100000 of
// content gives -98080. The upper bound is 0, or 110 for a banner 150 high. The bounds are set
// before any use of scrollYFor(), which clamps to them.
void MapScene::scrollToCurrentLevel() {
  // Without a banner the map may scroll down to the screen's bottom edge.
  scroll_.setBounds(visibleSize_.height - contentHeight_,
                    bannerHeight_ > 0 ? bannerHeight_ - kBannerGap : 0.f);
  // The stored level is read as stored; one outside the map shows the nearest end.
  const int32_t current =
      std::clamp(DataManager::getInstance().getCurLevel(), 1, MapLayout::kLevelCount);
  // The clamp keeps the level within the map, so the button exists as long as buildLevelButtons()
  // has run.
  const float buttonY = getLevelButton(current)->getPositionY();
  scroll_.jumpTo(visibleSize_.height / 2 - buttonY);
  applyScroll();
  showGroupsAround(current);
}

// Null for a level outside the map, and for any level once onExit() has emptied the list.
eng::MenuItemSprite* MapScene::getLevelButton(int32_t level) const {
  if (level < 1 || static_cast<size_t>(level) > levelButtons_.size()) return nullptr;
  return levelButtons_.at(static_cast<size_t>(level - 1));
}

void MapScene::setGroupShown(int32_t group, bool shown) {
  if (!MapLayout::isGroup(group)) return;
  for (int32_t i = 0; i < MapLayout::kGroupSize; ++i) {
    if (auto* button = getLevelButton(group * MapLayout::kGroupSize + i + 1))
      button->setVisible(shown);
  }
}

bool MapScene::isProbeInView(int32_t group) const {
  // Group 2 is judged by level 2 * 20 + 10 + 1 = 51, its 11th button.
  const eng::MenuItemSprite* probe =
      getLevelButton(group * MapLayout::kGroupSize + MapLayout::kGroupProbe + 1);
  if (!probe) return false;
  // Button positions are relative to the scrolled menu, so they are turned into world coordinates
  // before the comparison with the screen.
  const float y = probe->getParent()->convertToWorldSpace(probe->getPosition()).y;
  return y >= origin_.y && y <= visibleSize_.height;
}

// Slides the window of three shown groups by one. With groups 3 to 5 shown, once level 91 is out
// of view and level 111 is in view, group 3 is hidden, group 6 is shown and group 5 becomes the
// middle. While neither neighbour's probe is in view, nothing changes.
void MapScene::cullGroups() {
  const int32_t g = visibleGroup_;
  if (!MapLayout::isGroup(g) || isProbeInView(g)) return;
  if (MapLayout::isGroup(g + 1) && isProbeInView(g + 1)) {
    setGroupShown(g - 1, false);
    setGroupShown(g + 2, true);
    visibleGroup_ = g + 1;
  } else if (MapLayout::isGroup(g - 1) && isProbeInView(g - 1)) {
    setGroupShown(g + 1, false);
    setGroupShown(g - 2, true);
    visibleGroup_ = g - 1;
  }
}

void MapScene::applyScroll() {
  container_->setPosition(0, scroll_.getY());
}

// Culling and the current-level button read the position from before step(), so they follow the
// gliding map one frame later.
void MapScene::update(float dt) {
  fitPicturesToScreen();
  cullGroups();
  updateCurrentLevelButton();
  updateVideoButtons();
  scroll_.step();
  applyScroll();
  lockTime_ = std::max(0.f, lockTime_ - dt);
  timeSinceTouchStart_ += dt;
}

bool MapScene::onTouchBegan(eng::Touch* touch) {
  scroll_.touchBegan(touch->getLocation().y, getCurrentTimeMills());
  timeSinceTouchStart_ = 0;
  // Claims the touch, so that its moves and its end are delivered here.
  return true;
}

void MapScene::onTouchMoved(eng::Touch* touch) {
  // The map follows the finger at once instead of waiting for the next update().
  if (scroll_.touchMoved(touch->getLocation().y, getCurrentTimeMills())) applyScroll();
}

void MapScene::onTouchEnd(eng::Touch* touch) {
  scroll_.touchEnded(getCurrentTimeMills());
  // A locked button takes no press; a tap on one (not a drag) still answers.
  if (touch->getLocation().distance(touch->getStartLocation()) <= kTapSlop && !getIsLock()) {
    if (eng::MenuItemSprite* locked = lockedButtonAt(touch->getLocation()))
      onLockedLevelPressed(locked);
  }
}

// Searches the three groups around visibleGroup_: for group 2, levels 21 to 80. For group 0 the
// range starts at -19, and the missing buttons are skipped.
eng::MenuItemSprite* MapScene::lockedButtonAt(const eng::Vec2& world) const {
  const int32_t g = visibleGroup_;
  for (int32_t level = (g - 1) * MapLayout::kGroupSize + 1;
       level <= (g + 2) * MapLayout::kGroupSize; ++level) {
    eng::MenuItemSprite* button = getLevelButton(level);
    if (!button || button->isEnabled() || !button->isVisible()) continue;
    // Bounding boxes are in the parent's coordinates, so the touch point is brought into that
    // space first.
    const eng::Vec2 local = button->getParent()->convertToNodeSpace(world);
    if (button->getBoundingBox().containsPoint(local)) return button;
  }
  return nullptr;
}

void MapScene::onLockedLevelPressed(eng::MenuItemSprite* button) {
  DataManager::getInstance().playEffect(kLockedSound);
  UIUtils::shake(button);
}

void MapScene::onMouseScroll(float dy) {
  // A pop-up above the map takes the whole screen; the wheel must not move what it hides.
  if (hasOpenPopup()) return;
  scroll_.wheel(dy);
}

bool MapScene::hasOpenPopup() const {
  return topPopup() != nullptr;
}

BasePopLayer* MapScene::topPopup() const {
  BasePopLayer* top = nullptr;
  // Children are kept in drawing order: the last pop-up found is the one on top.
  for (eng::Node* child : const_cast<MapScene*>(this)->getChildren()) {
    // Skips children at other depths, such as the map's own layers, before the costlier type
    // check.
    if (child->getLocalZOrder() != kPopupZ) continue;
    if (auto* popup = dynamic_cast<BasePopLayer*>(child)) top = popup;
  }
  return top;
}

void MapScene::onBackKey() {
  // The leave question lies on the scene above the map's pop-ups, so it gets the key first. Next
  // comes the top pop-up, which may decline by returning false; then the key means leaving the
  // game.
  if (LeaveGameLayer* leave = LeaveGameLayer::findOn(getScene())) {
    leave->onBackKey();
    return;
  }
  if (BasePopLayer* top = topPopup(); top && top->onBackKey()) return;
  onExitGame();
}

void MapScene::openPopup(eng::Node* popup) {
  // Accepts null, so callers can pass the result of a failed create() straight on.
  if (popup) addChild(popup, kPopupZ);
}

void MapScene::onLevelPressed(int32_t level) {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  // Stored before the pop-up is made: create() takes no level, so the choice is passed on through
  // DataManager.
  data.setCurLevel(level);
  openPopup(LevelGoalLayer::create());
}

// This observer follows enter and exit, while those of init() are added once per map.
void MapScene::onEnter() {
  BaseScene::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, "RateUsCompleted", [this](const eng::Value&) { onRateCompleted(); });
}

void MapScene::onExit() {
  auto& center = eng::NotificationCenter::getInstance();
  center.removeObserver(this, "RateUsCompleted");
  unscheduleAllCallbacks();
  // Leaving is final: the button list is emptied and the observers from init() are gone, so
  // entering this map again would not restore them. Build a new one with createScene() instead.
  levelButtons_.clear();
  center.removeAllObservers(this);
  BaseScene::onExit();
}

}  // namespace game
