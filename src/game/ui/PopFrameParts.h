#pragma once
// Building the content of a pop-up's frame: points given as fractions of the frame, pictures
// from image files or sprite frames, one menu above every picture for the buttons, texts in
// the pop-up font, and the "guide" armature's tutorial clips.

#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/menu/MenuItem.h"

namespace eng {
class Armature;
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace eng

namespace game {

// The tutorial clips of the "guide" armature, indexed 0 to 18.
inline constexpr const char* kGuideArmature = "guide";
inline constexpr int kGuideClipCount = 19;

// Where pictures come from.
enum class PictureSource { File, SpriteFrame };

// The point (fx × width, fy × height) of `node`.
eng::Vec2 nodePoint(const eng::Node* node, float fx, float fy);

// A picture added to `parent` at `pos`; null (with a log line) when it cannot be made.
eng::Sprite* addPicture(eng::Node* parent, const std::string& name, PictureSource source,
                        const eng::Vec2& pos, float scale = 1.f);

// A menu covering `frame`, drawn above the pictures on it.
eng::Menu* addFrameMenu(eng::Node* frame);

// A button of the sprite frame `frameName` at `pos` in `menu`; `onPress` runs on a tap.
eng::MenuItemSprite* addMenuButton(eng::Menu* menu, const std::string& frameName,
                                   const eng::Vec2& pos, std::function<void()> onPress);

// A text in the pop-up font centred at `pos` in `parent`.
eng::Label* addPopText(eng::Node* parent, const std::string& text, float size,
                       const eng::Vec2& pos);

// The "guide" armature, centre anchor, playing `clip` in a loop.
eng::Armature* createGuideClip(int clip);
// The clip on the help and guide frame ("guide_bg.png"): in the middle of its inner board,
// above the row of buttons.
eng::Armature* addFramedGuideClip(eng::Node* frame, int clip);
// Starts `clip` on a guide armature from its first frame, looping.
void playGuideClip(eng::Armature* guide, int clip);

}  // namespace game
