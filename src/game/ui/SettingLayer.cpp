/*
 * One settings card serves both the map and a level. init() builds the buttons for both, and
 * createForMap or createForPlay then hides the pair that does not belong. The music and sound
 * settings live in DataManager, not in the layer: a toggle changes them there, and updateItemState
 * brings the buttons into line. Each button's handler first checks the lock, so taps do nothing
 * while the card is locked.
 */
#include "game/ui/SettingLayer.h"

#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostSettings.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

// Heights of the button rows, as fractions of the frame's height.
constexpr float kMusicY = 0.815f;
constexpr float kSoundY = 0.705f;
constexpr float kLinksY = 0.175f;
constexpr float kPrivacyScale = 1.2f;
constexpr float kMoreGamesTextSize = 42;
constexpr int kOutlineWidth = 4;
const eng::Color4B kOrange(255, 140, 0, 255);

DataManager& data() {
  return DataManager::getInstance();
}

}  // namespace

SettingLayer* SettingLayer::create() {
  return eng::createAutoreleased<SettingLayer>();
}

SettingLayer* SettingLayer::createForMap() {
  // Hiding comes after create() because it needs the buttons init() has made; a null card is
  // handed on as null.
  SettingLayer* settings = create();
  if (settings) settings->hideBackItem();
  return settings;
}

SettingLayer* SettingLayer::createForPlay() {
  SettingLayer* settings = create();
  if (settings) settings->hideMoreGameItem();
  return settings;
}

bool SettingLayer::init() {
  if (!BasePopLayer::init("setting_bg.png", true)) return false;

  addPicture(frame_, "setting_title.png", PictureSource::SpriteFrame,
             nodePoint(frame_, 0.5f, 0.95f));
  addPicture(frame_, "common_store_bg_2.png", PictureSource::File, nodePoint(frame_, 0.5f, 0.47f));
  addPicture(frame_, "button_music.png", PictureSource::SpriteFrame,
             nodePoint(frame_, 0.3f, kMusicY));
  addPicture(frame_, "button_sound.png", PictureSource::SpriteFrame,
             nodePoint(frame_, 0.3f, kSoundY));

  // The menu has to exist before the first button, as addSwitchPair and each addMenuButton call
  // below put theirs into it.
  menu_ = addFrameMenu(frame_);
  addSwitchPair(kMusicY, musicOn_, musicOff_, &SettingLayer::onMusic);
  addSwitchPair(kSoundY, soundOn_, soundOff_, &SettingLayer::onSound);

  // Two buttons are made for each of these spots: contact and back on the left, more games and
  // replay on the right. create() alone leaves all four visible, so one of the hide calls must
  // follow.
  const eng::Vec2 left = nodePoint(frame_, 0.3f, kLinksY);
  const eng::Vec2 right = nodePoint(frame_, 0.7f, kLinksY);
  contact_ = addMenuButton(menu_, "button_message.png", left, [this] { onContact(); });
  moreGames_ = addMenuButton(menu_, "button_moregame.png", right, [this] { onMoreGames(); });
  // The label is a child of its button and placed by the button's size, so it moves and disappears
  // with it.
  moreGamesLabel_ =
      addPopText(moreGames_, "More Games", kMoreGamesTextSize, nodePoint(moreGames_, 0.5f, 0.2f));
  moreGamesLabel_->setTextColor(eng::Color4B(255, 255, 255, 255));
  moreGamesLabel_->enableOutline(kOrange, kOutlineWidth);
  back_ = addMenuButton(menu_, "setting_back.png", left, [this] { onBack(); });
  replay_ = addMenuButton(menu_, "button_replay.png", right, [this] { onReplay(); });

  privacy_ = addMenuButton(menu_, "button_privacy.png", nodePoint(frame_, 0.5f, 0.08f),
                           [this] { onPrivacy(); });
  privacy_->setScale(kPrivacyScale);

  // Made at the origin first, since its final place depends on its own size.
  close_ = addMenuButton(menu_, "pop_btn_close.png", {}, [this] { onClose(); });
  const eng::Size frameSize = frame_->getContentSize();
  const eng::Size closeSize = close_->getContentSize();
  close_->setPosition(frameSize.width - 0.1f * closeSize.width,
                      frameSize.height - 0.6f * closeSize.height);

  createBottomADSOfMine();
  // Until this runs both buttons of each switch pair are visible, one over the other. It needs all
  // four to exist.
  updateItemState();
  return true;
}

