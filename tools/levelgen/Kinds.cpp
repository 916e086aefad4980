#include "Kinds.h"

#include <iterator>

namespace levelgen {

namespace {

using game::BallType;

constexpr int32_t ballNumber(BallType kind) {
  return static_cast<int32_t>(kind) * 10 + 1;
}

// Debuts follow the tutorial clips where one exists (black hole 77, ice and wood 102,
// vortex 201, gear wheels 250, dragon and bat 391); the rest come in between, one at a
// time, so no stretch of the map brings two new things at once.
constexpr KindInfo kKinds[] = {
    {Kind::LineClearer, "line_clearer", Placement::Ball, ballNumber(BallType::LineClearer), 64,
     -1.5},
    {Kind::RectBomb, "rect_bomb", Placement::Ball, ballNumber(BallType::RectBomb), 68, -1.0},
    {Kind::BlackHole, "black_hole", Placement::Ball, ballNumber(BallType::BlackHole), 77, 1.5},
    {Kind::PlusThree, "plus_three", Placement::Ball, ballNumber(BallType::PlusThree), 85, -1.5},
    {Kind::CloudBuff, "cloud", Placement::Overlay, static_cast<int32_t>(game::BuffType::Cloud), 92,
     0.2},
    {Kind::Ice, "ice", Placement::Ball, ballNumber(BallType::Ice), 102, 1.0},
    {Kind::Wood, "wood", Placement::Ball, ballNumber(BallType::Wood), 102, 1.5},
    {Kind::ColorChanger, "colour_changer", Placement::Ball, ballNumber(BallType::ColorChanger), 115,
     0.4},
    // Last digit 2: the two colours come from the level's colour set.
    {Kind::DoubleColor, "double_colour", Placement::Ball, 22, 125, -0.3},
    {Kind::Mud, "mud", Placement::Ball, ballNumber(BallType::Mud), 175, 1.0},
    {Kind::ColorBomb, "colour_bomb", Placement::Ball, ballNumber(BallType::ColorBomb), 188, -1.5},
    // The count is chosen per ball (last digit 3); this is the default count of 3.
    {Kind::Vortex, "vortex", Placement::Ball, 33, 201, 1.2},
    {Kind::IceBuff, "ice_shell", Placement::Overlay, static_cast<int32_t>(game::BuffType::Ice), 215,
     0.5},
    {Kind::HoneycombBuff, "honeycomb", Placement::Overlay,
     static_cast<int32_t>(game::BuffType::Honeycomb), 232, 0.6},
    {Kind::WheelClockwise, "wheel_clockwise", Placement::Ball, ballNumber(BallType::WheelClockwise),
     250, 1.5},
    {Kind::WheelCounter, "wheel_counter", Placement::Ball, ballNumber(BallType::WheelCounter), 250,
     1.5},
    {Kind::MinusThree, "minus_three", Placement::Ball, ballNumber(BallType::MinusThree), 270, 1.0},
    {Kind::ShotBreaker, "shot_breaker", Placement::Ball, ballNumber(BallType::ShotBreaker), 285,
     1.0},
    {Kind::Snow, "snow", Placement::Ball, ballNumber(BallType::Snow), 330, 1.0},
    {Kind::SnowCreator, "snow_creator", Placement::Ball, ballNumber(BallType::SnowCreator), 330,
     1.0},
    {Kind::AreaColor, "area_colour", Placement::Ball, ballNumber(BallType::AreaColor), 355, -0.8},
    {Kind::Dragon, "dragon", Placement::Ball, ballNumber(BallType::Dragon), 391, 0.8},
    {Kind::BatBuff, "bat", Placement::Overlay, static_cast<int32_t>(game::BuffType::Bat), 391, 0.6},
    {Kind::ThreeEye, "three_eye", Placement::Ball, ballNumber(BallType::ThreeEye), 430, 4.0},
    {Kind::AreaColorCreator, "area_colour_creator", Placement::Ball,
     ballNumber(BallType::AreaColorCreator), 470, 0.3},
    {Kind::BombCreator, "bomb_creator", Placement::Object, ballNumber(BallType::BombCreator), 510,
     -0.5},
};

}  // namespace

std::span<const KindInfo> allKinds() {
  return kKinds;
}

const KindInfo& infoOf(Kind kind) {
  for (const KindInfo& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kKinds[0];
}

}  // namespace levelgen
