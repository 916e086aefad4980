#!/usr/bin/env bash
# Cold start of the desktop game and its memory, as whole processes: from launch to the
# first frame of the map, drawn and shown, after the splash has loaded its sheets, and the
# peak memory of the process (/usr/bin/time -v). Each run starts on a fresh data folder (a
# first launch).
#
# Headless (SDL's dummy video driver, the software renderer):
#   fixed step  frames back to back (--fixed-step): the splash's 1.25 s logo animation
#               passes in 75 frames without waiting for the clock, each frame drawn;
#   no drawing  the same without drawing the frames (--no-draw): start-up and loading alone;
#   real time   frames paced by the clock, as a player sees it (includes the 1.25 s);
#   play        30 s into level 391 (a busy board), a shot fired every second, drawn: the
#               peak memory of a level in play.
# In a window under a virtual X server (xvfb-run; the accelerated renderer), when present:
#   window      real time, as above;
#   window play the level in play, as above;
#   floor       a window opened the same way that draws nothing of the game, empty and
#               holding as many megabytes of textures as a level's pictures take at that size
#               (bench/window_baseline.cpp): what the renderer itself takes.
# Both sizes run: the xxhdpi set (1080x1920) and the xhdpi set (720x1280).
# Columns: process wall time; time from main() to the first frame after loading; to the
# first splash frame; the sheet loading itself (the splash's own figure: on worker threads
# it is the wait left after the logo's animation); peak resident memory.
# Usage: scripts/bench-startup.sh [runs] [WxH ...]   (defaults: 5 runs, 1080x1920 720x1280)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1080x1920 720x1280)
game=${LUMARIDS:-build/bin/lumarids}
[ -x "$game" ] || { cmake --preset release && cmake --build --preset release -j 4 --target lumarids assets; }
baseline=${LUMARIDS_BASELINE:-build/bin/bench_window_baseline}
[ -x "$baseline" ] || cmake --build --preset release -j 4 --target bench_window_baseline
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package: time)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The play button of level 391's goal card at 3 s, then a shot every second for 30 s,
# swinging across the board.
play_args=(--fixed-step --level 391 --tap 3,768,512 --frames 2160)
for s in $(seq 5 34); do play_args+=(--tap "$s,$((500 + (s * 97) % 560)),1500"); done

peak_mb() { awk -v k="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$1")" 'BEGIN { print k / 1024 }'; }

run() {  # $1: label, $2: wrapper ("" or xvfb), $3: size, rest: options
  local label=$1 wrap=$2 size=$3
  shift 3
  rm -rf "$tmp/data"
  local cmd=(/usr/bin/time -v "$game" --window "$size" --data-dir "$tmp/data" --seed 1 "$@")
  if [ "$wrap" = xvfb ]; then
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x2048x24" "${cmd[@]}" >"$tmp/out" 2>"$tmp/err"
  else
    SDL_VIDEODRIVER=dummy "${cmd[@]}" >"$tmp/out" 2>"$tmp/err"
  fi
}

splash() {  # $1: label, $2: wrapper, $3: size, rest: extra options
  local label=$1
  run "$@" --exit-after-splash
  local wall ms first load
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/err")
  ms=$(sed -n 's/^after splash: frame [0-9]*, \([0-9]*\) ms.*/\1/p' "$tmp/out")
  first=$(sed -n 's/.*(first frame at \([0-9]*\) ms).*/\1/p' "$tmp/out")
  load=$(sed -n 's/.*sprite sheets loaded in \([0-9.]*\) ms.*/\1/p' "$tmp/err")
  [ -n "$ms" ] || { echo "the game did not reach the map:" >&2; tail -5 "$tmp/out" "$tmp/err" >&2; exit 1; }
  printf '%-11s  process %6s s  after loading %5s ms  first frame %4s ms  sheets %6s ms  peak %6.1f MB\n' \
    "$label" "${wall#0:}" "$ms" "$first" "$load" "$(peak_mb "$tmp/err")"
}

play() {  # $1: label, $2: wrapper, $3: size
  run "$@" "${play_args[@]}"
  grep -q "scripted tap" "$tmp/err" || { echo "the level was not played:" >&2; tail -5 "$tmp/err" >&2; exit 1; }
  printf '%-11s  30 s of level 391, a shot a second%33s peak %6.1f MB\n' "$1" "" "$(peak_mb "$tmp/err")"
}

floor() {  # $1: size; the baseline's cases for it, each in a process of its own
  local w=${1%x*} h=${1#*x} case
  for case in $("$baseline" --benchmark_list_tests | grep "^BM_EmptyWindow/$w/$h/"); do
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x2048x24" \
      "$baseline" --benchmark_filter="^$case\$" --benchmark_format=csv >"$tmp/out" 2>/dev/null || true
    awk -F, '{ gsub(/"/, "") } $1 ~ /^BM_/ {
      for (i = 1; i <= NF; ++i) { if (h[i] == "peak_MiB") p = $i; if (h[i] == "texture_MiB") t = $i }
      printf "floor        a window holding %4.1f MB of textures%27s peak %6.1f MB\n", t, "", p
    } $1 == "name" { for (i = 1; i <= NF; ++i) h[i] = $i }' "$tmp/out"
  done
}

for size in "${sizes[@]}"; do
  echo "lumarids $size, headless"
  for _ in $(seq "$runs"); do splash "fixed step" "" "$size" --fixed-step; done
  for _ in $(seq "$runs"); do splash "no drawing" "" "$size" --fixed-step --no-draw; done
  splash "real time" "" "$size"
  for _ in $(seq "$runs"); do play "play" "" "$size"; done
  if command -v xvfb-run >/dev/null; then
    echo "lumarids $size, in a window under xvfb-run"
    for _ in $(seq "$runs"); do splash "window" xvfb "$size"; done
    for _ in $(seq "$runs"); do play "window play" xvfb "$size"; done
    floor "$size"
  fi
done
