#pragma once
// Playing the level being made in the real play scene, and coming back to the editor: the
// level is put where the game finds level 1000 first, the player's progress is set aside
// for a scratch store (so a test play wins no stars, spends no coins and unlocks nothing),
// and whatever would go to the map (the result cards, the level's settings) comes back to
// the editor, which finds its work as it was.

#include <string>

#include "editor/LevelDraft.h"

namespace eng {
class Scene;
}

namespace editor {

// The level number a test play is played as (the simulator plays level files as the same).
inline constexpr int32_t kPlayTestLevel = 1000;

// Starts the play scene of `draft`; false (with the reason) when the game refuses the level.
bool startPlayTest(const LevelDraft& draft, std::string& error);
// Whether a test play is running (between its start and the way back to the editor).
bool inPlayTest();
// Puts the player's progress and the level search back, and makes the editor's scene.
eng::Scene* endPlayTest();

}  // namespace editor
