/*
 * Parses the build's key once at compile time and lets the environment replace it on each call to
 * defaultTextureKey.
 */
#include "engine/formats/TextureKeyDefault.h"

#include <cstdlib>

#include "engine/base/Log.h"

#ifndef LUM_TEXTURE_KEY
#error "LUM_TEXTURE_KEY must be defined by the build (see src/engine/CMakeLists.txt)"
#endif

namespace eng {

namespace {
constexpr std::optional<TextureKey> kBuiltIn = parseTextureKey(LUM_TEXTURE_KEY);
// A malformed build value stops compilation here, so the later dereferences of kBuiltIn find a
// key.
static_assert(kBuiltIn.has_value(),
              "LUM_TEXTURE_KEY must be four hex parts such as 0x1a2b3c4d,0x5e6f7a8b,...");
}  // namespace

TextureKey builtInTextureKey() {
  return *kBuiltIn;
}

TextureKey defaultTextureKey() {
  const char* env = std::getenv("LUM_TEXTURE_KEY");
  // An empty variable counts as unset, so it causes no warning.
  if (env == nullptr || *env == '\0') return *kBuiltIn;
  if (auto key = parseTextureKey(env)) return *key;
  ENG_LOGW("texture",
           "LUM_TEXTURE_KEY in the environment is not four hex parts; using the built-in key");
  return *kBuiltIn;
}

}  // namespace eng
