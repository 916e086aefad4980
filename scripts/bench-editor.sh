#!/usr/bin/env bash
# Whole frames of the level editor with a full 30-row board (still, painting, scrolling): the
# editor's own work headless, then with drawing on the software renderer and on the
# accelerated renderer, which needs a display, so this runs under a virtual X server. Builds
# the release tree first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/bench_editor ] || { cmake --preset release && cmake --build --preset release -j 4 --target bench_editor assets; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 2048x2048x24" build/bin/bench_editor --benchmark_min_time=1 "$@"
