/*
 * Runs a board of staggered rows that hangs from its top edge and grows downwards as shots stick
 * below it. initBalls fills rows_ from the level's "tile_grid"; from then on cells are looked up
 * through getTile, which answers null outside the grid. Positions and indices are converted in the
 * element root's space, where y is 0 at the top edge and falls with each row. A landed shot is put
 * in the cell under it by addFlyBallToElemetRoot, and afterBallFall then scrolls the element root
 * to the lowest occupied row. fitPosY works out occupiedRowCount_ and initNodeInView decides by it
 * which balls show, so the fit has to come first.
 */
#include "game/board/ChessLayoutRow.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "game/balls/BaseBall.h"
#include "game/balls/TopStar.h"
#include "game/board/BoardLinks.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/board/TopStarLink.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
constexpr const char* kTag = "ChessLayoutRow";
// Where the win sweep's blast plays, on the element root.
constexpr eng::Vec2 kWinBlastPoint{572.0f, -45.032f};
// An upper bound, so a ball that survives every clear cannot keep the sweep looping.
constexpr int kWinSweepClears = 10;  // a wood block needs two

// Whether a config number can be read (see GameRuler::createBallWithConfigNumber).
bool decodes(int32_t n) {
  // The last decimal digit must be 0 to 3: 42 can be read, 17 cannot. The sign needs its own test
  // because -7 % 10 is -7, which would pass the second one.
  return n >= 0 && n % 10 <= 3;
}
}  // namespace

ChessLayoutRow* ChessLayoutRow::create() {
  return eng::createAutoreleased<ChessLayoutRow>();
}

bool ChessLayoutRow::init() {
  if (!ChessLayout::init()) return false;
  // The aim guide stops at the top edge: shots stick there instead of bouncing.
  topReflection_ = false;
  wallReference_ = eng::Node::create();
  addElementToLayout(wallReference_, 0);
  wallReference_->setPosition(0, 0);
  return true;
}

// --- geometry -----------------------------------------------------------------------------

eng::Vec2 ChessLayoutRow::getPosFromIndex(int col, int row) {
  // The centre of a cell: row 0 lies one radius below the top edge, and odd rows are shifted right
  // by half a ball. Column 2 is centred at 2.5 diameters in row 0 and at 3 in row 1.
  const float y = -kBallRadius - static_cast<float>(row) * kRowHeight;
  const double x = (col + 0.5 + 0.5 * (row % 2)) * static_cast<double>(kBallDiameter);
  return {static_cast<float>(x), y};
}

eng::Vec2 ChessLayoutRow::getPosFromIndex(const eng::Vec2& point) {
  return getPosFromIndex(static_cast<int>(point.x), static_cast<int>(point.y));
}

eng::Vec2 ChessLayoutRow::getIndexFromPos(float x, float y) {
  // The inverse of getPosFromIndex. The row comes first because its parity decides the shift of
  // the column: x at 3.2 diameters is column 3 in row 0 but column 2 in row 1. Adding 0.5 before
  // the cast rounds to the nearest cell. As the cast cuts toward zero, a point somewhat above row
  // 0 still gives row 0.
  const float fromTop = -kBallRadius - y;
  const int row = static_cast<int>(static_cast<float>(fromTop / 90.06664) + 0.5);
  const float across = x / kBallDiameter;
  const int col = static_cast<int>(static_cast<float>(across - 0.5 - 0.5 * (row % 2)) + 0.5);
  return {static_cast<float>(col), static_cast<float>(row)};
}

eng::Vec2 ChessLayoutRow::getIndexFromPos(const eng::Vec2& point) {
  return getIndexFromPos(point.x, point.y);
}

MyTile* ChessLayoutRow::getTile(int col, int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  // Rows differ in width, so the column is checked against its own row. The neighbour searches
  // count on null here and do no range checks themselves.
  const auto& cells = rows_[static_cast<size_t>(row)];
  if (col < 0 || col >= static_cast<int>(cells.size())) return nullptr;
  return cells[static_cast<size_t>(col)];
}

