/*
 * Builds the board for a level and runs its turns from the per-frame update. init works out the
 * edges from the visible screen, makes the element root and has the board mode place the balls,
 * then collects colours and sets up physics. Each update moves the shot first, either settling it
 * in a cell or removing it, and then goes through the falling balls, the game state, visibility
 * and the fall check, in that order. One lock timer ties these together: a flight, turning wheels
 * and the celebration raise it, and settling, the special turn and the failure countdown wait
 * until it runs out.
 */
#include "game/board/ChessLayout.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/balls/BaseBall.h"
#include "game/balls/FallBoard.h"
#include "game/board/BoardLinks.h"
#include "game/board/BottomBucket.h"
#include "game/board/ChessLayoutFly.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/ChessLayoutRow.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/shooter/ColorCollector.h"

namespace game {

namespace {
constexpr const char* kTag = "ChessLayout";

// Falling balls find their board through these hooks. Set by every board, so a test that
// put its own hooks in place cannot leave the next board without them.
void linkFallingBallsToBoards() {
  // The lambdas capture nothing and take the board as an argument, so setting them again for a new
  // board does not tie the hooks to that one.
  FallBoard::setHooks([](ChessLayout* board) -> eng::Node* { return board; },
                      [](ChessLayout* board, BaseBall* ball) { board->addToFallBallVec(ball); });
}
}  // namespace

ChessLayout::ChessLayout() = default;
// Defined here because destroying the RefPtr and RefVector members needs the full ball, cell and
// collector classes, which the header only declares.
ChessLayout::~ChessLayout() = default;

// The level must be loaded before this is called. Callers have to handle null, which comes back
// with a logged reason.
ChessLayout* ChessLayout::createChessLayout() {
  DataManager& data = DataManager::getInstance();
  if (!data.getCurLevelConfig()) {
    ENG_LOGE(kTag, "no board: %s", data.getLevelLoadError().c_str());
    return nullptr;
  }
  switch (data.getGameType()) {
    case GameType::TopStars:
    case GameType::Animals:
    case GameType::Witches:
      return ChessLayoutRow::create();
    case GameType::Rescue:
      return ChessLayoutRound::create();
    case GameType::Machines:
      return ChessLayoutFly::create();
  }
  ENG_LOGE(kTag, "no board for game type %d", static_cast<int>(data.getGameType()));
  return nullptr;
}

bool ChessLayout::init() {
  if (!eng::Layer::init()) return false;
  linkFallingBallsToBoards();

  wallReference_ = nullptr;
  hasRoot_ = true;
  settleTimer_ = 0;
  DataManager::getInstance().setContinueClearRound(0);
  topReflection_ = true;
  gameState_ = GameState::Playing;
  landedOnce_ = false;
  specialCheckPending_ = false;
  celebrationTimer_ = kCelebrationTime;

  colorCollector_ = ColorCollector::create();
  subStepTime_ = kSubStepTime;
  idleTimer_ = 0;
  frameTimeCap_ = kFrameTimeCap;

  const auto& director = eng::Director::getInstance();
  const eng::Vec2 origin = director.getVisibleOrigin();
  const eng::Size size = director.getVisibleSize();
  bottomEdge_ = origin.y;
  boardWidth_ = kBoardWidth;
  // The grid is centred and hangs from the top. With an origin of 0,0 and a visible size of 1200
  // by 2000, the left edge is 600 - 572 = 28, the right edge 1172 and the top edge 2000 - 167 =
  // 1833.
  elementRootBasePos_ = {origin.x + size.width / 2 - boardWidth_ / 2,
                         origin.y + size.height - kTopMargin};
  rowHeight_ = kRowHeight;
  rightEdge_ = origin.x + size.width / 2 + boardWidth_ / 2;
  leftEdge_ = elementRootBasePos_.x;
  topEdge_ = elementRootBasePos_.y;

  elementRoot_ = eng::Node::create();
  addChild(elementRoot_);
  elementRoot_->setPosition(elementRootBasePos_);

  fallenBallCount_ = 0;
  // The order matters: the table is sized first, and initBuff finds its balls through that table,
  // so it can be emptied only after the buffs are set.
  createTilesForInit();
  initBalls();
  initBuff();
  initTiles_.clear();

  collectColorInBoard();
  initB2World();
  scheduleUpdate();
  return true;
}

void ChessLayout::onExit() {
  eng::Layer::onExit();
  clearAllTiles();
  colorCollector_ = nullptr;
  // The falling balls' bodies go with the world; the balls are dropped from the list so
  // nothing touches a body afterwards.
  fallingBalls_.clear();
  // The divider bodies belong to the world, so these plain pointers must go before it is
  // destroyed.
  dividers_.clear();
  world_.reset();
}

void ChessLayout::update(float dt) {
  // The timer may run far below zero. That does no harm, because lockForTime compares before it
  // sets: at -3, a request for 0.05 still gives 0.05.
  lockTimer_ -= dt;

  BaseBall* flying = flyingBall_.get();
  if (flying && flying->getIsMoving()) {
    checkMovingBall(dt, flying, false);
    // The move above may have ended the flight, so the flag is read again. While the ball still
    // flies, the lock is renewed after this frame's countdown, which keeps the board locked even
    // through a long frame.
    if (flying->getIsMoving()) {
      lockForTime(0.05f);
    } else if (flying->getBallType() == BallType::FireBall) {
      // Clearing flyingBall_ may drop the last other reference, so this one keeps the ball alive
      // to the end of the branch. Fire balls are tested before the edge case, so they get a fall
      // check and leave the shot meters alone however their flight ended.
      eng::RefPtr<BaseBall> keep(flying);
      flyingBall_ = nullptr;
      flying->disappear(0);
      checkFall();
    } else if (flying->getIsClearByEdge()) {
      eng::RefPtr<BaseBall> keep(flying);
      if (freeBooster_) freeBooster_->dealWithIncrease();
      if (fireBallTool_) fireBallTool_->dealWithIncrease();
      flyingBall_ = nullptr;
      flying->disappear(0);
    } else {
      eng::RefPtr<BaseBall> keep(flying);
      flyingBall_ = nullptr;
      addFlyBallToElemetRoot(flying);
      landedBall_ = flying;
      checkActionAfterAddBall();
    }
  }

  updateB2World(dt);
  dropFallenBallsIntoBuckets();
  updateGameState(dt);
  cullBalls();
  // Runs last so that it comes after everything above that may have asked for a fall check in this
  // frame.
  checkFallNextFrame();
}

// While locked with special balls in view after a landing, the settle timer is armed at 0.3. Once
// the lock ends it counts down, with the launcher held 0.1 s beyond it, and only then may the
// special turn run. With no turn pending, idle time adds up, and a full second without a ball in
// the launcher fails the level. Any locked frame starts the idle count again.
void ChessLayout::updateGameState(float dt) {
  if (gameState_ == GameState::Celebrating) {
    celebrationTimer_ -= dt;
    checkShowWin();
  } else if (gameState_ == GameState::WinPending) {
    gameSuccess();
  }
  if (gameState_ != GameState::Playing) return;

  if (getIsLock()) {
    if (shooter_) shooter_->lockForShootTime(0.05f);
    idleTimer_ = 0;
    if (settleTimer_ < kSettleTime && landedOnce_ && !getSpecialTileInView().empty()) {
      settleTimer_ = kSettleTime;
    }
  } else if (settleTimer_ > 0) {
    // Exact comparison works because the timer was assigned this very constant, and it holds only
    // until the first countdown. If the special balls have gone by then, the wait shrinks from 0.3
    // to 0.05.
    if (settleTimer_ == kSettleTime && getSpecialTileInView().empty()) {
      settleTimer_ = 0.05f;
      if (shooter_) shooter_->lockForShootTime(0.15f);
    } else if (shooter_) {
      shooter_->lockForShootTime(settleTimer_ + 0.1f);
    }
    settleTimer_ -= dt;
  } else if (!checkSpecialBallInView()) {
    idleTimer_ += dt;
    // Without a launcher there is nobody to run out of shots.
    if (idleTimer_ >= kIdleTimeToFail && shooter_ && !shooter_->hasBall()) gameOver();
  }
}

void ChessLayout::cullBalls() {
  const auto& director = eng::Director::getInstance();
  const float bottom = director.getVisibleOrigin().y;
  const float top = bottom + director.getVisibleSize().height;
  // Grid balls live under the element root; one transform serves them all.
  const eng::AffineTransform rootToWorld = elementRoot_->getNodeToWorldTransform();
  for (MyTile* tile : allTiles_) {
    BaseBall* ball = tile->getBaseBall();
    if (!ball || ball->getBaseExtraBall()) continue;
    float y;
    if (ball->getParent() == elementRoot_) {
      y = rootToWorld.apply(ball->getPosition()).y;
    } else if (ball->getParent()) {
      y = ball->getParent()->convertToWorldSpace(ball->getPosition()).y;
    } else {
      continue;
    }
    ball->setVisible(y >= bottom && y <= top);
  }
}

// --- play ---------------------------------------------------------------------------------

void ChessLayout::playOn(int n) {
  (void)n;  // a continue always gives five shots
  if (shooter_) shooter_->addBalls(5);
  gameState_ = GameState::Playing;
}

void ChessLayout::gameStart() {
  if (shooter_) shooter_->showStartEffect();
}

void ChessLayout::showTargetTips() {
  if (!playScene_) {
    gameStart();
    return;
  }
  // The callback holds a reference, so the board lives at least as long as the scene keeps the
  // callback.
  eng::RefPtr<ChessLayout> self(this);
  playScene_->showTargetTips([self] { self->gameStart(); });
}

// Leaving Playing stops the settle and idle steps in updateGameState until playOn sets it back.
void ChessLayout::gameOver() {
  gameState_ = GameState::Failed;
  if (playScene_) playScene_->showProgressLayer();
}

void ChessLayout::checkSuccess() {
  // Outside Playing the win is already under way or the level has failed, so repeated calls change
  // nothing.
  if (gameState_ != GameState::Playing) return;
  if (playScene_ && playScene_->isComplete()) gameSuccess();
}

// If the launcher reports a change-move lock of 1 or more, the win is put off to WinPending. The
// next updateGameState calls this again and the WinPending test lets it through whatever the lock
// says. A negative result from celebrate leaves the state as it was, so a pending win tries again
// each frame.
void ChessLayout::gameSuccess() {
  if (!shooter_ || shooter_->getLockForChangeMove() < 1 || gameState_ == GameState::WinPending) {
    const float x = shooter_ ? shooter_->celebrate() : 0.0f;
    if (x >= 0) {
      lockForTime(x);
      gameState_ = GameState::Celebrating;
    }
  } else {
    gameState_ = GameState::WinPending;
  }
}

void ChessLayout::checkShowWin() {
  // A pending fall check blocks the win layer even after the celebration time is up. The lock and
  // the falling balls hold it back only while that time lasts, at most 12 seconds of celebrating.
  if (fallPending_) return;
  if (celebrationTimer_ > 0 && (getIsLock() || !fallingBalls_.empty())) return;
  if (winShown_) return;
  winShown_ = true;
  gameState_ = GameState::Won;
  if (playScene_) playScene_->showWinLayer();
}

bool ChessLayout::checkSpecialBallInView() {
  if (!specialCheckPending_) return false;
  // Cleared before the turn runs, so a request made during the turn is kept for the next quiet
  // moment.
  specialCheckPending_ = false;
  const float wheelTime = runSpecialTurn();
  if (wheelTime > 0) {
    lockForTime(wheelTime);
    // The fall check comes 0.1 s after the wheels stop, since it has to judge the balls in their
    // new cells.
    runAfter(wheelTime + 0.1f, [this] { checkFall(); });
  }
  return true;
}

bool ChessLayout::checkIsGoodTargetTile(MyTile* tile, bool wantEmpty, bool excludeSpecial) const {
  if (!tile) return false;
  BaseBall* ball = tile->getBaseBall();
  // An empty cell has no kind to test, so excludeSpecial plays no part here.
  if (wantEmpty) return ball == nullptr;
  if (!ball) return false;
  if (!excludeSpecial) return true;
  const BallType kind = ball->getBallType();
  return !GameRuler::checkIsAnimalType(kind) && kind != BallType::Witch &&
         kind != BallType::WheelClockwise && kind != BallType::WheelCounter &&
         !GameRuler::isRootType(kind);
}

std::vector<MyTile*> ChessLayout::getSpecialTileInView() {
  std::vector<MyTile*> tiles;
  for (MyTile* tile : allTiles_) {
    BaseBall* ball = tile->getBaseBall();
    if (!ball || !ball->getIsInView()) continue;
    if (ball->getBallType() != BallType::Normal || ball->getBuffType() == BuffType::Ice) {
      tiles.push_back(tile);
    }
  }
  return tiles;
}

void ChessLayout::checkSpecialBallIncreasing() {
  for (MyTile* tile : allTiles_) {
    // Flags from an earlier shot are wiped first, so a ball that has since left the view does not
    // count again.
    if (BaseBall* ball = tile->getBaseBall()) ball->setIsIncreasing(false);
  }
  for (MyTile* tile : getSpecialTileInView()) tile->getBaseBall()->setIsIncreasing(true);
}

void ChessLayout::showBall(BaseBall* ball) {
  if (!ball) return;
  ball->setIsInView(true);
  ball->setVisible(true);
  ball->initNode();
}

// --- cells --------------------------------------------------------------------------------

void ChessLayout::initTileInfoAfterAdd(MyTile* tile) {
  addToAllTileArray(tile);
}

void ChessLayout::addToAllTileArray(MyTile* tile) {
  if (tile) allTiles_.pushBack(tile);
}

void ChessLayout::clearAllTiles() {
  allTiles_.clear();
}

void ChessLayout::setBallToElementStruct(BaseBall* ball, int col, int row) {
  MyTile* tile = getTile(col, row);
  if (ball && tile) tile->setBaseBall(ball);
}

void ChessLayout::createTilesForInit() {
  initTiles_.clear();
  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  if (!level) return;
  initTiles_.resize((*level)["tile_grid"].asVector().size());
  for (size_t row = 0; row < initTiles_.size(); ++row) {
    // Rows alternate between 11 and 10 cells, starting with 11, so column 10 exists only in even
    // rows.
    initTiles_[row].assign(row % 2 == 0 ? 11 : 10, nullptr);
  }
}

void ChessLayout::setInitTile(MyTile* tile, int col, int row) {
  if (row < 0 || static_cast<size_t>(row) >= initTiles_.size()) return;
  auto& cells = initTiles_[static_cast<size_t>(row)];
  if (col < 0 || static_cast<size_t>(col) >= cells.size()) return;
  cells[static_cast<size_t>(col)] = tile;
}

MyTile* ChessLayout::getInitTile(int col, int row) const {
  if (row < 0 || static_cast<size_t>(row) >= initTiles_.size()) return nullptr;
  const auto& cells = initTiles_[static_cast<size_t>(row)];
  if (col < 0 || static_cast<size_t>(col) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(col)];
}

void ChessLayout::initBuff() {
  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  if (!level) return;
  const eng::ValueVector& buffs = (*level)["tile_buff"].asVector();
  for (size_t row = 0; row < buffs.size(); ++row) {
    const eng::ValueVector& line = buffs[row].asVector();
    for (size_t col = 0; col < line.size(); ++col) {
      const int32_t buff = line[col].asInt();
      if (buff == 0) continue;
      // The buff table may be wider than the grid: an entry at column 10 of row 1 finds no cell
      // and is skipped, as is one on an empty cell.
      MyTile* tile = getInitTile(static_cast<int>(col), static_cast<int>(row));
      if (tile && tile->getBaseBall())
        tile->getBaseBall()->setBuffType(static_cast<BuffType>(buff));
    }
  }
}

void ChessLayout::initSpecialTiles(const TileRows& rows) {
  collectColorInBoard();
  initExtraBaseBall(rows);
}

void ChessLayout::collectColorInBoard() {
  if (!colorCollector_) return;
  // Starting from nothing lets colours that have left the board drop out before the launcher is
  // told. Empty cells hand the collector a null ball.
  colorCollector_->clearState();
  for (MyTile* tile : allTiles_) colorCollector_->collectColor(tile->getBaseBall());
  colorsOnBoard_ = colorCollector_->getCollectColor();
  if (shooter_) shooter_->updateBallColor(colorCollector_.get());
}

bool ChessLayout::tileInVector(const MyTile* tile, const std::vector<MyTile*>& list) {
  return GameRuler::tileInVector(tile, list);
}

MyTile* ChessLayout::tileOfBall(const BaseBall* ball) {
  if (!ball) return nullptr;
  MyTile* tile = getTile(ball->getCol(), ball->getRow());
  // The ball's stored column and row may be out of date, so the cell counts only if it holds this
  // very ball.
  return tile && tile->getBaseBall() == ball ? tile : nullptr;
}

// --- helpers ------------------------------------------------------------------------------

void ChessLayout::addElementToLayout(eng::Node* node, int order) {
  if (node) elementRoot_->addChild(node, order);
}

void ChessLayout::lockForTime(float seconds) {
  // Locks overlap rather than add up: 0.05 asked for while 0.3 remains leaves 0.3.
  if (seconds > lockTimer_) lockTimer_ = seconds;
}

void ChessLayout::lockForTime(float seconds, const char* label) {
  ENG_LOGD(kTag, "locked %.3f s for %s", static_cast<double>(seconds), label ? label : "");
  lockForTime(seconds);
}

void ChessLayout::runAfter(float seconds, std::function<void()> fn) {
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))}));
}

