/*
 * Converts finished games to JSON or plain text, reads a game's JSON back, and condenses many
 * games into one summary. reportJson and parseReportJson are two halves of one format: the key
 * names, and the choice between null and a missing key, have to match on both sides. summarise
 * sorts the games by seed, sorts their results into won, failed and unfinished, and feeds lists of
 * figures to spreadOf, whose results the two summary writers print. JSON trees are owned by a
 * JsonPtr at the root, and the small builders return loose items that their caller must attach.
 */
#include "sim/SimReport.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace sim {
namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

cJSON* number(double v) {
  return cJSON_CreateNumber(v);
}
// Whole numbers of any size exactly as written (a double would round large seeds).
cJSON* whole(uint64_t v) {
  // A raw item is printed as it stands, without quotes. As a double, 9007199254740993 would come
  // out as 9007199254740992. cJSON copies the text, so the temporary string may go.
  return cJSON_CreateRaw(std::to_string(v).c_str());
}

// Gives an array of rows, each as long as its own source row. The result belongs to the caller
// until it is added to a tree.
cJSON* gridJson(const std::vector<std::vector<int32_t>>& rows) {
  cJSON* out = cJSON_CreateArray();
  for (const auto& row : rows) {
    cJSON* line = cJSON_CreateArray();
    for (int32_t v : row) cJSON_AddItemToArray(line, number(v));
    cJSON_AddItemToArray(out, line);
  }
  return out;
}

// The keys "ball" and "landed" are present for each shot, as null when there is nothing to tell,
// while "predicted" is left out altogether. parseReportJson tests for objects, so it reads both
// forms as absent.
cJSON* shotJson(const ShotReport& shot) {
  cJSON* o = cJSON_CreateObject();
  cJSON_AddStringToObject(o, "action", shot.action.c_str());
  if (shot.ballKind) {
    cJSON* ball = cJSON_AddObjectToObject(o, "ball");
    cJSON_AddNumberToObject(ball, "kind", *shot.ballKind);
    cJSON_AddNumberToObject(ball, "colour", shot.ballColour);
  } else {
    cJSON_AddNullToObject(o, "ball");
  }
  if (shot.landed) {
    cJSON* landed = cJSON_AddObjectToObject(o, "landed");
    cJSON_AddNumberToObject(landed, "col", shot.landed->col);
    cJSON_AddNumberToObject(landed, "row", shot.landed->row);
  } else {
    cJSON_AddNullToObject(o, "landed");
  }
  cJSON_AddNumberToObject(o, "cleared", shot.cleared);
  cJSON_AddNumberToObject(o, "fell", shot.fell);
  cJSON_AddNumberToObject(o, "score", shot.score);
  cJSON_AddNumberToObject(o, "moves_left", shot.movesLeft);
  cJSON_AddNumberToObject(o, "combo", shot.combo);
  cJSON_AddNumberToObject(o, "state", shot.state);
  if (shot.predicted) {
    cJSON* p = cJSON_AddObjectToObject(o, "predicted");
    // A prediction without a cell leaves out "col" and "row"; the reader takes the presence of
    // "col" as the sign that there is a cell.
    if (shot.predicted->cell) {
      cJSON_AddNumberToObject(p, "col", shot.predicted->cell->col);
      cJSON_AddNumberToObject(p, "row", shot.predicted->cell->row);
    }
    cJSON_AddStringToObject(p, "end", shot.predicted->end.c_str());
    cJSON_AddBoolToObject(p, "taken", shot.predicted->taken);
  }
  return o;
}

// Prints the tree on one line with no newline at its end. The tree stays with the caller, but the
// text was allocated by cJSON and must go back through cJSON_free. If printing fails, the result
// is an empty object, which parseReportJson refuses for want of a "result".
std::string printed(cJSON* root) {
  char* text = cJSON_PrintUnformatted(root);
  std::string out = text ? text : "{}";
  cJSON_free(text);
  return out;
}

