#include "engine/sprite/SheetReader.h"

namespace eng {

bool readSpriteSheet(const std::string& plist, std::vector<SpriteFrameRecord>& records,
                     std::string& error) {
  (void)plist;
  records.clear();
  error = "no frame-list reader in this build";
  return false;
}

}  // namespace eng
