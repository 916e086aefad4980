/*
 * Ties changes to the disk, the environment and the log sink to object lifetimes: constructors
 * make the change and destructors undo it, so a test that leaves early through a failed ASSERT
 * still cleans up.
 */
#pragma once
// Test helpers: a temporary folder removed afterwards, an environment variable set for one
// scope, and a capture of the engine's log lines.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X's in place and creates the folder. If it fails, path() stays
    // empty, which callers can test.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumarids-test-XXXXXX");
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Creates missing parent folders and replaces any earlier content.
inline void writeFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sets (or with nullopt unsets) an environment variable until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    apply(value);
  }
  ~ScopedEnv() { apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void apply(const std::optional<std::string>& v) {
    if (v) {
      ::setenv(name_.c_str(), v->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  std::optional<std::string> old_;
};

struct LogLine {
  eng::LogLevel level;
  std::string tag;
  std::string message;
};

// Collects every log line while alive.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this object's address, which is why the object cannot be copied.
    eng::Log::setSink([this](eng::LogLevel level, const std::string& tag, const std::string& m) {
      lines_.push_back({level, tag, m});
    });
  }
  // Clears the sink instead of restoring an earlier one, so captures should not be nested.
  ~LogCapture() { eng::Log::setSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Returns copies of the lines at Warn level or above, unaffected by later logging.
  std::vector<LogLine> warnings() const {
    std::vector<LogLine> out;
    for (const auto& l : lines_) {
      if (l.level >= eng::LogLevel::Warn) out.push_back(l);
    }
    return out;
  }
  std::vector<LogLine> withTag(const std::string& tag) const {
    std::vector<LogLine> out;
    for (const auto& l : lines_) {
      if (l.tag == tag) out.push_back(l);
    }
    return out;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

}  // namespace test