cJSON* spreadJson(const Spread& s) {
  cJSON* o = cJSON_CreateObject();
  cJSON_AddNumberToObject(o, "count", s.count);
  // Two decimals: a mean of 3.14159 is written as 3.14. The other figures are values picked from
  // the list, so they need no rounding.
  cJSON_AddNumberToObject(o, "mean", std::round(s.mean * 100) / 100);
  cJSON_AddNumberToObject(o, "min", s.min);
  cJSON_AddNumberToObject(o, "p10", s.p10);
  cJSON_AddNumberToObject(o, "p25", s.p25);
  cJSON_AddNumberToObject(o, "median", s.median);
  cJSON_AddNumberToObject(o, "p75", s.p75);
  cJSON_AddNumberToObject(o, "p90", s.p90);
  cJSON_AddNumberToObject(o, "max", s.max);
  return o;
}

// A missing key, a value that is no number and a null `o` all give the fallback, since the cJSON
// calls accept null. Callers can therefore look inside an object without first checking that it
// was there. Fractions are cut off, not rounded.
int intOf(const cJSON* o, const char* key, int fallback = 0) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(o, key);
  return cJSON_IsNumber(item) ? static_cast<int>(item->valuedouble) : fallback;
}

// A null `array` runs the loop zero times, so a report without the key yields an empty grid.
std::vector<std::vector<int32_t>> gridOf(const cJSON* array) {
  std::vector<std::vector<int32_t>> rows;
  const cJSON* line = nullptr;
  cJSON_ArrayForEach(line, array) {
    std::vector<int32_t> row;
    const cJSON* v = nullptr;
    cJSON_ArrayForEach(v, line) row.push_back(static_cast<int32_t>(v->valuedouble));
    rows.push_back(std::move(row));
  }
  return rows;
}

// With a count of 0 the other fields describe nothing, hence the dash.
std::string spreadText(const Spread& s) {
  if (s.count == 0) return "-";
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "min %g, p10 %g, p25 %g, median %g, p75 %g, p90 %g, max %g (mean %.1f)", s.min,
                s.p10, s.p25, s.median, s.p75, s.p90, s.max, s.mean);
  return buffer;
}

}  // namespace

// A win earns at least one star whatever the score, so bars[0] is not looked at. With bars 1000,
// 2000, 3000 a won game scoring 2500 passes the second bar and gets 2 stars, and one scoring 500
// gets 1. A short list limits the stars: two bars allow 2 at most, and one or none allow 1.
int starsForScore(const std::string& result, int32_t score, const std::vector<int32_t>& bars) {
  if (result != "won") return 0;
  if (bars.size() >= 3 && score >= bars[2]) return 3;
  if (bars.size() >= 2 && score >= bars[1]) return 2;
  return 1;
}

// Writes the complete game, with every shot and the final board. A key added or renamed here needs
// the same change in parseReportJson. The tree is freed when `root` goes out of scope, after the
// text has been made.
std::string reportJson(const GameReport& r) {
  JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
  cJSON* o = root.get();
  cJSON_AddNumberToObject(o, "level", r.level);
  cJSON_AddItemToObject(o, "seed", whole(r.seed));
  cJSON_AddNumberToObject(o, "gamemode", r.gamemode);
  cJSON_AddStringToObject(o, "result", r.result.c_str());
  cJSON_AddNumberToObject(o, "score", r.score);
  cJSON_AddNumberToObject(o, "stars", r.stars);
  cJSON_AddNumberToObject(o, "shots_fired", r.shotsFired);
  cJSON_AddNumberToObject(o, "moves_left", r.movesLeft);
  cJSON* target = cJSON_AddObjectToObject(o, "target");
  cJSON_AddNumberToObject(target, "count", r.targetCount);
  cJSON_AddNumberToObject(target, "collected", r.targetCollected);
  cJSON* shots = cJSON_AddArrayToObject(o, "shots");
  for (const ShotReport& shot : r.shots) cJSON_AddItemToArray(shots, shotJson(shot));
  cJSON_AddItemToObject(o, "board", gridJson(r.board.grid));
  cJSON_AddItemToObject(o, "buffs", gridJson(r.board.buffs));
  cJSON_AddItemToObject(o, "frames", whole(r.frames));
  // Rounded to microseconds, so that the tail of digits from adding up frame times stays out of
  // the report.
  cJSON_AddNumberToObject(o, "game_seconds", std::round(r.gameSeconds * 1e6) / 1e6);
  // A negative time is raised to 0 first, because the cast to unsigned would turn -1 into
  // 18446744073709551615.
  cJSON_AddItemToObject(o, "wall_ms", whole(static_cast<uint64_t>(std::max(0LL, r.wallMs))));
  return printed(o);
}

