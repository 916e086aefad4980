#!/usr/bin/env bash
# Tunes the shot limit and star thresholds of levels 1-60 with the casual bot (greedy choices aimed by hand) and writes
# assets/levels/tuning.tsv (docs/levels.md, "With the bot"):
#   1. the bot plays each level over SEEDS seeds at a generous limit; a game's shots are
#      nearly the same under any limit it does not run out of (only the last shot lacks a
#      next ball), so the shots of its wins give the win rate at every smaller limit;
#   2. Limit is the smallest that the bot wins at the level's target rate, which falls from
#      0.95 on level 1 to 0.70 on level 60, a notch lower on the first level of each band;
#   3. the bot plays again at that Limit (one more, up to five times, while it falls short of
#      the target); the thresholds come from its winning scores (one
#      star a little under the lowest tenth, two at the median, three at the top tenth) and
#      its win rate goes into the table.
# Then levelgen writes the levels from the table. Prints the wall time at the end.
# Usage: [BOT=casual] scripts/tune-levels.sh [SEEDS] [JOBS] [FIRST-LAST]   (defaults: 200, all cores, 1-60)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-200}
jobs=${2:-0}
range=${3:-1-60}
bot=${BOT:-casual}
first=${range%-*}
last=${range#*-}
sim=build/bin/lumarids-sim
levelgen=build/bin/levelgen
[ -x "$sim" ] && [ -x "$levelgen" ] ||
  { cmake --preset release && cmake --build --preset release -j 4 --target lumarids-sim levelgen assets; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
table=assets/levels/tuning.tsv
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
started=$(date +%s)
jobs_option=()
[ "$jobs" -gt 0 ] && jobs_option=(--jobs "$jobs")

# The level file with another "Limit".
with_limit() {  # $1 level, $2 limit, $3 output
  sed -E "s/\"Limit\": *[0-9]+/\"Limit\": $2/" "assets/levels/level$1.txt" >"$3"
}
play() {  # $1 level, $2 limit: the batch summary (JSON) on standard output
  with_limit "$1" "$2" "$tmp/level.txt"
  "$sim" --level-file "$tmp/level.txt" --as-level "$1" --bot "$bot" --seed 1 --runs "$seeds" \
    "${jobs_option[@]}"
}
spread() {  # $1 name, $2 key, from a summary on standard input
  sed -n "s/.*\"$1\":{[^}]*\"$2\":\([0-9.]*\).*/\1/p"
}
band_start() {
  case $1 in 6 | 11 | 16 | 26 | 36 | 46) echo 1 ;; *) echo 0 ;; esac
}

rows=()
for level in $(seq "$first" "$last"); do
  limit=$(sed -n -E 's/.*"Limit": *([0-9]+).*/\1/p' "assets/levels/level$level.txt")
  generous=$((limit * 2 + 10))
  target=$(awk -v l="$level" -v b="$(band_start "$level")" \
    'BEGIN { printf "%.4f", 0.95 - 0.25 * (l - 1) / 59 - 0.03 * b }')
  # The shots of every win at the generous limit, fewest first.
  shots=$(play "$level" "$generous" | grep -o '"result":"won","score":[0-9]*,"stars":[0-9]*,"shots_fired":[0-9]*' |
    sed 's/.*"shots_fired"://' | sort -n)
  wins=$(echo "$shots" | grep -c . || true)
  need=$(awk -v t="$target" -v n="$seeds" 'BEGIN { k = t * n; printf "%d", (k == int(k)) ? k : int(k) + 1 }')
  if [ "$wins" -ge "$need" ] && [ "$need" -gt 0 ]; then
    tuned=$(echo "$shots" | sed -n "${need}p")
  else
    tuned=$generous  # the bot cannot reach the target: the most it was given
  fi
  # On its last shot the launcher shows no next ball, so a game at the tight Limit can end a
  # little worse than its twin at the generous one: the Limit grows until the rate holds.
  for _ in 1 2 3 4 5; do
    summary=$(play "$level" "$tuned")
    rate=$(echo "$summary" | sed -n 's/.*"win_rate":\([0-9.]*\).*/\1/p')
    awk -v r="$rate" -v t="$target" 'BEGIN { exit !(r + 1e-9 < t) }' || break
    [ "$tuned" -lt "$generous" ] || break
    tuned=$((tuned + 1))
  done
  p10=$(echo "$summary" | spread win_score p10)
  median=$(echo "$summary" | spread win_score median)
  p90=$(echo "$summary" | spread win_score p90)
  read -r s1 s2 s3 < <(awk -v a="${p10:-0}" -v b="${median:-0}" -v c="${p90:-0}" 'BEGIN {
    s1 = int(a * 0.9 / 100) * 100; if (s1 < 100) s1 = 100
    s2 = int(b / 100 + 0.5) * 100; if (s2 <= s1) s2 = s1 + 100
    s3 = int(c / 100 + 0.5) * 100; if (s3 <= s2) s3 = s2 + 100
    print s1, s2, s3 }')
  printf 'level %2d: Limit %3d (was %3d, target %.2f, bot wins %s), stars %d %d %d\n' \
    "$level" "$tuned" "$limit" "$target" "$rate" "$s1" "$s2" "$s3"
  rows+=("$(printf '%d\t%d\t%d\t%d\t%d\t%s' "$level" "$tuned" "$s1" "$s2" "$s3" "$rate")")
done

# The new rows replace the old ones of the same levels; the header says where they came from.
{
  cat <<HEADER
# Shot limit and star thresholds of the top-stars levels; levelgen --tuning writes them
# into the level files (see docs/levels.md).
# source: $bot bot of lumarids-sim, $seeds seeds a level (scripts/tune-levels.sh). Limit is
# the smallest at which the bot wins the level's target share (0.95 on level 1 falling to
# 0.70 on level 60, a notch less on each band's first level); the thresholds come from the
# bot's winning scores at that Limit (under the lowest tenth, the median, the top tenth);
# bot_win_rate is the bot's win rate at that Limit.
level	Limit	score1	score2	score3	bot_win_rate
HEADER
  for level in $(seq 1 60); do
    row=""
    for r in "${rows[@]}"; do [ "${r%%$'\t'*}" = "$level" ] && row=$r; done
    if [ -n "$row" ]; then
      echo "$row"
    else
      awk -F'\t' -v l="$level" '$1 == l' "$table"
    fi
  done
} >"$tmp/tuning.tsv"
"$levelgen" --out assets/levels --tuning "$tmp/tuning.tsv"
cp "$tmp/tuning.tsv" "$table"
echo "tuned levels $first-$last over $seeds seeds in $(($(date +%s) - started)) s"
