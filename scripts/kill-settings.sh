#!/usr/bin/env bash
# The long run of the settings kill test: KILLS (default 1000) SIGKILLs of a process writing
# settings, each followed by a check that the file loads whole with every acknowledged set.
#
#   scripts/kill-settings.sh [KILLS] [PRESET]     (PRESET: the build to use, default asan)
#
# Prints the test's figures: kills, sets acknowledged, files loaded whole, sets lost.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
preset=${2:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target engine_tests settings_writer
bin=build/$preset/bin
[ "$preset" = release ] && bin=build/bin
LUM_SETTINGS_KILLS=$kills "$bin/engine_tests" --gtest_filter='SettingsKill.*' --gtest_brief=1 |
  grep -E 'settings kill test|FAILED|Failure|error'
