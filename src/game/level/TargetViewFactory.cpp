/*
 * Keeps one replaceable maker function and forwards requests for a target view to it.
 */
#include "game/level/TargetViewFactory.h"

#include "engine/base/Log.h"

namespace game {
namespace {

// The function-local static is built on first use, so a maker registered during another source
// file's static initialisation still finds it constructed.
TargetViewFactory::Maker& maker() {
  static TargetViewFactory::Maker m;
  return m;
}

}  // namespace

void TargetViewFactory::setMaker(Maker m) {
  maker() = std::move(m);
}

eng::Node* TargetViewFactory::create(const eng::Value& level, int32_t style) {
  if (!maker()) {
    ENG_LOGW("TargetViewFactory", "no target view registered; targets not shown");
    return nullptr;
  }
  return maker()(level, style);
}

}  // namespace game
