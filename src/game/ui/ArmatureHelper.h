#pragma once
// Loading skeletal armatures by name: each armature is three resource files named after it
// (its image "<name>0.png", its sprite sheet "<name>0.plist" and its description
// "<name>.ExportJson"), registered with the engine's armature data store.

#include <string>

#include "engine/armature/Armature.h"

namespace game {

class ArmatureHelper {
 public:
  ArmatureHelper() = delete;

  // Registers the files of `name` and returns a new armature node named `name`, playing
  // nothing yet (the caller starts its animations). A missing armature gives an empty node.
  static eng::Armature* createAmature(const std::string& name);
  // Registers the files of `name` without making a node (for armatures made later).
  static void preAddFile(const std::string& name);

  // Starts animation `index` of an armature node; nothing for null or any other node.
  static void playWithIndex(eng::Node* armature, int index);
  // The animation last started on an armature node; -1 when none was, or for any other node.
  static int getPlayingIndex(const eng::Node* armature);
};

}  // namespace game
