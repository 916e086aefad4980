// The desktop game: hosts the game library in a window.
#include <cstdio>

#include "game/app/GameInfo.h"

int main() {
  std::printf("%s %s\n", game::kGameTitle, game::versionString());
  return 0;
}
