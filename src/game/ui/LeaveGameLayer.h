#pragma once
// The question the game asks before it closes: "Leave the game?" with Yes and No, a small
// card of the game's own. Any host's exit handling opens it with askToLeaveGame(); Yes runs
// the host's way out, No (or asking again, as a second press of the back key does) closes it.

#include <functional>

#include "game/ui/QuestionLayer.h"

namespace eng {
class Node;
}  // namespace eng

namespace game {

class LeaveGameLayer : public QuestionLayer {
 public:
  // Above every other pop-up of either scene.
  static constexpr int kZOrder = 20;
  static constexpr const char* kName = "LeaveGame";
  static constexpr const char* kQuestion = "Leave the game?";

  // `leave` runs when the player answers Yes; the card stays while the game goes.
  static LeaveGameLayer* create(std::function<void()> leave);
  bool init() override;
  using QuestionLayer::init;

  // The open question on `scene` (one of its children), or null.
  static LeaveGameLayer* findOn(eng::Node* scene);

 private:
  LeaveGameLayer() = default;
};

// What a host's exit handling calls (on the main thread): opens the question over the
// running scene, or closes it when it is already open. `leave` is the host's own way out.
void askToLeaveGame(std::function<void()> leave);

}  // namespace game
