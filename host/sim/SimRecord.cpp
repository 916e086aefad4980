/*
 * Turns a played game into JSON text and back, and moves whole files in and out of memory.
 * recordText writes the set-up and the actions; parseRecord checks the format mark and version
 * first, then fills a GameSetup field by field and stops at the first value it refuses. The two
 * must agree on key names and value forms, so a change to one needs the matching change in the
 * other. The file helpers know nothing of JSON and report failure through a message.
 */
#include "sim/SimRecord.h"

#include <cjson/cJSON.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace sim {
namespace {

constexpr const char* kFormat = "lumarids-sim record";
constexpr int kVersion = 1;

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

}  // namespace

std::string recordText(const GameSetup& game, const std::vector<SimAction>& played) {
  JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
  cJSON* o = root.get();
  cJSON_AddStringToObject(o, "format", kFormat);
  cJSON_AddNumberToObject(o, "version", kVersion);
  cJSON_AddNumberToObject(o, "level", game.level);
  // The key is left out when there is no text, because parseRecord refuses an empty "level_file".
  if (!game.levelFileText.empty()) {
    cJSON_AddStringToObject(o, "level_file", game.levelFileText.c_str());
  }
  // Raw digits keep all 64 bits of the seed; a cJSON number is a double and is exact only up to
  // 2^53.
  cJSON_AddItemToObject(o, "seed", cJSON_CreateRaw(std::to_string(game.seed).c_str()));
  cJSON_AddStringToObject(
      o, "window",
      (std::to_string(game.windowWidth) + "x" + std::to_string(game.windowHeight)).c_str());
  cJSON_AddNumberToObject(o, "fps", game.fps);
  cJSON_AddNumberToObject(o, "max_seconds", game.maxSeconds);
  cJSON_AddStringToObject(o, "continue", continueChoiceName(game.continueChoice));
  // For the reader's information: parseRecord does not look at this key.
  if (!game.bot.empty()) cJSON_AddStringToObject(o, "played_by", game.bot.c_str());
  cJSON* actions = cJSON_AddArrayToObject(o, "actions");
  for (const SimAction& action : played) {
    cJSON_AddItemToArray(actions, cJSON_CreateString(actionText(action).c_str()));
  }
  char* text = cJSON_Print(o);
  // If printing fails, the "{}" has no "format", so parseRecord will refuse it.
  std::string out = text ? text : "{}";
  cJSON_free(text);
  return out + "\n";
}

