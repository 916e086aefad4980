#pragma once
// The bot's estimate of a level: the casual bot of the simulator plays it over 100 seeds
// (lumarids-sim --runs, its games in worker processes, so the editor keeps running), and
// then, to suggest a Limit and Score, as the shipped levels are tuned: at a generous Limit
// when it won too few, for the smallest Limit at which it wins the wanted share, and once
// more at that Limit for the star thresholds.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor/EstimateFigures.h"
#include "editor/LevelDraft.h"
#include "editor/SimProcess.h"

namespace editor {

struct EstimateSetup {
  LevelDraft draft;
  std::string program;    // the simulator
  std::string resources;  // the game's resources, when not beside the simulator
  std::string scratch;    // a folder for the level files the games read
  int runs = 100;
  uint64_t firstSeed = 1;
  double share = 0.8;  // of its games the bot should win at the suggested Limit
  int jobs = 0;        // worker processes (0: one per core)
};

struct Suggestion {
  int limit = 0;
  std::array<int32_t, 3> score = {0, 0, 0};
  double winRate = 0;  // the bot's at that Limit
};

class Estimate {
 public:
  enum class Stage { AsGiven, Generous, Tuned, Done, Failed };

  explicit Estimate(EstimateSetup setup);
  ~Estimate();

  // Reads what the games have said and starts the next batch; never waits.
  void poll();
  Stage stage() const { return stage_; }
  bool finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  // 0 to 1 over every batch it may need.
  float progress() const;
  // What it is doing now, for the progress bar.
  std::string doing() const;
  // The games of the batch now running that have ended.
  int playedInBatch() const;
  const std::string& error() const { return error_; }
  // The simulator's batches of games started so far.
  int batches() const { return batches_; }

  // The level as it stands, once its games are in.
  const std::optional<EstimateFigures>& asGiven() const { return asGiven_; }
  const std::optional<Suggestion>& suggestion() const { return suggestion_; }
  const EstimateSetup& setup() const { return setup_; }

  // The simulator's arguments for a batch whose level file is `levelFile`; `untilWin` ends
  // each won game as it is won.
  static std::vector<std::string> batchArguments(const EstimateSetup& setup,
                                                 const std::string& levelFile,
                                                 bool untilWin = false);

 private:
  void startBatch(Stage stage, int limit);
  void batchDone(const EstimateFigures& figures);
  void fail(const std::string& message);

  EstimateSetup setup_;
  Stage stage_ = Stage::AsGiven;
  int batchLimit_ = 0;
  int batches_ = 0;
  std::unique_ptr<SimProcess> process_;
  std::optional<EstimateFigures> asGiven_;
  std::optional<Suggestion> suggestion_;
  std::string error_;
};

}  // namespace editor
