// The desktop game: the game library in a window titled "Lumarids".
#include <string>
#include <vector>

#include "DesktopGame.h"

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "lumarids";
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return host::runDesktopCommand(program, args);
}
