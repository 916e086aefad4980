/*
 * Turns command-line arguments into launch options, stopping at the first one it cannot accept.
 * Each argument is split at "=" if it has one, checked for repeats and matched by name; the flag
 * and value helpers then enforce whether that name takes a value. A failed parse returns with the
 * error set and the options read so far still filled in.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/base/CharConv.h"
#include "game/bridge/desktop/DesktopHostBridge.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

constexpr int kMaxWindowSide = 16384;

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  // A leading sign is refused for every number type, so "-0" and "+5" both fail.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  auto [end, ec] = eng::fromChars(text.data(), text.data() + text.size(), out);
  // The number must use up the whole text: "12px" fails although it starts with 12.
  return ec == std::errc() && end == text.data() + text.size();
}

// "T,X,Y": a time from 0 up and a design point.
bool parseTap(const std::string& text, ScriptedTap& tap) {
  const size_t first = text.find(',');
  // A missing first comma is passed on as npos, so the one test below covers both commas. In
  // "1.5,768,1024" they are at 3 and 7, which gives the parts "1.5", "768" and "1024". A third
  // comma stays in the last part and fails the end check.
  const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return false;
  double values[3];
  const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                text.substr(second + 1)};
  for (int i = 0; i < 3; ++i) {
    const std::string& part = parts[i];
    if (part.empty()) return false;
    auto [end, ec] = eng::fromChars(part.data(), part.data() + part.size(), values[i]);
    // The finite test is needed because floating-point parsing can accept words such as "inf" and
    // "nan".
    if (ec != std::errc() || end != part.data() + part.size() || !std::isfinite(values[i])) {
      return false;
    }
  }
  // Only the time has a lower bound; X and Y may be negative.
  if (values[0] < 0) return false;
  tap = {values[0], static_cast<float>(values[1]), static_cast<float>(values[2])};
  return true;
}

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // The range tests run only after both numbers have parsed. A second "x", as in "10x20x30", ends
  // up in the height text and fails there. The width is stored before the height is read, so the
  // outputs may have changed even when this returns false.
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchParse result;
  LaunchOptions& o = result.options;
  // Names seen so far. "-h" is stored as "--help", so giving both counts as a repeat.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names starting with "--" are split, and only at the first "=": "--data-dir=a=b" gives
    // the value "a=b", while "-h=1" stays whole and ends as an unknown option.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Which of two values was meant cannot be told; only taps add up.
    if (name != "--tap" && !given.insert(name == "-h" ? "--help" : name).second) {
      result.error = name + " is given more than once";
      return result;
    }
    // The value of an option that takes one: after "=" or the next argument.
    auto value = [&](std::string& out) {
      // "--window=" counts as having a value, an empty one, so the next argument is not taken;
      // refusing the empty text is left to the option's own branch.
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        result.error = name + " needs a value";
        return false;
      }
      // Moves the main loop's index too, so the value is not read again as an option. It is taken
      // whatever it looks like: "--data-dir --help" names a folder called "--help".
      out = args[++i];
      return true;
    };
    auto flag = [&](bool& out) {
      if (inlineValue) {
        result.error = name + " takes no value";
        return false;
      }
      out = true;
      return true;
    };

    std::string text;
    if (name == "--help" || name == "-h") {
      // Parsing goes on after the help flag, so a bad argument later in the line still gives an
      // error.
      if (!flag(o.help)) return result;
    } else if (name == "--fullscreen") {
      if (!flag(o.app.fullscreen)) return result;
    } else if (name == DesktopHostOptions::kFakeAdsSwitch) {
      if (!flag(o.fakeAds)) return result;
    } else if (name == "--exit-after-splash") {
      if (!flag(o.exitAfterSplash)) return result;
    } else if (name == "--fixed-step") {
      if (!flag(o.fixedStep)) return result;
    } else if (name == "--no-draw") {
      // The flag helper can only set true, while this option has to clear drawFrames, so it goes
      // through a local.
      bool noDraw = false;
      if (!flag(noDraw)) return result;
      o.app.drawFrames = false;
    } else if (name == "--window") {
      if (!value(text)) return result;
      if (!parseWindowSize(text, o.app.window.width, o.app.window.height)) {
        result.error =
            "--window wants WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + text + "\"";
        return result;
      }
    } else if (name == "--data-dir" || name == "--resources" || name == "--screenshot") {
      if (!value(text)) return result;
      // An empty resource folder or screenshot name means "not given" elsewhere, so accepting one
      // here would silently drop the request.
      if (text.empty()) {
        result.error = name + " needs a non-empty value";
        return result;
      }
      (name == "--data-dir"    ? o.dataDir
       : name == "--resources" ? o.resources
                               : o.app.screenshotFile) = text;
    } else if (name == "--seed") {
      if (!value(text)) return result;
      // Read into a local first, so a bad seed leaves the option untouched.
      uint64_t seed = 0;
      if (!parseNumber(text, seed)) {
        result.error = "--seed wants a whole number from 0 up, not \"" + text + "\"";
        return result;
      }
      o.seed = seed;
    } else if (name == "--frames") {
      if (!value(text)) return result;
      // Zero parses as a number, so it needs its own test.
      if (!parseNumber(text, o.frames) || o.frames == 0) {
        result.error = "--frames wants a whole number from 1 up, not \"" + text + "\"";
        return result;
      }
    } else if (name == "--level") {
      if (!value(text)) return result;
      if (!parseNumber(text, o.level) || o.level < DataManager::kFirstLevel ||
          o.level > DataManager::kLastLevel) {
        // The range is spelled out here and in the help text, so both must change along with the
        // DataManager limits.
        result.error = "--level wants a level from 1 to 1400, not \"" + text + "\"";
        return result;
      }
    } else if (name == "--tap") {
      if (!value(text)) return result;
      ScriptedTap tap;
      if (!parseTap(text, tap)) {
        result.error = "--tap wants SECONDS,X,Y (seconds from 0 up), not \"" + text + "\"";
        return result;
      }
      // Taps are kept in command-line order, not sorted by time.
      o.taps.push_back(tap);
    } else {
      // Quotes the argument as typed, including any "=value" part that was split off the name.
      result.error = "unknown option \"" + args[i] + "\"";
      return result;
    }
  }
  return result;
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name, not an option.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args);
}

std::string launchUsage(const std::string& program) {
  // This text is kept by hand: a new option needs a branch in the parser and a line here. The fake
  // adverts switch is a literal here but a shared constant in the parser, so the two must be kept
  // equal.
  return "usage: " + program +
         " [options]\n"
         "  --window WxH         frame size in pixels; it picks the design size and the\n"
         "                       resource set (default: a 9:16 window that fits the screen)\n"
         "  --fullscreen         start in full screen, keeping the window's shape\n"
         "  --data-dir DIR       folder of the saved progress (default: the user's data folder)\n"
         "  --resources DIR      folder of the game's resources (default: beside the program,\n"
         "                       or ../share/lumarids from it when installed)\n"
         "  --seed N             seed of the game's random numbers (default: from the clock)\n"
         "  --fake-ads           pretend adverts and rewarded videos exist\n"
         "  --frames N           quit after N frames\n"
         "  --exit-after-splash  quit on the first frame after the splash has loaded\n"
         "  --fixed-step         run frames back to back, 1/60 s each, without waiting\n"
         "  --no-draw            draw no frames (--screenshot still draws the last one)\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --level N            open the goal card of level N (1 to 1400) over the map\n"
         "  --tap T,X,Y          press and release at design point X,Y after T seconds of\n"
         "                       game time (may be repeated)\n"
         "  --help               print this and quit\n"
         "Keys:\n"
         "  Left/Right or A/D    turn the aim in half-degree steps (hold to keep turning)\n"
         "  Space or Enter       fire along the aim\n"
         "  Tab                  swap the ball in the launcher with the next one\n"
         "  Escape               close the open pop-up; on the map, ask to leave the game\n"
         "  F11                  full screen on and off\n";
}

}  // namespace game
