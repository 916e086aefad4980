#pragma once
// Contact sheets for review: one PNG per sheet group showing every image at full size (shrunk to
// fit its cell) on a checkerboard, each with its name.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/Art.h"
#include "core/Inventory.h"

namespace assetgen {

using PreviewJob = std::pair<std::string, std::function<bool(std::string*)>>;
std::vector<PreviewJob> previewJobs(const Inventory& inv, const ArtRegistry& art,
                                    const std::string& dir);

}  // namespace assetgen
