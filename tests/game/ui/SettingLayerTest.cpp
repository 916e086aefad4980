// The settings pop-up: switch display and toggles, the music restart of where the player is,
// the host services it asks for, and the map and in-level variants of its bottom buttons.
#include "engine/label/Label.h"
#include "game/bridge/HostSettings.h"
#include "game/bridge/desktop/DesktopHostBridge.h"
#include "game/ui/SettingLayer.h"
#include "ui/MetaPopupSupport.h"

namespace game {
namespace {

// Opens the pop-up in either of its two forms and leaves the records of host calls, effects and
// music empty, so that the exact lists the tests compare hold only what their own taps caused.
class Settings : public popuptest::MetaPopupTest {
 protected:
  enum class Variant { Map, Level };
  // Returns the layer only after its entry is over, since taps made earlier are ignored. The
  // switches keep whatever state the player data holds, so a test that needs another state sets it
  // before calling this.
  SettingLayer* open(Variant variant) {
    SettingLayer* settings = SettingLayer::create();
    if (variant == Variant::Map) {
      // After this call neither the back nor the replay button is shown.
      settings->hideBackItem();
    } else {
      // The counterpart for a level: contact goes along with more games.
      settings->hideMoreGameItem();
    }
    show(settings, variant == Variant::Map ? 4 : 5);
    waitUnlocked(settings);
    // The result is dropped on purpose. Together with the two clears below, this discards whatever
    // showing the layer recorded.
    hostCalls();
    music_.effects.clear();
    music_.music.clear();
    return settings;
  }
  // Gives one flag per item in the order of the arguments, so a single comparison checks the whole
  // pattern and a failure prints all of it. Items must not be null.
  static std::vector<bool> shown(std::initializer_list<eng::Node*> items) {
    std::vector<bool> out;
    for (eng::Node* item : items) out.push_back(item->isVisible());
    return out;
  }
};

TEST_F(Settings, EachSwitchShowsTheButtonOfItsState) {
  const struct {
    bool music, sound;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.music << c.sound);
    // Both settings are stored before the layer is created, because the test checks the first
    // display, with no tap to refresh it. Music on with sound off must give true, false, false,
    // true.
    data().setIsMusicOn(c.music);
    data().setIsSoundOn(c.sound);
    SettingLayer* s = show(SettingLayer::create());
    EXPECT_EQ(shown({s->getMusicOnItem(), s->getMusicOffItem(), s->getSoundOnItem(),
                     s->getSoundOffItem()}),
              (std::vector<bool>{c.music, !c.music, c.sound, !c.sound}));
    // The two buttons of a switch lie on the same spot, so showing both would draw one over the
    // other.
    EXPECT_EQ(s->getMusicOnItem()->getPosition(), s->getMusicOffItem()->getPosition());
    s->removeFromParent();
  }
}

// Relies on the sound being on at the start: the first tap goes to the button that is visible only
// then.
TEST_F(Settings, SoundTogglesBackAndForth) {
  SettingLayer* s = open(Variant::Map);
  tap(s->getSoundOnItem());
  EXPECT_FALSE(data().getIsSoundOn());
  EXPECT_EQ(shown({s->getSoundOnItem(), s->getSoundOffItem()}), (std::vector<bool>{false, true}));
  tap(s->getSoundOffItem());
  EXPECT_TRUE(data().getIsSoundOn());
  EXPECT_EQ(shown({s->getSoundOnItem(), s->getSoundOffItem()}), (std::vector<bool>{true, false}));
  EXPECT_TRUE(music_.music.empty()) << "the sound switch leaves the music alone";
}

TEST_F(Settings, MusicOffStopsItAndOnRestartsTheMusicOfWhereThePlayerIs) {
  const struct {
    bool inMap;
    const char* restarted;
  } cases[] = {{false, "play bg-game.mp3 loop"}, {true, "play bg-map.mp3 loop"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restarted);
    data().setIsMusicOn(true);
    // The stored flag and the form of the pop-up are changed together. In the map the restarted
    // track is bg-map.mp3, in a level bg-game.mp3.
    data().setIsInMap(c.inMap);
    SettingLayer* s = open(c.inMap ? Variant::Map : Variant::Level);
    tap(s->getMusicOnItem());
    EXPECT_FALSE(data().getIsMusicOn());
    EXPECT_EQ(music_.music, std::vector<std::string>{"stop"});
    EXPECT_TRUE(s->getMusicOffItem()->isVisible());
    tap(s->getMusicOffItem());
    EXPECT_TRUE(data().getIsMusicOn());
    // The record is not emptied between the taps: the first stop comes from switching off, the
    // second stop and the play from switching on.
    EXPECT_EQ(music_.music, (std::vector<std::string>{"stop", "stop", c.restarted}))
        << "restarted from the beginning";
    EXPECT_TRUE(s->getMusicOnItem()->isVisible());
    s->removeFromParent();
  }
}

TEST_F(Settings, TheMapShowsContactAndMoreGamesTheLevelBackAndReplay) {
  SettingLayer* map = open(Variant::Map);
  EXPECT_EQ(shown({map->getContactItem(), map->getMoreGamesItem(), map->getBackItem(),
                   map->getReplayItem()}),
            (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(map->getMoreGamesLabel()->getString(), "More Games");
  EXPECT_EQ(map->getMoreGamesLabel()->getOutlineSize(), 4);
  map->removeFromParent();

  SettingLayer* level = open(Variant::Level);
  EXPECT_EQ(shown({level->getContactItem(), level->getMoreGamesItem(), level->getBackItem(),
                   level->getReplayItem()}),
            (std::vector<bool>{false, false, true, true}));
  // Back takes the place of contact and replay that of more games, so each form must hide the
  // other's pair or the buttons would overlap.
  EXPECT_EQ(level->getBackItem()->getPosition(), level->getContactItem()->getPosition());
  EXPECT_EQ(level->getReplayItem()->getPosition(), level->getMoreGamesItem()->getPosition());
}

TEST_F(Settings, ContactMailsSupportWithTheGamesSubject) {
  SettingLayer* s = open(Variant::Map);
  tap(s->getContactItem());
  // The record joins address, subject and body with bars. The body is empty, hence the bar at the
  // end.
  EXPECT_EQ(host_->take(), std::vector<std::string>{"sendMail " + getSupportMailAddress() +
                                                    "|Orbfall - Glimmerly|"});
  EXPECT_EQ(music_.count("click.mp3"), 1u);
  EXPECT_TRUE(scenesMade_.empty());
}

TEST_F(Settings, TheDesktopHostGetsTheMailAsOneEncodedLink) {
  std::vector<std::string> opened;
  DesktopHostHooks hooks;
  // Stands in for opening the link: it keeps the address and reports success, so nothing is
  // launched on the machine running the test.
  hooks.openAddress = [&](const std::string& address) {
    opened.push_back(address);
    return true;
  };
  setHostBridge(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}, hooks));
  // The recording host has just been replaced, so the fixture's pointer to it must not be used any
  // more.
  host_ = nullptr;
  // The steps of open() are repeated here without its hostCalls(), as there is no recording host
  // to ask.
  SettingLayer* s = SettingLayer::create();
  s->hideBackItem();
  show(s);
  waitUnlocked(s);
  tap(s->getContactItem());
  // Each space of the subject becomes %20, and the empty body still leaves its key in the link.
  EXPECT_EQ(opened, std::vector<std::string>{
                        "mailto:support@lumarids.example?subject=Orbfall%20-%20Glimmerly&body="});
}

TEST_F(Settings, PrivacyAndMoreGamesOpenTheirPages) {
  SettingLayer* s = open(Variant::Map);
  tap(s->getPrivacyItem());
  EXPECT_EQ(host_->take(), std::vector<std::string>{std::string("openUrlWithWebView ") +
                                                    kDefaultPrivacyPolicyUrl});
  // The privacy button makes no click, while more games does, so the count reaches 1 only after
  // the second tap.
  EXPECT_EQ(music_.count("click.mp3"), 0u);
  tap(s->getMoreGamesItem());
  EXPECT_EQ(host_->take(),
            std::vector<std::string>{std::string("openUrlWithWebView ") + kDefaultStoreListingUrl});
  EXPECT_EQ(music_.count("click.mp3"), 1u);
}

TEST_F(Settings, BackGoesToTheMapOnceThenAsksForAnInterstitial) {
  SettingLayer* s = open(Variant::Level);
  quickTap(s->getBackItem());
  quickTap(s->getBackItem());  // before the scene has changed: locked
  // Scene 1 is the map; the replay test below expects 0, the level. A single entry shows that the
  // second tap made no further scene.
  EXPECT_EQ(scenesMade_, std::vector<int>{1});
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 3"});
  EXPECT_EQ(music_.count("click.mp3"), 1u);
}

TEST_F(Settings, ReplayRestartsTheLevelOnce) {
  const struct {
    // The advert depends on the furthest level reached: at 5 a replay asks for none, at 6 it asks
    // for one.
    int32_t furthest;
    std::vector<std::string> adverts;
  } cases[] = {{5, {}}, {6, {"showAD 3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.furthest);
    // Scenes made by the previous case would otherwise be counted again.
    scenesMade_.clear();
    data().setFarestLevel(c.furthest);
    // Set to true first, so that reading false after the tap proves that the replay resets it.
    ADHelper::setHasViewRewardInThisLevel(true);
    SettingLayer* s = open(Variant::Level);
    quickTap(s->getReplayItem());
    quickTap(s->getReplayItem());
    EXPECT_EQ(scenesMade_, std::vector<int>{0});
    EXPECT_EQ(hostCalls(), c.adverts);
    EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
    EXPECT_EQ(music_.count("click.mp3"), 1u);
    s->removeFromParent();
    backToTestScene();
  }
}

TEST_F(Settings, ButtonsWaitForTheEntryAnimationAndCloseSlidesOut) {
  SettingLayer* s = SettingLayer::create();
  s->hideBackItem();
  show(s);
  // Drops any calls made while the layer was being shown, so that the empty record below speaks
  // for the early taps alone.
  host_->take();
  quickTap(s->getContactItem());
  quickTap(s->getMusicOnItem());
  EXPECT_TRUE(host_->take().empty());
  EXPECT_TRUE(data().getIsMusicOn());

  waitUnlocked(s);
  tap(s->getCloseItem());
  stepSeconds(0.5);
  EXPECT_EQ(s->getParent(), nullptr);
  EXPECT_TRUE(scenesMade_.empty());
}

}  // namespace
}  // namespace game
