#!/usr/bin/env bash
# `make web`: the browser build in build/web/ (index.html, lumarids.js, lumarids.wasm and
# the packed resources lumarids.data with their loader lumarids.data.js), ready for any
# static server:  python3 -m http.server -d build/web 8000
#
# Steps: the tools (Debian's emscripten), the libraries from Debian's sources (cached in
# build/web-deps), the resources from the native generator (build/res), the game with
# emscripten (build/web-build), then the resources of one set packed for the page, with the
# sounds as Ogg Vorbis (a fraction of the WAV size; the game plays either).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=${JOBS:-$(nproc)}

bash scripts/web/install-tools.sh
bash scripts/web/build-deps.sh

echo "Generating the resources (native build)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assets

echo "Building the game for the browser"
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# The resources of the half-size set (the page never asks for the full-size one).
stage=build/web-build/res
mkdir -p "$stage"
for folder in effect fonts levels numbers res xhdpi; do
  rm -rf "${stage:?}/$folder"
  cp -a "build/res/$folder" "$stage/$folder"
done
mkdir -p "$stage/sounds"
for wav in build/res/sounds/*.wav; do
  ogg="$stage/sounds/$(basename "${wav%.wav}").ogg"
  if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
    oggenc --quiet --quality 3 --output "$ogg" "$wav"
  fi
done
# Sounds whose WAV is gone are dropped too.
for ogg in "$stage"/sounds/*.ogg; do
  [ -f "build/res/sounds/$(basename "${ogg%.ogg}").wav" ] || rm -f "$ogg"
done

out=build/web
mkdir -p "$out"
python3 "$(em-config EMSCRIPTEN_ROOT)/tools/file_packager.py" "$out/lumarids.data" \
  --preload "$stage@/res" --js-output="$out/lumarids.data.js" \
  2> >(grep -v "Remember to build" >&2) >/dev/null
cp build/web-build/bin/lumarids.js build/web-build/bin/lumarids.wasm host/web/page/index.html "$out/"

echo "Browser build in $out:"
total=0
for f in index.html lumarids.js lumarids.wasm lumarids.data.js lumarids.data; do
  raw=$(stat -c %s "$out/$f")
  packed=$(gzip -9 -c "$out/$f" | wc -c)
  total=$((total + packed))
  printf '  %-18s %9d bytes, %9d gzipped\n' "$f" "$raw" "$packed"
done
awk -v t="$total" 'BEGIN { printf "  download: %.1f MB gzipped\n", t / 1048576 }'
echo "Serve it with:  python3 -m http.server -d $out 8000"
