/*
 * Draws a board in three stacked layers, dots, then balls and objects, then rings, inside one
 * content node that carries the scale and the scroll. show compares the board with the looks kept
 * from the last call, swaps those that differ and ends in placeContent, which moves the content
 * and decides what is visible. The maps hold plain pointers to nodes in the layers, so a node and
 * its map entry have to go together. spotAt undoes the mapping of cellCentre and pointOf, and the
 * three must change as one.
 */
#include "editor/BoardView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/BallLooks.h"
#include "engine/scene/Scene.h"
#include "game/balls/LookParts.h"
#include "game/board/GameRuler.h"
#include "levelrules/LevelSheet.h"

namespace editor {

using game::BallType;

namespace {

constexpr uint8_t kDotInRoom = 150;
constexpr uint8_t kDotOutside = 45;
const eng::Color3B kFaultRing{255, 60, 60};
const eng::Color3B kStyleRing{255, 170, 40};
constexpr float kRingScale = 1.05f;

// Whether a cell of a cluster stays between the walls: as it turns (rescue) or where it
// bounces the cluster off them (machines).
bool inRoom(Spot s, game::GameType mode) {
  // Odd row distances are shifted half a cell, which p accounts for. In machines mode an even
  // distance allows columns -4 to 5 from the root and an odd one -5 to 4.
  const int dr = std::abs(s.row - kRootRow);
  const int p = dr % 2;
  const int dc = s.col - kRootColumn;
  if (mode == game::GameType::Machines) return dr <= 5 && dc >= -4 - p && dc <= 5 - p;
  const double dx = dc + 0.5 * p;
  // A circle of five cells around the root, with rows 0.866 of a cell apart, hence the 0.75 on the
  // squared row distance. Five rows away with dx = 2.5 gives 18.75 + 6.25 = 25, just inside; the
  // small addition keeps rounding from dropping such edge cells.
  return dr * dr * 0.75 + dx * dx <= 25.0 + 1e-9;
}

}  // namespace

// A view whose init fails is deleted and null is returned.
BoardView* BoardView::create(const eng::Rect& frame, float scale) {
  auto* view = new BoardView();
  if (view->init(frame, scale)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool BoardView::init(const eng::Rect& frame, float scale) {
  if (!eng::Node::init()) return false;
  frame_ = frame;
  scale_ = scale;
  content_ = eng::Node::create();
  content_->setScale(scale);
  addChild(content_);
  dots_ = eng::Node::create();
  balls_ = eng::Node::create();
  rings_ = eng::Node::create();
  content_->addChild(dots_, 0);
  content_->addChild(balls_, 1);
  content_->addChild(rings_, 2);
  placeContent();
  return true;
}

// Rows run downwards from y = 0, so y is negative. Column 2 of row 1 lies at x = (2 + 0.5 + 0.5) *
// 104 = 312 and y = -1.5 * 90.07, about -135.
eng::Vec2 BoardView::cellCentre(Spot s) const {
  return {(static_cast<float>(s.col) + 0.5f + (s.row % 2 ? 0.5f : 0.f)) * kPitch,
          -(static_cast<float>(s.row) + 0.5f) * kRowHeight};
}

eng::Vec2 BoardView::pointOf(Spot s) const {
  const eng::Vec2 c = cellCentre(s);
  return content_->getPosition() + eng::Vec2(c.x * scale_, c.y * scale_);
}

float BoardView::rowsInView() const {
  return frame_.size.height / (kRowHeight * scale_);
}

// Leaves half a row of space below the last one: 20 rows with 12 in view scroll up to 8.5. A board
// that fits does not scroll.
float BoardView::maxScroll() const {
  return std::max(0.f, static_cast<float>(rows_) + 0.5f - rowsInView());
}

void BoardView::setScroll(float rows) {
  scroll_ = std::clamp(rows, 0.f, maxScroll());
  placeContent();
}

void BoardView::placeContent() {
  // The board's 11.5 cells centred in the frame; row `scroll` at the frame's top.
  const float width = 11.5f * kPitch * scale_;
  content_->setPosition(frame_.origin.x + (frame_.size.width - width) / 2,
                        frame_.origin.y + frame_.size.height + scroll_ * kRowHeight * scale_);
  // Looks outside the frame are hidden, so nothing spills over the panels around it.
  const float top = frame_.origin.y + frame_.size.height + kRowHeight * scale_ * 0.3f;
  // The test is on a look's centre, which may pass the frame's edge by 0.3 of a row before the
  // look is hidden. An object of several cells is judged by its one drawing position.
  const float bottom = frame_.origin.y - kRowHeight * scale_ * 0.3f;
  auto inFrame = [&](const eng::Node* child) {
    const float y = content_->getPosition().y + child->getPosition().y * scale_;
    return y <= top && y >= bottom;
  };
  for (eng::Node* layer : {balls_, rings_}) {
    for (eng::Node* child : layer->getChildren()) child->setVisible(inFrame(child));
  }
  // A ball covers its cell's dot, which is then not drawn at all.
  for (const auto& [cell, dot] : dotsByCell_) dot->setVisible(!looks_.count(cell) && inFrame(dot));
}

// Makes a dot for filled cells as well, so that emptying a cell only needs its dot made visible
// again. Without a cluster, every dot gets the brighter opacity.
void BoardView::rebuildDots(const Board& board, bool cluster, game::GameType mode) {
  dots_->removeAllChildren();
  dotsByCell_.clear();
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < Board::rowWidth(r); ++c) {
      eng::Node* dot = game::LookParts::createSprite("guide_ball_0.png");
      dot->setPosition(cellCentre({c, r}));
      dot->setOpacity(!cluster || inRoom({c, r}, mode) ? kDotInRoom : kDotOutside);
      dots_->addChild(dot);
      dotsByCell_[{c, r}] = dot;
    }
  }
}

void BoardView::show(const Board& board, bool cluster, game::GameType mode, int index,
                     const std::vector<DraftFinding>& findings) {
  // A new row count, cluster flag or mode starts the drawing afresh. Clearing the layer drops the
  // nodes that looks_ and objects_ point to, so both maps are emptied with it.
  if (board.rows() != rows_ || cluster != cluster_ || mode != mode_) {
    rows_ = board.rows();
    cluster_ = cluster;
    mode_ = mode;
    rebuildDots(board, cluster, mode);
    balls_->removeAllChildren();
    looks_.clear();
    objects_.clear();
  }
  // Balls: only the cells whose number or overlay changed get a new look.
  std::set<std::pair<int, int>> live;
  for (int r = 0; r < board.rows(); ++r) {
    for (int c = 0; c < Board::rowWidth(r); ++c) {
      const Spot s{c, r};
      const int32_t number = board.number(s);
      if (number == 0) continue;
      live.insert({c, r});
      // A cell seen for the first time gets an entry with a null look, which the next test treats
      // as changed.
      Drawn& drawn = looks_[{c, r}];
      if (drawn.look && drawn.number == number && drawn.buff == board.buff(s)) continue;
      // The old look leaves the layer before its pointer is overwritten, or it would stay on
      // screen with nothing left to remove it by.
      if (drawn.look) balls_->removeChild(drawn.look);
      drawn = {number, board.buff(s), createBallLook(number, board.buff(s))};
      drawn.look->setPosition(cellCentre(s));
      balls_->addChild(drawn.look, game::GameRuler::getZOrderByBallType(
                                       game::GameRuler::getBallTypeWithNumber(number)));
    }
  }
  // Drops the looks of cells that are now empty. erase returns the next entry, so the loop
  // advances by itself only for cells that stay.
  for (auto it = looks_.begin(); it != looks_.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    balls_->removeChild(it->second.look);
    it = looks_.erase(it);
  }
  // Objects: one drawing over the cells of each, as the board groups them.
  levelrules::LevelSheet sheet;
  sheet.grid = board.numbers();
  std::map<std::vector<std::pair<int, int>>, eng::Node*> objects;
  for (const levelrules::SheetObject& object : levelrules::objectsOf(sheet)) {
    // The key is the kind followed by the cells, so another kind on the same cells counts as a new
    // object and gets a new drawing.
    std::vector<std::pair<int, int>> key = {{static_cast<int>(object.kind), 0}};
    for (const levelrules::At& p : object.parts) key.push_back({p.col, p.row});
    auto found = objects_.find(key);
    if (found != objects_.end()) {
      objects.insert(*found);
      // Drawings still in use move to the new map, so what is left in objects_ afterwards belongs
      // to objects that are gone.
      objects_.erase(found);
      continue;
    }
    eng::Node* look = createObjectLook(object.kind);
    const levelrules::At anchor = object.parts.front();
    look->setPosition(cellCentre({anchor.col, anchor.row}) + objectLookOffset(object.kind));
    balls_->addChild(look, 3);
    objects.emplace(key, look);
  }
  for (auto& [key, node] : objects_) balls_->removeChild(node);
  objects_ = std::move(objects);

  // Rings are made anew on every call. A cell named by two findings gets two rings, the later one
  // on top.
  rings_->removeAllChildren();
  for (const DraftFinding& finding : findings) {
    for (const DraftCell& cell : finding.cells) {
      if (cell.board != index) continue;
      eng::Node* ring = game::LookParts::createSprite("free_booster_round_small.png");
      ring->setColor(finding.weight == levelrules::Weight::Fault ? kFaultRing : kStyleRing);
      ring->setScale(kRingScale);
      ring->setPosition(cellCentre(cell.spot));
      rings_->addChild(ring);
    }
  }
  // The board may have become shorter, so the old scroll is brought back into range. placeContent
  // must follow, since new looks have not yet been tested against the frame.
  scroll_ = std::clamp(scroll_, 0.f, maxScroll());
  placeContent();
}

std::optional<Spot> BoardView::spotAt(const eng::Vec2& point) const {
  if (!frame_.containsPoint(point)) return std::nullopt;
  const eng::Vec2 local = (point - content_->getPosition()) * (1.f / scale_);
  // floor keeps points just outside from counting as the first row or column: -0.3 becomes -1 and
  // is refused, where a plain cast would give 0. A local point of (312, -135) gives row 1, then 3
  // - 0.5 = 2.5 and so column 2.
  const int row = static_cast<int>(std::floor(-local.y / kRowHeight));
  if (row < 0 || row >= rows_) return std::nullopt;
  const float shifted = local.x / kPitch - (row % 2 ? 0.5f : 0.f);
  const int col = static_cast<int>(std::floor(shifted));
  if (col < 0 || col >= Board::rowWidth(row)) return std::nullopt;
  return Spot{col, row};
}

}  // namespace editor
