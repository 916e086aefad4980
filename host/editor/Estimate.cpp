/*
 * Plays a level with the simulator's bot in up to three batches, one child process at a time, and
 * turns the last batch's figures into a suggested Limit and stars. The constructor starts the
 * first batch, and the owner then has to keep calling poll(), which returns at once while the
 * process runs. When the process has ended, poll() parses its output and passes the figures to
 * batchDone(), which starts the next batch or stores the suggestion. stage_ says what the running
 * batch is for, and any failure along the way ends in Stage::Failed.
 */
#include "editor/Estimate.h"

#include <algorithm>
#include <filesystem>

#include "editor/DraftFile.h"
#include "engine/io/AtomicFile.h"

namespace editor {

// The first batch starts here, so a level file that cannot be written or a simulator that does not
// start leaves the new object already finished, with the reason in error().
Estimate::Estimate(EstimateSetup setup) : setup_(std::move(setup)) {
  startBatch(Stage::AsGiven, setup_.draft.limit);
}

Estimate::~Estimate() = default;

std::vector<std::string> Estimate::batchArguments(const EstimateSetup& setup,
                                                  const std::string& levelFile, bool untilWin) {
  std::vector<std::string> args = {"--level-file", levelFile,
                                   "--bot",        "casual",
                                   "--runs",       std::to_string(setup.runs),
                                   "--seed",       std::to_string(setup.firstSeed),
                                   "--progress"};
  if (untilWin) args.push_back("--until-win");
  // With jobs at 0 the option is left out and the simulator picks the number of workers itself.
  if (setup.jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(setup.jobs)});
  if (!setup.resources.empty()) args.insert(args.end(), {"--resources", setup.resources});
  return args;
}

void Estimate::startBatch(Stage stage, int limit) {
  stage_ = stage;
  batchLimit_ = limit;
  // Counted before anything can go wrong, so a batch that fails to start is counted too.
  ++batches_;
  LevelDraft draft = setup_.draft;
  draft.limit = limit;
  std::string error;
  const std::string file = setup_.scratch + "/estimate-limit-" + std::to_string(limit) + ".txt";
  if (!eng::atomic_file::ensureDirectory(setup_.scratch, error) ||
      !eng::atomic_file::write(file, levelText(draft), error, false)) {
    fail("the level could not be written for the bot: " + error);
    return;
  }
  process_ = std::make_unique<SimProcess>();
  // The generous batch is read only for the shots each win took, so its won games end at the
  // win, without the celebration of the many moves left.
  if (!process_->start(setup_.program, batchArguments(setup_, file, stage == Stage::Generous)))
    fail(process_->error());
}

// The message is copied before process_ is destroyed, so a caller can pass a string that the
// process itself owns.
void Estimate::fail(const std::string& message) {
  stage_ = Stage::Failed;
  error_ = message;
  process_.reset();
}

void Estimate::poll() {
  if (finished() || !process_) return;
  process_->poll();
  if (process_->running()) return;
  if (!process_->succeeded()) {
    fail(process_->error());
    return;
  }
  // The Limit comes from batchLimit_, not from the output, so it has to stay unchanged until the
  // batch has been read.
  const std::optional<EstimateFigures> figures = readSummary(process_->output(), batchLimit_);
  if (!figures) {
    fail("the simulator's summary could not be read");
    return;
  }
  batchDone(*figures);
}

void Estimate::batchDone(const EstimateFigures& f) {
  const int runs = setup_.runs;
  auto suggest = [&](const EstimateFigures& at) {
    suggestion_ = Suggestion{at.limit, starThresholds(at), at.winRate};
    stage_ = Stage::Done;
    process_.reset();
  };
  switch (stage_) {
    case Stage::AsGiven: {
      asGiven_ = f;
      if (f.runs == 0) return fail("the bot played no game");
      // The tolerance lets a rate that equals the share but for rounding count as reaching it.
      if (f.winRate + 1e-9 >= setup_.share) {
        // Looks for a tighter Limit that still gives the share. With Limit 20, 100 runs and a
        // share of 0.8, the 80th smallest win might take 17 shots, so 17 is played next; if it
        // took 20, the given level is suggested without another batch.
        const int tuned = std::max(1, limitForShare(f.winShots, runs, setup_.share));
        if (tuned >= f.limit) return suggest(f);
        return startBatch(Stage::Tuned, tuned);
      }
      // Limit 20 becomes 50 here, giving the bot room to show how many shots its wins really take.
      return startBatch(Stage::Generous, f.limit * 2 + 10);
    }
    case Stage::Generous: {
      const int tuned = limitForShare(f.winShots, runs, setup_.share);
      // The bot cannot reach the share: the most it was given, and what it won there.
      if (tuned == 0) return suggest(f);
      return startBatch(Stage::Tuned, std::max(1, tuned));
    }
    case Stage::Tuned:
      // Whatever the bot wins at this Limit goes into the suggestion as it is; no further batch
      // corrects it.
      return suggest(f);
    default:
      return;
  }
}

float Estimate::progress() const {
  if (finished()) return 1.f;
  const float inBatch =
      process_ ? static_cast<float>(process_->played()) / std::max(1, setup_.runs) : 0.f;
  // The first batch fills the first half of the bar; the tuning the rest.
  if (stage_ == Stage::AsGiven) return 0.5f * inBatch;
  // Generous covers 0.5 to 0.75 and Tuned 0.75 to 1, so the bar jumps when Generous is skipped. In
  // Tuned, 40 of 100 games give 0.5 + 0.25 * 1.4 = 0.85.
  const int later = stage_ == Stage::Generous ? 0 : 1;
  return 0.5f + 0.25f * (static_cast<float>(later) + inBatch);
}

int Estimate::playedInBatch() const {
  return process_ ? process_->played() : 0;
}

std::string Estimate::doing() const {
  switch (stage_) {
    case Stage::AsGiven:
      return "The bot plays the level at Limit " + std::to_string(batchLimit_);
    case Stage::Generous:
      return "The bot looks for the shots it needs (Limit " + std::to_string(batchLimit_) + ")";
    case Stage::Tuned:
      return "The bot plays at the Limit it suggests (" + std::to_string(batchLimit_) + ")";
    case Stage::Done:
      return "Done";
    case Stage::Failed:
      return "The estimate failed: " + error_;
  }
  return {};
}

}  // namespace editor
