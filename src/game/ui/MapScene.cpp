#include "game/ui/MapScene.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/LabelAtlas.h"
#include "engine/menu/Menu.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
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

constexpr const char* kMapPicture = "map.png";
constexpr const char* kMapMusic = "bg-map.mp3";
constexpr const char* kLevelFont = "number_vortex_bomb.png";
constexpr int kLevelGlyphWidth = 38;
constexpr int kLevelGlyphHeight = 50;
constexpr const char* kMarkerEffect = "current_level.plist";
constexpr float kMarkerEffectScale = 3.f;
constexpr const char* kMarkerArrow = "map_item_indicate.png";
constexpr float kArrowLow = 60.f, kArrowHigh = 120.f, kArrowSwing = 2.f;
// The map may scroll this far below the banner's top.
constexpr float kBannerGap = 40.f;
// Room left above the last level button.
constexpr float kTopRoom = 500.f;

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
    const int32_t won = state - static_cast<int32_t>(LevelState::OneStar);
    return won >= 0 && won < 3 ? won_[won] : open_;
  }
  eng::SpriteFrame* locked() const { return locked_; }

  // A sprite of `frame`; an empty one for a missing frame (named in the log once).
  static eng::Sprite* sprite(eng::SpriteFrame* frame) {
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
  if (MapScene* map = MapScene::create()) scene->addChild(map);
  return scene;
}

MapScene* MapScene::create() {
  return eng::createAutoreleased<MapScene>();
}

bool MapScene::init() {
  if (!BaseScene::init()) return false;
  auto& data = DataManager::getInstance();
  auto& director = eng::Director::getInstance();

  ADHelper::setHasViewRewardInThisLevel(false);
  if (!data.getIsInMap()) {
    data.setIsInMap(true);
    data.playMusic(kMapMusic, true);
  }

  container_ = eng::Layer::create();
  container_->setPosition(0, 0);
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

  if (!buildMapPictures()) return false;
  buildLevelButtons();
  buildInterface();
  buildBanner();
  scrollToCurrentLevel();

  runEntryAnimation();
  lockTime_ = kEntryLock;
  scheduleUpdate();

  // The flag is spent first, so the bonus shows once however its pop-up ends.
  FreeCoinsLayer::checkAddDailyBonus(this, kPopupZ);

  auto& center = eng::NotificationCenter::getInstance();
  center.addObserver(this, "MsgCoinChanged", [this](const eng::Value&) { onCoinChanged(); });
  center.addObserver(this, "ShowRewardComplete",
                     [this](const eng::Value& result) { onRewardComplete(result); });
  return true;
}

bool MapScene::buildMapPictures() {
  const eng::Size win = eng::Director::getInstance().getWinSize();
  for (int i = 0; i < MapLayout::kPictureCount; ++i) {
    eng::Sprite* picture = eng::Sprite::create(kMapPicture);
    const eng::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
      ENG_LOGE("MapScene", "the map picture %s is missing", kMapPicture);
      return false;
    }
    if (i == 0) {
      mapScale_ = visibleSize_.width / size.width;
      tileHeight_ = size.height;
    }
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
  eng::Sprite* pressed = ButtonLooks::sprite(picture);
  pressed->setColor(UIUtils::kPressedTint);
  eng::Sprite* locked = ButtonLooks::sprite(looks.locked());
  auto* button = eng::MenuItemSprite::create(normal, pressed, locked,
                                             [this, level](eng::Ref*) { onLevelPressed(level); });
  button->setTag(level);
  button->setScale(mapScale_);
  button->setEnabled(state > static_cast<int32_t>(LevelState::Locked));

  auto* number = eng::LabelAtlas::create(std::to_string(level), kLevelFont, kLevelGlyphWidth,
                                         kLevelGlyphHeight, '0');
  const eng::Size size = button->getContentSize();
  number->setAnchorPoint({0.5f, 0.f});
  number->setPosition(size.width * 0.5f, size.height * 0.45f);
  button->addChild(number);
  button->setVisible(false);
  return button;
}

