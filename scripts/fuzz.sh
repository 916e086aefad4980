#!/usr/bin/env bash
# Runs the libFuzzer programs of the readers (tests/fuzz/targets.txt), built by the fuzz
# preset, each for FUZZ_SECONDS (default 60), FUZZ_JOBS at a time (default: half the cores).
# FUZZ_TARGETS="level_file plist" runs only those.
#
# Each starts from its seed corpus; what it finds new is kept in build/fuzz/corpus/NAME for the
# next run, and an input that crashes or trips a check goes to build/fuzz/crashes/NAME/ (replay
# it with build/fuzz/bin/fuzz_NAME FILE). One summary line per target: runs, edges and
# features reached, corpus size, crashes. Ends non-zero when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}
build=build/fuzz
res=$build/res
manifest=tests/fuzz/targets.txt

# Seeds are copied into one folder per target: only files of its kinds, none longer than
# the inputs it makes.
prepare() {
  local name=$1 extensions=$2 max_len=$3
  shift 3
  local seeds=$build/seeds/$name
  rm -rf "$seeds"
  mkdir -p "$seeds" "$build/corpus/$name" "$build/crashes/$name"
  local folder ext file
  for folder in "$@"; do
    [ "$folder" = "@res" ] && folder=$res
    for ext in ${extensions//,/ }; do
      while IFS= read -r -d '' file; do
        cp "$file" "$seeds/$(sha1sum "$file" | cut -c1-16)$ext"
      done < <(find "$folder" -type f -name "*$ext" -size -"$((max_len + 1))"c -print0)
    done
  done
}

run_one() {
  local name=$1 max_len=$2
  local log=$build/logs/$name.log
  set +e
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name/" \
    "$build/corpus/$name" "$build/seeds/$name" >"$log" 2>&1
  set -e
  local runs edges features corpus crashes
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  crashes=$(find "$build/crashes/$name" -type f | wc -l)
  printf '%-15s %6ss  runs %10s  edges %6s  features %6s  corpus %5s  crashes %s\n' \
    "$name" "$seconds" "${runs:-?}" "${edges:-?}" "${features:-?}" "$corpus" "$crashes"
}

mkdir -p "$build/logs"
pids=()
names=()
while read -r name extensions max_len folders; do
  case "$name" in ''|'#'*) continue ;; esac
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086
  prepare "$name" "$extensions" "$max_len" $folders
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" "$max_len" >"$build/logs/$name.summary" &
  names+=("$name")
done <"$manifest"
wait

status=0
for name in "${names[@]}"; do
  cat "$build/logs/$name.summary"
  if [ -n "$(find "$build/crashes/$name" -type f)" ]; then
    status=1
    echo "  crashes in $build/crashes/$name (log: $build/logs/$name.log)"
  fi
done
exit $status
