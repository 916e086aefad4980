// The rescue board: reading the clusters, taking them into play one after the other, and
// the cluster geometry the shot and the matching see.

#include "game/board/ChessLayoutRound.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
// Labels this board's warnings in the log.
constexpr const char* kTag = "ChessLayoutRound";
constexpr const char* kMapRootFont = "fonts/FLEXO-BLACK.OTF";
constexpr float kMapRootFontSize = 50.0f;

// Keeps every entry, also those past the ones the two row tests below look at, so a cluster is
// built from the full row.
std::vector<int32_t> numbersOf(const eng::Value& row) {
  std::vector<int32_t> numbers;
  const eng::ValueVector& line = row.asVector();
  numbers.reserve(line.size());
  for (const eng::Value& v : line) numbers.push_back(v.asInt());
  return numbers;
}

size_t entriesRead(const std::vector<int32_t>& row) {
  // A row shorter than 11 entries is read to its end, so the ranges built from this count never
  // run past the vector.
  return std::min(row.size(), static_cast<size_t>(ChessLayoutRound::kRowEntriesRead));
}

bool rowIsEmpty(const std::vector<int32_t>& row) {
  const size_t n = entriesRead(row);
  // A row without entries counts as empty too, since all_of holds on an empty range. So does a row
  // whose first non-zero number stands at index 11 or later.
  return std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(n),
                     [](int32_t v) { return v == 0; });
}

// The column of the last root among the entries read, or -1.
int rootColumnOf(const std::vector<int32_t>& row) {
  int col = -1;
  for (size_t j = 0; j < entriesRead(row); ++j) {
    // No break here: with roots in columns 3 and 7 the answer is 7.
    if (GameRuler::isRootType(GameRuler::getBallTypeWithNumber(row[j]))) col = static_cast<int>(j);
  }
  return col;
}
}  // namespace

ChessLayoutRound* ChessLayoutRound::create() {
  return eng::createAutoreleased<ChessLayoutRound>();
}

bool ChessLayoutRound::init() {
  if (!ChessLayout::init()) return false;
  // Takes its cluster from rounds_, so initBalls must have filled that by now. With no cluster t
  // is 0 and the tips wait for kTipsDelay alone.
  const float t = initRootInUse();
  extraNode_ = eng::Node::create();
  addChild(extraNode_);
  turning_ = false;
  runAfter(t + kTipsDelay, [this] { showTargetTips(); });
  return true;
}

// --- reading the clusters -------------------------------------------------------------------

void ChessLayoutRound::initBalls() {
  mapRoot_ = eng::Node::create();
  if (eng::Label* label = eng::Label::createWithTTF("MapRoot", kMapRootFont, kMapRootFontSize)) {
    // A marker of the clusters' origin for whoever inspects the scene; players never see it
    // (shown, half of it sticks out at the top-left corner of the play field).
    label->setVisible(false);
    mapRoot_->addChild(label);
  }
  addChild(mapRoot_);
  // The origin is the top-left corner of the play field, so clusters hang from it at negative y.
  mapRoot_->setPosition(leftEdge_, topEdge_);

  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  const eng::ValueVector& grid = (level ? *level : eng::Value::null())["tile_grid"].asVector();

  LevelRows run;
  int firstRow = 0;
  eng::Vec2 root{-1, -1};
  float clusterY = 0;
  // Ends the current run: with a root it becomes a cluster, without one it is logged and dropped.
  // Both ways the run and the root are reset, or the next run would inherit this one's root.
  const auto close = [&] {
    if (run.empty()) return;
    if (root.y >= 0) {
      addRound(run, root, firstRow, clusterY);
    } else {
      ENG_LOGW(kTag, "\"tile_grid\" rows %d to %d hold no root; they are left out", firstRow,
               firstRow + static_cast<int>(run.size()) - 1);
    }
    run.clear();
    root = {-1, -1};
  };

  for (size_t i = 0; i < grid.size(); ++i) {
    const float offset = kFirstRowOffset + static_cast<float>(i + 1) * rowHeight_;
    std::vector<int32_t> numbers = numbersOf(grid[i]);
    if (rowIsEmpty(numbers)) {
      close();
      continue;
    }
    if (run.empty()) firstRow = static_cast<int>(i);
    // The first row with a root decides and later roots in the run are ignored. The root's y
    // counts from the start of the run, not of the file: a run from row 5 with its root in column
    // 4 of row 7 gives root (4, 2), firstRow 5 and clusterY -(156 + 8 row heights).
    if (root.y < 0) {
      const int col = rootColumnOf(numbers);
      if (col >= 0) {
        root = {static_cast<float>(col), static_cast<float>(run.size())};
        clusterY = -offset;
      }
    }
    // Added only after the root lookup, which uses run.size() as the index of this very row.
    run.push_back(std::move(numbers));
  }
  // The last run may end with the file instead of an empty row, so it has to be closed here.
  close();
}

