#pragma once
// The desktop game's command line.
//
//   --window WxH        frame size in pixels (it picks the design size and resource set)
//   --fullscreen        start in full screen, keeping the window's shape
//   --data-dir DIR      folder of the settings store (default: the user's data folder)
//   --resources DIR     folder of the game's resources (default: beside the program)
//   --seed N            seed of the game's random numbers (default: from the clock)
//   --fake-ads          pretend adverts and rewarded videos exist (for trying them out)
//   --frames N          quit after N frames
//   --exit-after-splash quit on the first frame after the splash has loaded the sheets
//   --fixed-step        run frames back to back, each 1/60 s long, without waiting
//   --no-draw           draw no frames (headless runs; --screenshot still draws the last)
//   --screenshot FILE   write the last frame as a PNG
//   --level N           open the goal card of level N over the map (1 to 1400)
//   --tap T,X,Y         press and release at design point (X, Y) once T seconds of game time
//                       have run (smoke runs and screenshots; may be repeated)
//   --help              print this and quit
// Values may also be given as --option=value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/app/AppDelegate.h"

namespace game {

// A scripted press and release at a design point, once `time` seconds of game time have run.
struct ScriptedTap {
  double time = 0;
  float x = 0;
  float y = 0;
};

struct LaunchOptions {
  AppConfig app;
  std::string dataDir;
  std::string resources;
  std::optional<uint64_t> seed;
  bool fakeAds = false;
  unsigned long frames = 0;
  bool exitAfterSplash = false;
  bool fixedStep = false;
  int32_t level = 0;  // 0: the map alone
  std::vector<ScriptedTap> taps;
  bool help = false;
};

struct LaunchParse {
  LaunchOptions options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// `args` without the program name.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);
LaunchParse parseLaunchOptions(int argc, const char* const* argv);
// The help text.
std::string launchUsage(const std::string& program);

// "WIDTHxHEIGHT" in pixels, each 1 to 16384; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height);

}  // namespace game
