#pragma once
// The board rules of the campaign checked on the draft as the game reads it: the draft is
// written as a level file, read back by the game's own level reader, and every rule runs on
// that; the cells a rule fails on are traced back to the boards of the draft.

#include <string>
#include <vector>

#include "editor/LevelDraft.h"
#include "levelrules/LevelRules.h"

namespace editor {

struct DraftCell {
  int board = 0;
  Spot spot;
  bool operator==(const DraftCell&) const = default;
};

struct DraftFinding {
  std::string rule;
  levelrules::Weight weight = levelrules::Weight::Fault;
  std::string problem;
  std::vector<DraftCell> cells;
};

// Only the broken rules, in the rules' order; an empty list for a level that keeps them all.
std::vector<DraftFinding> checkDraft(const LevelDraft& draft);

}  // namespace editor