// `on` and `off` are references to the layer's members, which are filled in here. Both buttons run
// the same `toggle`, because it flips the stored setting whichever of them was tapped.
void SettingLayer::addSwitchPair(float y, eng::MenuItemSprite*& on, eng::MenuItemSprite*& off,
                                 void (SettingLayer::*toggle)()) {
  const eng::Vec2 spot = nodePoint(frame_, 0.7f, y);
  on = addMenuButton(menu_, "controls_on.png", spot, [this, toggle] { (this->*toggle)(); });
  off = addMenuButton(menu_, "controls_off.png", spot, [this, toggle] { (this->*toggle)(); });
}

// Reads the settings afresh each time, so call it after any change to them; the buttons do not
// follow by themselves.
void SettingLayer::updateItemState() {
  const bool music = data().getIsMusicOn();
  const bool sound = data().getIsSoundOn();
  musicOn_->setVisible(music);
  musicOff_->setVisible(!music);
  soundOn_->setVisible(sound);
  soundOff_->setVisible(!sound);
}

// Hides replay as well as back, freeing both shared spots for contact and more games.
void SettingLayer::hideBackItem() {
  back_->setVisible(false);
  replay_->setVisible(false);
}

// Hides contact too, which lies on the same spot as back.
void SettingLayer::hideMoreGameItem() {
  moreGames_->setVisible(false);
  contact_->setVisible(false);
}

void SettingLayer::onSound() {
  if (getIsLock()) return;
  data().setIsSoundOn(!data().getIsSoundOn());
  updateItemState();
}

void SettingLayer::onMusic() {
  if (getIsLock()) return;
  const bool on = !data().getIsMusicOn();
  data().setIsMusicOn(on);
  updateItemState();
  // Only switching on starts a track here, and it is chosen at that moment by whether the player
  // is in the map.
  if (on) data().playMusic(data().getIsInMap() ? "bg-map.mp3" : "bg-game.mp3", true);
}

void SettingLayer::onPrivacy() {
  if (getIsLock()) return;
  ADHelper::goPolicyWeb();
}

void SettingLayer::onContact() {
  if (getIsLock()) return;
  data().playEffect(kClickSound);
  JniAdAbout::getIntance().sendMail(getSupportMailAddress(), kMailSubject, "");
}

void SettingLayer::onMoreGames() {
  if (getIsLock()) return;
  data().playEffect(kClickSound);
  ADHelper::showMoreGames();
}

void SettingLayer::onBack() {
  if (getIsLock()) return;
  data().playEffect(kClickSound);
  // The journal is ended before the scene changes; onReplay leaves it alone.
  PlayJournal::end();  // the level is given up
  changeScene(SceneType::Map);
  ADHelper::showADSInterstitials(true);
}

void SettingLayer::onReplay() {
  if (getIsLock()) return;
  // The comparison is strict: a furthest level of 5 shows no advert, 6 does. Here the advert is
  // asked for before the scene change, in onBack after it.
  if (data().getFarestLevel() > kFirstAdvertLevel) ADHelper::showADSInterstitials(true);
  // Clears the note that a reward was viewed, so the restarted level begins without it.
  ADHelper::setHasViewRewardInThisLevel(false);
  data().playEffect(kClickSound);
  changeScene(SceneType::Play);
}

void SettingLayer::onClose() {
  // Keeps a second tap or the back key from closing a card that is locked.
  if (getIsLock()) return;
  disappearAndRemove();
}

}  // namespace game
