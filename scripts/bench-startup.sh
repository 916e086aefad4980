#!/usr/bin/env bash
# Cold start of the desktop game, headless: from launch to the first frame after the splash
# has loaded its sheets, with the peak memory of the process (/usr/bin/time -v). Each run
# starts on a fresh data folder (a first launch).
#
#   fixed step  frames back to back (--fixed-step): the splash's 1.25 s logo animation
#               passes in 75 frames without waiting for the clock, each frame drawn by the
#               software renderer;
#   no drawing  the same without drawing the frames (--no-draw): start-up and loading alone;
#   real time   frames paced by the clock, as a player sees it (includes the 1.25 s).
# Columns: process wall time; time from main() to the first frame after loading; to the
# first splash frame; the sheet loading itself; peak resident memory.
# Usage: scripts/bench-startup.sh [runs] [WxH]   (defaults: 5 runs, 1080x1920)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
size=${2:-1080x1920}
game=build/bin/lumarids
[ -x "$game" ] || { cmake --preset release && cmake --build --preset release -j 4 --target lumarids assets; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package: time)" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sample() {  # $1: label, rest: extra options
  local label=$1
  shift
  rm -rf "$tmp/data"
  /usr/bin/time -v "$game" --window "$size" --data-dir "$tmp/data" --seed 1 --exit-after-splash \
    "$@" >"$tmp/out" 2>"$tmp/err"
  local wall rss ms first load
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/err")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/err")
  ms=$(sed -n 's/^after splash: frame [0-9]*, \([0-9]*\) ms.*/\1/p' "$tmp/out")
  first=$(sed -n 's/.*(first frame at \([0-9]*\) ms).*/\1/p' "$tmp/out")
  load=$(sed -n 's/.*sprite sheets loaded in \([0-9.]*\) ms.*/\1/p' "$tmp/err")
  [ -n "$ms" ] || { echo "the game did not reach the map:" >&2; cat "$tmp/out" "$tmp/err" >&2; exit 1; }
  printf '%-10s  process %6s s  after loading %5s ms  first frame %4s ms  sheets %6s ms  peak %6.1f MB\n' \
    "$label" "${wall#0:}" "$ms" "$first" "$load" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
}

echo "lumarids $size, headless"
for _ in $(seq "$runs"); do sample "fixed step" --fixed-step; done
for _ in $(seq "$runs"); do sample "no drawing" --fixed-step --no-draw; done
sample "real time"
