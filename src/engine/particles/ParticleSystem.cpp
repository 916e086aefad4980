/*
 * Runs an emitter node from its settings down to the quads on screen. Both ways of initialising
 * end in initWithConfig, which clamps its own copy of the config, picks blend mode and texture and
 * sets loaded_; until then update and resetSystem do nothing. Each update emits by accumulated
 * time, then ages the particles and, if asked, queues the node's own removal. A particle remembers
 * where the emitter was at its birth, in a space chosen by the position type, and draw maps that
 * point back into the node's present space to place the quad.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleTextures.h"

namespace eng {
namespace {
constexpr const char* kTag = "particles";
constexpr int kRemoveActionTag = 0x5041;  // the pending removal of a finished effect
constexpr float kMagnitudeLimit = 1e7f;   // as the file reader allows

// Brings a config built in code into the ranges the file reader guarantees; the names of
// the values changed go to `fixed`.
void bringIntoRange(ParticleConfig& c, std::vector<std::string>& fixed) {
  const float big = kMagnitudeLimit;
  auto fix = [&](const char* name, float& v, float lo, float hi, float fallback) {
    const float was = v;
    // NaN is tested first because std::clamp would pass it through unchanged.
    v = std::isnan(v) ? fallback : std::clamp(v, lo, hi);
    // Written as a negated equality so that a NaN input, which equals nothing, is reported as
    // changed too.
    if (!(v == was)) fixed.push_back(name);
  };
  // Any negative (or endless) duration means forever, any negative end size "as at the start".
  if (c.duration < 0 || std::isinf(c.duration)) c.duration = kParticleForever;
  if (c.finishParticleSize < 0) c.finishParticleSize = kParticleSizeOfStart;
  if (c.maxParticles < 0 || c.maxParticles > kParticleMaxCount) {
    c.maxParticles = std::clamp(c.maxParticles, 0, kParticleMaxCount);
    fixed.push_back("maxParticles");
  }
  fix("duration", c.duration, kParticleForever, big, kParticleForever);
  fix("emissionRate", c.emissionRate, 0, big, 0);
  fix("particleLifespan", c.particleLifespan, 0, big, 0);
  fix("startParticleSize", c.startParticleSize, 0, big, 0);
  fix("finishParticleSize", c.finishParticleSize, kParticleSizeOfStart, big, kParticleSizeOfStart);
  fix("maxRadius", c.maxRadius, 0, big, 0);
  fix("minRadius", c.minRadius, 0, big, 0);

  struct Named {
    const char* name;
    float* value;
  };
  // A variance is a +/- spread, so only its magnitude counts.
  const Named spreads[] = {{"sourcePositionVariancex", &c.sourcePositionVariance.x},
                           {"sourcePositionVariancey", &c.sourcePositionVariance.y},
                           {"angleVariance", &c.angleVariance},
                           {"particleLifespanVariance", &c.particleLifespanVariance},
                           {"startParticleSizeVariance", &c.startParticleSizeVariance},
                           {"finishParticleSizeVariance", &c.finishParticleSizeVariance},
                           {"rotationStartVariance", &c.rotationStartVariance},
                           {"rotationEndVariance", &c.rotationEndVariance},
                           {"speedVariance", &c.speedVariance},
                           {"radialAccelVariance", &c.radialAccelVariance},
                           {"tangentialAccelVariance", &c.tangentialAccelVariance},
                           {"maxRadiusVariance", &c.maxRadiusVariance},
                           {"minRadiusVariance", &c.minRadiusVariance},
                           {"rotatePerSecondVariance", &c.rotatePerSecondVariance}};
  // The magnitude is stored before fix reads the old value, so turning -5 into 5 is not reported,
  // while an infinite spread is cut to the limit and is.
  for (const Named& n : spreads) fix(n.name, *n.value = std::fabs(*n.value), 0, big, 0);
  const Named any[] = {{"sourcePositionx", &c.sourcePosition.x},
                       {"sourcePositiony", &c.sourcePosition.y},
                       {"angle", &c.angle},
                       {"rotationStart", &c.rotationStart},
                       {"rotationEnd", &c.rotationEnd},
                       {"gravityx", &c.gravity.x},
                       {"gravityy", &c.gravity.y},
                       {"speed", &c.speed},
                       {"radialAcceleration", &c.radialAcceleration},
                       {"tangentialAcceleration", &c.tangentialAcceleration},
                       {"rotatePerSecond", &c.rotatePerSecond}};
  for (const Named& n : any) fix(n.name, *n.value, -big, big, 0);

  // A colour channel that is NaN becomes 1, but a spread that is NaN becomes 0, which means no
  // variation.
  for (Color4F* colour : {&c.startColor, &c.finishColor})
    for (float* ch : {&colour->r, &colour->g, &colour->b, &colour->a}) fix("colour", *ch, 0, 1, 1);
  for (Color4F* spread : {&c.startColorVariance, &c.finishColorVariance})
    for (float* ch : {&spread->r, &spread->g, &spread->b, &spread->a})
      fix("colour variance", *ch = std::fabs(*ch), 0, 1, 0);
}

// Four bad channels push "colour" four times; repeats are dropped so that the log line names it
// once.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (out.find(n) != std::string::npos) continue;
    out += out.empty() ? n : ", " + n;
  }
  return out;
}

// Scales a 0..1 channel by a 0..255 tint: 0.5 with tint 200 gives 100. The clamp keeps the product
// within a byte, so the cast cannot wrap.
uint8_t channel(float v, uint8_t tint) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * tint));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* p = new ParticleSystem();
  p->initWithFile(plistFile);  // a bad file still gives a node, one that draws nothing
  p->autorelease();
  return p;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  auto* p = new ParticleSystem();
  p->initWithConfig(config);
  p->autorelease();
  return p;
}

// Returns true even when the file cannot be used; the sign of failure is loaded_ staying false,
// which callers read through isLoaded.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
  Node::init();
  sourceName_ = plistFile;
  const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
  std::string text;
  if (path.empty() || !FileUtils::readFile(path, text)) {
    ENG_LOGE(kTag, "particle file \"%s\" not found; the effect shows nothing", plistFile.c_str());
    return true;
  }
  ParticleConfig config;
  std::string error;
  if (!parseParticleConfig(text, config, error)) {
    ENG_LOGE(kTag, "particle file \"%s\" not used: %s; the effect shows nothing", plistFile.c_str(),
             error.c_str());
    return true;
  }
  if (!config.warnings.empty()) {
    ENG_LOGW(kTag, "particle file \"%s\": %zu value(s) replaced or brought into range",
             plistFile.c_str(), config.warnings.size());
  }
  return initWithConfig(config, plistFile);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& sourceName) {
  Node::init();
  sourceName_ = sourceName;
  config_ = config;
  std::vector<std::string> fixed;
  bringIntoRange(config_, fixed);
  if (!fixed.empty()) {
    ENG_LOGW(kTag, "effect \"%s\": out-of-range values brought into range (%s)",
             sourceName_.c_str(), joined(fixed).c_str());
  }
  // One is GL_ONE: the colour is added to what lies below.
  blend_ = config_.blendFuncDestination == 1 ? BlendMode::Additive : BlendMode::Normal;
  texture_ = particleTextureFor(config_, sourceName_);
  setPosition(config_.sourcePosition);
  // Only up to 1024 slots are set aside at the start; an effect with a larger limit grows the
  // vector as particles come. bringIntoRange must have run before this, since a negative count
  // would turn into a huge size in the cast.
  particles_.reserve(static_cast<size_t>(std::min(config_.maxParticles, 1024)));
  loaded_ = true;
  active_ = true;
  return true;
}

// NaN and negative values become exactly kParticleForever, because update compares with that
// constant. A duration of 0 is kept: emission ends in the first update with a positive dt, after
// that update's own share has been emitted.
void ParticleSystem::setDuration(float seconds) {
  config_.duration = std::isnan(seconds) || seconds < 0 ? kParticleForever : seconds;
}

// A rate that is not finite switches emission off. Zero is a valid rate: update skips the emission
// step for it and so never divides by it.
void ParticleSystem::setEmissionRate(float perSecond) {
  config_.emissionRate =
      std::isfinite(perSecond) ? std::clamp(perSecond, 0.f, kMagnitudeLimit) : 0.f;
}

void ParticleSystem::setTexture(Texture* texture) {
  texture_ = texture ? texture : defaultParticleTexture();
}

// The particles are left alone, so update goes on ageing them. Clearing emitCounter_ drops the
// part of an interval already saved up.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  if (!loaded_) return;
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  // A removal already queued by update has to be taken back, or the restarted effect would still
  // leave its parent on the next frame.
  if (removing_) {
    stopActionByTag(kRemoveActionTag);
    removing_ = false;
  }
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again after a cleanup took the node out
}

// The node's origin in the space its particles stay fixed to: world for Free, parent for Relative.
// Grouped particles already live in node space, so their point is zero.
Vec2 ParticleSystem::emitterPoint() const {
  switch (config_.positionType) {
    case ParticlePositionType::Free:
      return getNodeToWorldTransform().apply({0, 0});
    case ParticlePositionType::Relative:
      return getNodeToParentTransform().apply({0, 0});
    case ParticlePositionType::Grouped:
      break;
  }
  return {};
}

// The way back from emitterPoint's space, built from the node's present transform. The two
// switches must agree on the space for each type, or particles would be drawn in the wrong place.
AffineTransform ParticleSystem::birthSpaceToNode() const {
  switch (config_.positionType) {
    case ParticlePositionType::Free:
      return getWorldToNodeTransform();
    case ParticlePositionType::Relative:
      return getNodeToParentTransform().inverse();
    case ParticlePositionType::Grouped:
      break;
  }
  return AffineTransform::identity();
}

// Maps the birth point into the node's present space; while the node has not moved this is the
// origin and the shift is zero. Example: a Relative emitter without rotation or scale was at (100,
// 50) in its parent and is now at (130, 50). The shift is (-30, 0), so the particle stays where it
// was in the parent.
Vec2 ParticleSystem::shiftSinceBirth(const Particle& p, const AffineTransform& toNode) const {
  if (config_.positionType == ParticlePositionType::Grouped) return {};
  return toNode.apply(p.birthPoint);
}

Vec2 ParticleSystem::getDrawnPosition(const Particle& p) const {
  return p.pos + shiftSinceBirth(p, birthSpaceToNode());
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  // The node does not move within one call, so the whole batch shares one birth point.
  const Vec2 birth = emitterPoint();
  Random& rng = Random::global();
  for (int i = 0; i < count; ++i) {
    Particle p = spawnParticle(config_, rng);
    p.birthPoint = birth;
    particles_.push_back(p);
  }
}

void ParticleSystem::update(float dt) {
  // Written as !(dt >= 0) so that NaN is turned away along with negative steps.
  if (!loaded_ || !(dt >= 0) || !std::isfinite(dt)) return;
  if (active_) {
    const int room = config_.maxParticles - getParticleCount();
    if (config_.emissionRate > 0) {
      const float interval = 1.f / config_.emissionRate;
      // Time is saved up only while there is room. With rate 10 the interval is 0.1 s: a counter
      // of 0.05 and a dt of 0.27 make 0.32, so three particles are due and about 0.02 is carried
      // over.
      if (room > 0) emitCounter_ += dt;
      const float due = std::floor(emitCounter_ / interval);
      // The limit is applied while the value is still a float, because a high rate and a long step
      // can make more due than an int can hold.
      const int count = static_cast<int>(std::min(due, static_cast<float>(std::max(room, 0))));
      emit(count);
      emitCounter_ -= interval * static_cast<float>(count);
      // With room for 3 and 10 due, 3 are emitted and the seven intervals left over are cut to
      // one, so freed slots are not filled in a burst.
      if (room <= count) emitCounter_ = std::min(emitCounter_, interval);  // no backlog when full
    }
    elapsed_ += dt;
    // The exact comparison works because bringIntoRange and setDuration store the constant itself.
    if (config_.duration != kParticleForever && elapsed_ > config_.duration) stopSystem();
  }

  // Dead particles are swapped out with the last one; order carries no meaning.
  for (size_t i = 0; i < particles_.size();) {
    if (stepParticle(particles_[i], config_, dt)) {
      ++i;
    } else {
      particles_[i] = particles_.back();
      particles_.pop_back();
    }
  }

  // removing_ keeps later updates from queueing a second removal while the first is pending;
  // without a parent there is nothing to leave.
  if (autoRemove_ && !removing_ && !active_ && particles_.empty() && getParent()) {
    // Removing here would pull the node out from under the scheduler that is running it;
    // the removal action does it at the start of the next frame instead.
    removing_ = true;
    Action* remove = RemoveSelf::create(true);
    remove->setTag(kRemoveActionTag);
    runAction(remove);
  }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (particles_.empty() || !texture_) return;
  // Taken once for the whole batch, as it depends on the node and not on the particle.
  const AffineTransform toNode = birthSpaceToNode();
  // Opacity acts on alpha alone, while the node's colour tints red, green and blue. An opacity of
  // 0.5 gives 128.
  const uint8_t alphaTint = static_cast<uint8_t>(std::lround(state.opacity * 255.f));
  TexturedQuad quad;
  // v runs downwards: 0 is the top row of the picture and 1 the bottom.
  quad.uv[TexturedQuad::BottomLeft] = {0, 1};
  quad.uv[TexturedQuad::BottomRight] = {1, 1};
  quad.uv[TexturedQuad::TopLeft] = {0, 0};
  quad.uv[TexturedQuad::TopRight] = {1, 0};
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    const Vec2 centre = p.pos + shiftSinceBirth(p, toNode);
    const float half = p.size / 2;
    // Spin is clockwise; the corners turn by the negative angle.
    const float r = -degreesToRadians(p.rotation);
    // ax points from the centre to the right edge and ay, the same vector turned a quarter
    // anticlockwise, to the top edge. For size 10 and rotation 90, ax is (0, -5) and ay is (5, 0),
    // so the top left corner lands at centre + (5, 5), a clockwise quarter turn.
    const Vec2 ax = Vec2(std::cos(r), std::sin(r)) * half;
    const Vec2 ay = Vec2(-ax.y, ax.x);
    quad.pos[TexturedQuad::BottomLeft] = centre - ax - ay;
    quad.pos[TexturedQuad::BottomRight] = centre + ax - ay;
    quad.pos[TexturedQuad::TopLeft] = centre - ax + ay;
    quad.pos[TexturedQuad::TopRight] = centre + ax + ay;
    Color4B colour{channel(p.color.r, state.color.r), channel(p.color.g, state.color.g),
                   channel(p.color.b, state.color.b), channel(p.color.a, alphaTint)};
    renderer.drawQuad(texture_.get(), state.world, quad, colour, blend_);
  }
}

}  // namespace eng
