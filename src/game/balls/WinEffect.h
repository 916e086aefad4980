#pragma once
// What the play scene adds when a level is won: the win tune, then the win pop-up.

#include <functional>

#include "engine/scene/Node.h"

namespace game {

class WinEffect : public eng::Node {
 public:
  static constexpr float kStepDelay = 0.1f;  // tune to paper, paper to pop-up
  static constexpr int kPopupOrder = 5;

  static WinEffect* create();
  bool init() override { return eng::Node::init(); }

  // Starts the win tune (once) and, after a short wait, onAddPaperV2().
  void addEffect();
  // After another short wait, adds the win pop-up to this node's parent.
  void onAddPaperV2();

  // How the win pop-up is made. Until the result pop-ups install theirs, no pop-up is added
  // (and the log says so).
  using PopupMaker = std::function<eng::Node*()>;
  static void setWinLayerMaker(PopupMaker maker);

 private:
  void addWinLayer();
};

}  // namespace game
