/*
 * Turns config numbers into balls and answers questions about ball kinds, cells, colours and
 * scores. The kind predicates build on each other: the root test feeds the firm, bomb and
 * good-tile tests, and the animal test feeds the extra-ball and drawing-order ones, so changing
 * one shifts its dependants. Nothing is stored here, but colour draws use the shared random
 * generator and the score reads the data manager.
 */
#include "game/board/GameRuler.h"

#include "engine/base/Random.h"
#include "engine/platform/MessageBox.h"
#include "game/balls/BaseBall.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
int32_t kindValue(BallType kind) {
  return static_cast<int32_t>(kind);
}
}  // namespace

BaseBall* GameRuler::createBallWithConfigNumber(int32_t n) {
  if (n == 0) return nullptr;
  const int32_t v = n / 10;
  // -1 stands for any negative number, since n % 10 alone would let -20 through as a plain ball.
  switch (n < 0 ? -1 : n % 10) {
    case 0: {
      // A rest of several digits, such as 12 from 120, is left to createWithNum; 30 gives v = 3,
      // which is used directly as the colour.
      if (v > 9) return BaseBall::createWithNum(v);
      BaseBall* ball = BaseBall::create(BallType::Normal);
      // Creation may yield null, and that null is passed on to the caller as it would be for an
      // empty cell.
      if (ball) ball->setColorType(v);
      return ball;
    }
    case 1:
      return BaseBall::create(static_cast<BallType>(v));
    case 2:
      return BaseBall::create(BallType::DoubleColor);
    case 3: {
      BaseBall* ball = BaseBall::create(BallType::Vortex);
      if (ball) ball->setInfluenceCount(v);
      return ball;
    }
    default:
      // The board is still built; the cell just stays empty.
      eng::showMessageBox("config not end with 0 or 1", "");
      return nullptr;
  }
}

BallType GameRuler::getBallTypeWithNumber(int32_t n) {
  // 71 gives kind 7, while 70 and 72 both give Normal. A negative such as -71 has remainder -1 and
  // so gives Normal too.
  return n % 10 == 1 ? static_cast<BallType>(n / 10) : BallType::Normal;
}

bool GameRuler::checkIsAnimalType(BallType kind) {
  // This is a range test on the enum's numbers, so a kind numbered between Animal3 and Animal6
  // counts as an animal.
  return kindValue(kind) >= kindValue(BallType::Animal3) &&
         kindValue(kind) <= kindValue(BallType::Animal6);
}

bool GameRuler::isRootType(BallType kind) {
  return kind == BallType::RootRescue || kind == BallType::RootMachine;
}

bool GameRuler::isFirmBallType(BallType kind) {
  return kind == BallType::Witch || isRootType(kind);
}

bool GameRuler::isClearableByBomb(BallType kind) {
  return !isRootType(kind) && kind != BallType::WheelClockwise && kind != BallType::WheelCounter;
}

bool GameRuler::checkHasExtraBall(BallType kind) {
  return checkIsAnimalType(kind) || kind == BallType::Witch || kind == BallType::BombCreator;
}

bool GameRuler::isFireBall(BallType kind) {
  return kind == BallType::FireBall;
}

bool GameRuler::isToolBall(BallType kind) {
  // The same kind of range test: the numbering of BallType decides which kinds are tools.
  return kindValue(kind) >= kindValue(BallType::FireBall) &&
         kindValue(kind) <= kindValue(BallType::LineBombBall);
}

bool GameRuler::isMatchableBall(const BaseBall* ball) {
  return ball && ball->getBuffType() != BuffType::Honeycomb;
}

bool GameRuler::checkIsSameColor(ColorType color, BaseBall* ball) {
  return ball && ball->isSameColor(color);
}

bool GameRuler::checkIsGoodTile(const MyTile* tile, bool strict) {
  // The tile must have a neighbouring ball even when it is empty itself, so an isolated cell is
  // never picked.
  if (!tile || tile->getIsLock() || !checkHasNearBall(tile)) return false;
  const BaseBall* ball = tile->getBaseBall();
  if (!ball) return true;
  if (isRootType(ball->getBallType())) return false;
  // Without strict, a ball under any buff still qualifies; roots have already been turned away in
  // both modes.
  return !strict || ball->getBuffType() == BuffType::None;
}

bool GameRuler::checkHasNearBall(const MyTile* tile) {
  if (!tile) return false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    const MyTile* near = tile->getNearTile(i);
    if (near && near->getBaseBall()) return true;
  }
  return false;
}

int GameRuler::getZOrderByBallType(BallType kind) {
  if (kind == BallType::Normal) return 1;
  if (checkIsAnimalType(kind) || kind == BallType::Witch) return 3;
  return 2;
}

int32_t GameRuler::getUpdateScoreOfNormal() {
  // A streak count of 0 gives 10 points and a count of 3 gives 40.
  return 10 * DataManager::getInstance().getContinueClearRound() + 10;
}

bool GameRuler::isGameSuccess(GameState state) {
  // Relies on the order of GameState: values of 2 and above count as success, so reordering the
  // enum changes the outcome.
  return static_cast<int32_t>(state) > 1;
}

ColorType GameRuler::getRandomColor(ColorType exclude) {
  std::vector<ColorType> colors;
  for (ColorType c = kColorFirst; c <= kColorLast; ++c) {
    // Excluding 3 leaves four colours to draw from; an exclude outside the range removes nothing.
    if (c != exclude) colors.push_back(c);
  }
  return colors[static_cast<size_t>(
      eng::Random::global().below(static_cast<int32_t>(colors.size())))];
}

ColorType GameRuler::getRandomColor(ColorType exclude, const std::vector<ColorType>& colors) {
  std::vector<ColorType> left;
  for (ColorType c : colors) {
    if (c != exclude) left.push_back(c);
  }
  // Covers an empty input as well as one holding nothing but the excluded colour, either of which
  // would leave nothing to index.
  if (left.empty()) return kColorFirst;
  return left[static_cast<size_t>(eng::Random::global().below(static_cast<int32_t>(left.size())))];
}

}  // namespace game