// Reads what reportJson wrote. Text that is not a JSON object, or has no "result" string, gives
// nullopt; other missing fields fall back to 0, empty or absent. Strings are copied into the
// report, so nothing in it points into the tree once that is freed.
std::optional<GameReport> parseReportJson(const std::string& text) {
  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  if (!cJSON_IsObject(root.get())) return std::nullopt;
  const cJSON* o = root.get();
  GameReport r;
  r.level = intOf(o, "level");
  const cJSON* seed = cJSON_GetObjectItemCaseSensitive(o, "seed");
  r.seed = cJSON_IsNumber(seed) ? static_cast<uint64_t>(seed->valuedouble) : 0;
  r.gamemode = intOf(o, "gamemode");
  const cJSON* result = cJSON_GetObjectItemCaseSensitive(o, "result");
  if (!cJSON_IsString(result)) return std::nullopt;
  r.result = result->valuestring;
  r.score = intOf(o, "score");
  r.stars = intOf(o, "stars");
  r.shotsFired = intOf(o, "shots_fired");
  r.movesLeft = intOf(o, "moves_left");
  const cJSON* target = cJSON_GetObjectItemCaseSensitive(o, "target");
  // `target` may be null here; intOf then gives 0 for both counts.
  r.targetCount = intOf(target, "count");
  r.targetCollected = intOf(target, "collected");
  const cJSON* shot = nullptr;
  cJSON_ArrayForEach(shot, cJSON_GetObjectItemCaseSensitive(o, "shots")) {
    ShotReport s;
    const cJSON* action = cJSON_GetObjectItemCaseSensitive(shot, "action");
    s.action = cJSON_IsString(action) ? action->valuestring : "";
    const cJSON* ball = cJSON_GetObjectItemCaseSensitive(shot, "ball");
    // A null "ball" leaves ballKind empty, which is how the writers know that the action had no
    // ball.
    if (cJSON_IsObject(ball)) {
      s.ballKind = intOf(ball, "kind");
      s.ballColour = intOf(ball, "colour");
    }
    const cJSON* landed = cJSON_GetObjectItemCaseSensitive(shot, "landed");
    if (cJSON_IsObject(landed)) s.landed = Cell{intOf(landed, "col"), intOf(landed, "row")};
    s.cleared = intOf(shot, "cleared");
    s.fell = intOf(shot, "fell");
    s.score = intOf(shot, "score");
    s.movesLeft = intOf(shot, "moves_left");
    s.combo = intOf(shot, "combo");
    s.state = intOf(shot, "state");
    const cJSON* predicted = cJSON_GetObjectItemCaseSensitive(shot, "predicted");
    // A report played without predictions lacks this key, and the shot's `predicted` stays empty,
    // so summarise skips it.
    if (cJSON_IsObject(predicted)) {
      Prediction p;
      if (cJSON_GetObjectItemCaseSensitive(predicted, "col")) {
        p.cell = Cell{intOf(predicted, "col"), intOf(predicted, "row")};
      }
      const cJSON* end = cJSON_GetObjectItemCaseSensitive(predicted, "end");
      p.end = cJSON_IsString(end) ? end->valuestring : "";
      p.taken = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(predicted, "taken"));
      s.predicted = std::move(p);
    }
    r.shots.push_back(std::move(s));
  }
  r.board.grid = gridOf(cJSON_GetObjectItemCaseSensitive(o, "board"));
  r.board.buffs = gridOf(cJSON_GetObjectItemCaseSensitive(o, "buffs"));
  const cJSON* frames = cJSON_GetObjectItemCaseSensitive(o, "frames");
  r.frames = cJSON_IsNumber(frames) ? static_cast<unsigned long>(frames->valuedouble) : 0;
  const cJSON* seconds = cJSON_GetObjectItemCaseSensitive(o, "game_seconds");
  r.gameSeconds = cJSON_IsNumber(seconds) ? seconds->valuedouble : 0;
  const cJSON* wall = cJSON_GetObjectItemCaseSensitive(o, "wall_ms");
  r.wallMs = cJSON_IsNumber(wall) ? static_cast<long long>(wall->valuedouble) : 0;
  return r;
}

