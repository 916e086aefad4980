/*
 * Turns launcher actions into text and back, one at a time or as a comma-separated list. The list
 * parser cuts at commas and hands each piece to the single-action parser, which trims it and tries
 * the three words before a number. Writing a list and parsing it again gives equal actions as long
 * as the angles are finite.
 */
#include "sim/SimAction.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

// Strips spaces and tabs only, so a stray newline stays and makes the entry fail to parse.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string actionText(const SimAction& action) {
  switch (action.kind) {
    case SimAction::Kind::Swap:
      return "swap";
    case SimAction::Kind::Fire:
      return "fire";
    case SimAction::Kind::Bomb:
      return "bomb";
    case SimAction::Kind::Aim:
      break;
  }
  // The shortest text that reads back as the same double, so records replay exactly.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, action.angle);
  return ec == std::errc() ? std::string(buffer, end) : std::string("90");
}

std::optional<SimAction> parseAction(const std::string& raw) {
  const std::string text = trimmed(raw);
  if (text == "swap") return SimAction::swap();
  if (text == "fire") return SimAction::fire();
  if (text == "bomb") return SimAction::bomb();
  if (text.empty()) return std::nullopt;
  double angle = 0;
  // from_chars takes a leading minus but not a plus, so one plus is stepped over.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), angle);
  // The number must use up the whole text, so "90x" is refused; from_chars also reads "inf" and
  // "nan", which the finite check rejects.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(angle)) {
    return std::nullopt;
  }
  return SimAction::aim(angle);
}

ActionListParse parseActionList(const std::string& text) {
  ActionListParse result;
  size_t start = 0;
  int index = 1;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string entry =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::optional<SimAction> action = parseAction(entry);
    if (!action) {
      result.error = "action " + std::to_string(index) + " \"" + trimmed(entry) +
                     "\" is neither an angle in degrees nor swap, fire or bomb";
      result.actions.clear();
      return result;
    }
    result.actions.push_back(*action);
    // Checked after parsing, so empty text or a trailing comma ("90,") yields an empty entry and
    // an error.
    if (comma == std::string::npos) break;
    start = comma + 1;
    ++index;
  }
  return result;
}

std::string actionListText(const std::vector<SimAction>& actions) {
  std::string out;
  for (const SimAction& action : actions) {
    if (!out.empty()) out += ',';
    out += actionText(action);
  }
  return out;
}

}  // namespace sim
