#pragma once
// File access by bare name through an ordered list of search paths.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
 public:
  static FileUtils& getInstance();

  // The folder resources are read from: set by setResourceRoot(), else the LUM_RESOURCES
  // environment variable, else "res" beside the executable (or "../res" for build/bin).
  void setResourceRoot(const std::string& dir);
  std::string getResourceRoot();

  // Search paths are tried in order; relative ones are taken under the resource root.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  void addSearchPath(const std::string& path);

  // The full path of `name` (bare, relative to a search path, or absolute), or "" when
  // no search path holds it.
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& name);

  // Whole-file reads by name or full path: empty (and a log line) when the file is missing.
  std::string getStringFromFile(const std::string& name);
  std::vector<uint8_t> getDataFromFile(const std::string& name);

  // Reads a file by full path without the search; false when it cannot be read.
  static bool readFile(const std::string& path, std::string& out);
  static std::string executableDirectory();

 private:
  FileUtils() = default;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
};

}  // namespace eng
