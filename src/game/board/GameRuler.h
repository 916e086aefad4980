#pragma once
// The board's rule book: predicates over ball kinds and cells, colour draws and the
// score of a plain ball. Stateless.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"

namespace game {

class BaseBall;
class MyTile;

class GameRuler {
 public:
  GameRuler() = delete;

  // The ball a level file's config number asks for, or null for an empty cell. The last
  // digit says how the rest v is read: 0 a plain ball of colour v (one digit of v at random
  // when v has several), 1 a ball of kind v, 2 a double-colour ball, 3 a vortex counting v.
  // Any other last digit, and any negative number, shows the message box "config not end
  // with 0 or 1" and leaves the cell empty.
  static BaseBall* createBallWithConfigNumber(int32_t n);
  // The kind a config number denotes: n / 10 when its last digit is 1, else Normal.
  static BallType getBallTypeWithNumber(int32_t n);

  static bool checkIsAnimalType(BallType kind);
  static bool isRootType(BallType kind);
  // Witches and roots hold their cell like an always-firm cell.
  static bool isFirmBallType(BallType kind);
  static bool isClearableByBomb(BallType kind);
  // Kinds built as multi-cell extra balls.
  static bool checkHasExtraBall(BallType kind);
  static bool isFireBall(BallType kind);
  static bool isToolBall(BallType kind);

  // The ball exists and no honeycomb covers it.
  static bool isMatchableBall(const BaseBall* ball);
  // The ball's own colour test (BaseBall::isSameColor); false for a null ball.
  static bool checkIsSameColor(ColorType color, BaseBall* ball);

  // Some neighbour of `tile` holds a ball; false for a null tile.
  static bool checkHasNearBall(const MyTile* tile);
  // A cell special effects may pick: unlocked, next to a ball, and empty or holding a ball
  // that is no root (and, when `strict`, carries no buff).
  static bool checkIsGoodTile(const MyTile* tile, bool strict);

  template <typename TileList>
  static bool tileInVector(const MyTile* tile, const TileList& list) {
    return std::find(list.begin(), list.end(), tile) != list.end();
  }

  // Drawing order under the board's element root: plain 1, animals and witch 3, others 2.
  static int getZOrderByBallType(BallType kind);

  // 10 points per plain ball, plus 10 for every shot in the current clearing streak.
  static int32_t getUpdateScoreOfNormal();

  static bool isGameSuccess(GameState state);

  // A colour from 1 to 5 other than `exclude`, uniformly.
  static ColorType getRandomColor(ColorType exclude);
  // An entry of `colors` other than `exclude`, uniformly by entry; 1 when none is left.
  static ColorType getRandomColor(ColorType exclude, const std::vector<ColorType>& colors);
};

}  // namespace game
