/*
 * Words an Estimate for the editor through its public accessors, without changing it. One function
 * serves the time while games run and the other the results, which can be asked for at any stage
 * and grow as the batches come in.
 */
#include "editor/EstimateText.h"

#include <cstdio>

#include "editor/Estimate.h"

namespace editor {

std::string estimateProgressLine(const Estimate& e) {
  if (e.finished()) return {};
  return e.doing() + ": " + std::to_string(e.playedInBatch()) + " of " +
         std::to_string(e.setup().runs) + " games";
}

std::string estimateFiguresText(const Estimate& e) {
  std::string out;
  char line[256];
  // Present once the first batch has been read, so this line can appear while later batches still
  // run, and stays if one of them fails.
  if (const auto& f = e.asGiven()) {
    const auto stars = starThresholds(*f);
    std::snprintf(line, sizeof line,
                  "At Limit %d the bot wins %d of %d games (%.0f%%): a median %.0f shots a game, "
                  "%.0f moves left at a win. Stars would sit at %d / %d / %d.",
                  f->limit, f->won, f->runs, f->winRate * 100, f->medianShots, f->medianMovesLeft,
                  stars[0], stars[1], stars[2]);
    out += line;
  }
  if (const auto& s = e.suggestion()) {
    const double share = e.setup().share * 100;
    // Uses the same tolerance as Estimate, so a level accepted there as reaching the share is not
    // worded here as falling short.
    if (s->winRate + 1e-9 < e.setup().share) {
      std::snprintf(line, sizeof line,
                    "Even at Limit %d the bot wins only %.0f%%, short of %.0f%%: the board may "
                    "be too hard. Its stars there: %d / %d / %d.",
                    s->limit, s->winRate * 100, share, s->score[0], s->score[1], s->score[2]);
    } else {
      std::snprintf(line, sizeof line,
                    "Suggested for a %.0f%% win: Limit %d, stars at %d / %d / %d (the bot wins "
                    "%.0f%% there).",
                    share, s->limit, s->score[0], s->score[1], s->score[2], s->winRate * 100);
    }
    // The line break goes in only when the line about the given level came first.
    out += (out.empty() ? "" : "\n") + std::string(line);
  } else if (e.stage() == Estimate::Stage::Failed) {
    out += (out.empty() ? "" : "\n") + estimateFailure(e);
  }
  return out;
}

std::string estimateFailure(const Estimate& e) {
  return "The estimate failed: " + e.error() + ".";
}

}  // namespace editor
