#pragma once
// A particle effect node: emits textured quads from a particle file's settings (gravity or
// radius emitters, sizes, colours and spins moving from start to end over each particle's
// life), updates them every frame and draws them in one batch.
//
// Where particles live once emitted (the file's position type):
// - free: in the world; moving the emitter, or anything above it, leaves them behind;
// - relative: in the emitter's parent; they follow the parent (an emitter fixed to a moving
//   sprite), not the emitter's own moves;
// - grouped: in the emitter itself; they follow every move.
//
// A file that is missing or no particle file still gives a node: it is reported by name,
// emits nothing and draws nothing. The file's source position becomes the node's position.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/particles/Particle.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
 public:
  // The effect of a particle file, found by name through the file search paths.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);

  bool initWithFile(const std::string& plistFile);
  // `sourceName` names the effect in log lines and places its picture (beside the file).
  // Values out of range are brought into range, with a log line.
  bool initWithConfig(const ParticleConfig& config, const std::string& sourceName = "");

  // --- emitting ------------------------------------------------------------------------
  // Stops emitting; the particles alive go on until their life ends.
  void stopSystem();
  // Drops every particle and starts emitting again from the beginning of the duration.
  void resetSystem();
  // Emitting: true from the start until stopSystem() or the end of a finite duration.
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  // False when the effect's file could not be used (the node then draws nothing).
  bool isLoaded() const { return loaded_; }

  // Once emission has stopped and the last particle has died, the node takes itself out
  // of its parent (with cleanup) at the start of the next frame.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  // --- settings --------------------------------------------------------------------------
  const ParticleConfig& getConfig() const { return config_; }
  // Seconds of emission; kParticleForever (-1) for an effect that never stops by itself.
  void setDuration(float seconds);
  float getDuration() const { return config_.duration; }
  void setEmissionRate(float perSecond);
  float getEmissionRate() const { return config_.emissionRate; }
  int getTotalParticles() const { return config_.maxParticles; }
  void setPositionType(ParticlePositionType type) { config_.positionType = type; }
  ParticlePositionType getPositionType() const { return config_.positionType; }
  // Additive for a file whose destination blend factor is one, normal otherwise.
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendMode() const { return blend_; }
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }

  // The live particles, positions in the emitter's space from the moment of their birth
  // (see getDrawnPosition for where they are drawn).
  const std::vector<Particle>& getParticles() const { return particles_; }
  // Where `p` is drawn now, in this node's space: its position moved by the emitter's
  // movement since its birth, as its position type says.
  Vec2 getDrawnPosition(const Particle& p) const;

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void emit(int count);
  Vec2 emitterPoint() const;  // the origin in the space births are recorded in
  Vec2 shiftSinceBirth(const Particle& p, const AffineTransform& toNode) const;
  AffineTransform birthSpaceToNode() const;

  ParticleConfig config_;
  std::string sourceName_;
  RefPtr<Texture> texture_;
  BlendMode blend_ = BlendMode::Normal;
  std::vector<Particle> particles_;
  bool loaded_ = false;
  bool active_ = false;
  bool autoRemove_ = false;
  bool removing_ = false;
  float elapsed_ = 0;
  float emitCounter_ = 0;
};

}  // namespace eng