BaseBall* ChessLayoutRow::getBallAtIndex(int col, int row) {
  MyTile* tile = getTile(col, row);
  // Null stands for both an empty cell and one outside the grid.
  return tile ? tile->getBaseBall() : nullptr;
}

std::array<eng::Vec2, 6> ChessLayoutRow::getNearIndex(int col, int row) {
  // Even rows touch the columns col - 1 and col in the rows above and below, odd rows col and col
  // + 1.
  const int t = row % 2 == 0 ? -1 : 1;
  const auto at = [](int c, int r) {
    return eng::Vec2(static_cast<float>(c), static_cast<float>(r));
  };
  return {at(col - 1, row), at(col, row - 1), at(col + t, row - 1),
          at(col + 1, row), at(col, row + 1), at(col + t, row + 1)};
}

void ChessLayoutRow::initTileNear(MyTile* tile) {
  const int c = tile->getCol();
  const int r = tile->getRow();
  // Links the cells clockwise from the left: left, upper left, upper right, right, lower right,
  // lower left. For (3, 2) the columns are 2, 2, 3, 4, 3, 2, and for (3, 3) they are 2, 3, 4, 4,
  // 4, 3. getNearIndex finds the same six cells in another order, so its positions are no
  // direction numbers.
  const int s = r % 2 == 0 ? -1 : 0;
  const int cols[6] = {c - 1, c + s, c + s + 1, c + 1, c + s + 1, c + s};
  const int rowsOf[6] = {r, r - 1, r - 1, r, r + 1, r + 1};
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    if (MyTile* near = getTile(cols[i], rowsOf[i])) tile->setNearTile(near, i, true);
  }
}

CellList ChessLayoutRow::getTilesNearTile(MyTile* tile) {
  CellList list;
  if (!tile) return list;
  for (const eng::Vec2& at : getNearIndex(tile->getCol(), tile->getRow())) {
    if (MyTile* near = getTile(static_cast<int>(at.x), static_cast<int>(at.y))) list.push(near);
  }
  return list;
}

CellList ChessLayoutRow::getMayTouchTiles(BaseBall* ball) {
  CellList list;
  const eng::Vec2 index = getIndexFromPos(toElementRoot(ball));
  const int col = static_cast<int>(index.x);
  const int row = static_cast<int>(index.y);
  // The cell under the ball comes first and is listed even when empty, while neighbours are listed
  // only with a ball in them. Callers cannot take it that each tile holds one.
  if (MyTile* under = getTile(col, row)) list.push(under);
  for (const eng::Vec2& at : getNearIndex(col, row)) {
    MyTile* near = getTile(static_cast<int>(at.x), static_cast<int>(at.y));
    if (near && near->getBaseBall()) list.push(near);
  }
  return list;
}

eng::Vec2 ChessLayoutRow::toElementRoot(BaseBall* ball) const {
  const eng::Node* parent = ball->getParent();
  // A ball already on the element root needs no conversion. One without a parent is taken to hold
  // a world position.
  if (parent == elementRoot_) return ball->getPosition();
  const eng::Vec2 world =
      parent ? parent->convertToWorldSpace(ball->getPosition()) : ball->getPosition();
  return elementRoot_->convertToNodeSpace(world);
}

// --- building and growing -----------------------------------------------------------------

std::vector<MyTile*>& ChessLayoutRow::appendRow(int width) {
  // Works in two passes. initTileNear finds neighbours through getTile, which sees only what is in
  // rows_, so the whole row has to be stored before its cells can be linked to each other.
  const int index = static_cast<int>(rows_.size());
  std::vector<MyTile*> cells;
  cells.reserve(static_cast<size_t>(width));
  for (int j = 0; j < width; ++j) {
    MyTile* tile = MyTile::create(j, index);
    setInitTile(tile, j, index);
    tile->setPosInBoard(getPosFromIndex(j, index));
    // The top row holds without support from other cells.
    if (index == 0) tile->setIsAwaysFirm(true);
    cells.push_back(tile);
  }
  rows_.push_back(std::move(cells));
  for (MyTile* tile : rows_.back()) {
    initTileInfoAfterAdd(tile);
    initTileNear(tile);
  }
  return rows_.back();
}

