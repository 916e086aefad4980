#pragma once
// Particle-system files ("*.plist" effects such as landing bursts and stars): the emitter
// settings in the common particle-designer layout, read into one struct with out-of-range values
// brought into range. Key list and ranges: docs/formats/particle-config.md.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

enum class ParticleEmitterType { Gravity = 0, Radius = 1 };
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

constexpr int kParticleMaxCount = 100000;
constexpr float kParticleForever = -1;      // duration of an emitter that never stops
constexpr float kParticleSizeOfStart = -1;  // finish size: keep the start size
constexpr size_t kParticleTextureMaxBytes = 64u << 20;

struct ParticleConfig {
  std::string configName;
  int maxParticles = 0;
  float duration = kParticleForever;  // seconds
  float emissionRate = 0;  // particles per second; when the file has none: max / lifespan
  ParticleEmitterType emitterType = ParticleEmitterType::Gravity;
  ParticlePositionType positionType = ParticlePositionType::Free;

  Vec2 sourcePosition, sourcePositionVariance;
  float angle = 0, angleVariance = 0;                        // degrees
  float particleLifespan = 0, particleLifespanVariance = 0;  // seconds
  float startParticleSize = 0, startParticleSizeVariance = 0;
  float finishParticleSize = 0, finishParticleSizeVariance = 0;
  float rotationStart = 0, rotationStartVariance = 0;  // degrees
  float rotationEnd = 0, rotationEndVariance = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};

  // Gravity emitters.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;

  // Radius emitters.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

  // Blend factors as the drawing API numbers them (1 one, 770 source alpha, 771 one minus
  // source alpha, ...).
  int blendFuncSource = 1;
  int blendFuncDestination = 771;

  std::string textureFileName;
  std::string textureImageData;  // base64 of a gzip or zlib stream of PNG bytes, as in the file
  bool yCoordFlipped = false;

  // Keys this reader does not know, kept so that writing the config back loses nothing.
  ValueMap extra;
  // One message per value that was missing its type or brought into range.
  std::vector<std::string> warnings;
};

// Reads a particle file's tree. False with `error` only when it is no particle file at all
// (not a dict, or no "maxParticles"); a bad value is replaced as described in the docs, logged
// and listed in `warnings`.
bool particleConfigFromValue(const Value& root, ParticleConfig& out, std::string& error);
bool parseParticleConfig(std::string_view xml, ParticleConfig& out, std::string& error);

Value particleConfigToValue(const ParticleConfig& config);
bool writeParticleConfig(const ParticleConfig& config, std::string& out, std::string& error);

// The PNG bytes carried in "textureImageData" (base64, then a gzip or zlib stream). Refused with
// a message: bad base64, a damaged stream, more than kParticleTextureMaxBytes, or bytes that are
// not a PNG.
bool decodeParticleTexture(std::string_view textureImageData, std::vector<uint8_t>& png,
                           std::string& error);
// The "textureImageData" text for `png` (gzip, then base64).
std::string encodeParticleTexture(const std::vector<uint8_t>& png);

}  // namespace eng
