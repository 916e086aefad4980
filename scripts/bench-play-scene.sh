#!/usr/bin/env bash
# Whole frames of the play scene during a shot with 100 balls falling: the update alone
# headless, then update and drawing on the software renderer and on the accelerated
# renderer, which needs a display, so this runs under a virtual X server. Builds the release
# tree first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/bench_play_scene ] || { cmake --preset release && cmake --build --preset release -j 4 --target bench_play_scene assets; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 1280x2048x24" build/bin/bench_play_scene --benchmark_min_time=1 "$@"
