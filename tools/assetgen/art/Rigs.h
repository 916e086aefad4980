#pragma once
// Bones and animations of the armatures, written as "<name>.ExportJson" beside their part images.
// Each animation index shows what the inventory says it shows.

#include <string>

#include "core/Inventory.h"
#include "engine/armature/ArmatureData.h"

namespace assetgen {

// The armature description for an inventory entry; false with a message when none is defined
// or it does not match the entry (a part it shows that the entry lacks, a missing animation).
bool buildRig(const Entry& entry, eng::ArmatureData* out, std::string* error);

}  // namespace assetgen
