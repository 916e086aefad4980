#pragma once
// Where the scenes come from. The splash hands over to the level map; the pop-ups change
// scenes through the scene factory, whose makers start-up registers here.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace game {

// The name of the question "Continue level N where you left off?" on the map, and its text.
inline constexpr const char* kResumeQuestionName = "ResumeQuestion";
std::string resumeQuestion(int32_t level);

// A new map scene, ready to replace the running scene. When an opening level is waiting
// (setOpeningLevel), that level becomes the current one and its goal card opens over the
// map, once. When a level was left in progress and can be resumed, the map first asks
// whether to continue it (Yes replays it, No gives it up).
eng::Scene* createMapScene();

// Registers the makers of the game's scenes with the scene factory (the map and the play
// scene) and of the pop-ups that other pieces open by themselves (the win card).
void registerSceneMakers();

// Asks the next map scene to open the goal card of `level` (the desktop's --level); 0 asks
// for nothing. Levels outside 1..1400 are clamped when the card opens.
void setOpeningLevel(int32_t level);
int32_t getOpeningLevel();

// Hooks for a host: `decorate` sees every new map scene before it shows (to add a button
// of its own, say); the next map scene is replaced, once, by what `opening` makes (a scene
// of the host's to start in). Empty functions clear them.
void setMapDecorator(std::function<void(eng::Scene*)> decorate);
void setOpeningScene(std::function<eng::Scene*()> opening);

}  // namespace game
