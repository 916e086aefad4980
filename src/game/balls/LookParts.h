#pragma once
// The engine pieces ball looks are made of: sprites by frame name, atlas number labels,
// particle effects and frame-by-frame animations. Every node made here is named after the
// picture or file it was made with (a sprite's name follows setFrame, not its animations),
// which keeps looks easy to inspect.

#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace game {

class LookParts {
 public:
  LookParts() = delete;

  // printf-style name of a frame or file ("base_ball_%d.png" with 3).
  static std::string name(const char* format, int a);
  static std::string name(const char* format, int a, int b);

  // A sprite showing the sprite frame `frame`; made (empty) even when the frame is missing.
  static eng::Node* createSprite(const std::string& frame);
  // Shows `frame` on a sprite made by createSprite.
  static void setFrame(eng::Node* sprite, const std::string& frame);

  // A label of characters from the atlas picture `charMap`, `w` × `h` per character,
  // starting at `first`; anchored at its centre.
  static eng::Node* createAtlasLabel(const std::string& text, const std::string& charMap, int w,
                                     int h, char first);
  static void setLabelText(eng::Node* label, const std::string& text);
  // The label's text; empty for a node that shows none.
  static std::string getLabelText(const eng::Node* label);

  // A particle effect read from `plist` that removes itself once it has finished.
  static eng::Node* createParticle(const std::string& plist);

  // Shows the frames `format` with first..last on the running sprite, `perFrame` seconds
  // each, once.
  static eng::FiniteTimeAction* createFrameAnimation(const char* format, int first, int last,
                                                     float perFrame);

  // Where a child sits to be centred on `node`: half its content size.
  static eng::Vec2 centreOf(const eng::Node* node);
};

}  // namespace game
