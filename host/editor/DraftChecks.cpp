/*
 * Runs the board rules on the text that would be saved instead of on the draft itself, and uses
 * the row table made with that text to name draft cells.
 */
#include "editor/DraftChecks.h"

#include "editor/DraftFile.h"
#include "game/data/LevelFile.h"

namespace editor {

std::vector<DraftFinding> checkDraft(const LevelDraft& draft) {
  const DraftText file = draftText(draft);
  const game::LevelLoad load = game::parseLevelFile(file.text, "the level");
  std::vector<DraftFinding> out;
  if (!load.config) {
    // A text that cannot be read back leaves nothing to check, so this is then the only finding.
    out.push_back({"the game reads the level", levelrules::Weight::Fault, load.error, {}});
    return out;
  }
  const levelrules::LevelSheet sheet = levelrules::sheetOf(*load.config);
  for (const levelrules::Rule& rule : levelrules::boardRules()) {
    const levelrules::Finding found = rule.check(sheet);
    if (!found.broken()) continue;
    DraftFinding finding{rule.name, rule.weight, found.problem, {}};
    for (const levelrules::At& c : found.cells) {
      if (c.row < 0 || c.row >= static_cast<int>(file.rows.size())) continue;
      const FileRow& from = file.rows[size_t(c.row)];
      // Separator rows carry board -1 and have no cell to mark.
      if (from.board >= 0) finding.cells.push_back({from.board, {c.col, from.row}});
    }
    out.push_back(std::move(finding));
  }
  return out;
}

}  // namespace editor
