#pragma once
// The bot's estimate in the editor's words: what it is doing while its games run, then what
// the games say about the level as it stands and the Limit and stars they suggest.

#include <string>

namespace editor {

class Estimate;

// While the games run: what the bot plays and how far it got ("... 37 of 100 games"); empty
// once it is over.
std::string estimateProgressLine(const Estimate& estimate);
// The figures so far, a line each: the level as it stands, then the suggestion (or why there
// is none).
std::string estimateFiguresText(const Estimate& estimate);

// The status line of an estimate that failed.
std::string estimateFailure(const Estimate& estimate);

}  // namespace editor
