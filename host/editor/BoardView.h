#pragma once
// The board being edited, drawn with the game's own ball looks at the game's cell pitch (104
// across, rows 90 apart, odd rows half a cell right), scrolled up and down inside its frame:
// a faint dot on every empty cell (brighter inside a cluster's room between the walls), the
// balls and objects, and a ring on every cell a board rule fails on. It redraws only the
// cells that changed.

#include <map>
#include <optional>
#include <vector>

#include "editor/DraftChecks.h"
#include "editor/LevelDraft.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace editor {

class BoardView : public eng::Node {
 public:
  static constexpr float kPitch = 104.f;
  static constexpr float kRowHeight = 90.06664f;

  // `frame` is the part of the screen the board shows in (its parent's space); `scale`
  // the size of a cell against the game's.
  static BoardView* create(const eng::Rect& frame, float scale);
  bool init(const eng::Rect& frame, float scale);

  // Shows `board` (a cluster when `cluster`) with the rings of `findings` on board `index`.
  void show(const Board& board, bool cluster, game::GameType mode, int index,
            const std::vector<DraftFinding>& findings);
  // The cell under a point of the parent's space, if the point lies on the board.
  std::optional<Spot> spotAt(const eng::Vec2& point) const;
  // The centre of a cell in the parent's space.
  eng::Vec2 pointOf(Spot spot) const;

  // The first row shown is `scroll` rows down from the top (fractions allowed), kept
  // within the board.
  void setScroll(float rows);
  float getScroll() const { return scroll_; }
  float maxScroll() const;
  // Rows that fit in the frame.
  float rowsInView() const;
  const eng::Rect& getFrame() const { return frame_; }
  // How many ball and object looks are on the board (for tests and benchmarks).
  size_t lookCount() const { return looks_.size() + objects_.size(); }

 private:
  struct Drawn {
    int32_t number = 0;
    int32_t buff = 0;
    eng::Node* look = nullptr;
  };
  eng::Vec2 cellCentre(Spot s) const;  // in the content node
  void placeContent();
  void rebuildDots(const Board& board, bool cluster, game::GameType mode);

  eng::Rect frame_;
  float scale_ = 1;
  float scroll_ = 0;
  int rows_ = 0;
  bool cluster_ = false;
  game::GameType mode_ = game::GameType::TopStars;
  eng::Node* content_ = nullptr;  // cells, scrolled and scaled
  eng::Node* dots_ = nullptr;
  eng::Node* balls_ = nullptr;
  eng::Node* rings_ = nullptr;
  std::map<std::pair<int, int>, Drawn> looks_;
  std::map<std::pair<int, int>, eng::Node*> dotsByCell_;
  std::map<std::vector<std::pair<int, int>>, eng::Node*> objects_;
};

}  // namespace editor
