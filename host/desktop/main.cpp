// The desktop game: hosts the game library in a window. Until the game's scenes exist it
// shows the engine demo.
#include <cstdio>

#include "EngineDemo.h"
#include "game/app/GameInfo.h"

int main(int argc, char** argv) {
  std::printf("%s %s\n", game::kGameTitle, game::versionString());
  return host::runEngineDemo(argc, argv);
}
