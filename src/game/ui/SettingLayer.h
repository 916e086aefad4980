#pragma once
// The settings pop-up: sound and music switches, the privacy page, a mail to support, more
// games, and inside a level the way back to the map and the restart. The map hides back and
// replay (hideBackItem); the play scene hides more games and contact (hideMoreGameItem), whose
// spots back and replay share.

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Label;
class Menu;
}  // namespace eng

namespace game {

class SettingLayer : public BasePopLayer {
 public:
  // The subject of the mail to support.
  static constexpr const char* kMailSubject = "Orbfall - Glimmerly";
  // Above this furthest level a restart may show an interstitial.
  static constexpr int32_t kFirstAdvertLevel = 5;

  static SettingLayer* create();
  // The two variants the game opens: the map's and the level's.
  static SettingLayer* createForMap();
  static SettingLayer* createForPlay();
  bool init() override;
  using BasePopLayer::init;

  // Of each switch pair only the button of its state shows.
  void updateItemState();
  // The map's variant: contact and more games stay.
  void hideBackItem();
  // The play scene's variant: back and replay stay.
  void hideMoreGameItem();

  void onSound();
  // Switching music on restarts the music of where the player is: the map's or the level's.
  void onMusic();
  void onPrivacy();
  void onContact();
  void onMoreGames();
  void onBack();
  void onReplay();
  void onClose();
  bool onBackKey() override {
    onClose();
    return true;
  }

  eng::MenuItemSprite* getMusicOnItem() const { return musicOn_; }
  eng::MenuItemSprite* getMusicOffItem() const { return musicOff_; }
  eng::MenuItemSprite* getSoundOnItem() const { return soundOn_; }
  eng::MenuItemSprite* getSoundOffItem() const { return soundOff_; }
  eng::MenuItemSprite* getContactItem() const { return contact_; }
  eng::MenuItemSprite* getMoreGamesItem() const { return moreGames_; }
  eng::MenuItemSprite* getBackItem() const { return back_; }
  eng::MenuItemSprite* getReplayItem() const { return replay_; }
  eng::MenuItemSprite* getPrivacyItem() const { return privacy_; }
  eng::MenuItemSprite* getCloseItem() const { return close_; }
  eng::Label* getMoreGamesLabel() const { return moreGamesLabel_; }

 private:
  void addSwitchPair(float y, eng::MenuItemSprite*& on, eng::MenuItemSprite*& off,
                     void (SettingLayer::*toggle)());

  eng::Menu* menu_ = nullptr;
  eng::MenuItemSprite* musicOn_ = nullptr;
  eng::MenuItemSprite* musicOff_ = nullptr;
  eng::MenuItemSprite* soundOn_ = nullptr;
  eng::MenuItemSprite* soundOff_ = nullptr;
  eng::MenuItemSprite* contact_ = nullptr;
  eng::MenuItemSprite* moreGames_ = nullptr;
  eng::MenuItemSprite* back_ = nullptr;
  eng::MenuItemSprite* replay_ = nullptr;
  eng::MenuItemSprite* privacy_ = nullptr;
  eng::MenuItemSprite* close_ = nullptr;
  eng::Label* moreGamesLabel_ = nullptr;
};

}  // namespace game
