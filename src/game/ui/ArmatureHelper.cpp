/*
 * Turns an armature name into its resource file names, registers them and creates or plays the
 * armature. The play and query calls accept any node and check its type first.
 */
#include "game/ui/ArmatureHelper.h"

#include <cstdio>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataStore.h"

namespace game {
namespace {

std::string filled(const char* format, const std::string& name) {
  // The first call only measures: "%s0.png" with "cat" gives 8. The second writes those 8
  // characters plus the terminator, hence size() + 1. A negative result leaves an empty string.
  int n = std::snprintf(nullptr, 0, format, name.c_str());
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, format, name.c_str());
  return out;
}

}  // namespace

void ArmatureHelper::preAddFile(const std::string& name) {
  eng::ArmatureDataStore::getInstance().addArmatureFileInfo(
      filled("%s0.png", name), filled("%s0.plist", name), filled("%s.ExportJson", name));
}

eng::Armature* ArmatureHelper::createAmature(const std::string& name) {
  // Registration comes first so that the data is known when the armature is created by name.
  preAddFile(name);
  eng::Armature* armature = eng::Armature::create(name);
  armature->setName(name);
  return armature;
}

void ArmatureHelper::playWithIndex(eng::Node* armature, int index) {
  if (auto* a = dynamic_cast<eng::Armature*>(armature)) a->getAnimation()->playWithIndex(index);
}

int ArmatureHelper::getPlayingIndex(const eng::Node* armature) {
  const auto* a = dynamic_cast<const eng::Armature*>(armature);
  return a ? a->getAnimation()->getCurrentMovementIndex() : -1;
}

}  // namespace game
