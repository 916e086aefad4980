#!/usr/bin/env bash
# The map benchmark: building the map and a flinging frame, headless and drawn on both
# renderers; the accelerated one needs a display, so this runs under a virtual X server.
# Builds the release tree first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/bench_map ] || { cmake --preset release && cmake --build --preset release -j 4 --target bench_map; }
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_map --benchmark_min_time=0.5 "$@"