RecordRead parseRecord(const std::string& text, const std::string& name) {
  RecordRead result;
  // Returns a copy of the result with whatever was filled in so far, so callers must test ok()
  // before using the game.
  auto refuse = [&](const std::string& why) {
    result.error = name + ": " + why;
    return result;
  };
  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  const cJSON* o = root.get();
  if (!cJSON_IsObject(o)) return refuse("not a game record (not a JSON object)");
  const cJSON* format = cJSON_GetObjectItemCaseSensitive(o, "format");
  if (!cJSON_IsString(format) || std::strcmp(format->valuestring, kFormat) != 0) {
    return refuse("not a game record (\"format\" is not \"" + std::string(kFormat) + "\")");
  }
  const cJSON* version = cJSON_GetObjectItemCaseSensitive(o, "version");
  // Compares the double, not valueint, so a version of 1.5 is refused instead of being cut to 1.
  if (!cJSON_IsNumber(version) || version->valuedouble != kVersion) {
    return refuse("record version " +
                  (cJSON_IsNumber(version) ? std::to_string(version->valueint) : "?") +
                  " is not one this simulator reads (" + std::to_string(kVersion) + ")");
  }

  GameSetup& g = result.game;
  // Checks type and range only; the level adds its own whole-number test, while fps and
  // max_seconds may have fractions. The negated comparison also refuses NaN, and `out` is
  // untouched on failure.
  auto wholeNumber = [&](const char* key, double lo, double hi, double& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(o, key);
    if (!cJSON_IsNumber(item) || !(item->valuedouble >= lo && item->valuedouble <= hi)) {
      return false;
    }
    out = item->valuedouble;
    return true;
  };
  double level = 0;
  if (!wholeNumber("level", 1, 1400, level) || level != std::floor(level)) {
    return refuse("\"level\" must be a level number from 1 to 1400");
  }
  g.level = static_cast<int32_t>(level);
  if (const cJSON* file = cJSON_GetObjectItemCaseSensitive(o, "level_file")) {
    if (!cJSON_IsString(file) || !*file->valuestring) {
      return refuse("\"level_file\" must be the level file's text");
    }
    g.levelFileText = file->valuestring;
    g.levelFilePath = name + " (its level file)";
  }
  // The seed is read from its text: a double would round large seeds.
  const cJSON* seed = cJSON_GetObjectItemCaseSensitive(o, "seed");
  if (!cJSON_IsNumber(seed) || seed->valuedouble < 0 ||
      seed->valuedouble != std::floor(seed->valuedouble)) {
    return refuse("\"seed\" must be a whole number from 0 up");
  }
  g.seed = static_cast<uint64_t>(seed->valuedouble);
  if (seed->valuedouble >= 9007199254740992.0) {
    // Beyond 2^53 a double rounds: the digits after the key are the seed.
    const size_t key = text.find("\"seed\"");
    const size_t digits = key == std::string::npos ? key : text.find_first_of("0123456789", key);
    if (digits != std::string::npos) g.seed = std::strtoull(text.c_str() + digits, nullptr, 10);
  }
  const cJSON* window = cJSON_GetObjectItemCaseSensitive(o, "window");
  if (window) {
    int w = 0, h = 0;
    // Catches trailing characters: "1080x1920" converts two items and passes, "1080x1920p"
    // converts three and is refused.
    char tail = 0;
    if (!cJSON_IsString(window) ||
        std::sscanf(window->valuestring, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 ||
        w > 16384 || h > 16384) {
      return refuse("\"window\" must be WIDTHxHEIGHT");
    }
    g.windowWidth = w;
    g.windowHeight = h;
  }
  // An absent key keeps the GameSetup default; a present but bad one refuses the record. The
  // window, time limit and continue choice follow the same rule.
  if (cJSON_GetObjectItemCaseSensitive(o, "fps") && !wholeNumber("fps", 1e-3, 1000, g.fps)) {
    return refuse("\"fps\" must be a positive number up to 1000");
  }
  if (cJSON_GetObjectItemCaseSensitive(o, "max_seconds") &&
      !wholeNumber("max_seconds", 1e-3, 1e7, g.maxSeconds)) {
    return refuse("\"max_seconds\" must be a positive number");
  }
  if (const cJSON* choice = cJSON_GetObjectItemCaseSensitive(o, "continue")) {
    std::optional<ContinueChoice> c =
        cJSON_IsString(choice) ? parseContinueChoice(choice->valuestring) : std::nullopt;
    if (!c) return refuse("\"continue\" must be decline, coins or video");
    g.continueChoice = *c;
  }
  const cJSON* actions = cJSON_GetObjectItemCaseSensitive(o, "actions");
  if (!cJSON_IsArray(actions)) return refuse("\"actions\" must be a list of actions");
  // Counts from 1, for the message only.
  int index = 1;
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, actions) {
    std::optional<SimAction> action =
        cJSON_IsString(item) ? parseAction(item->valuestring) : std::nullopt;
    if (!action) return refuse("action " + std::to_string(index) + " is not an action");
    g.actions.push_back(*action);
    ++index;
  }
  return result;
}

bool readWholeFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Tests the input stream, not `bytes`: copying an empty file sets the fail bit on `bytes`, yet
  // it is a good read of zero bytes.
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  out = bytes.str();
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  // Written beside and renamed over, so a failed write never leaves half a file.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = path + ": cannot be written (" + std::strerror(errno) + ")";
      return false;
    }
    out << bytes;
    // Pushes buffered bytes out now, so that a full disk shows up in the test below and not unseen
    // in the destructor.
    out.flush();
    if (!out) {
      error = path + ": cannot be written";
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace sim
