#!/usr/bin/env bash
# Speed of the headless simulator, whole process (start-up included), release build.
#
#   shots    a 40-shot game of level 60 given as --shots: game time / process wall time
#   bot      the same level played by the greedy bot
#   start    the process with no action: start-up, the splash's sheets and the play scene
#   runs     K seeds of the bot, one worker vs one per core: the speed-up and the
#            summed game time / wall time of the batch
# Usage: scripts/bench-sim.sh [repeats] [K]   (defaults: 5 repeats, 60 seeds)
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-5}
seeds=${2:-60}
sim=build/bin/lumarids-sim
[ -x "$sim" ] || { cmake --preset release && cmake --build --preset release -j 4 --target lumarids-sim assets; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
level=60
shots=$(printf '60,120,75,105,90,65,115,80,100,70,%.0s' 1 2 3 4 | sed 's/,$//')

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }

# One game: prints "<game seconds> <process ms>".
game() {
  local t0 t1 out
  t0=$(date +%s%N)
  out=$("$sim" --level "$level" "$@")
  t1=$(date +%s%N)
  echo "$(echo "$out" | field game_seconds) $(((t1 - t0) / 1000000)) $(echo "$out" | field shots_fired)"
}

measure() {  # $1: label, rest: options
  local label=$1
  shift
  local best=""
  for _ in $(seq "$repeats"); do
    read -r seconds ms fired < <(game "$@")
    best=$(awk -v s="$seconds" -v m="$ms" -v b="$best" -v f="$fired" \
      'BEGIN { r = s * 1000 / m; if (b == "" || r > b + 0) printf "%.1f %s %s %s", r, s, m, f; else print b }')
  done
  read -r ratio seconds ms fired <<<"$best"
  printf '%-6s %3s shots  %7.2f s of game in %5d ms  %6.1fx real time (best of %d)\n' \
    "$label" "$fired" "$seconds" "$ms" "$ratio" "$repeats"
}

measure shots --shots "$shots"
measure bot --bot greedy
measure start

batch() {  # $1: jobs option
  "$sim" --level "$level" --bot greedy --runs "$seeds" "$@"
}
one=$(batch --jobs 1)
all=$(batch)
one_ms=$(echo "$one" | sed -n 's/.*"wall_ms":\([0-9]*\).*/\1/p')
all_ms=$(echo "$all" | sed -n 's/.*"wall_ms":\([0-9]*\).*/\1/p')
jobs=$(echo "$all" | sed -n 's/.*"jobs":\([0-9]*\).*/\1/p')
game_s=$(echo "$all" | sed -n 's/.*"game_seconds":\([0-9.]*\),"wall_ms".*/\1/p')
awk -v a="$one_ms" -v b="$all_ms" -v j="$jobs" -v g="$game_s" -v k="$seeds" 'BEGIN {
  printf "runs   %d seeds: 1 worker %d ms, %d workers %d ms: speed-up %.1fx; %.0f s of game, %.0fx real time\n",
    k, a, j, b, a / b, g, g * 1000 / b }'