void ChessLayoutRound::addRound(const LevelRows& rows, const eng::Vec2& root, int firstRow,
                                float y) {
  ChessLayoutSingleRound* round = ChessLayoutSingleRound::create(kClusterRadius, rowHeight_);
  if (!round) return;
  mapRoot_->addChild(round);
  round->setPosition(boardWidth_ * 0.5f, y);
  // All clusters share one flag for unreadable numbers, so what one of them has reported is known
  // to the next. A cluster that was filled only in part is still queued for play.
  if (!round->initBalls(rows, root, firstRow, this, &reportedBadNumber_)) {
    ENG_LOGW(kTag, "the cluster from \"tile_grid\" row %d was not filled completely", firstRow);
  }
  rounds_.emplace_back(round);
  initSpecialTiles(round->getAllTiles());
}

// --- the cluster in play --------------------------------------------------------------------

float ChessLayoutRound::initRootInUse() {
  // A result of 0 means either that no cluster is left or that the next one already hangs at the
  // right height.
  if (rounds_.empty()) return 0;
  if (!allTiles_.empty()) clearAllTiles();
  specialCheckPending_ = false;
  // Has to run while currentRound_ is still the old cluster. Later it would look for the turn on
  // the new one, and the old turn would go on and clear turning_ when it ends.
  stopMoving();
  // A shot that stuck to the cluster before is no hit on this one.
  ballAdded_ = false;

  // The map root keeps the node; the list only says which clusters are still to come.
  currentRound_ = rounds_.back().get();
  rounds_.pop_back();
  currentTiles_ = currentRound_->getAllTiles();
  for (const auto& row : currentTiles_) {
    for (MyTile* tile : row) initTileInfoAfterAdd(tile);
  }
  elementRoot_ = currentRound_;
  hasRoot_ = true;
  // Starts from the new cluster's own angle. With the old value left in, checkBallRotate would see
  // the difference between the two clusters as a turn and tilt every ball by it.
  lastRotation_ = currentRound_->getRotation();

  const auto& director = eng::Director::getInstance();
  const float targetY =
      director.getVisibleOrigin().y + director.getVisibleSize().height - kCentreBelowTop;
  // With a visible area from 0 to 2000 the root belongs at 2000 - 728 = 1272. A root now at 72
  // gives dy = 1200 and a scroll of 1200 / 3000 = 0.4 seconds. The map root is what moves, so the
  // clusters still to come shift along.
  const float dy = targetY - currentRound_->convertToWorldSpace(eng::Vec2()).y;
  const float t = std::fabs(dy) / kScrollSpeed;
  if (dy != 0) mapRoot_->runAction(eng::MoveBy::create(t, eng::Vec2(0, dy)));
  lockForTime(t, "initRoot");
  collectColorInBoard();
  return t;
}

void ChessLayoutRound::stopMoving() {
  // A stopped turn never reaches the callback at its end, so the flag must be cleared by hand.
  turning_ = false;
  if (currentRound_) currentRound_->stopActionByTag(kTurnTag);
}

// --- geometry ---------------------------------------------------------------------------------

MyTile* ChessLayoutRound::getTile(int col, int row) {
  return currentRound_ ? currentRound_->getTile(col, row) : nullptr;
}

eng::Vec2 ChessLayoutRound::getIndexFromPos(float x, float y) {
  return currentRound_ ? currentRound_->getIndexFromPos(x, y) : eng::Vec2(-1, -1);
}