// The same game for a reader at a terminal: a heading, one line per shot, the board and the
// timings. Each piece is formatted into the shared `line` buffer and appended before the next one
// overwrites it; snprintf cuts a piece that is too long instead of running past the end.
std::string reportText(const GameReport& r) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "level %d (gamemode %d), seed %llu: %s, score %d, %d star(s)\n"
                "shots fired %d, moves left %d, target %d of %d\n",
                r.level, r.gamemode, static_cast<unsigned long long>(r.seed), r.result.c_str(),
                r.score, r.stars, r.shotsFired, r.movesLeft, r.targetCollected, r.targetCount);
  out += line;
  int index = 1;
  for (const ShotReport& s : r.shots) {
    std::string ball = s.ballKind ? "kind " + std::to_string(*s.ballKind) + " colour " +
                                        std::to_string(s.ballColour)
                                  : std::string("-");
    std::string landed =
        s.landed ? "(" + std::to_string(s.landed->col) + ", " + std::to_string(s.landed->row) + ")"
                 : std::string("-");
    // The widths are minimums that line the columns up: shot 7 starts as "  7." and a two-letter
    // action is padded to six characters. A longer value pushes the rest of its line to the right.
    std::snprintf(line, sizeof line,
                  "%3d. %-6s ball %-18s landed %-9s cleared %3d fell %3d score %7d moves %3d "
                  "combo %d state %d\n",
                  index++, s.action.c_str(), ball.c_str(), landed.c_str(), s.cleared, s.fell,
                  s.score, s.movesLeft, s.combo, s.state);
    out += line;
    if (s.predicted) {
      out.pop_back();  // the line's end
      const Prediction& p = *s.predicted;
      // "taken" goes before the cell, so a prediction with both shows the word alone; one with
      // neither shows a dash. A line might read "predicted (4, 7) at" and the end's name, with
      // MISSED added when the prediction does not agree with where the shot landed.
      out +=
          " predicted " +
          (p.taken  ? std::string("taken")
           : p.cell ? "(" + std::to_string(p.cell->col) + ", " + std::to_string(p.cell->row) + ")"
                    : std::string("-")) +
          " at " + p.end + (p.agreesWith(s.landed) ? "" : " MISSED") + "\n";
    }
  }
  out += "board:\n";
  for (const auto& row : r.board.grid) {
    std::string text = "  ";
    for (int32_t v : row) {
      // Four characters a cell keep the columns straight for values from -999 to 9999; values that
      // fill all four touch their neighbour.
      std::snprintf(line, sizeof line, "%4d", v);
      text += line;
    }
    out += text + "\n";
  }
  std::snprintf(line, sizeof line, "frames %lu, game time %.3f s, wall time %lld ms\n", r.frames,
                r.gameSeconds, r.wallMs);
  out += line;
  return out;
}

// Takes the list by value because it sorts it, leaving the caller's copy in its own order. An
// empty list returns with just the count set: there is no first or last value to read and the mean
// would divide by zero.
Spread spreadOf(std::vector<double> values) {
  Spread s;
  s.count = static_cast<int>(values.size());
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / static_cast<double>(values.size());
  // Nearest rank: the smallest value with at least p of the values at or below it.
  auto at = [&values](double p) {
    // With 10 values and p = 0.25 the rank is ceil(2.5) = 3, so the third smallest is taken, at
    // index 2. With 4 values the median is the second smallest, not the average of the middle two.
    const double rank = std::ceil(p * static_cast<double>(values.size()));
    // The lower bound keeps a rank of 0 from wrapping round when 1 is taken off an unsigned index;
    // the upper one in the next line keeps the index inside the list.
    const size_t i = static_cast<size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(i, values.size() - 1)];
  };
  s.min = values.front();
  s.p10 = at(0.10);
  s.p25 = at(0.25);
  s.median = at(0.50);
  s.p75 = at(0.75);
  s.p90 = at(0.90);
  s.max = values.back();
  return s;
}

