#include "Campaign.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace levelgen {

namespace {

using game::GameType;

constexpr ModeDebut kModeDebuts[] = {
    {GameType::Animals, 61},    // the first level after the curve
    {GameType::Witches, 145},   // the witch clip
    {GameType::Rescue, 160},    // the rescue-root clip
    {GameType::Machines, 301},  // the machine clip
};

// Within every ten levels: a climb, a breather, a second climb to the hardest level, and
// a breather after it.
constexpr double kTenStep[10] = {-0.06, 0.0, 0.05, 0.10, 0.14, -0.12, 0.04, 0.10, 0.18, -0.16};
// A debut is shown off on a gentler board.
constexpr double kDebutEase = 0.15;
// Levels right after a debut draw the new kind this many times more often.
constexpr int kFreshLevels = 8;
constexpr int kFreshWeight = 3;
constexpr int kMaxKindsPerLevel = 4;

// The game types in turn within every ten levels, the cycle turned by a draw for each ten
// so no two stretches repeat.
constexpr GameType kModeCycle[10] = {
    GameType::TopStars, GameType::Animals, GameType::Witches, GameType::Rescue, GameType::TopStars,
    GameType::Machines, GameType::Animals, GameType::Witches, GameType::Rescue, GameType::Machines,
};

bool modeOpen(GameType mode, int level) {
  for (const ModeDebut& d : kModeDebuts) {
    if (d.mode == mode) return level >= d.level;
  }
  return true;  // top stars
}

std::optional<GameType> modeDebutAt(int level) {
  for (const ModeDebut& d : kModeDebuts) {
    if (d.level == level) return d.mode;
  }
  return std::nullopt;
}

std::optional<Kind> kindDebutAt(int level) {
  for (const KindInfo& k : allKinds()) {
    if (k.debut == level) return k.kind;  // the first of a pair that comes in together
  }
  return std::nullopt;
}

GameType modeFor(int level) {
  if (auto debut = modeDebutAt(level)) return *debut;
  // A kind's debut is shown on the plainest board.
  if (kindDebutAt(level)) return GameType::TopStars;
  const uint64_t tenSeed = seedFor(level / 10 + 5000);
  const int turn = static_cast<int>(tenSeed % 10);
  for (int step = 0; step < 10; ++step) {
    const GameType mode = kModeCycle[(level + turn + step) % 10];
    if (modeOpen(mode, level)) return mode;  // a type not in yet gives way to the next
  }
  return GameType::TopStars;
}

// Rises from 0.2 at level 61 towards 1 by level 1400, fast at first, then slowly.
double baseDifficulty(int level) {
  return 0.2 + 0.8 * (1.0 - std::exp(-(level - kFirstCampaignLevel) / 400.0));
}

}  // namespace

std::span<const ModeDebut> modeDebuts() {
  return kModeDebuts;
}

bool isCampaignDebut(int level) {
  return modeDebutAt(level).has_value() || kindDebutAt(level).has_value();
}

LevelPlan campaignPlanFor(int level, int boardStep) {
  level = std::clamp(level, kFirstCampaignLevel, kLastLevel);
  LevelPlan plan;
  plan.level = level;
  plan.seed = seedFor(level);
  const double step = kTenStep[(level - kFirstCampaignLevel) % 10];
  const bool debut = isCampaignDebut(level);
  double d =
      baseDifficulty(level) + step - (debut ? kDebutEase : 0.0) + kBoardStepDifficulty * boardStep;
  d = std::clamp(d, 0.0, 1.2);
  plan.difficulty = d;
  plan.breather = step < 0 || debut;
  plan.mode = modeFor(level);

  plan.colours = d < 0.35 ? 4 : 5;
  plan.balls = static_cast<int>(std::lround(70 + 80 * d));
  // Full width mostly; every third ten a narrower, deeper board.
  const uint64_t shapeSeed = seedFor(level + 9000);
  plan.halfWidth = shapeSeed % 3 == 0 ? 4.0 : (shapeSeed % 3 == 1 ? 4.5 : 5.0);
  plan.rows = std::clamp(static_cast<int>(std::lround(plan.balls / (2 * plan.halfWidth))), 6, 20);
  constexpr Shape kShapes[] = {Shape::Block,   Shape::Funnel, Shape::Wave,
                               Shape::Pillars, Shape::Twin,   Shape::Hourglass};
  plan.shape = kShapes[(shapeSeed >> 8) % std::size(kShapes)];
  plan.mirrorColours = level % 2 == 0;
  plan.clump = 0.6 - 0.2 * std::min(d, 1.0);
  plan.maxGroup = 4;
  plan.limitSlack = 1.75 - 0.2 * std::min(d, 1.0) + (plan.breather ? 0.1 : 0.0);

  // A few of the kinds that are in by now, the newest weighing more for a while, so a
  // level mixes two to four of them rather than all it could.
  std::vector<Kind> open;
  for (const KindInfo& k : allKinds()) {
    if (k.debut > level) continue;
    const int weight = level - k.debut < kFreshLevels ? kFreshWeight : 1;
    for (int i = 0; i < weight; ++i) open.push_back(k.kind);
  }
  eng::Random draw(plan.seed ^ 0x6B696E6473ull);
  const int kinds = std::min(kMaxKindsPerLevel, 2 + static_cast<int>(std::lround(2 * d)));
  while (!open.empty() && static_cast<int>(plan.pool.size()) < kinds) {
    const Kind pick = open[static_cast<size_t>(draw.below(static_cast<int>(open.size())))];
    plan.pool.push_back(pick);
    std::erase(open, pick);
  }
  plan.spotlight = kindDebutAt(level);
  if (plan.spotlight) plan.blockers = std::min(plan.blockers, 2);
  plan.specials = plan.pool.empty() ? 0 : static_cast<int>(std::lround(1 + 8 * d));
  int overlayKinds = 0;
  for (Kind k : plan.pool) overlayKinds += infoOf(k).placement == Placement::Overlay ? 1 : 0;
  plan.overlays = overlayKinds == 0 ? 0 : static_cast<int>(std::lround(1 + 5 * d));
  plan.blockers = static_cast<int>(std::lround(2 + 5 * d));

  switch (plan.mode) {
    case GameType::Animals:
      plan.targets = 2 + static_cast<int>(std::lround(3 * d));
      break;
    case GameType::Witches:
      plan.targets = 1 + static_cast<int>(std::lround(2 * std::min(d, 1.0)));
      plan.blockers /= 2;
      break;
    case GameType::Rescue:
    case GameType::Machines:
      plan.targets = 1 + (d > 0.45 ? 1 : 0) + (d > 0.85 ? 1 : 0);
      plan.radius = plan.mode == GameType::Machines ? (d > 0.5 ? 4 : 3) : (d > 0.6 ? 5 : 4);
      plan.blockers = static_cast<int>(std::lround(plan.targets * d * 2));
      plan.specials =
          plan.pool.empty() ? 0 : static_cast<int>(std::lround(plan.targets * (1 + 3 * d)));
      break;
    default:
      break;
  }
  if (auto newMode = modeDebutAt(level)) {
    // A game type's first level has only its own target and plain balls.
    plan.specials = 0;
    plan.overlays = 0;
    plan.blockers = 0;
    plan.targets = plan.mode == GameType::Animals ? 2 : 1;
  }
  return plan;
}

}  // namespace levelgen
