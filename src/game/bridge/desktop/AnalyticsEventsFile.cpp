/*
 * Appends analytics reports to a local file. append works out the path, stamps the event, writes
 * it as one line and closes the file again, so no handle or state is kept between calls.
 */
#include "game/bridge/desktop/AnalyticsEventsFile.h"

#include <json/writer.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace game {

std::string AnalyticsEventsFile::getPath() {
  const std::string dir = eng::SettingsStore::getInstance().getDirectory();
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) / kFileName).string();
}

bool AnalyticsEventsFile::append(Json::Value event) {
  const std::string path = getPath();
  if (path.empty()) {
    ENG_LOGW("Analytics", "no data folder; report dropped");
    return false;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  event["time"] =
      static_cast<Json::Int64>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";  // one line; text values are escaped, line breaks included
  const std::string line = Json::writeString(builder, event) + "\n";

  // The error code is not looked at: if the folder could not be made, the open below fails and the
  // stream test reports it.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << line;
  out.flush();
  // Tested after the flush, so a failed open, write or flush all end here.
  if (!out) {
    ENG_LOGW("Analytics", "cannot write %s; report dropped", path.c_str());
    return false;
  }
  return true;
}

}  // namespace game
