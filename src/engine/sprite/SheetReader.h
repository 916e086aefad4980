#pragma once
// Reads a sheet's frame list file into frame records.

#include <string>
#include <vector>

#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

// False with `error` set when the file is missing or not a frame list.
bool readSpriteSheet(const std::string& plist, std::vector<SpriteFrameRecord>& records,
                     std::string& error);

}  // namespace eng
