/*
 * Turns a command line into one played game or a batch of them, and the result into a report and
 * an exit code. The options are parsed first, then a record or level file is read into the game
 * set-up, and playGame or playSeeds runs it. Messages and progress go to standard error, so
 * standard output holds just the report or the help text.
 */
#include "sim/SimMain.h"

#include <cstdio>

#include "engine/io/FileUtils.h"
#include "sim/SimGame.h"
#include "sim/SimOptions.h"
#include "sim/SimRecord.h"
#include "sim/SimReport.h"
#include "sim/SimRuns.h"

namespace sim {
namespace {

// The JSON reports come without a final newline and the text ones with it, so it is added where
// missing. The flush puts the report out ahead of a later message from problem().
void printOut(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Hands `code` back so that a caller can print and return in one statement.
int problem(const std::string& program, const std::string& message, int code) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  return code;
}

}  // namespace

int simMain(const std::string& program, const std::vector<std::string>& args) {
  SimParse parse = parseSimOptions(args);
  if (!parse.ok()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parse.error.c_str(),
                 simUsage(program).c_str());
    return 2;
  }
  // Installed beside the game (/usr/games), it reads the game's resources (/usr/share/lumarids).
  eng::FileUtils::getInstance().setInstalledName("lumarids");
  SimOptions& o = parse.options;
  if (o.help) {
    std::printf("%s", simUsage(program).c_str());
    return 0;
  }

  GameSetup game = o.game;
  std::string error;
  if (!o.replayFile.empty()) {
    std::string text;
    if (!readWholeFile(o.replayFile, text, error)) return problem(program, error, 1);
    RecordRead record = parseRecord(text, o.replayFile);
    if (!record.ok()) return problem(program, record.error, 1);
    // The record fixes the game; where it is kept and what is written comes from here.
    record.game.dataDir = game.dataDir;
    record.game.resources = game.resources;
    record.game.screenshotFile = game.screenshotFile;
    game = std::move(record.game);
  }
  // A level file is checked before anything starts, so a bad one costs nothing.
  if (!o.levelFile.empty() && !loadLevelText(o.levelFile, game.levelFileText, error)) {
    return problem(program, error, 1);
  }

  if (o.runs > 0) {
    GamesEnded progress;
    if (o.progress) {
      progress = [](int ended, int count) {
        std::fprintf(stderr, "played %d of %d\n", ended, count);
        std::fflush(stderr);
      };
    }
    BatchResult batch = playSeeds(game, game.seed, o.runs, o.jobs, progress);
    if (!batch.error.empty()) return problem(program, batch.error, 1);
    // Failed games do not hold back the summary of the others: the 0 is dropped here, and the exit
    // code below reports them.
    for (const std::string& line : batch.errors) problem(program, line, 0);
    RunSummary summary = summarise(game.level, game.seed, std::move(batch.reports),
                                   static_cast<int>(batch.errors.size()));
    summary.jobs = batch.jobs;
    summary.wallMs = batch.wallMs;
    printOut(o.report == ReportFormat::Json ? summaryJson(summary) : summaryText(summary));
    return batch.errors.empty() ? 0 : 1;
  }

  std::vector<SimAction> played;
  GameOutcome outcome = playGame(game, &played);
  // With an error and level 0 there is no game to report on; with a level, the report is printed
  // before the error.
  if (!outcome.ok() && outcome.report.level == 0) return problem(program, outcome.error, 1);
  // A record that cannot be written still lets the report out, but its error joins the outcome
  // unless the game already had one.
  if (!o.recordFile.empty() && !writeWholeFile(o.recordFile, recordText(game, played), error)) {
    problem(program, error, 1);
    outcome.error = outcome.error.empty() ? error : outcome.error;
  }
  printOut(o.report == ReportFormat::Json ? reportJson(outcome.report)
                                          : reportText(outcome.report));
  if (!outcome.ok()) return problem(program, outcome.error, 1);
  return 0;
}

}  // namespace sim