void ChessLayout::discardBall(BaseBall* ball) {
  if (ball && ball->getParent()) ball->removeFromParent();
}

bool ChessLayout::putShotInCell(BaseBall* ball, MyTile* tile, int col, int row,
                                const eng::Vec2& posInBoard) {
  if (!tile) {
    ENG_LOGW(kTag, "a shot came to rest outside the board's cells at (%d, %d)", col, row);
    discardBall(ball);
    return false;
  }
  if (BaseBall* old = tile->getBaseBall()) {
    tile->setBaseBall(nullptr);
    // Whatever survives its clear would be left in no cell.
    if (BaseBall* left = old->disappear(0)) discardBall(left);
  }
  // The cell is looked up again from col and row, so they must name the same cell as `tile`.
  setBallToElementStruct(ball, col, row);
  // Holds the ball while it has no parent, between leaving the old one and joining the element
  // root. posInBoard is set after that, as it is relative to the element root.
  eng::RefPtr<BaseBall> keep(ball);
  if (ball->getParent()) ball->removeFromParentAndCleanup(false);
  elementRoot_->addChild(ball, 0);
  ball->setPosInBoard(posInBoard);
  return true;
}

void ChessLayout::BeginContact(b2Contact* contact) {
  (void)contact;  // contacts have no effect on the game
}

}  // namespace game
