/*
 * Holds the version text, a literal that callers never free.
 */
#include "game/app/GameInfo.h"

namespace game {

const char* versionString() {
  return "0.1.0";
}

}  // namespace game
