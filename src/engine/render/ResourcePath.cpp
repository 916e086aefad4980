#include "engine/render/ResourcePath.h"

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"

namespace eng {

std::string resolveResourcePath(const std::string& name) {
  return FileUtils::getInstance().fullPathForFilename(name);
}

bool resourceExists(const std::string& fullPath) {
  struct stat st {};
  return !fullPath.empty() && ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Texture* loadPackedTexture(const std::string& name, const std::string& fullPath) {
  (void)fullPath;
  ENG_LOGE("TextureCache", "packed sheet \"%s\" skipped: no packed-texture decoder", name.c_str());
  return nullptr;
}

}  // namespace eng
