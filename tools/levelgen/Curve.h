#pragma once
// The difficulty curve of the top-stars levels: what each level asks of the player.
//
// Levels come in bands; each band brings one new thing (a colour, blockers, deeper boards)
// and starts a little easier than the band before ended, then climbs again.

#include <cstdint>

namespace levelgen {

inline constexpr int kFirstCurveLevel = 1;
inline constexpr int kLastCurveLevel = 60;

// The outline of a cluster hanging from the top row.
enum class Shape {
  Block,      // a plain rectangle
  Funnel,     // wide at the top, narrowing downward
  Wave,       // a bottom edge that rises and falls
  Pillars,    // a top band with three columns hanging from it
  Twin,       // a top band with two lobes and a gap between them
  Hourglass,  // wide, narrow in the middle, wide again
};

const char* shapeName(Shape shape);

struct LevelPlan {
  int level = 0;
  uint64_t seed = 0;     // seeds the level's own generator
  int colours = 3;       // plain balls use colours 1 to this
  int rows = 4;          // depth of the cluster, before it is fitted to `balls`
  int balls = 24;        // about how many balls the board holds
  double halfWidth = 3;  // how far from the centre line the cluster reaches, in cells
  double clump = 0.7;    // chance that a ball takes a neighbour's colour
  int maxGroup = 5;      // largest same-colour group the layout makes
  int blockers = 0;      // blockers to place (never in the top two rows)
  Shape shape = Shape::Block;
  bool mirrorColours = false;  // colours mirrored across the centre line
  bool openingPair = false;    // the level sets the first two shots ("Bubbles")
  double limitSlack = 1.5;     // shots given per shot the estimate needs
};

// The plan of a level of the curve, kFirstCurveLevel to kLastCurveLevel.
LevelPlan planFor(int level);

}  // namespace levelgen
