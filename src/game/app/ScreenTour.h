#pragma once
// Every screen of the game one after another, each settled: the map and the pop-ups it opens,
// a level in play and the pop-ups over it. The layout check walks it at each frame shape and
// the gallery takes a picture of each step.

#include <cstdint>
#include <functional>

namespace eng {
class Node;
}

namespace game {

struct ScreenTourHooks {
  // Runs the game on for `seconds` of game time.
  std::function<void(double seconds)> run;
  // One settled screen: its name ("map", "goal-card", ...), the node that holds what it
  // shows, and a part of it that scrolls and may leave the view (or null).
  std::function<void(const char* name, eng::Node* shown, eng::Node* scrolling)> visit;
};

// Tours the screens around `level` (a level of the shipped campaign, current and reached),
// replacing the running scene as it goes. The stored progress is changed as a player
// reaching `level` would change it.
void tourScreens(int32_t level, const ScreenTourHooks& hooks);

}  // namespace game
