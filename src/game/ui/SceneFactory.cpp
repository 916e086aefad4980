/*
 * Maps each scene type to a slot in one shared table of maker functions. setFactory, hasFactory
 * and create all go through slotOf, so a value outside the enum never indexes the table.
 */
#include "game/ui/SceneFactory.h"

#include <array>

#include "engine/base/Log.h"

namespace game {
namespace {

// Must equal the number of SceneType values, which have to run from 0 without gaps because they
// are used as indices.
constexpr size_t kSceneTypes = 2;

std::array<SceneFactory::Maker, kSceneTypes>& makers() {
  static std::array<SceneFactory::Maker, kSceneTypes> list;
  return list;
}

// The slot of `type`, or kSceneTypes for a value that names no scene.
size_t slotOf(SceneType type) {
  // Map (1) gives slot 1, while -1 or 2 gives 2, the mark for no slot.
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && static_cast<size_t>(v) < kSceneTypes ? static_cast<size_t>(v) : kSceneTypes;
}

}  // namespace

void SceneFactory::setFactory(SceneType type, Maker maker) {
  const size_t slot = slotOf(type);
  if (slot < kSceneTypes) makers()[slot] = std::move(maker);
}

bool SceneFactory::hasFactory(SceneType type) {
  const size_t slot = slotOf(type);
  return slot < kSceneTypes && makers()[slot] != nullptr;
}

eng::Scene* SceneFactory::create(SceneType type) {
  const size_t slot = slotOf(type);
  if (slot == kSceneTypes) return nullptr;
  if (!makers()[slot]) {
    ENG_LOGE("SceneFactory", "no scene registered for type %d", static_cast<int>(type));
    return nullptr;
  }
  return makers()[slot]();
}

}  // namespace game
