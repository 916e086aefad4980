#pragma once
// Particle tests: effects built in code or written as files into a private folder that is on
// the search paths, and a fixed seed so every run draws the same particles.

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/support/TestFolders.h"

// A steady emitter: `max` particles at most, `rate` per second, each living `life` seconds,
// emitting for `duration` seconds; still, white, 10 units across.
inline eng::ParticleConfig steadyEmitter(int max, float rate, float life, float duration) {
  eng::ParticleConfig c;
  c.maxParticles = max;
  c.emissionRate = rate;
  c.particleLifespan = life;
  c.duration = duration;
  c.startParticleSize = 10;
  c.finishParticleSize = 10;
  return c;
}

class ParticleFiles {
 public:
  ParticleFiles() {
    saved_ = files_.getSearchPaths();
    files_.setSearchPaths({dir_.path()});
    eng::Random::global().seed(20240601);
  }
  ~ParticleFiles() { files_.setSearchPaths(saved_); }
  ParticleFiles(const ParticleFiles&) = delete;
  ParticleFiles& operator=(const ParticleFiles&) = delete;

  std::string path(const std::string& name) const { return dir_ / name; }
  void write(const std::string& name, const std::string& text) const {
    test::writeFile(dir_ / name, text);
  }
  // Writes `config` as a particle file.
  void write(const std::string& name, const eng::ParticleConfig& config) const {
    std::string text, error;
    writeParticleConfig(config, text, error);
    write(name, text);
  }

 private:
  test::TempFolder dir_;
  eng::FileUtils& files_ = eng::FileUtils::getInstance();
  std::vector<std::string> saved_;
};
