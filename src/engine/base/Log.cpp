/*
 * Filters, formats and delivers log lines using one shared level and sink, both guarded by a
 * mutex. A line is checked against them under the lock, then formatted and output after it is
 * released.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  LogSink sink;
};

LogState& state() {
  // Set up once on first use and never freed, so static destructors can still log. LUM_LOG_LEVEL=3
  // starts at Error; 7 is out of range and leaves Info.
  static LogState* s = [] {
    auto* st = new LogState();
    if (const char* env = std::getenv("LUM_LOG_LEVEL")) {
      int v = std::atoi(env);
      if (v >= 0 && v <= 4) st->level = static_cast<LogLevel>(v);
    }
    return st;
  }();
  return *s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warn:
      return "W";
    case LogLevel::Error:
      return "E";
    case LogLevel::Off:
      break;
  }
  return "?";
}

}  // namespace

void Log::setLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().level = level;
}

LogLevel Log::getLevel() {
  std::lock_guard lock(state().mutex);
  return state().level;
}

void Log::setSink(LogSink sink) {
  std::lock_guard lock(state().mutex);
  state().sink = std::move(sink);
}

void Log::write(LogLevel level, const char* tag, const char* fmt, ...) {
  LogState& s = state();
  LogSink sink;
  {
    std::lock_guard lock(s.mutex);
    // A custom sink sees every line, so tests can check debug lines whatever the level.
    if (!s.sink && level < s.level) return;
    sink = s.sink;  // called outside the lock, so a sink may log in turn
  }

  va_list args;
  va_start(args, fmt);
  // Measuring the length uses up a va_list, so that pass gets a copy and args stays usable for the
  // real one.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  // A formatting error gives a negative n and so an empty message.
  std::string message(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(message.data(), message.size() + 1, fmt, args);
  va_end(args);

  if (sink) {
    sink(level, tag ? tag : "", message);
  } else {
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag ? tag : "", message.c_str());
  }
}

}  // namespace eng