void ChessLayoutRow::addNewRow() {
  // Goes by the width of the last row, so wide and narrow rows keep alternating; an empty grid
  // starts with the even width.
  const int width = !rows_.empty() && static_cast<int>(rows_.back().size()) == kEvenRowWidth
                        ? kOddRowWidth
                        : kEvenRowWidth;
  appendRow(width);
}

// The cell must exist by now, which is why initBalls appends the row before it places any ball in
// it.
void ChessLayoutRow::placeBallAt(BaseBall* ball, int col, int row) {
  addElementToLayout(ball, GameRuler::getZOrderByBallType(ball->getBallType()));
  ball->setPosInBoard(getPosFromIndex(col, row));
  setBallToElementStruct(ball, col, row);
  ball->initNode();
}

void ChessLayoutRow::initBalls() {
  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  const eng::ValueVector& grid = (level ? *level : eng::Value::null())["tile_grid"].asVector();
  occupiedRowCount_ = static_cast<int>(grid.size());
  if (grid.size() == 0) {
    // Shots still need a top row to stick to.
    ENG_LOGW(kTag, "level %d has no \"tile_grid\" rows; the board starts empty",
             DataManager::getInstance().getCurLevel());
  }

  // At least one row is built, even for a level without any.
  const size_t rowCount = std::max<size_t>(grid.size(), 1);
  for (size_t i = 0; i < rowCount; ++i) {
    const int row = static_cast<int>(i);
    addLineMark(row);
    const int width = rowWidth(row);
    appendRow(width);

    const eng::ValueVector& line =
        i < grid.size() ? grid[i].asVector() : eng::Value::null().asVector();
    if (line.size() > static_cast<size_t>(width)) {
      ENG_LOGW(kTag, "\"tile_grid\" row %d has %zu numbers; only the first %d are read", row,
               line.size(), width);
    }
    // Numbers beyond the row's width have no cell and are dropped; a shorter line leaves the
    // remaining cells empty.
    const size_t count = std::min(line.size(), static_cast<size_t>(width));
    for (size_t k = 0; k < count; ++k) {
      const int32_t number = line[k].asInt();
      // The first unreadable number sets the flag and still goes on to createBallWithConfigNumber;
      // each later one skips that call.
      if (!decodes(number)) {
        // One message per board is enough; every such cell stays empty.
        if (reportedBadNumber_) continue;
        reportedBadNumber_ = true;
      }
      BaseBall* ball = GameRuler::createBallWithConfigNumber(number);
      if (ball) placeBallAt(ball, static_cast<int>(k), row);
    }
  }

  // Recounts the occupied rows, which initNodeInView needs right after.
  fitPosY(true);
  initNodeInView();
  initSpecialTiles(rows_);
}

// --- scrolling and view -------------------------------------------------------------------

bool ChessLayoutRow::rowHasBall(int row) const {
  // There is no range check: the row must exist.
  for (MyTile* tile : rows_[static_cast<size_t>(row)]) {
    if (tile->getBaseBall()) return true;
  }
  return false;
}

// Answers -1 when no ball is left, so a caller that uses the result as an index has to clamp it
// first.
int ChessLayoutRow::lowestRowWithBall() const {
  for (int row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
    if (rowHasBall(row)) return row;
  }
  return -1;
}