void MapScene::buildLevelButtons() {
  auto& data = DataManager::getInstance();
  const int32_t furthest = data.getFarestLevel();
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
    levelButtons_.pushBack(button);
    items.push_back(button);
  }
  levelMenu_ = eng::Menu::createWithArray(items);
  levelMenu_->setPosition(0, 0);
  container_->addChild(levelMenu_, kLevelMenuZ);
  if (furthestShown) markFurthestLevel(furthestAt);
  contentHeight_ = std::min(contentHeight_, highest + kTopRoom);
}

void MapScene::markFurthestLevel(const eng::Vec2& at) {
  marker_ = eng::ParticleSystem::create(kMarkerEffect);
  if (marker_) {
    marker_->setScale(kMarkerEffectScale);
    marker_->setPosition(at);
    container_->addChild(marker_);
  }
  arrow_ = eng::Sprite::createWithSpriteFrameName(kMarkerArrow);
  arrow_->setAnchorPoint({0.5f, 0.f});
  arrow_->setPosition(at.x, at.y + kArrowLow);
  container_->addChild(arrow_, kArrowZ);
  arrow_->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::MoveTo::create(kArrowSwing, eng::Vec2(at.x, at.y + kArrowHigh)),
      eng::MoveTo::create(kArrowSwing, eng::Vec2(at.x, at.y + kArrowLow)),
  })));
}

void MapScene::scrollToCurrentLevel() {
  scroll_.setBounds(visibleSize_.height - contentHeight_,
                    DataManager::getInstance().getBannerHeight() - kBannerGap);
  // The stored level is read as stored; one outside the map shows the nearest end.
  const int32_t current =
      std::clamp(DataManager::getInstance().getCurLevel(), 1, MapLayout::kLevelCount);
  const float buttonY = getLevelButton(current)->getPositionY();
  scroll_.jumpTo(visibleSize_.height / 2 - buttonY);
  applyScroll();
  visibleGroup_ = MapLayout::groupOf(current);
  for (int32_t g = visibleGroup_ - 1; g <= visibleGroup_ + 1; ++g) setGroupShown(g, true);
}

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
  const eng::MenuItemSprite* probe =
      getLevelButton(group * MapLayout::kGroupSize + MapLayout::kGroupProbe + 1);
  if (!probe) return false;
  const float y = probe->getParent()->convertToWorldSpace(probe->getPosition()).y;
  return y >= origin_.y && y <= visibleSize_.height;
}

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

void MapScene::update(float dt) {
  cullGroups();
  scroll_.step();
  applyScroll();
  lockTime_ = std::max(0.f, lockTime_ - dt);
  timeSinceTouchStart_ += dt;
}

bool MapScene::onTouchBegan(eng::Touch* touch) {
  scroll_.touchBegan(touch->getLocation().y, getCurrentTimeMills());
  timeSinceTouchStart_ = 0;
  return true;
}

void MapScene::onTouchMoved(eng::Touch* touch) {
  if (scroll_.touchMoved(touch->getLocation().y, getCurrentTimeMills())) applyScroll();
}

void MapScene::onTouchEnd(eng::Touch*) {
  scroll_.touchEnded(getCurrentTimeMills());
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
    if (child->getLocalZOrder() != kPopupZ) continue;
    if (auto* popup = dynamic_cast<BasePopLayer*>(child)) top = popup;
  }
  return top;
}

void MapScene::onBackKey() {
  if (LeaveGameLayer* leave = LeaveGameLayer::findOn(getScene())) {
    leave->onBackKey();
    return;
  }
  if (BasePopLayer* top = topPopup(); top && top->onBackKey()) return;
  onExitGame();
}

void MapScene::openPopup(eng::Node* popup) {
  if (popup) addChild(popup, kPopupZ);
}

void MapScene::onLevelPressed(int32_t level) {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  data.setCurLevel(level);
  openPopup(LevelGoalLayer::create());
}

void MapScene::onEnter() {
  BaseScene::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, "RateUsCompleted", [this](const eng::Value&) { onRateCompleted(); });
}

void MapScene::onExit() {
  auto& center = eng::NotificationCenter::getInstance();
  center.removeObserver(this, "RateUsCompleted");
  unscheduleAllCallbacks();
  levelButtons_.clear();
  center.removeAllObservers(this);
  BaseScene::onExit();
}

}  // namespace game
