#include "Curve.h"

#include "Campaign.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {

namespace {

struct Band {
  int first, last;
  int colours;
  int rowsFrom, rowsTo;
  int ballsFrom, ballsTo;
  double halfFrom, halfTo;
  double clumpFrom, clumpTo;
  int blockersFrom, blockersTo;
  int maxGroup;
  double slackFrom, slackTo;
};

// Where something new appears, the band starts a notch easier than the last one ended.
constexpr Band kBands[] = {
    // first steps: three colours on small boards
    {1, 5, 3, 4, 6, 24, 36, 3.0, 4.0, 0.75, 0.70, 0, 0, 6, 1.70, 1.60},
    // the full width of the board
    {6, 10, 3, 6, 8, 38, 55, 4.0, 5.0, 0.70, 0.65, 0, 0, 5, 1.60, 1.50},
    // blockers
    {11, 15, 3, 7, 9, 50, 70, 5.0, 5.0, 0.70, 0.65, 2, 4, 5, 1.55, 1.45},
    // a fourth colour
    {16, 25, 4, 6, 9, 45, 80, 4.5, 5.0, 0.70, 0.60, 2, 5, 5, 1.55, 1.40},
    // boards deeper than the view
    {26, 35, 4, 9, 11, 70, 95, 5.0, 5.0, 0.60, 0.55, 4, 7, 4, 1.45, 1.35},
    // a fifth colour
    {36, 45, 5, 8, 11, 65, 95, 5.0, 5.0, 0.65, 0.55, 4, 8, 4, 1.45, 1.30},
    // everything at once, deeper
    {46, 60, 5, 10, 14, 85, 125, 5.0, 5.0, 0.55, 0.45, 6, 12, 4, 1.35, 1.25},
};

// Levels whose first two shots are set, so the opening teaches something: the first
// levels show matching and dropping, the others greet a blocker or a new colour.
constexpr int kOpeningPairLevels[] = {1, 2, 3, 11, 16, 36};

struct ShapeDebut {
  Shape shape;
  int level;  // the first level that uses it
};
constexpr ShapeDebut kShapeDebuts[] = {
    {Shape::Block, 1},   {Shape::Funnel, 2}, {Shape::Wave, 4},
    {Shape::Pillars, 8}, {Shape::Twin, 13},  {Shape::Hourglass, 21},
};

constexpr GuideLevel kGuideLevels[] = {
    {13, game::GameType::Animals, std::nullopt},
    {44, game::GameType::TopStars, Kind::LineClearer},
    {47, game::GameType::TopStars, Kind::RectBomb},
};
// A first look comes on a board a notch smaller than its neighbours'.
constexpr double kGuideBalls = 0.85;
constexpr int kGuideAnimals = 3;
constexpr int kGuideBlockers = 2;

const Band& bandOf(int level) {
  for (const Band& b : kBands) {
    if (level <= b.last) return b;
  }
  return kBands[std::size(kBands) - 1];
}

double lerp(double from, double to, double t) {
  return from + (to - from) * t;
}

Shape shapeFor(int level) {
  std::vector<Shape> open;
  for (const ShapeDebut& d : kShapeDebuts) {
    if (d.level == level) return d.shape;  // a new outline is shown off on its first level
    if (d.level < level) open.push_back(d.shape);
  }
  return open[static_cast<size_t>(level - 1) % open.size()];
}

}  // namespace

uint64_t seedFor(int level) {
  uint64_t z = 0x4C756D6172696473ull + static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::span<const GuideLevel> guideLevels() {
  return kGuideLevels;
}

const GuideLevel* guideLevelAt(int level) {
  for (const GuideLevel& g : kGuideLevels) {
    if (g.level == level) return &g;
  }
  return nullptr;
}

const char* shapeName(Shape shape) {
  switch (shape) {
    case Shape::Block:
      return "block";
    case Shape::Funnel:
      return "funnel";
    case Shape::Wave:
      return "wave";
    case Shape::Pillars:
      return "pillars";
    case Shape::Twin:
      return "twin";
    case Shape::Hourglass:
      return "hourglass";
  }
  return "?";
}

LevelPlan planFor(int level, int boardStep) {
  if (level > kLastCurveLevel) return campaignPlanFor(std::min(level, kLastLevel), boardStep);
  level = std::clamp(level, kFirstCurveLevel, kLastCurveLevel);
  const Band& b = bandOf(level);
  const double t = b.last > b.first ? double(level - b.first) / double(b.last - b.first) : 0.0;

  LevelPlan plan;
  plan.level = level;
  plan.seed = seedFor(level);
  plan.colours = b.colours;
  plan.rows = static_cast<int>(std::lround(lerp(b.rowsFrom, b.rowsTo, t)));
  plan.balls = static_cast<int>(std::lround(lerp(b.ballsFrom, b.ballsTo, t)));
  plan.halfWidth = std::round(lerp(b.halfFrom, b.halfTo, t) * 2.0) / 2.0;  // half-cell steps
  plan.clump = lerp(b.clumpFrom, b.clumpTo, t);
  plan.maxGroup = b.maxGroup;
  plan.blockers = static_cast<int>(std::lround(lerp(b.blockersFrom, b.blockersTo, t)));
  plan.shape = shapeFor(level);
  plan.mirrorColours = level % 2 == 0;
  plan.openingPair = std::find(std::begin(kOpeningPairLevels), std::end(kOpeningPairLevels),
                               level) != std::end(kOpeningPairLevels);
  plan.limitSlack = lerp(b.slackFrom, b.slackTo, t);
  if (const GuideLevel* guide = guideLevelAt(level)) {
    plan.balls = static_cast<int>(std::lround(plan.balls * kGuideBalls));
    plan.mode = guide->mode;
    plan.spotlight = guide->kind;
    if (plan.mode == game::GameType::Animals) {
      // Like a game type's first level: its target and plain balls only, and the animals
      // of one cell.
      plan.blockers = 0;
      plan.targets = kGuideAnimals;
    } else {
      plan.blockers = std::min(plan.blockers, kGuideBlockers);
    }
  }
  return plan;
}

}  // namespace levelgen
