#pragma once
// The one place through which the game reports player progress to the analytics service
// (through the host bridge). No state; main thread only; every call returns at once.

#include <cstdint>
#include <string>

namespace game {

class AnalyticsManager {
 public:
  static AnalyticsManager& getIntance();

  // Nothing to set up on the game's side.
  bool init() { return true; }

  void startLevel(const std::string& level);
  void finishLevel(const std::string& level);
  void failLevel(const std::string& level);
  // The player's level property: the level just won.
  void useLevel(int32_t level);

  // The level text of the reports: the number in decimal.
  static std::string levelText(int32_t level) { return std::to_string(level); }

 private:
  AnalyticsManager() = default;
};

}  // namespace game
