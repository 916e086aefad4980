/*
 * Looks resource names up through the shared FileUtils and checks paths on disk, where a directory
 * does not count as existing.
 */
#include "engine/render/ResourcePath.h"

#include <sys/stat.h>

#include "engine/io/FileUtils.h"

namespace eng {

std::string resolveResourcePath(const std::string& name) {
  return FileUtils::getInstance().fullPathForFilename(name);
}

bool resourceExists(const std::string& fullPath) {
  struct stat st {};
  return !fullPath.empty() && ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace eng
