#pragma once
// Ball kinds, colours and overlays.

#include <cstdint>

namespace game {

enum class BallType : int32_t {
  Normal = 0,
  RootRescue = 1,
  RootMachine = 2,
  Animal3 = 3,
  Animal4 = 4,
  Animal5 = 5,
  Animal6 = 6,
  Witch = 7,
  LineClearer = 8,
  BlackHole = 9,
  Blocker = 10,
  RectBomb = 11,
  ThreeEye = 12,
  PlusThree = 13,
  Mud = 14,
  WheelClockwise = 15,
  WheelCounter = 16,
  ColorChanger = 17,
  Dragon = 18,
  Vortex = 19,
  ColorBomb = 20,
  DoubleColor = 21,
  MinusThree = 22,
  ShotBreaker = 23,
  AreaColor = 24,
  AreaColorCreator = 25,
  BombCreator = 26,
  Ice = 27,
  Wood = 28,
  Snow = 29,
  SnowCreator = 30,
  FireBall = 31,
  RainbowBall = 32,
  BombBall = 33,
  LineBombBall = 34,
  FreeBoosterBall = 35,
};

// A ball colour. Levels may put up to nine colours in play, so colours are plain integers
// compared as such; these are the ones with a fixed meaning.
using ColorType = int32_t;
inline constexpr ColorType kColorNone = 0;  // never matches by colour
inline constexpr ColorType kColorFirst = 1;
inline constexpr ColorType kColorLast = 5;  // plain balls are drawn for 1 to 5
inline constexpr ColorType kColorMud = 6;

// An overlay on a ball. Values above 4 may be stored but draw nothing.
enum class BuffType : int32_t {
  None = 0,
  Cloud = 1,
  Bat = 2,
  Ice = 3,
  Honeycomb = 4,
};

}  // namespace game