void ChessLayoutRow::fitPosY(bool initial) {
  // While a shot is in flight the board stays put: no recount, no scroll and no lock.
  if (flyingBall_) return;

  if (rows_.size() >= 2) {
    // Row 0 is never looked at, so the count is at least 2.
    int row = static_cast<int>(rows_.size()) - 1;
    while (row > 1 && !rowHasBall(row)) --row;
    // With ten rows and the lowest ball in row 6 the count is 7; rows emptied below it no longer
    // hold the view down.
    occupiedRowCount_ = row + 1;
  }

  eng::Vec2 target = elementRootBasePos_;
  // A board shorter than the view rests at its base position. From kRowsInView on it is raised by
  // one radius plus a row height for each row too many: two rows over give 2 * kRowHeight +
  // kBallRadius.
  if (occupiedRowCount_ >= kRowsInView) {
    target.y = elementRootBasePos_.y +
               static_cast<float>(occupiedRowCount_ - kRowsInView) * kRowHeight + kBallRadius;
  }
  const eng::Vec2 current = elementRoot_->getPosition();
  const eng::Vec2 delta = target - current;
  // An unfinished scroll must end first. The new move is relative to the present position, so the
  // rest of the old one would be added on top.
  elementRoot_->stopAllActionsByTag(kScrollTag);

  const float speed = initial ? kOpeningScrollSpeed : kScrollSpeed;
  const float d = std::fabs(target.y - current.y) / speed;
  lockForTime(d);
  eng::Action* move = eng::MoveBy::create(d, delta);
  move->setTag(kScrollTag);
  elementRoot_->runAction(move);

  if (!initial) {
    initNodeInView();
    return;
  }
  // During the opening scroll the balls are shown and hidden again and again as they pass through
  // the screen; later scrolls set the view once, above.
  schedule([this](float dt) { showStartEffect(dt); }, kRevealInterval, "rowReveal");
  runAfter(d, [this] {
    // The periodic reveal ends first, as another pass of it could undo what initNodeInView sets.
    unschedule("rowReveal");
    initNodeInView();
    collectColorInBoard();
    showTargetTips();
  });
}

void ChessLayoutRow::initNodeInView() {
  // Zero or negative on a board no longer than the view, and then every ball is shown. With three
  // rows more than the view it is 3: balls from row 3 down are shown, and those in rows 0 to 3 are
  // marked as out of view.
  const int firstInView = occupiedRowCount_ - kRowsInView;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int row = static_cast<int>(i);
    for (MyTile* tile : rows_[i]) {
      BaseBall* ball = tile->getBaseBall();
      if (!ball) continue;
      if (row >= firstInView) showBall(ball);
      if (row <= firstInView) ball->setIsInView(false);
    }
  }
}

void ChessLayoutRow::showStartEffect(float dt) {
  (void)dt;
  // Compared in world coordinates, with a margin of two balls at either end, so a ball is already
  // drawn when it scrolls in.
  const float top = elementRootBasePos_.y + 2 * kBallDiameter;
  const float bottom = -2 * kBallDiameter;
  for (MyTile* tile : allTiles_) {
    BaseBall* ball = tile->getBaseBall();
    if (!ball || !ball->getParent()) continue;
    const float y = ball->getParent()->convertToWorldSpace(ball->getPosition()).y;
    if (y >= bottom && y <= top) {
      ball->setVisible(true);
      ball->initNode();
    } else {
      ball->setVisible(false);
    }
  }
}

// --- shots --------------------------------------------------------------------------------

bool ChessLayoutRow::checkTopWall(BaseBall* ball) {
  const eng::Vec2 p = toElementRoot(ball);
  if (p.y < 0) return false;
  ball->setIsMoving(false);
  // Row 0 is not shifted, so column c spans c to c + 1 diameters: 3.7 gives column 3. The clamp
  // keeps a ball beyond a side wall in the outermost cell.
  const int col = std::clamp(static_cast<int>(p.x / kBallDiameter), 0, kEvenRowWidth - 1);
  if (MyTile* top = getTile(col, 0)) {
    const eng::Vec2 world = elementRoot_->convertToWorldSpace(top->getPosInBoard());
    // The ball may hang on another node than the tiles, so the cell's position goes through world
    // space. This only moves the ball; addFlyBallToElemetRoot puts it in the cell.
    ball->setPosInBoard(ball->getParent() ? ball->getParent()->convertToNodeSpace(world) : world);
  }
  return true;
}

