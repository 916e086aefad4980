/*
 * Reads the simulator's JSON summary into figures, then derives a Limit and three star thresholds
 * from them by plain arithmetic, with no state kept between calls. The shots of each won game,
 * gathered while reading, are what the Limit is later picked from.
 */
#include "editor/EstimateFigures.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace editor {
namespace {

// A missing key, a missing outer object or a value that is not a number all give 0, because
// cJSON's lookups accept a null object.
double numberAt(const cJSON* object, const char* key, const char* inner = nullptr) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  if (inner) item = cJSON_GetObjectItemCaseSensitive(item, inner);
  return cJSON_IsNumber(item) ? item->valuedouble : 0;
}

}  // namespace

std::optional<EstimateFigures> readSummary(const std::string& json, int limit) {
  std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(json.c_str()), cJSON_Delete);
  if (!root || !cJSON_IsObject(root.get())) return std::nullopt;
  const cJSON* games = cJSON_GetObjectItemCaseSensitive(root.get(), "games");
  // A missing games array rejects the summary, while other missing figures just read as 0.
  if (!cJSON_IsArray(games)) return std::nullopt;
  EstimateFigures f;
  f.limit = limit;
  f.runs = static_cast<int>(numberAt(root.get(), "runs"));
  f.won = static_cast<int>(numberAt(root.get(), "won"));
  f.winRate = numberAt(root.get(), "win_rate");
  f.medianShots = numberAt(root.get(), "shots_fired", "median");
  f.medianMovesLeft = numberAt(root.get(), "win_moves_left", "median");
  f.winScoreP10 = numberAt(root.get(), "win_score", "p10");
  f.winScoreMedian = numberAt(root.get(), "win_score", "median");
  f.winScoreP90 = numberAt(root.get(), "win_score", "p90");
  const cJSON* game = nullptr;
  cJSON_ArrayForEach(game, games) {
    const cJSON* result = cJSON_GetObjectItemCaseSensitive(game, "result");
    if (cJSON_IsString(result) && std::string(result->valuestring) == "won")
      f.winShots.push_back(static_cast<int>(numberAt(game, "shots_fired")));
  }
  return f;
}

int limitForShare(std::vector<int> winShots, int runs, double share) {
  // The small subtraction stops rounding from asking for one win too many: 0.55 * 100 can land a
  // hair above 55 and would otherwise round up to 56.
  const int need = static_cast<int>(std::ceil(share * runs - 1e-9));
  if (need <= 0 || static_cast<int>(winShots.size()) < need) return 0;
  std::sort(winShots.begin(), winShots.end());
  // The need-th smallest count covers need wins. For 5 runs, a share of 0.6 and wins at 12, 9, 15
  // and 10 shots, need is 3 and the answer is 12.
  return winShots[static_cast<size_t>(need - 1)];
}

std::array<int32_t, 3> starThresholds(const EstimateFigures& f) {
  auto hundreds = [](double v) { return static_cast<int32_t>(std::floor(v / 100 + 0.5)) * 100; };
  std::array<int32_t, 3> s;
  // The first threshold is cut down to a hundred, the others rounded to the nearest. Scores of
  // 3450, 5260 and 5290 give 3100, 5300 and 5400, the last raised to stay above the second.
  // Without wins the result is 100, 200 and 300.
  s[0] = std::max<int32_t>(100, static_cast<int32_t>(f.winScoreP10 * 0.9 / 100) * 100);
  s[1] = std::max(hundreds(f.winScoreMedian), s[0] + 100);
  s[2] = std::max(hundreds(f.winScoreP90), s[1] + 100);
  return s;
}

}  // namespace editor
