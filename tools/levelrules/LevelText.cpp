/*
 * Writes a level's keys and rows as compact JSON text, building it by plain string joining in one
 * fixed key order, so equal input gives equal text.
 */
#include "levelrules/LevelText.h"

#include <algorithm>

namespace levelrules {
namespace {

std::string list(const std::vector<int32_t>& numbers) {
  std::string out = "[";
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
  return out + "]";
}

std::string rowLines(const Rows& rows) {
  std::string out;
  // The comma goes after every row but the last, as JSON allows no trailing one.
  for (size_t r = 0; r < rows.size(); ++r)
    out += list(rows[r]) + (r + 1 < rows.size() ? ",\n" : "\n");
  return out;
}

bool anySet(const std::vector<int32_t>& row) {
  return std::any_of(row.begin(), row.end(), [](int32_t n) { return n != 0; });
}

}  // namespace

std::string compactLevelText(const LevelKeys& keys, const Rows& grid, const Rows& buffs) {
  std::string out = "{\"gamemode\":" + std::to_string(static_cast<int>(keys.mode)) +
                    ",\"WitchColor\":" + std::to_string(keys.colours) +
                    ",\"Limit\":" + std::to_string(keys.limit) +
                    ",\"Score\":" + list({keys.score.begin(), keys.score.end()});
  if (keys.bubbles) out += ",\"Bubbles\":" + list({keys.bubbles->begin(), keys.bubbles->end()});
  out += ",\n\"tile_grid\":[\n" + rowLines(grid) + "]";
  // Only trailing rows are dropped, since a row's index ties it to its board row: with rows [0,0],
  // [0,5], [0,0] the count falls from 3 to 2 and the empty first row stays.
  size_t buffRows = buffs.size();
  while (buffRows > 0 && !anySet(buffs[buffRows - 1])) --buffRows;
  if (buffRows > 0) {
    out += ",\n\"tile_buff\":[\n" + rowLines(Rows(buffs.begin(), buffs.begin() + long(buffRows))) +
           "]";
  }
  return out + "}\n";
}

}  // namespace levelrules
