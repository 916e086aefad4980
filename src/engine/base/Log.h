#pragma once
// The engine's debug log: printf-style lines with a level and a tag.
// Nothing in the game depends on what is logged; tests may capture lines through a sink.

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;

class Log {
 public:
  static void setLevel(LogLevel level);
  static LogLevel getLevel();
  // Replaces the output (stderr by default); an empty sink restores stderr.
  static void setSink(LogSink sink);

  static void write(LogLevel level, const char* tag, const char* fmt, ...)
      __attribute__((format(printf, 3, 4)));
};

}  // namespace eng

#define ENG_LOGD(tag, ...) ::eng::Log::write(::eng::LogLevel::Debug, tag, __VA_ARGS__)
#define ENG_LOGI(tag, ...) ::eng::Log::write(::eng::LogLevel::Info, tag, __VA_ARGS__)
#define ENG_LOGW(tag, ...) ::eng::Log::write(::eng::LogLevel::Warn, tag, __VA_ARGS__)
#define ENG_LOGE(tag, ...) ::eng::Log::write(::eng::LogLevel::Error, tag, __VA_ARGS__)
