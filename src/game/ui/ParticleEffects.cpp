/*
 * Keeps one replaceable maker function and forwards effect requests to it; while none is set, a
 * request logs and yields null.
 */
#include "game/ui/ParticleEffects.h"

#include "engine/base/Log.h"

namespace game {
namespace {

// Built on first use, so a maker can be registered even during static initialisation.
ParticleEffects::Maker& maker() {
  static ParticleEffects::Maker m;
  return m;
}

}  // namespace

void ParticleEffects::setMaker(Maker m) {
  maker() = std::move(m);
}

eng::Node* ParticleEffects::create(const std::string& file) {
  if (!maker()) {
    ENG_LOGD("ParticleEffects", "no particle maker; %s skipped", file.c_str());
    return nullptr;
  }
  return maker()(file);
}

}  // namespace game
