#pragma once
// The picture a particle effect draws: the file it names (read through the texture cache),
// else the picture it carries inside itself, else a soft round dot made once in memory.

#include <string>

namespace eng {

struct ParticleConfig;
class Texture;

// `configFile` is the particle file's name ("" for a config built in code); a picture in the
// file's own folder is preferred to one of the same name elsewhere on the search paths.
// Never null.
Texture* particleTextureFor(const ParticleConfig& config, const std::string& configFile);

// The soft white dot drawn when an effect has no picture of its own; the same texture for
// the whole run.
Texture* defaultParticleTexture();

}  // namespace eng
