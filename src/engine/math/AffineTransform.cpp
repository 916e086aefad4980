/*
 * Builds rotations and inverts transforms; one whose determinant is exactly zero cannot be
 * inverted and yields the identity.
 */
#include "engine/math/AffineTransform.h"

#include <cmath>

namespace eng {

AffineTransform AffineTransform::rotation(float radians) {
  float cs = std::cos(radians), sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return identity();
  float id = 1.0f / det;
  // The translation is undone through the inverted linear part: scaling by 2 with tx = 6 gives tx
  // = -3.
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

}  // namespace eng
