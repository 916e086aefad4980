/*
 * Turns the argument list into a SimParse, holding either a usable set of options or the first
 * problem found. One pass over the arguments checks each value by itself and stores it, and the
 * rules between options are tested after that pass, so the order on the command line does not
 * matter. A few flags remember what was given, because a default value looks the same as one typed
 * in. The level number is put into the game set-up last, once the combination has been accepted.
 * The name tables for bots and continue answers live here too.
 */
#include "sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/app/LaunchOptions.h"

namespace sim {
namespace {

// Upper bound for both --runs and --jobs.
constexpr int kMaxRuns = 1000000;

// Accepts the text just when all of it is one number: std::from_chars stops at the first character
// it cannot use, so "12x" leaves `end` short of the end and is refused. By then `out` may already
// hold the 12, so a caller must not use it after false. The empty test has to come first, as
// text[0] is read next.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty() || text[0] == '+' || (text[0] == '-' && std::is_unsigned_v<T>)) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan", which would upset the range checks of the callers.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(out)) return false;
  }
  return ec == std::errc() && end == text.data() + text.size();
}

// One range for --level and --as-level; the messages and the usage text repeat it in words and
// have to change with it.
bool parseLevelNumber(const std::string& text, int32_t& level) {
  return parseNumber(text, level) && level >= 1 && level <= 1400;
}

}  // namespace

// The names are those parseContinueChoice reads, so a choice written out can be read back. Decline
// leaves the switch and shares the final return, which also gives every path a result.
const char* continueChoiceName(ContinueChoice choice) {
  switch (choice) {
    case ContinueChoice::Coins:
      return "coins";
    case ContinueChoice::Video:
      return "video";
    case ContinueChoice::Decline:
      break;
  }
  return "decline";
}

// The match is exact and case-sensitive: "Coins" gives nullopt, which the caller turns into its
// message.
std::optional<ContinueChoice> parseContinueChoice(const std::string& text) {
  if (text == "decline") return ContinueChoice::Decline;
  if (text == "coins") return ContinueChoice::Coins;
  if (text == "video") return ContinueChoice::Video;
  return std::nullopt;
}

// Built on the first call and kept until the program ends, so the reference stays valid. The error
// for an unknown bot and the usage text spell the names out again, so a new bot must be added
// there as well.
const std::vector<std::string>& botNames() {
  static const std::vector<std::string> names = {"greedy", "casual", "careful"};
  return names;
}

