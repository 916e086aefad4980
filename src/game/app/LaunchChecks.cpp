/*
 * Tests the resource folders first, then the screenshot's folder, and returns the first problem
 * found as text for the user; it creates nothing.
 */
#include "game/app/LaunchChecks.h"

#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace game {

std::string launchProblem(const LaunchOptions& options) {
  std::error_code ec;
  const std::string root = options.resources.empty()
                               ? eng::FileUtils::getInstance().getResourceRoot()
                               : options.resources;
  for (const char* folder : kResourceFolders) {
    // With an error code passed in, a failed lookup counts as a missing folder instead of
    // throwing.
    if (fs::is_directory(fs::path(root) / folder, ec)) continue;
    const std::string where =
        options.resources.empty()
            ? "no game resources in " + root + " (--resources names the folder that holds them)"
            : "--resources " + root + ": no game resources there";
    return where + "; it has no " + folder + " folder";
  }
  const std::string& shot = options.app.screenshotFile;
  if (!shot.empty()) {
    const fs::path folder = fs::path(shot).parent_path();
    // A bare name such as "shot.png" has an empty parent path, so there is no folder to test.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      return "--screenshot " + shot + ": the folder " + folder.string() + " does not exist";
    }
  }
  return {};
}

}  // namespace game
