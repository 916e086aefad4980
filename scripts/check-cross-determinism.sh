#!/usr/bin/env bash
# Plays the same levels, seeds and shots on two simulators, this machine's and another CPU's
# (behind its emulator), and compares their reports byte for byte, but for the wall-clock
# time ("wall_ms").
#
# Everything the game works out itself gives the same bits on both. Where the balls that
# fall land is Box2D's, which comes from Debian's packages: its arm64 build fuses multiply-
# adds and its x86-64 build does not, so a fall can end in another bucket, giving another
# bucket bonus and fall time. So the scores and the frame counts may differ; a difference
# anywhere else (the shots' cells, what they cleared and dropped, the moves, the result, the
# board) fails. With --strict any difference fails.
#   check-cross-determinism.sh [--strict] "NATIVE_SIM" "OTHER_SIM"
set -euo pipefail
strict=0
[ "${1:-}" = "--strict" ] && strict=1 && shift
[ $# -eq 2 ] || { echo "usage: check-cross-determinism.sh [--strict] NATIVE_SIM OTHER_SIM" >&2; exit 2; }
native=$1
other=$2

# Every game type (row board: top stars, animals, witches; rescue; machines), the bot and
# fixed shots, early and late levels.
games=(
  "--level 1 --seed 1 --bot greedy"
  "--level 12 --seed 5 --bot greedy"
  "--level 13 --seed 2 --bot greedy"
  "--level 61 --seed 9 --bot careful"
  "--level 145 --seed 4 --bot greedy"
  "--level 160 --seed 3 --bot greedy"
  "--level 301 --seed 6 --bot greedy"
  "--level 700 --seed 8 --bot greedy"
  "--level 1400 --seed 7 --bot greedy"
  "--level 30 --seed 11 --shots 90,75.5,swap,120,60,104.25,88,142,33,fire,70,bomb,95"
  "--level 318 --seed 12 --shots 80,100,120,60,90,45,135,91,89"
  "--level 520 --seed 13 --shots 70,110,95,85,130,50,100,80,120,60,92,88,140,40,105,75,115,65"
  "--level 960 --seed 14 --shots 100,80,60,120,90,140,40,110,70,95,85,125,55,135,45,98,82"
)

dir=$(mktemp -d "${TMPDIR:-/tmp}/lumarids-cross.XXXXXX")
trap 'rm -rf "$dir"' EXIT
strip() { sed -E 's/"wall_ms":[0-9]+/"wall_ms":0/'; }
# What the falls decide: the scores and the time the game took.
no_falls() { sed -E 's/"(score|frames|game_seconds)":[0-9.]+/"\1":0/g' "$1"; }

differ=0
falls=0
for i in "${!games[@]}"; do
  args=${games[$i]}
  # shellcheck disable=SC2086 # the arguments are meant to split
  $native $args | strip >"$dir/native-$i.json"
  # shellcheck disable=SC2086
  $other $args | strip >"$dir/other-$i.json"
  grep -q '^{"level":' "$dir/native-$i.json" || { echo "no report for: $args" >&2; exit 1; }
  if cmp -s "$dir/native-$i.json" "$dir/other-$i.json"; then
    echo "same bytes: $args"
  elif [ "$strict" -eq 0 ] && cmp -s <(no_falls "$dir/native-$i.json") <(no_falls "$dir/other-$i.json"); then
    falls=$((falls + 1))
    echo "same shots, other falls (scores and frames differ): $args"
  else
    differ=1
    echo "DIFFERENT: $args" >&2
    diff <(tr ',' '\n' <"$dir/native-$i.json") <(tr ',' '\n' <"$dir/other-$i.json") | head -20 >&2 || true
  fi
done
[ "$differ" -eq 0 ] || { echo "check-cross-determinism: the reports differ" >&2; exit 1; }
echo "check-cross-determinism: ${#games[@]} games, $((${#games[@]} - falls)) the same bytes on both," \
  "$falls the same but for where Box2D's falls ended"
