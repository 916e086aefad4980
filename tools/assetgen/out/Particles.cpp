#include "out/Particles.h"

#include <set>

#include "core/Paint.h"

namespace assetgen {

std::vector<ParticleSpec> particleSpecs() {
  std::vector<ParticleSpec> out;
  auto add = [&](ParticleSpec s) { out.push_back(std::move(s)); };
  Rgba gold = hex(0xFFD23A), white{1, 1, 1, 1};
  {
    ParticleSpec s;
    s.name = "BigGoldStar2.plist", s.texture = "particle_star.png", s.maxParticles = 40;
    s.duration = 0.1, s.speed = 320, s.speedVar = 160, s.gravityY = -420, s.life = 0.8,
    s.lifeVar = 0.3;
    s.startSize = 44, s.startSizeVar = 16, s.endSize = 10, s.startColor = gold,
    s.endColor = alpha(hex(0xFFF2A0), 0);
    s.rotStart = 0, s.rotStartVar = 180, s.rotEnd = 180, s.rotEndVar = 180, s.additive = false;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "BucketEffect.plist", s.texture = "particle_spark.png", s.maxParticles = 24;
    s.duration = 0.15, s.angle = 90, s.angleVar = 40, s.speed = 280, s.speedVar = 90,
    s.gravityY = -520;
    s.life = 0.6, s.startSize = 34, s.endSize = 6, s.startColor = hex(0xFFF6C0),
    s.endColor = alpha(gold, 0);
    s.posVarX = 60;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "BucketEffect2.plist", s.texture = "particle_shard.png", s.maxParticles = 30;
    s.duration = 0.15, s.angle = 90, s.angleVar = 50, s.speed = 340, s.speedVar = 110,
    s.gravityY = -760;
    s.life = 0.9, s.startSize = 24, s.startSizeVar = 6, s.endSize = 18,
    s.startColor = Rgba{0.6, 0.6, 0.6, 1};
    s.startColorVar = Rgba{0.4, 0.4, 0.4, 0}, s.endColor = Rgba{0.6, 0.6, 0.6, 0.2};
    s.endColorVar = Rgba{0.4, 0.4, 0.4, 0}, s.rotStartVar = 180, s.rotEnd = 360, s.rotEndVar = 360;
    s.posVarX = 60, s.additive = false;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "ToolRectBomb.plist", s.texture = "particle_spark.png", s.maxParticles = 80;
    s.duration = 0.2, s.speed = 520, s.speedVar = 200, s.life = 0.6, s.startSize = 56,
    s.startSizeVar = 16;
    s.endSize = 0, s.startColor = hex(0xFFD060), s.endColor = alpha(hex(0xFF3010), 0);
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "WitchExplode.plist", s.texture = "particle_star.png", s.maxParticles = 70;
    s.duration = 0.2, s.speed = 400, s.speedVar = 150, s.tangentialAccel = 200, s.life = 0.8;
    s.startSize = 46, s.startSizeVar = 14, s.endSize = 4, s.startColor = hex(0xE8A0FF);
    s.startColorVar = Rgba{0.1, 0.1, 0.1, 0}, s.endColor = alpha(hex(0x8A3BD8), 0);
    s.rotStartVar = 180, s.rotEnd = 270;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "buttonEf.plist", s.texture = "particle_spark.png", s.maxParticles = 30;
    s.duration = 0.6, s.speed = 120, s.speedVar = 60, s.life = 0.5, s.startSize = 40, s.endSize = 0;
    s.startColor = white, s.endColor = alpha(gold, 0), s.posVarX = 40, s.posVarY = 40;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "current_level.plist", s.texture = "particle_dot.png", s.maxParticles = 24;
    s.duration = -1, s.speed = 20, s.speedVar = 10, s.life = 1.2, s.lifeVar = 0.3, s.startSize = 26;
    s.startSizeVar = 8, s.endSize = 44, s.startColor = alpha(hex(0xFFF0A0), 0.9);
    s.endColor = alpha(gold, 0), s.posVarX = 26, s.posVarY = 26;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "iceCrush.plist", s.texture = "particle_shard.png", s.maxParticles = 24;
    s.duration = 0.1, s.speed = 260, s.speedVar = 100, s.gravityY = -640, s.life = 0.6,
    s.startSize = 28;
    s.startSizeVar = 8, s.endSize = 10, s.startColor = hex(0xDFF6FF),
    s.endColor = alpha(hex(0x8FD8FF), 0);
    s.rotStartVar = 180, s.rotEnd = 360, s.rotEndVar = 180, s.additive = false;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "progressStar.plist", s.texture = "particle_star.png", s.maxParticles = 30;
    s.duration = 0.1, s.speed = 210, s.speedVar = 80, s.life = 0.5, s.startSize = 34, s.endSize = 0;
    s.startColor = hex(0xFFF2A0), s.endColor = alpha(gold, 0), s.rotStartVar = 180, s.rotEnd = 180;
    add(s);
  }
  {
    ParticleSpec s;
    s.name = "shooterCelebrateEffect.plist", s.texture = "particle_spark.png", s.maxParticles = 60;
    s.duration = -1, s.angle = 90, s.angleVar = 30, s.speed = 520, s.speedVar = 150,
    s.gravityY = -620;
    s.life = 1.0, s.startSize = 34, s.endSize = 8, s.startColor = Rgba{0.7, 0.7, 0.7, 1};
    s.startColorVar = Rgba{0.3, 0.3, 0.3, 0}, s.endColor = Rgba{0.7, 0.7, 0.7, 0};
    s.endColorVar = Rgba{0.3, 0.3, 0.3, 0};
    add(s);
  }
  for (int c = 1; c <= 5; ++c) {
    Rgba col = ballColor(c);
    ParticleSpec a;
    a.name = "bubble_" + std::to_string(c) + "_1.plist", a.texture = "particle_dot.png";
    a.maxParticles = 14, a.duration = 0.05, a.speed = 320, a.speedVar = 120, a.gravityY = -900;
    a.life = 0.5, a.lifeVar = 0.1, a.startSize = 30, a.startSizeVar = 8, a.endSize = 12;
    a.startColor = lighten(col, 0.15), a.endColor = alpha(col, 0), a.posVarX = 20, a.posVarY = 20;
    a.additive = false;
    add(a);
    ParticleSpec b;
    b.name = "bubble_" + std::to_string(c) + "_2.plist", b.texture = "particle_star.png";
    b.maxParticles = 12, b.duration = 0.05, b.speed = 170, b.speedVar = 20, b.life = 0.35;
    b.lifeVar = 0.05, b.startSize = 40, b.endSize = 0, b.startColor = lighten(col, 0.5);
    b.endColor = alpha(col, 0), b.rotStartVar = 90, b.rotEnd = 180;
    add(b);
  }
  return out;
}

const ParticleSpec* findParticle(const std::string& name) {
  static const std::vector<ParticleSpec> specs = particleSpecs();
  for (const auto& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> particleTextures() {
  std::set<std::string> names;
  for (const auto& s : particleSpecs()) names.insert(s.texture);
  return {names.begin(), names.end()};
}

PlistValue particlePlist(const ParticleSpec& s) {
  PlistValue d = PlistValue::dict();
  auto real = [&](const char* k, double v) { d.set(k, PlistValue::real(v)); };
  auto col = [&](const char* prefix, Rgba c) {
    std::string p(prefix);
    real((p + "Red").c_str(), c.r);
    real((p + "Green").c_str(), c.g);
    real((p + "Blue").c_str(), c.b);
    real((p + "Alpha").c_str(), c.a);
  };
  d.set("configName", PlistValue::string(s.name.substr(0, s.name.size() - 6)));
  d.set("emitterType", PlistValue::integer(0));
  d.set("maxParticles", PlistValue::integer(s.maxParticles));
  real("duration", s.duration);
  real("emissionRate", s.maxParticles / s.life);
  real("angle", s.angle);
  real("angleVariance", s.angleVar);
  real("speed", s.speed);
  real("speedVariance", s.speedVar);
  real("gravityx", s.gravityX);
  real("gravityy", s.gravityY);
  real("radialAcceleration", s.radialAccel);
  real("radialAccelVariance", 0);
  real("tangentialAcceleration", s.tangentialAccel);
  real("tangentialAccelVariance", 0);
  real("particleLifespan", s.life);
  real("particleLifespanVariance", s.lifeVar);
  real("startParticleSize", s.startSize);
  real("startParticleSizeVariance", s.startSizeVar);
  real("finishParticleSize", s.endSize);
  real("FinishParticleSizeVariance", s.endSizeVar);
  col("startColor", s.startColor);
  col("startColorVariance", s.startColorVar);
  col("finishColor", s.endColor);
  col("finishColorVariance", s.endColorVar);
  real("sourcePositionx", 0);
  real("sourcePositiony", 0);
  real("sourcePositionVariancex", s.posVarX);
  real("sourcePositionVariancey", s.posVarY);
  real("rotationStart", s.rotStart);
  real("rotationStartVariance", s.rotStartVar);
  real("rotationEnd", s.rotEnd);
  real("rotationEndVariance", s.rotEndVar);
  real("maxRadius", 0);
  real("maxRadiusVariance", 0);
  real("minRadius", 0);
  real("minRadiusVariance", 0);
  real("rotatePerSecond", 0);
  real("rotatePerSecondVariance", 0);
  d.set("blendFuncSource", PlistValue::integer(770));  // source alpha
  d.set("blendFuncDestination", PlistValue::integer(s.additive ? 1 : 771));
  d.set("textureFileName", PlistValue::string(s.texture));
  d.set("yCoordFlipped", PlistValue::integer(1));
  return d;
}

}  // namespace assetgen
