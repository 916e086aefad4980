#pragma once
// The particle effects of the game in the common particle-designer plist layout, each with a small
// texture of its own in the shared "effect" folder.

#include <string>
#include <vector>

#include "core/Color.h"
#include "engine/formats/ParticleConfig.h"

namespace assetgen {

struct ParticleRecipe {
  std::string name;     // e.g. "BucketEffect.plist"
  std::string texture;  // e.g. "particle_spark.png" (drawn as "effect/<texture>")
  int maxParticles = 30;
  double duration = 0.1;  // seconds; -1 emits for ever
  double angle = 90, angleVar = 180;
  double speed = 200, speedVar = 60;
  double gravityX = 0, gravityY = 0;
  double radialAccel = 0, tangentialAccel = 0;
  double life = 0.6, lifeVar = 0.2;
  double startSize = 30, startSizeVar = 8, endSize = 4, endSizeVar = 2;
  Rgba startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
  Rgba endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
  double posVarX = 0, posVarY = 0;
  double rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
  bool additive = true;
  // Free particles stay where they were emitted; relative ones move with the emitter's
  // parent (a glow on a scrolling map must not leave a trail).
  eng::ParticlePositionType positionType = eng::ParticlePositionType::Free;
};

// Every particle file the game names, in a fixed order.
std::vector<ParticleRecipe> particleSpecs();
// The recipe of one file, or null when the game names no such file.
const ParticleRecipe* findParticle(const std::string& name);
// The textures those files use (unique, sorted), and their pixel size.
std::vector<std::string> particleTextures();
inline constexpr int kParticleTextureSize = 64;

// The emitter settings of a file; `texturePng` (the texture's PNG bytes) is embedded as
// "textureImageData" beside the "textureFileName" reference, so the file stands on its own.
eng::ParticleConfig particleConfig(const ParticleRecipe& recipe,
                                   const std::vector<uint8_t>& texturePng);

}  // namespace assetgen
