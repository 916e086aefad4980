/*
 * Creates touches whose current, previous and start points are all equal.
 */
#include "engine/input/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& location) {
  return createAutoreleased<Touch>(id, location);
}

}  // namespace eng
