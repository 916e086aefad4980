#pragma once
// The difficulty curve of levels 1 to 60 (top stars, but for three first looks at what the
// campaign brings later): what each level asks of the player.
//
// Levels come in bands; each band brings one new thing (a colour, blockers, deeper boards)
// and starts a little easier than the band before ended, then climbs again.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Kinds.h"
#include "game/data/GameTypes.h"

namespace levelgen {

inline constexpr int kFirstCurveLevel = 1;
inline constexpr int kLastCurveLevel = 60;
// Levels after the curve make up the campaign (Campaign.h), up to the last level of the map.
inline constexpr int kFirstCampaignLevel = kLastCurveLevel + 1;
inline constexpr int kLastLevel = 1400;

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

  // The campaign's own choices; the curve levels keep these defaults.
  game::GameType mode = game::GameType::TopStars;
  double difficulty = 0;          // about 0 (gentle) to 1.2 (the hardest)
  bool breather = false;          // an easier level after hard ones
  std::vector<Kind> pool;         // the few kinds this level's specials are drawn from
  int specials = 0;               // special balls and objects to place
  int overlays = 0;               // buffs to place on plain balls
  std::optional<Kind> spotlight;  // the kind this level brings in, shown off alone
  int targets = 0;                // animals or witches on a row board, clusters otherwise
  int radius = 0;                 // clusters: steps from the root to the rim
};

// Curve levels whose tutorial clip shows a game type or a kind before the campaign brings
// it in: each gives the player a first, gentle look at it (the animals' own target, or four
// of the kind on a top-stars board), so the clip never teaches something the level lacks.
struct GuideLevel {
  int level;
  game::GameType mode;
  std::optional<Kind> kind;
};
std::span<const GuideLevel> guideLevels();
const GuideLevel* guideLevelAt(int level);

// The plan of a level: of the curve up to kLastCurveLevel, of the campaign after it.
// A campaign level's board is made `boardStep` notches harder (or easier); the curve's
// boards have no steps.
LevelPlan planFor(int level, int boardStep = 0);
// The level's own seed; neighbouring levels share nothing.
uint64_t seedFor(int level);

}  // namespace levelgen
