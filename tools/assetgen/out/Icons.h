#pragma once
// The icon set a desktop package installs: one PNG per size, in the freedesktop icon
// theme's layout (<dir>/<n>x<n>/apps/<name>.png).

#include <string>
#include <vector>

namespace assetgen {

inline const std::vector<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256, 512};

bool writeIcons(const std::string& dir, const std::string& name, std::string* error);

}  // namespace assetgen