SimParse parseSimOptions(const std::vector<std::string>& args) {
  SimParse result;
  SimOptions& o = result.options;
  GameSetup& g = o.game;
  // Returns a copy of the result with the message set, which lets each check leave with `return
  // fail(...)`. The options stored so far stay in it; a non-empty error is what tells the caller
  // not to use them.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  bool haveBot = false;
  bool haveRuns = false;

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Splits a long option at its first '=': "--data-dir=a=b" becomes the name --data-dir and the
    // value "a=b". Short options are left whole, so "-h=1" ends up as an unknown option.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    std::string text;
    // Takes the inline value if there is one, else the next argument, moving `i` on so that the
    // loop does not read it as an option. The next argument is taken whatever it looks like: in
    // "--record --predict" the file name is "--predict". An inline value may be empty, as in
    // "--shots=".
    auto value = [&]() {
      if (inlineValue) {
        text = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      text = args[++i];
      return true;
    };

    if (name == "--help" || name == "-h") {
      // Without this test "--help=no" would be taken as a plain --help; the other switches refuse
      // a value for the same reason.
      if (inlineValue) return fail(name + " takes no value");
      o.help = true;
      continue;
    }
    if (name == "--predict" || name == "--until-win") {
      if (inlineValue) return fail(name + " takes no value");
      (name == "--predict" ? g.predict : g.untilWin) = true;
      continue;
    }
    if (name == "--progress") {
      if (inlineValue) return fail(name + " takes no value");
      o.progress = true;
      continue;
    }
    // An unknown name is refused here, before it can use up the next argument. A new option with a
    // value needs an entry here and a branch below; with the entry alone it would fall into the
    // last branch and its value would be dropped.
    static const std::vector<std::string> withValue = {
        "--level",  "--level-file",  "--as-level",   "--seed",   "--data-dir", "--resources",
        "--window", "--shots",       "--bot",        "--runs",   "--jobs",     "--continue",
        "--fps",    "--max-seconds", "--screenshot", "--record", "--replay",   "--report"};
    if (std::find(withValue.begin(), withValue.end(), name) == withValue.end()) {
      return fail("unknown option \"" + args[i] + "\"");
    }
    if (!value()) return fail(name + " needs a value");

    if (name == "--level") {
      int32_t level = 0;
      if (!parseLevelNumber(text, level)) {
        return fail("--level wants a level number from 1 to 1400, not \"" + text + "\"");
      }
      o.level = level;
    } else if (name == "--as-level") {
      int32_t level = 0;
      if (!parseLevelNumber(text, level)) {
        return fail("--as-level wants a level number from 1 to 1400, not \"" + text + "\"");
      }
      o.asLevel = level;
    } else if (name == "--seed") {
      if (!parseNumber(text, g.seed)) {
        return fail("--seed wants a whole number from 0 up, not \"" + text + "\"");
      }
      // Needed because a seed of 1 given by hand cannot be told from the default, and --replay
      // refuses a given seed.
      o.haveSeed = true;
    } else if (name == "--window") {
      if (!game::parseWindowSize(text, g.windowWidth, g.windowHeight)) {
        return fail("--window wants WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + text +
                    "\"");
      }
    } else if (name == "--shots") {
      ActionListParse list = parseActionList(text);
      if (!list.ok()) return fail("--shots: " + list.error);
      g.actions = std::move(list.actions);
      o.haveShots = true;
    } else if (name == "--bot") {
      const auto& names = botNames();
      if (std::find(names.begin(), names.end(), text) == names.end()) {
        return fail("--bot: unknown bot \"" + text + "\" (known: greedy, casual, careful)");
      }
      g.bot = text;
      haveBot = true;
    } else if (name == "--runs" || name == "--jobs") {
      int n = 0;
      // Refusing 0 keeps it free to mean "not given" in `runs` and `jobs`.
      if (!parseNumber(text, n) || n < 1 || n > kMaxRuns) {
        return fail(name + " wants a whole number from 1 up, not \"" + text + "\"");
      }
      (name == "--runs" ? o.runs : o.jobs) = n;
      // The branch also serves --jobs, which must not clear a flag set by an earlier --runs.
      haveRuns = haveRuns || name == "--runs";
    } else if (name == "--continue") {
      std::optional<ContinueChoice> choice = parseContinueChoice(text);
      if (!choice) return fail("--continue wants decline, coins or video, not \"" + text + "\"");
      g.continueChoice = *choice;
    } else if (name == "--fps" || name == "--max-seconds") {
      double v = 0;
      // Upper limits: 1000 frames per second, ten million seconds. Zero is refused for both, while
      // a fraction such as 0.5 passes.
      const double limit = name == "--fps" ? 1000 : 1e7;
      if (!parseNumber(text, v) || !(v > 0) || v > limit) {
        return fail(name + " wants a positive number, not \"" + text + "\"");
      }
      (name == "--fps" ? g.fps : g.maxSeconds) = v;
    } else if (name == "--report") {
      if (text == "json") {
        o.report = ReportFormat::Json;
      } else if (text == "text") {
        o.report = ReportFormat::Text;
      } else {
        return fail("--report wants json or text, not \"" + text + "\"");
      }
    } else {
      // The options left over are paths. An empty one is refused because the checks below, and
      // simMain, take an empty path to mean that the option was not given.
      if (text.empty()) return fail(name + " needs a non-empty value");
      if (name == "--level-file") o.levelFile = text;
      if (name == "--data-dir") g.dataDir = text;
      if (name == "--resources") g.resources = text;
      if (name == "--screenshot") g.screenshotFile = text;
      if (name == "--record") o.recordFile = text;
      if (name == "--replay") o.replayFile = text;
    }
  }
  // Leaves before the combination rules, so --help works without a level. A malformed option
  // anywhere on the line still fails, as the loop has seen them all.
  if (o.help) return result;

  // Counts the ways the level was named; exactly one must remain. With --replay the level stays 0
  // here and comes from the record.
  const int sources =
      (o.level ? 1 : 0) + (o.levelFile.empty() ? 0 : 1) + (o.replayFile.empty() ? 0 : 1);
  if (sources == 0) return fail("give the level: --level N, --level-file PATH or --replay PATH");
  if (sources > 1) return fail("give only one of --level, --level-file and --replay");
  if (o.asLevel && o.levelFile.empty()) return fail("--as-level goes with --level-file");
  if (o.haveShots && haveBot) return fail("give either --shots or --bot, not both");
  if (!o.replayFile.empty() && (o.haveShots || haveBot || o.haveSeed || haveRuns)) {
    return fail(
        "--replay plays the record's seed and actions: leave out --shots, --bot, "
        "--seed and --runs");
  }
  if (haveRuns && (!o.recordFile.empty() || !g.screenshotFile.empty() || !g.dataDir.empty())) {
    // Games running side by side would write one settings folder at once.
    return fail("--record, --screenshot and --data-dir are for one game; leave out --runs");
  }
  // `jobs` is 0 unless given, so it serves as its own flag.
  if (o.jobs && !haveRuns) return fail("--jobs goes with --runs");
  if (o.progress && !haveRuns) return fail("--progress goes with --runs");
  if (o.level) g.level = *o.level;
  if (!o.levelFile.empty()) {
    g.level = o.asLevel.value_or(GameSetup::kDefaultFileLevel);
    g.levelFilePath = o.levelFile;
  }
  return result;
}

