#pragma once
// The desktop's analytics service: every report is one JSON object a line, with the time in
// milliseconds since the epoch under "time", appended to a file in the data folder.

#include <json/value.h>

#include <string>

namespace game {

class AnalyticsEventsFile {
 public:
  static constexpr const char* kFileName = "analytics-events.jsonl";

  // The file in the settings store's folder.
  static std::string getPath();
  // Adds "time" to `event` and appends it as one line. False (and a warning) when the file
  // cannot be written; nothing else is lost.
  static bool append(Json::Value event);
};

}  // namespace game
