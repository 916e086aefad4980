#!/usr/bin/env bash
# Writes a picture of every screen (the map and its pop-ups, a level in play and the pop-ups
# over it) at 9:16, 9:19.5, 3:4 and 16:9 to build/gallery/, headless, for review.
# Files are named <shape>-<screen>.png, e.g. build/gallery/16x9-goal-card.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target lumarids-gallery assets
rm -rf build/gallery
./build/bin/lumarids-gallery build/gallery
