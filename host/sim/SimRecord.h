#pragma once
// A recorded game: the level (its number, and the level file's text when it was played from
// a file), the seed, the frame set-up and the actions that were played, the bot's included,
// so that a replay plays the same game again.

#include <string>

#include "sim/SimOptions.h"

namespace sim {

struct RecordRead {
  GameSetup game;     // level, file text, seed, window, fps, time limit, continue, actions
  std::string error;  // why the record was refused, naming it; empty when read
  bool ok() const { return error.empty(); }
};

// The record of `game` with `played` as its actions (the bot's field is left out: a replay
// plays the actions alone).
std::string recordText(const GameSetup& game, const std::vector<SimAction>& played);
RecordRead parseRecord(const std::string& text, const std::string& name);

// Whole-file helpers; false (and `error` set) when the file cannot be read or written.
bool readWholeFile(const std::string& path, std::string& out, std::string& error);
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace sim