// Gathers the reports of a batch. `errors` counts the games that gave no report: they are part of
// `runs`, but no score or spread includes them. With 98 reports and 2 errors, `runs` is 100 and
// each overall spread has a count of 98. The jobs and wall time are filled in by the caller.
RunSummary summarise(int32_t level, uint64_t firstSeed, std::vector<GameReport> games, int errors) {
  RunSummary s;
  s.level = level;
  s.firstSeed = firstSeed;
  s.errors = errors;
  s.runs = static_cast<int>(games.size()) + errors;
  // Makes the list independent of the order in which the reports come in.
  std::sort(games.begin(), games.end(),
            [](const GameReport& a, const GameReport& b) { return a.seed < b.seed; });
  std::vector<double> score, winScore, moves, winMoves, shots;
  for (const GameReport& g : games) {
    // Won games go into the win lists as well as the overall ones below. Any result other than
    // "won" or "failed" counts as unfinished, so the three counts add up to the number of reports.
    if (g.result == "won") {
      ++s.won;
      winScore.push_back(g.score);
      winMoves.push_back(g.movesLeft);
    } else if (g.result == "failed") {
      ++s.failed;
    } else {
      ++s.unfinished;
    }
    score.push_back(g.score);
    moves.push_back(g.movesLeft);
    shots.push_back(g.shotsFired);
    s.gameSeconds += g.gameSeconds;
    for (const ShotReport& shot : g.shots) {
      if (!shot.predicted) continue;
      // One tally for each kind of path end, found by its name. A plain search will do, as it
      // walks just the distinct names met so far.
      auto it = std::find_if(s.predictions.begin(), s.predictions.end(),
                             [&](const auto& a) { return a.end == shot.predicted->end; });
      // The first shot with this end opens its tally. `it` must be set anew from the insert, since
      // growing the vector may move its elements.
      if (it == s.predictions.end())
        it = s.predictions.insert(s.predictions.end(), {shot.predicted->end});
      ++it->shots;
      if (shot.predicted->agreesWith(shot.landed)) ++it->agreed;
    }
  }
  // Ordered by name, so the output does not depend on which end turned up first.
  std::sort(s.predictions.begin(), s.predictions.end(),
            [](const auto& a, const auto& b) { return a.end < b.end; });
  s.score = spreadOf(score);
  s.winScore = spreadOf(winScore);
  s.movesLeft = spreadOf(moves);
  s.winMovesLeft = spreadOf(winMoves);
  s.shotsFired = spreadOf(shots);
  // Moved last, because the loop above still reads the games.
  s.games = std::move(games);
  return s;
}

