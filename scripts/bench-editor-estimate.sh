#!/usr/bin/env bash
# The level editor's estimate end to end, from a press of Estimate to its figures and the
# suggested Limit and Score on the screen: three levels (one needing a single extra batch of
# the bot's games, one needing two, a rescue level of long games), each timed by the
# benchmark and the whole run by /usr/bin/time. The games run in the simulator's worker
# processes, one per core. Builds the release tree first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/bench_editor ] && [ -x build/bin/lumarids-sim ] || {
  cmake --preset release && cmake --build --preset release -j 4 --target bench_editor lumarids-sim assets
}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
/usr/bin/time -v build/bin/bench_editor --benchmark_filter=Estimate "$@" 2>&1 |
  grep -E "BM_|Load|Elapsed|User time|System time|Maximum resident"
