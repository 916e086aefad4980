/*
 * Splits a config number into its last digit and the rest, and returns a description of the ball
 * without building it. A plain cell whose rest has several digits goes on to the random digit
 * draw, so decoding one number twice can give different colours.
 */
#include "game/board/ConfigNumber.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/MessageBox.h"

namespace game {

std::optional<DecodedCell> decodeConfigNumber(int32_t n) {
  if (n == 0) return std::nullopt;
  const int32_t d = n % 10;
  const int32_t v = n / 10;
  DecodedCell cell;
  // C++ keeps the sign in n % 10, so -10 would give 0 and pass for a plain ball; the test sends
  // negatives to the error case.
  switch (n < 0 ? -1 : d) {
    case 0:
      cell.form = DecodedCell::Form::Plain;
      cell.color = v <= 9 ? v : getColorTypeByNum(v);
      return cell;
    case 1:
      cell.form = DecodedCell::Form::Kind;
      cell.kind = static_cast<BallType>(v);
      return cell;
    case 2:
      cell.form = DecodedCell::Form::DoubleColor;
      cell.kind = BallType::DoubleColor;
      return cell;
    case 3:
      cell.form = DecodedCell::Form::Vortex;
      cell.kind = BallType::Vortex;
      cell.count = v;
      return cell;
    default:
      // The board is still built; the cell just stays empty.
      eng::showMessageBox("config not end with 0 or 1", "");
      return std::nullopt;
  }
}

ColorType getColorTypeByNum(int32_t v) {
  if (v <= 0) return v % 10;
  std::vector<ColorType> digits;
  for (int32_t rest = v; rest > 0; rest /= 10) digits.push_back(rest % 10);
  // For v = 123 digits holds {3, 2, 1}, so pick 0 reads index 2, the leading 1.
  const int32_t pick = eng::Random::global().below(static_cast<int32_t>(digits.size()));
  // Digits were gathered lowest first; count positions from the highest.
  return digits[digits.size() - 1 - static_cast<size_t>(pick)];
}

}  // namespace game
