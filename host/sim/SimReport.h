#pragma once
// What one simulated game reports, and the summary of many. The JSON form keeps the keys
// in a fixed order, so the same game prints the same bytes (only "wall_ms" differs).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// Where the bot's predictor said a shot would rest, asked for with --predict.
struct Prediction {
  std::optional<Cell> cell;  // empty when the shot was to rest nowhere or be taken
  std::string end;           // how the traced path ended: "ball", "top", "bottom" or "none"
  bool taken = false;        // the ball it ends on takes the shot (a black hole, a machine)
  // Whether the shot did rest where the predictor said.
  bool agreesWith(const std::optional<Cell>& landed) const {
    return taken ? !landed : cell == landed;
  }
};

struct ShotReport {
  std::string action;
  // The ball fired; empty for actions that fire nothing (swap, loading a booster).
  std::optional<int32_t> ballKind;
  int32_t ballColour = 0;
  std::optional<Cell> landed;  // level-file coordinates
  int cleared = 0;
  int fell = 0;
  int32_t score = 0;  // the level's total once the board is quiet again
  int movesLeft = 0;
  int32_t combo = 0;
  int32_t state = 0;                    // GameState
  std::optional<Prediction> predicted;  // only with --predict, for shots fired
};

struct BoardReport {
  std::vector<std::vector<int32_t>> grid;   // config numbers, level-file rows
  std::vector<std::vector<int32_t>> buffs;  // BuffType of each cell's ball
};

struct GameReport {
  int32_t level = 0;
  uint64_t seed = 0;
  int32_t gamemode = 0;
  std::string result = "unfinished";  // "won", "failed" or "unfinished"
  int32_t score = 0;
  int stars = 0;
  int shotsFired = 0;
  int movesLeft = 0;  // at the win for a won level (the celebration then fires the rest)
  int targetCount = 0;
  int targetCollected = 0;
  std::vector<ShotReport> shots;
  BoardReport board;
  unsigned long frames = 0;
  double gameSeconds = 0;
  long long wallMs = 0;
};

// The report of a game that could not be played: a message for standard error.
struct GameOutcome {
  GameReport report;
  std::string error;  // empty when the game ran
  bool ok() const { return error.empty(); }
};

// Stars by the win card's rule: 3 at or above the third threshold, 2 at or above the
// second, else 1; none for a game that was not won.
int starsForScore(const std::string& result, int32_t score, const std::vector<int32_t>& bars);

std::string reportJson(const GameReport& report);
std::string reportText(const GameReport& report);
// Reads back what reportJson wrote (the worker processes hand their reports over so).
std::optional<GameReport> parseReportJson(const std::string& text);

// The distribution of one number over many games.
struct Spread {
  int count = 0;
  double mean = 0;
  double min = 0, p10 = 0, p25 = 0, median = 0, p75 = 0, p90 = 0, max = 0;
};
Spread spreadOf(std::vector<double> values);

struct RunSummary {
  int32_t level = 0;
  uint64_t firstSeed = 0;
  int runs = 0;
  int won = 0, failed = 0, unfinished = 0, errors = 0;
  Spread score;         // every game
  Spread winScore;      // won games
  Spread movesLeft;     // every game
  Spread winMovesLeft;  // won games
  Spread shotsFired;    // every game
  int jobs = 0;
  long long wallMs = 0;           // the whole batch
  double gameSeconds = 0;         // summed over the games
  std::vector<GameReport> games;  // in seed order
  // With --predict: fired shots and those that rested where predicted, by how the path ended.
  struct Agreement {
    std::string end;
    int shots = 0, agreed = 0;
  };
  std::vector<Agreement> predictions;
  double winRate() const { return runs > 0 ? static_cast<double>(won) / runs : 0; }
};

RunSummary summarise(int32_t level, uint64_t firstSeed, std::vector<GameReport> games, int errors);
std::string summaryJson(const RunSummary& summary);
std::string summaryText(const RunSummary& summary);

}  // namespace sim
