#pragma once
// Reading and writing ".ExportJson" armature descriptions (layout: docs/formats/armature.md).

#include <optional>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace eng {

// Parses a description. `sourceName` (the file name) starts every error message and names the
// armature when the text gives no name. Missing optional fields take their defaults; anything
// malformed or out of range yields nothing and a message in `error`.
std::optional<ArmatureData> readArmatureJson(const std::string& text, const std::string& sourceName,
                                             std::string& error);

// The description text of `armature`, with every field written out, which readArmatureJson
// reads back to an equal armature. "" and a message in `error` when the armature is invalid.
std::string writeArmatureJson(const ArmatureData& armature, std::string& error);

}  // namespace eng
