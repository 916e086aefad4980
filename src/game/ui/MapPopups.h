#pragma once
// The pop-ups the map opens whose screens live elsewhere: settings, help and the daily
// bonus. Each screen registers its maker once (at start-up); the map asks for a new pop-up
// by kind and adds it above itself. Without a maker the map opens nothing for that kind.

#include <cstdint>
#include <functional>

namespace eng {
class Node;
}

namespace game {

enum class MapPopup : int32_t {
  // The settings as the map shows them: contact and more games, no back or replay.
  Settings = 0,
  Help = 1,
  // The daily bonus, opened by the map itself once after a new day.
  DailyBonus = 2,
};

class MapPopups {
 public:
  // Builds a new pop-up, autoreleased; null when it cannot be built.
  using Maker = std::function<eng::Node*()>;

  // Replaces the maker of `kind`; an empty maker removes it.
  static void setMaker(MapPopup kind, Maker maker);
  static bool hasMaker(MapPopup kind);
  // A new pop-up of `kind`; null (with a log line) when none is registered.
  static eng::Node* create(MapPopup kind);
};

}  // namespace game
