#!/usr/bin/env bash
# The phone's CPU: builds the engine, the game and the headless tests for arm64 with Debian's
# cross compiler, runs every test suite under qemu's user-mode emulator, and checks that the
# simulator's reports are the same bytes on arm64 as on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

bash scripts/install-deps.sh
bash scripts/install-arm64-deps.sh

# This machine's build: the simulator to compare with, and the generator that draws the
# resources for both.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assetgen lumarids-sim assets

cmake --preset arm64 -DLUM_HOST_ASSETGEN="$PWD/build/bin/assetgen" >/dev/null
cmake --build --preset arm64 -j "$jobs"
# Left out under the emulator:
# - tests that start a program of this build with posix_spawn (the editor's runs of the
#   simulator, the settings writer that is killed, the game killed mid-level): user-mode
#   emulation cannot start another arm64 program (this machine runs none by itself), so
#   such a test runs here only when it starts its program through LUM_TEST_LAUNCHER;
# - the bot's win counts: where Box2D's falls end differs on arm64 (see
#   check-cross-determinism.sh), so does how long a fall takes, and with the frames the draws
#   of the game's random numbers that come after it.
ctest --preset arm64 -j "$jobs" \
  -E '^(Estimate\.|EditorSceneTest\.SaveThenOpenGivesTheSameFileAndASavedFilePlaysInTheSimulator$|SettingsKill\.|DesktopGame\.KilledMidLevel|BotTarget\.TheBotWinsLevelsOfEveryTargetThatAskForTheRightShots$)'


bash scripts/check-cross-determinism.sh build/bin/lumarids-sim \
  "qemu-aarch64-static build/arm64/bin/lumarids-sim"

echo "test-arm64: passed in $(($(date +%s) - started)) s"
