#pragma once
// File access by bare name through an ordered list of search paths.
// Meant for the main thread.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
 public:
  static FileUtils& getInstance();

  // The folder resources are read from: set by setResourceRoot() (an empty text goes back
  // to the default), else the LUM_RESOURCES environment variable, else "res" beside the
  // executable, else "../res" from it (the build puts executables in <build>/bin and
  // resources in <build>/res), else "../share/<installed name>" from it (an installed
  // game: /usr/games/lumarids reads /usr/share/lumarids).
  void setResourceRoot(const std::string& dir);
  std::string getResourceRoot();
  // The folder name an installed program's resources have under ../share: the executable's
  // own name unless set (a helper program installed beside the game names the game's).
  void setInstalledName(const std::string& name);

  // Search paths are tried in order; relative ones are taken under the resource root.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  void addSearchPath(const std::string& path);

  // The full path of `name`: an absolute name as it stands when the file exists; otherwise
  // the first search path that holds `name` (bare or with folders, "a/b.png"), then the
  // resource root itself. "" when none does.
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& name);

  // Whole-file reads by name or full path: empty (and a log line) when the file is missing
  // or cannot be read.
  std::string getStringFromFile(const std::string& name);
  std::vector<uint8_t> getDataFromFile(const std::string& name);

  // Reads a file by full path without the search; false when it cannot be read.
  static bool readFile(const std::string& path, std::string& out);
  // The folder of the running executable ("" when it cannot be found).
  static std::string executableDirectory();

 private:
  FileUtils() = default;
  std::string defaultResourceRoot();
  // Full path read through the search, or false (with a log line) when missing/unreadable.
  bool readByName(const std::string& name, std::string& out);

  std::string resourceRoot_;
  std::string exeResourceRoot_;  // found once, on first need
  std::string installedName_;
  std::vector<std::string> searchPaths_;
};

}  // namespace eng
