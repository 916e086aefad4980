/*
 * Keeps one factory function per pop-up kind in a table and calls it on request.
 */
#include "game/ui/MapPopups.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"

namespace game {
namespace {

constexpr size_t kKinds = 3;

// The local static is built on first use, so a maker registered during static initialisation
// already finds the table.
std::array<MapPopups::Maker, kKinds>& makers() {
  static std::array<MapPopups::Maker, kKinds> list;
  return list;
}

// The slot of `kind`, or kKinds for a value that names no pop-up.
size_t slotOf(MapPopup kind) {
  const auto v = static_cast<int32_t>(kind);
  return v >= 0 && static_cast<size_t>(v) < kKinds ? static_cast<size_t>(v) : kKinds;
}

}  // namespace

void MapPopups::setMaker(MapPopup kind, Maker maker) {
  const size_t slot = slotOf(kind);
  if (slot < kKinds) makers()[slot] = std::move(maker);
}

bool MapPopups::hasMaker(MapPopup kind) {
  const size_t slot = slotOf(kind);
  return slot < kKinds && makers()[slot] != nullptr;
}

eng::Node* MapPopups::create(MapPopup kind) {
  const size_t slot = slotOf(kind);
  // The slot is tested first, since kKinds lies one past the end of the table.
  if (slot == kKinds || !makers()[slot]) {
    ENG_LOGW("MapPopups", "no pop-up registered for kind %d", static_cast<int>(kind));
    return nullptr;
  }
  return makers()[slot]();
}

}  // namespace game
