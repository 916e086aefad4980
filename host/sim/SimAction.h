#pragma once
// One thing the simulated player does with the launcher: fire at an angle, swap the two
// balls, or take a fire or bomb booster into the launcher (the next angle fires it).

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimAction {
  enum class Kind { Aim, Swap, Fire, Bomb };

  Kind kind = Kind::Aim;
  // Degrees above the horizontal at the launcher (90 is straight up); Aim only.
  double angle = 90;

  static SimAction aim(double degrees) { return {Kind::Aim, degrees}; }
  static SimAction swap() { return {Kind::Swap, 0}; }
  static SimAction fire() { return {Kind::Fire, 0}; }
  static SimAction bomb() { return {Kind::Bomb, 0}; }

  bool firesBall() const { return kind == Kind::Aim; }
  bool operator==(const SimAction& other) const {
    return kind == other.kind && (kind != Kind::Aim || angle == other.angle);
  }
};

// "swap", "fire", "bomb", or the angle as the shortest text that reads back the same.
std::string actionText(const SimAction& action);
// One action from its text; empty when the text is neither a word above nor a finite number.
std::optional<SimAction> parseAction(const std::string& text);

struct ActionListParse {
  std::vector<SimAction> actions;
  std::string error;  // empty when every entry was understood
  bool ok() const { return error.empty(); }
};
// A comma-separated list ("90,60.5,swap,fire,120"); spaces around entries are allowed.
ActionListParse parseActionList(const std::string& text);
std::string actionListText(const std::vector<SimAction>& actions);

}  // namespace sim