// The defaults in this text are written by hand; they repeat those of GameSetup and must follow
// any change there.
std::string simUsage(const std::string& program) {
  return "usage: " + program +
         " (--level N | --level-file PATH [--as-level N] | --replay PATH) [options]\n"
         "  --level N            play the shipped level N (1 to 1400)\n"
         "  --level-file PATH    play any level file, as level --as-level (default 1000)\n"
         "  --seed S             seed of the game's random numbers (default 1)\n"
         "  --shots LIST         actions in order: angles in degrees above the horizontal\n"
         "                       (90 is straight up; 15 to 165 exclusive fire), swap, or\n"
         "                       fire / bomb (load that booster; the next angle fires it)\n"
         "  --bot NAME           let a bot play instead: greedy (exact aim),\n"
         "                       casual (the same choices, aimed by hand) or careful\n"
         "                       (aimed by hand where the aims around also pay)\n"
         "  --runs K             play seeds S .. S+K-1 in worker processes; print a summary\n"
         "  --jobs J             worker processes for --runs (default: one per core)\n"
         "  --progress           with --runs: \"played N of K\" on standard error as each\n"
         "                       game ends\n"
         "  --continue C         answer to the out-of-shots offer: decline (default), coins\n"
         "                       or video\n"
         "  --window WxH         frame size the display set-up sees (default 1080x1920)\n"
         "  --fps F              frames per game second (default 60)\n"
         "  --max-seconds T      stop after T seconds of game time (default 3600)\n"
         "  --data-dir DIR       settings folder (default: a fresh temporary folder)\n"
         "  --resources DIR      the game's resources (default: beside the program,\n"
         "                       or ../share/lumarids from it when installed)\n"
         "  --screenshot PATH    write the final frame as a PNG\n"
         "  --record PATH        write the game (level, seed, actions) for --replay\n"
         "  --replay PATH        play a recorded game again\n"
         "  --report json|text   the report on standard output (default json)\n"
         "  --predict            give each shot's line the cell the bot's predictor foresaw\n"
         "                       (and --runs the share it got right)\n"
         "  --until-win          end a won game as it is won: its score and moves left\n"
         "                       before the celebration (quicker, for tuning)\n"
         "  --help               print this and quit\n";
}

}  // namespace sim
