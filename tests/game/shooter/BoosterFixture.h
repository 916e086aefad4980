#pragma once
// The board fixture with the booster pieces for real: pictures of known sizes in the
// sprite-frame cache, a fire button and a free booster in the running scene, and helpers
// that mark and settle shots on them.

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/render/Texture.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/shooter/BoosterLinks.h"
#include "game/shooter/FreeBooster.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/ToolStock.h"

namespace gametest {

// Records the screen effects the booster glow asks for.
class FakeBoosterScene : public game::BoosterSceneLink {
 public:
  void showShadow() override { calls.push_back("showShadow"); }
  void hideShadow() override { calls.push_back("hideShadow"); }
  void shine() override { calls.push_back("shine"); }
  std::vector<std::string> calls;
};

class BoosterTest : public BoardTest {
 protected:
  // Sizes of the pictures the tests measure by.
  static constexpr int kButtonW = 180, kButtonH = 200;
  static constexpr int kGlowH = 60;
  static constexpr int kOrbW = 240;

  void SetUp() override {
    BoardTest::SetUp();
    for (const char* button : {"play_tool_color.png", "play_tool_aimline.png",
                               "play_tool_empty1.png", "play_tool_empty2.png"})
      addFrame(button, kButtonW, kButtonH);
    addFrame("play_tool_fireballs.png", 100, 120);
    addFrame("play_tool_fireballs_effect.png", 120, kGlowH);
    addFrame("play_tool_bombs_effect.png", 120, kGlowH);
    addFrame("free_booster_progress.png", kOrbW, kOrbW);
    for (int k = 4; k <= 6; ++k) addFrame("free_booster_label_x" + std::to_string(k) + ".png");
    addFrame("free_booster_label_combo.png");
  }

  static void addFrame(const std::string& name, int w = 40, int h = 40) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    eng::Texture* texture = eng::Texture::createWithRGBA(px.data(), w, h, false);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture), name);
  }
  static bool shows(eng::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return sprite && frame && sprite->isFrameDisplayed(frame);
  }

  game::PlayItem* addButton(game::ToolType type) {
    game::PlayItem* item = game::PlayItem::create(type, nullptr);
    scene->addChild(item);
    return item;
  }
  game::FreeBooster* addOrb() {
    game::FreeBooster* orb = game::FreeBooster::create();
    scene->addChild(orb);
    return orb;
  }

  // One shot settled on `meter`, marked as "increase", "keep", "ignore" or "" (a miss).
  static void settleShot(game::ChargeLink* meter, const std::string& mark) {
    if (mark == "increase") meter->setIsIncrease(true);
    if (mark == "keep") meter->setIsKeep(true);
    if (mark == "ignore") meter->setIsIgnore(true);
    meter->dealWithIncrease();
  }
  static int combo() { return data().getContinueClearRound(); }
  static int stock(game::ToolType type) { return data().getToolCount(type); }
};

}  // namespace gametest
