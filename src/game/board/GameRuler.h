#pragma once
// The board's rule book: predicates over ball kinds and cells, colour draws and the
// score of a plain ball. Stateless.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"

namespace game {

class MyTile;

class GameRuler {
 public:
  GameRuler() = delete;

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

  // Some neighbour of `tile` holds a ball; false for a null tile.
  static bool checkHasNearBall(const MyTile* tile);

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