std::array<eng::Vec2, 6> ChessLayoutRound::getNearIndex(int col, int row) const {
  // Gives -1 for even rows and +1 for odd ones, the side to which the rows above and below are
  // staggered. The extra + 2 keeps this right for negative rows, where % yields -1: row -1 counts
  // as odd. Cell (3, 2) gets (2, 2), (3, 1), (2, 1), (4, 2), (3, 3) and (2, 3). The indices may
  // lie outside the grid; callers look them up with getTile and skip null.
  const int t = 2 * (((row % 2) + 2) % 2) - 1;
  const auto at = [](int c, int r) {
    return eng::Vec2(static_cast<float>(c), static_cast<float>(r));
  };
  return {at(col - 1, row), at(col, row - 1), at(col + t, row - 1),
          at(col + 1, row), at(col, row + 1), at(col + t, row + 1)};
}

// Empty neighbours are listed as well, unlike in getMayTouchTiles.
CellList ChessLayoutRound::getTilesNearTile(MyTile* tile) {
  CellList list;
  if (!tile || !currentRound_) return list;
  for (const eng::Vec2& at : getNearIndex(tile->getCol(), tile->getRow())) {
    if (MyTile* near = currentRound_->getTile(static_cast<int>(at.x), static_cast<int>(at.y))) {
      list.push(near);
    }
  }
  return list;
}

CellList ChessLayoutRound::getMayTouchTiles(BaseBall* ball) {
  CellList list;
  if (!ball || !currentRound_) return list;
  // Going through the cluster's own node space takes out its turn and the map's scroll, so the
  // cell is right at any angle.
  const eng::Vec2 local = currentRound_->convertToNodeSpace(worldOf(ball));
  const eng::Vec2 index = currentRound_->getIndexFromPos(local);
  for (const eng::Vec2& at : getNearIndex(static_cast<int>(index.x), static_cast<int>(index.y))) {
    MyTile* near = currentRound_->getTile(static_cast<int>(at.x), static_cast<int>(at.y));
    if (near && near->getBaseBall()) list.push(near);
  }
  return list;
}

// A ball without a parent is taken to hold a world position already.
eng::Vec2 ChessLayoutRound::worldOf(BaseBall* ball) const {
  const eng::Node* parent = ball->getParent();
  return parent ? parent->convertToWorldSpace(ball->getPosition()) : ball->getPosition();
}

// --- shots --------------------------------------------------------------------------------------

void ChessLayoutRound::addFlyBallToElemetRoot(BaseBall* ball) {
  if (!ball) return;
  if (!currentRound_) {
    discardBall(ball);
    return;
  }
  const eng::Vec2 local = currentRound_->convertToNodeSpace(worldOf(ball));
  const eng::Vec2 index = currentRound_->getIndexFromPos(local);
  const int col = static_cast<int>(index.x);
  const int row = static_cast<int>(index.y);
  // Nowhere to keep it: the shot goes and the cluster is left as it was.
  if (putShotInCell(ball, currentRound_->getTile(col, row), col, row, local)) ballAdded_ = true;
}

// --- special effects
// ------------------------------------------------------------------------------

MyTile* ChessLayoutRound::getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) {
  if (!currentRound_) return nullptr;
  const MyTile* centre = currentRound_->getTile(kClusterRadius, kClusterRadius);
  if (!centre) return nullptr;
  std::vector<MyTile*> candidates;
  for (const auto& row : currentTiles_) {
    for (MyTile* tile : row) {
      // The reach is measured between board positions, from the cell at (20, 20) where the root
      // sits. A cell at exactly 520 is already out.
      if (tile->getPosInBoard().distance(centre->getPosInBoard()) < kGoodTileReach &&
          GameRuler::checkIsGoodTile(tile, strict) &&
          checkIsGoodTargetTile(tile, wantEmpty, excludeSpecial)) {
        candidates.push_back(tile);
      }
    }
  }
  // Must precede the draw: with no candidates there is no valid index to pick.
  if (candidates.empty()) return nullptr;
  const int pick = eng::Random::global().below(static_cast<int32_t>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

}  // namespace game
