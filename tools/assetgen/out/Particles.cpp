/*
 * Holds the table of particle effects and converts its entries into the engine's emitter settings.
 * The table is built in code, with two extra effects generated for each of five ball colours.
 * Lookup by file name and the list of textures both read that same table, so a new entry shows up
 * in both without further work. The conversion narrows the recipe's doubles to floats and derives
 * the values a recipe leaves out, such as the emission rate and the blend factors.
 */
#include "out/Particles.h"

#include <set>

#include "core/Paint.h"

namespace assetgen {

// Each block starts from the defaults in ParticleRecipe and sets only what differs, so changing a
// default there changes every effect that doesn't override it.
std::vector<ParticleRecipe> particleSpecs() {
  std::vector<ParticleRecipe> out;
  auto add = [&](ParticleRecipe s) { out.push_back(std::move(s)); };
  Rgba gold = hex(0xFFD23A), white{1, 1, 1, 1};
  {
    ParticleRecipe s;
    s.name = "BigGoldStar2.plist", s.texture = "particle_star.png", s.maxParticles = 40;
    // The angle is left at its default of 90 with a variance of 180, which covers the full circle;
    // gravity then pulls the burst down.
    s.duration = 0.1, s.speed = 320, s.speedVar = 160, s.gravityY = -420, s.life = 0.8,
    s.lifeVar = 0.3;
    s.startSize = 44, s.startSizeVar = 16, s.endSize = 10, s.startColor = gold,
    s.endColor = alpha(hex(0xFFF2A0), 0);
    s.rotStart = 0, s.rotStartVar = 180, s.rotEnd = 180, s.rotEndVar = 180, s.additive = false;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "BucketEffect.plist", s.texture = "particle_spark.png", s.maxParticles = 24;
    s.duration = 0.15, s.angle = 90, s.angleVar = 40, s.speed = 280, s.speedVar = 90,
    s.gravityY = -520;
    s.life = 0.6, s.startSize = 34, s.endSize = 6, s.startColor = hex(0xFFF6C0),
    s.endColor = alpha(gold, 0);
    s.posVarX = 60;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "BucketEffect2.plist", s.texture = "particle_shard.png", s.maxParticles = 30;
    s.duration = 0.15, s.angle = 90, s.angleVar = 50, s.speed = 340, s.speedVar = 110,
    s.gravityY = -760;
    s.life = 0.9, s.startSize = 24, s.startSizeVar = 6, s.endSize = 18,
    s.startColor = Rgba{0.6, 0.6, 0.6, 1};
    // A variance of 0.4 around 0.6 lets each colour channel fall between 0.2 and 1.0, giving mixed
    // colours from one texture. The alpha variance is 0, so particles still start opaque.
    s.startColorVar = Rgba{0.4, 0.4, 0.4, 0}, s.endColor = Rgba{0.6, 0.6, 0.6, 0.2};
    s.endColorVar = Rgba{0.4, 0.4, 0.4, 0}, s.rotStartVar = 180, s.rotEnd = 360, s.rotEndVar = 360;
    s.posVarX = 60, s.additive = false;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "ToolRectBomb.plist", s.texture = "particle_spark.png", s.maxParticles = 80;
    s.duration = 0.2, s.speed = 520, s.speedVar = 200, s.life = 0.6, s.startSize = 56,
    s.startSizeVar = 16;
    s.endSize = 0, s.startColor = hex(0xFFD060), s.endColor = alpha(hex(0xFF3010), 0);
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "WitchExplode.plist", s.texture = "particle_star.png", s.maxParticles = 70;
    // The tangential acceleration pushes particles sideways to their path from the centre, so the
    // burst swirls instead of flying straight out.
    s.duration = 0.2, s.speed = 400, s.speedVar = 150, s.tangentialAccel = 200, s.life = 0.8;
    s.startSize = 46, s.startSizeVar = 14, s.endSize = 4, s.startColor = hex(0xE8A0FF);
    s.startColorVar = Rgba{0.1, 0.1, 0.1, 0}, s.endColor = alpha(hex(0x8A3BD8), 0);
    s.rotStartVar = 180, s.rotEnd = 270;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "buttonEf.plist", s.texture = "particle_spark.png", s.maxParticles = 30;
    s.duration = 0.6, s.speed = 120, s.speedVar = 60, s.life = 0.5, s.startSize = 40, s.endSize = 0;
    s.startColor = white, s.endColor = alpha(gold, 0), s.posVarX = 40, s.posVarY = 40;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "current_level.plist", s.texture = "particle_dot.png", s.maxParticles = 24;
    // A negative duration means endless emission. The particles grow from 26 to 44 while fading
    // out, which makes a soft glow.
    s.duration = -1, s.speed = 20, s.speedVar = 10, s.life = 1.2, s.lifeVar = 0.3, s.startSize = 26;
    s.startSizeVar = 8, s.endSize = 44, s.startColor = alpha(hex(0xFFF0A0), 0.9);
    s.endColor = alpha(gold, 0), s.posVarX = 26, s.posVarY = 26;
    s.positionType = eng::ParticlePositionType::Relative;  // follows the scrolling map
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "iceCrush.plist", s.texture = "particle_shard.png", s.maxParticles = 24;
    s.duration = 0.1, s.speed = 260, s.speedVar = 100, s.gravityY = -640, s.life = 0.6,
    s.startSize = 28;
    s.startSizeVar = 8, s.endSize = 10, s.startColor = hex(0xDFF6FF),
    s.endColor = alpha(hex(0x8FD8FF), 0);
    s.rotStartVar = 180, s.rotEnd = 360, s.rotEndVar = 180, s.additive = false;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "progressStar.plist", s.texture = "particle_star.png", s.maxParticles = 30;
    s.duration = 0.1, s.speed = 210, s.speedVar = 80, s.life = 0.5, s.startSize = 34, s.endSize = 0;
    s.startColor = hex(0xFFF2A0), s.endColor = alpha(gold, 0), s.rotStartVar = 180, s.rotEnd = 180;
    add(s);
  }
  {
    ParticleRecipe s;
    s.name = "shooterCelebrateEffect.plist", s.texture = "particle_spark.png", s.maxParticles = 60;
    s.duration = -1, s.angle = 90, s.angleVar = 30, s.speed = 520, s.speedVar = 150,
    s.gravityY = -620;
    s.life = 1.0, s.startSize = 34, s.endSize = 8, s.startColor = Rgba{0.7, 0.7, 0.7, 1};
    // Channels range from 0.4 to 1.0 here, brighter than the mix in "BucketEffect2.plist".
    s.startColorVar = Rgba{0.3, 0.3, 0.3, 0}, s.endColor = Rgba{0.7, 0.7, 0.7, 0};
    s.endColorVar = Rgba{0.3, 0.3, 0.3, 0};
    add(s);
  }
  // Two files per ball colour: "_1" has dots that fall under strong gravity with normal blending,
  // "_2" has shorter-lived additive stars without gravity. Both fade to the ball's own colour at
  // zero alpha.
  for (int c = 1; c <= 5; ++c) {
    Rgba col = ballColor(c);
    ParticleRecipe a;
    a.name = "bubble_" + std::to_string(c) + "_1.plist", a.texture = "particle_dot.png";
    a.maxParticles = 14, a.duration = 0.05, a.speed = 320, a.speedVar = 120, a.gravityY = -900;
    a.life = 0.5, a.lifeVar = 0.1, a.startSize = 30, a.startSizeVar = 8, a.endSize = 12;
    a.startColor = lighten(col, 0.15), a.endColor = alpha(col, 0), a.posVarX = 20, a.posVarY = 20;
    a.additive = false;
    add(a);
    ParticleRecipe b;
    b.name = "bubble_" + std::to_string(c) + "_2.plist", b.texture = "particle_star.png";
    b.maxParticles = 12, b.duration = 0.05, b.speed = 170, b.speedVar = 20, b.life = 0.35;
    b.lifeVar = 0.05, b.startSize = 40, b.endSize = 0, b.startColor = lighten(col, 0.5);
    b.endColor = alpha(col, 0), b.rotStartVar = 90, b.rotEnd = 180;
    add(b);
  }
  return out;
}

// The name must match exactly, ".plist" included. The table is built on the first call and never
// changed afterwards, so returned pointers stay valid for the rest of the run.
const ParticleRecipe* findParticle(const std::string& name) {
  static const std::vector<ParticleRecipe> specs = particleSpecs();
  for (const auto& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> particleTextures() {
  // The set drops repeats and sorts, so the order doesn't depend on the order of the table.
  std::set<std::string> names;
  for (const auto& s : particleSpecs()) names.insert(s.texture);
  return {names.begin(), names.end()};
}

// The caller must pass the PNG bytes of the texture named in s.texture; nothing here checks that
// the two belong together.
eng::ParticleConfig particleConfig(const ParticleRecipe& s,
                                   const std::vector<uint8_t>& texturePng) {
  auto f = [](double v) { return static_cast<float>(v); };
  auto col = [&](Rgba c) { return eng::Color4F{f(c.r), f(c.g), f(c.b), f(c.a)}; };
  eng::ParticleConfig c;
  // Cuts the six characters of ".plist" without checking for them: "buttonEf.plist" becomes
  // "buttonEf".
  c.configName = s.name.substr(0, s.name.size() - 6);
  c.maxParticles = s.maxParticles;
  c.duration = s.duration < 0 ? eng::kParticleForever : f(s.duration);
  // At this rate a continuous effect levels off near maxParticles: 24 particles living 1.2 seconds
  // give 20 per second. Since life is the divisor, a recipe must not set it to 0.
  c.emissionRate = f(s.maxParticles / s.life);
  // Gravity, speed and the radial and tangential accelerations below belong to this emitter type;
  // the radius type is driven by other fields.
  c.emitterType = eng::ParticleEmitterType::Gravity;
  c.sourcePositionVariance = eng::Vec2(f(s.posVarX), f(s.posVarY));
  c.angle = f(s.angle);
  c.angleVariance = f(s.angleVar);
  c.particleLifespan = f(s.life);
  c.particleLifespanVariance = f(s.lifeVar);
  c.startParticleSize = f(s.startSize);
  c.startParticleSizeVariance = f(s.startSizeVar);
  c.finishParticleSize = f(s.endSize);
  c.finishParticleSizeVariance = f(s.endSizeVar);
  c.rotationStart = f(s.rotStart);
  c.rotationStartVariance = f(s.rotStartVar);
  c.rotationEnd = f(s.rotEnd);
  c.rotationEndVariance = f(s.rotEndVar);
  c.startColor = col(s.startColor);
  c.startColorVariance = col(s.startColorVar);
  c.finishColor = col(s.endColor);
  c.finishColorVariance = col(s.endColorVar);
  c.gravity = eng::Vec2(f(s.gravityX), f(s.gravityY));
  c.speed = f(s.speed);
  c.speedVariance = f(s.speedVar);
  c.radialAcceleration = f(s.radialAccel);
  c.tangentialAcceleration = f(s.tangentialAccel);
  c.blendFuncSource = 770;  // source alpha: the textures carry straight alpha
  // As OpenGL blend factors, 1 adds the particle to what is behind it, so overlaps brighten, while
  // 771 (one minus source alpha) covers it in the usual way.
  c.blendFuncDestination = s.additive ? 1 : 771;
  c.positionType = s.positionType;
  c.textureFileName = s.texture;
  c.textureImageData = eng::encodeParticleTexture(texturePng);
  c.yCoordFlipped = false;
  return c;
}

}  // namespace assetgen
