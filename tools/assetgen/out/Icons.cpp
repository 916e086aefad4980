/*
 * Renders the game icon once for each entry of kIconSizes and stops at the first folder or file
 * that fails, leaving the sizes already written on disk.
 */
#include "out/Icons.h"

#include <filesystem>

#include "art/Icon.h"
#include "core/Canvas.h"

namespace assetgen {

bool writeIcons(const std::string& dir, const std::string& name, std::string* error) {
  for (int size : kIconSizes) {
    const std::filesystem::path folder =
        std::filesystem::path(dir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    // A folder that already exists leaves ec clear, so a repeated run passes.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
      return false;
    }
    // Drawn at 512 units and scaled, so every size is the same picture.
    Canvas canvas(512, 512, size / 512.0);
    drawGameIcon(canvas.cr(), 512);
    if (!canvas.writePng((folder / (name + ".png")).string(), error)) return false;
  }
  return true;
}

}  // namespace assetgen
