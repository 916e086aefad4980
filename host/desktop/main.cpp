// The desktop game: the game library in a window titled "Lumarids".
#include <cstdio>

#include "DesktopGame.h"
#include "game/app/GameInfo.h"
#include "game/app/LaunchOptions.h"

int main(int argc, char** argv) {
  const game::LaunchParse parse = game::parseLaunchOptions(argc, argv);
  // argc can be zero, in which case argv[0] is null and cannot be printed.
  const char* program = argc > 0 ? argv[0] : "lumarids";
  if (!parse.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", program, parse.error.c_str(),
                 game::launchUsage(program).c_str());
    // Bad options exit with 2, which scripts can tell from the 1 that runDesktopGame returns when
    // the game cannot start.
    return 2;
  }
  if (parse.options.help) {
    std::printf("%s %s\n%s", game::kGameTitle, game::versionString(),
                game::launchUsage(program).c_str());
    return 0;
  }
  return host::runDesktopGame(parse.options);
}
