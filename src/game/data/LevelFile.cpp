#include "game/data/LevelFile.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <memory>

#include "engine/io/FileUtils.h"
#include "game/data/Crc32.h"

namespace game {

namespace {

constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// cJSON limits nesting (1000 levels), which bounds this recursion.
eng::Value toValue(const cJSON* item) {
  if (cJSON_IsFalse(item)) return eng::Value(0);
  if (cJSON_IsTrue(item)) return eng::Value(1);
  if (cJSON_IsNumber(item)) return eng::Value(eng::Value(item->valuedouble).asInt());
  if (cJSON_IsString(item)) return eng::Value(std::string(item->valuestring));
  if (cJSON_IsArray(item)) {
    eng::ValueVector list;
    for (const cJSON* child = item->child; child; child = child->next)
      list.push_back(toValue(child));
    return eng::Value(std::move(list));
  }
  if (cJSON_IsObject(item)) {
    eng::ValueMap map;
    // With a repeated key the first one counts, as in a cJSON lookup.
    for (const cJSON* child = item->child; child; child = child->next) {
      map.emplace(child->string ? child->string : "", toValue(child));
    }
    return eng::Value(std::move(map));
  }
  return eng::Value();
}

LevelLoad refuse(const std::string& fileName, const std::string& problem) {
  return LevelLoad{std::nullopt, fileName + ": " + problem};
}

// How a value reads in a refusal: numbers as written (not as clamped), others by their type.
std::string describe(const cJSON* item) {
  if (cJSON_IsNumber(item)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", item->valuedouble);
    return text;
  }
  if (cJSON_IsTrue(item)) return "true";
  if (cJSON_IsFalse(item)) return "false";
  if (cJSON_IsString(item)) return "a string";
  if (cJSON_IsArray(item)) return "a list";
  if (cJSON_IsObject(item)) return "an object";
  return "null";
}

// A number key read as the game reads it (truncated, booleans as 0 and 1) must lie in
// [low, high]; "" when it does.
std::string outOfRange(const cJSON* object, const char* key, int32_t low, int32_t high) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  const bool number = cJSON_IsNumber(item) || cJSON_IsBool(item);
  const int32_t value = number ? toValue(item).asInt() : 0;
  if (number && value >= low && value <= high) return {};
  return std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " +
         std::to_string(high) + ", is " + describe(item);
}

// What makes the level unplayable, or "" when it can be played.
std::string unplayable(const eng::Value& config, const cJSON* json) {
  for (const char* key : {"gamemode", "tile_grid", "Limit", "Score"}) {
    if (!config.has(key)) return std::string("has no \"") + key + "\"";
  }
  if (std::string problem = outOfRange(json, "gamemode", kFirstGameType, kLastGameType);
      !problem.empty()) {
    return problem;
  }
  // Far more shots than any level needs; the launcher's counts stay well inside 32 bits.
  if (std::string problem = outOfRange(json, "Limit", 1, kMaxLevelLimit); !problem.empty()) {
    return problem;
  }
  const size_t rows = config["tile_grid"].size();
  if (rows > kMaxLevelRows) {
    return "\"tile_grid\" has " + std::to_string(rows) + " rows, more than the " +
           std::to_string(kMaxLevelRows) + " a board can hold";
  }
  const size_t scores = config["Score"].isVector() ? config["Score"].size() : 0;
  if (scores < 3) {
    return "\"Score\" needs three star thresholds, has " + std::to_string(scores);
  }
  return {};
}

}  // namespace

std::string levelFileName(int32_t level) {
  char name[32];
  std::snprintf(name, sizeof name, "level%d.txt", static_cast<int>(level));
  return name;
}

LevelLoad loadLevelFile(int32_t level) {
  const std::string name = levelFileName(level);
  auto& files = eng::FileUtils::getInstance();
  const std::string path = files.fullPathForFilename(name);
  if (path.empty()) return refuse(name, "not found in the search paths");
  std::string bytes;
  if (!eng::FileUtils::readFile(path, bytes)) return refuse(name, "cannot be read");
  LevelLoad load = parseLevelFile(bytes, name);
  load.checksum = crc32Of(bytes);
  return load;
}

LevelLoad parseLevelFile(const std::string& bytes, const std::string& fileName) {
  // Skipped here rather than left to the parser, so the rule does not hang on its version.
  const size_t start = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  const char* text = bytes.c_str() + start;
  const char* end = nullptr;
  std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_ParseWithOpts(text, &end, 1),
                                                       cJSON_Delete);
  const size_t at = end ? static_cast<size_t>(end - bytes.c_str()) : start;
  if (!json) return refuse(fileName, "not valid JSON (at byte " + std::to_string(at) + ")");
  // The parser stops at a zero byte; anything after one is not part of a valid file.
  if (at != bytes.size()) {
    return refuse(fileName, "not valid JSON (zero byte at " + std::to_string(at) + ")");
  }
  if (!cJSON_IsObject(json.get())) return refuse(fileName, "is not a JSON object");

  eng::Value config = toValue(json.get());
  if (std::string problem = unplayable(config, json.get()); !problem.empty()) {
    return refuse(fileName, problem);
  }
  return LevelLoad{std::move(config), {}};
}

}  // namespace game
