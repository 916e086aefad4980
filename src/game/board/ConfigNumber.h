#pragma once
// Reading the config numbers that level files write into board cells.
//
// The last digit says how the rest v is read: 0 a plain ball of colour v (one digit of v at
// random when v has several), 1 a ball of kind v, 2 a double-colour ball, 3 a vortex
// counting v. 0 is an empty cell; any other last digit, and any negative number, is an error.

#include <cstdint>
#include <optional>

#include "game/board/BallTypes.h"

namespace game {

// How a cell's ball is to be made.
struct DecodedCell {
  enum class Form {
    Plain,        // a BallType::Normal ball of `color`
    Kind,         // a ball of `kind`, starting with the colour its kind gives it
    DoubleColor,  // its two colours come from the level's possible colours
    Vortex,       // a vortex counting `count`
  };
  Form form = Form::Plain;
  BallType kind = BallType::Normal;
  ColorType color = kColorNone;
  int32_t count = 0;

  bool operator==(const DecodedCell&) const = default;
};

// The ball a config number asks for, or nothing for an empty cell. A number that cannot be
// read shows the message box "config not end with 0 or 1" and also gives an empty cell.
std::optional<DecodedCell> decodeConfigNumber(int32_t n);

// One decimal digit of `v` chosen at random by position (112 gives 1 twice as often as 2);
// v mod 10 for v <= 0.
ColorType getColorTypeByNum(int32_t v);

}  // namespace game
