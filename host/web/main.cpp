// The browser game: the game library in the page's canvas. The page passes the address's
// "seed" and "level" as --seed and --level (the desktop's meanings).
#include <cstdio>

#include "WebGame.h"
#include "game/app/LaunchOptions.h"
#include "game/app/SceneFlow.h"

int main(int argc, char** argv) {
  const game::LaunchParse parse = game::parseLaunchOptions(argc, argv);
  host::WebLaunch launch;
  if (parse.ok()) {
    launch.seed = parse.options.seed;
    if (parse.options.level != 0) game::setOpeningLevel(parse.options.level);
  } else {
    std::fprintf(stderr, "ignoring the page's options: %s\n", parse.error.c_str());
  }
  host::startWebGame(launch);
  return 0;
}
