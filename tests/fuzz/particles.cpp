// The particle-file reader and the picture a particle file may carry inside it.
#include <vector>

#include "FuzzCheck.h"
#include "engine/formats/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ParticleConfig config;
  std::string error;
  if (!eng::parseParticleConfig(fuzz::text(data, size), config, error)) {
    fuzz::check(!error.empty(), "a refusal says why");
    return 0;
  }
  std::vector<uint8_t> png;
  if (!config.textureImageData.empty() &&
      !eng::decodeParticleTexture(config.textureImageData, png, error)) {
    fuzz::check(!error.empty() && png.empty(), "a refused picture leaves nothing");
  }
  return 0;
}
