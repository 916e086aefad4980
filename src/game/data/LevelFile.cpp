#include "game/data/LevelFile.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <memory>

#include "engine/io/FileUtils.h"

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

// What makes the level unplayable, or "" when every required key is there.
std::string missingKeys(const eng::Value& config) {
  for (const char* key : {"gamemode", "tile_grid", "Limit", "Score"}) {
    if (!config.has(key)) return std::string("has no \"") + key + "\"";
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
  return parseLevelFile(bytes, name);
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
  if (std::string problem = missingKeys(config); !problem.empty()) return refuse(fileName, problem);
  return LevelLoad{std::move(config), {}};
}

}  // namespace game
