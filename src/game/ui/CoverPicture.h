#pragma once
// A picture that covers the whole visible area (a scene's background), cropped on one axis.
// Its pixels are kept at the size it is drawn at in the window, not at its own: a background
// of 1536 units drawn 1440 pixels wide holds 1440 pixels a row.

#include <string>

namespace eng {
class Sprite;
}

namespace game {

class CoverPicture {
 public:
  CoverPicture() = delete;

  // The picture file `name` centred on the visible area and scaled to cover it; only its
  // header is read now, the pixels when it is first drawn (straight to the renderer in bands
  // when large, never held whole).
  static eng::Sprite* create(const std::string& name);
  // Reads the pixels again at the width `picture` is now drawn at, when that has changed (a
  // window made larger); nothing otherwise. Call once a frame.
  static void keepSharp(eng::Sprite* picture);
  // The width in window pixels `picture` is drawn at.
  static int drawnWidth(const eng::Sprite* picture);
};

}  // namespace game