// The batch as JSON: counts, spreads, then a short entry per game without its shots or board. To
// see those, play the seed by itself.
std::string summaryJson(const RunSummary& s) {
  JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
  cJSON* o = root.get();
  cJSON_AddNumberToObject(o, "level", s.level);
  cJSON_AddItemToObject(o, "first_seed", whole(s.firstSeed));
  cJSON_AddNumberToObject(o, "runs", s.runs);
  cJSON_AddNumberToObject(o, "won", s.won);
  cJSON_AddNumberToObject(o, "failed", s.failed);
  cJSON_AddNumberToObject(o, "unfinished", s.unfinished);
  cJSON_AddNumberToObject(o, "errors", s.errors);
  // A fraction with four decimals: 2 wins in 3 would be 0.6667, which summaryText shows as 66.7 %.
  cJSON_AddNumberToObject(o, "win_rate", std::round(s.winRate() * 10000) / 10000);
  cJSON_AddItemToObject(o, "score", spreadJson(s.score));
  cJSON_AddItemToObject(o, "win_score", spreadJson(s.winScore));
  cJSON_AddItemToObject(o, "moves_left", spreadJson(s.movesLeft));
  cJSON_AddItemToObject(o, "win_moves_left", spreadJson(s.winMovesLeft));
  cJSON_AddItemToObject(o, "shots_fired", spreadJson(s.shotsFired));
  // Left out when no shot carried a prediction. Otherwise an object keyed by the path's end, each
  // with its shots and how many agreed.
  if (!s.predictions.empty()) {
    cJSON* predictions = cJSON_AddObjectToObject(o, "predictions");
    for (const auto& a : s.predictions) {
      cJSON* item = cJSON_AddObjectToObject(predictions, a.end.c_str());
      cJSON_AddNumberToObject(item, "shots", a.shots);
      cJSON_AddNumberToObject(item, "agreed", a.agreed);
    }
  }
  cJSON* games = cJSON_AddArrayToObject(o, "games");
  for (const GameReport& g : s.games) {
    cJSON* item = cJSON_CreateObject();
    cJSON_AddItemToObject(item, "seed", whole(g.seed));
    cJSON_AddStringToObject(item, "result", g.result.c_str());
    cJSON_AddNumberToObject(item, "score", g.score);
    cJSON_AddNumberToObject(item, "stars", g.stars);
    cJSON_AddNumberToObject(item, "shots_fired", g.shotsFired);
    cJSON_AddNumberToObject(item, "moves_left", g.movesLeft);
    cJSON_AddNumberToObject(item, "game_seconds", std::round(g.gameSeconds * 1e3) / 1e3);
    cJSON_AddItemToArray(games, item);
  }
  cJSON_AddNumberToObject(o, "jobs", s.jobs);
  cJSON_AddNumberToObject(o, "game_seconds", std::round(s.gameSeconds * 1e3) / 1e3);
  cJSON_AddItemToObject(o, "wall_ms", whole(static_cast<uint64_t>(std::max(0LL, s.wallMs))));
  return printed(o);
}

std::string summaryText(const RunSummary& s) {
  char line[320];
  std::string out;
  // The last seed is the first plus runs - 1: 10 runs from seed 5 print as 5..14. Games that
  // failed to play are in `runs`, so the range covers their seeds too. With no runs the first seed
  // is printed twice, avoiding a step below it.
  std::snprintf(line, sizeof line,
                "level %d, seeds %llu..%llu: %d runs, %d won, %d failed, %d unfinished, %d "
                "errors; win rate %.1f %%\n",
                s.level, static_cast<unsigned long long>(s.firstSeed),
                static_cast<unsigned long long>(s.firstSeed + (s.runs > 0 ? s.runs - 1 : 0)),
                s.runs, s.won, s.failed, s.unfinished, s.errors, s.winRate() * 100);
  out += line;
  out += "score:           " + spreadText(s.score) + "\n";
  out += "score of wins:   " + spreadText(s.winScore) + "\n";
  out += "moves left:      " + spreadText(s.movesLeft) + "\n";
  out += "left after wins: " + spreadText(s.winMovesLeft) + "\n";
  out += "shots fired:     " + spreadText(s.shotsFired) + "\n";
  for (const auto& a : s.predictions) {
    // `agreed` out of `shots`: 45 of 50 prints as 90.00 %.
    std::snprintf(line, sizeof line, "predicted, path ending at %s: %d of %d shots (%.2f %%)\n",
                  a.end.c_str(), a.agreed, a.shots, a.shots > 0 ? 100.0 * a.agreed / a.shots : 0.0);
    out += line;
  }
  // The last figure is how much faster than real time the batch ran: 3600 s of game time in 2000
  // ms is 3600 * 1000 / 2000 = 1800x. A wall time of 0 ms prints 0x in place of a division by
  // zero.
  std::snprintf(line, sizeof line, "%d worker(s), %.1f s of game time in %lld ms (%.0fx)\n", s.jobs,
                s.gameSeconds, s.wallMs,
                s.wallMs > 0 ? s.gameSeconds * 1000 / static_cast<double>(s.wallMs) : 0.0);
  out += line;
  return out;
}

}  // namespace sim