void ChessLayoutRow::addFlyBallToElemetRoot(BaseBall* ball) {
  const eng::Vec2 p = toElementRoot(ball);
  const eng::Vec2 index = getIndexFromPos(p);
  const int col = static_cast<int>(index.x);
  const int row = static_cast<int>(index.y);
  const int lastRow = static_cast<int>(rows_.size()) - 1;
  if (row > lastRow + 1) return;
  // A shot may stick just below the grid. With rows 0 to 8, a shot at row 9 gets that row appended
  // first, or getTile would find no cell for it.
  if (row == lastRow + 1) {
    addLineMark(row);
    addNewRow();
  }
  // No cell there (a column outside its row): the shot goes, the grid stays as it was.
  putShotInCell(ball, getTile(col, row), col, row, p);
}

void ChessLayoutRow::afterBallFall() {
  fitPosY(false);
  ChessLayout::afterBallFall();
}

// --- special effects, stars and the win -----------------------------------------------------

MyTile* ChessLayoutRow::getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) {
  // The search covers the lowest row with a ball and up to kGoodTileRows rows above it. The clamp
  // makes an empty board search row 0.
  const int lowest = std::max(lowestRowWithBall(), 0);
  std::vector<MyTile*> candidates;
  for (int row = std::max(lowest - kGoodTileRows, 0); row <= lowest; ++row) {
    if (row >= static_cast<int>(rows_.size())) break;
    for (MyTile* tile : rows_[static_cast<size_t>(row)]) {
      if (GameRuler::checkIsGoodTile(tile, strict) &&
          checkIsGoodTargetTile(tile, wantEmpty, excludeSpecial)) {
        candidates.push_back(tile);
      }
    }
  }
  // When no empty cell fits, the grid itself grows by a row, and the empty cells right below the
  // lowest ball are offered. That may be a row that was there before and had been cleared.
  // excludeSpecial plays no part in this second search.
  if (candidates.empty() && wantEmpty) {
    addNewRow();
    const int below = lowest + 1;
    if (below < static_cast<int>(rows_.size())) {
      for (MyTile* tile : rows_[static_cast<size_t>(below)]) {
        if (!tile->getBaseBall() && GameRuler::checkIsGoodTile(tile, strict)) {
          candidates.push_back(tile);
        }
      }
    }
  }
  if (candidates.empty()) return nullptr;
  const int pick = eng::Random::global().below(static_cast<int32_t>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

void ChessLayoutRow::setPlayScene(PlaySceneLink* scene) {
  // The base class goes first, since checkAddTopStar reaches the target counter through
  // playScene_.
  ChessLayout::setPlayScene(scene);
  checkAddTopStar();
}

void ChessLayoutRow::checkAddTopStar() {
  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  if (!level || (*level)["gamemode"].asInt() != static_cast<int>(GameType::TopStars)) return;
  // The flag keeps a second call from hanging another set of stars. It is set only once there are
  // rows, so a call on an empty grid does not use it up.
  if (rows_.empty() || topStarsPlaced_) return;
  topStarsPlaced_ = true;
  TargetCollecterLink* target = playScene_ ? playScene_->getTargetCollecter() : nullptr;
  for (MyTile* tile : rows_.front()) {
    TopStarLink* star = TopStar::create();
    if (star) {
      tile->setTopStar(star);
      eng::Node* node = star->getStarNode();
      addElementToLayout(node, kTagTopStar);
      node->setPosition(tile->getPosInBoard());
    }
    // A top cell that starts out empty has no ball to clear, so its star counts as collected at
    // once.
    if (!tile->getBaseBall()) {
      if (target) target->increaseCollected();
      if (star) star->setIsCollected(true);
    }
  }
}

void ChessLayoutRow::gameSuccess() {
  ChessLayout::gameSuccess();
  addHornBombEffect(kWinBlastPoint);
  if (!rows_.empty()) {
    // The top row is what the rest hangs from: once it is cleared, the fall check at the end
    // brings down the balls below. Each cell is cleared until its ball is gone.
    for (MyTile* tile : rows_.front()) {
      for (int i = 0; i < kWinSweepClears && tile->getBaseBall(); ++i) tile->clear(0);
    }
  }
  checkFall();
}

void ChessLayoutRow::initWitchColor() {}

// Called on load and for a shot below the grid, each time before the row itself is appended, so
// rows_ does not hold it yet.
void ChessLayoutRow::addLineMark(int row) {
  (void)row;
}

}  // namespace game
