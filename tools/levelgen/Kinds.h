#pragma once
// The special things a level can hold beyond plain balls and blockers: single special
// balls, objects of several cells (animals, witch, bomb creator) and overlays on plain
// balls. One table says how each is written into a level file, where the levels bring it
// in, and what it costs or gives the player in the estimate.

#include <cstdint>
#include <span>

#include "game/board/BallTypes.h"

namespace levelgen {

enum class Kind {
  LineClearer,
  RectBomb,
  BlackHole,
  PlusThree,
  CloudBuff,
  Ice,
  Wood,
  ColorChanger,
  DoubleColor,
  Mud,
  ColorBomb,
  Vortex,
  IceBuff,
  HoneycombBuff,
  WheelClockwise,
  WheelCounter,
  MinusThree,
  ShotBreaker,
  Snow,
  SnowCreator,
  AreaColor,
  Dragon,
  BatBuff,
  ThreeEye,
  AreaColorCreator,
  BombCreator,
};

enum class Placement {
  Ball,     // one cell holding a special ball
  Overlay,  // a buff on a plain ball ("tile_buff")
  Object,   // several cells of one extra ball
};

struct KindInfo {
  Kind kind;
  const char* name;  // as the catalogue and the docs write it
  Placement placement;
  int32_t number;  // config number of a cell, or the buff value of an overlay
  int debut;       // the first level that holds it
  // Shots it costs (positive) or saves (negative) in the estimate, beyond the ball it
  // takes the place of.
  double shotCost;
};

// Every kind, in the order the levels bring them in.
std::span<const KindInfo> allKinds();
const KindInfo& infoOf(Kind kind);

// The config number of a vortex counting `count` down (last digit 3).
inline int32_t vortexNumber(int count) {
  return count * 10 + 3;
}

}  // namespace levelgen
