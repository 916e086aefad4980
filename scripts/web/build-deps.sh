#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages, with
# emscripten, into build/web-deps/prefix. Each library is built once: its stamp in
# build/web-deps/stamps names the source it came from, and a later run skips it.
#
# Decoders are the libraries' built-in ones (PNG from SDL_image's stb_image, OGG
# from SDL_mixer's stb_vorbis, MP3 from dr_mp3, WAV) but JPEG, which the engine decodes with
# libjpeg itself; the browser build runs in one thread.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
deps="$root/build/web-deps"
src="$deps/src"
work="$deps/build"
prefix="$deps/prefix"
stamps="$deps/stamps"
mkdir -p "$src" "$work" "$prefix" "$stamps"

# Debian's emscripten runs its JavaScript tools with the system's node, whose module path
# may not include Debian's own node packages (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=${JOBS:-$(nproc)}

# The unpacked source folder of Debian source package $1 (fetched on first need).
source_dir() {
  local pkg=$1 dir
  dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -z "$dir" ]; then
    echo "Fetching the Debian source of $pkg" >&2
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null) || {
      echo "build-deps: cannot fetch the source package $pkg (is there a deb-src line? run scripts/web/install-tools.sh)" >&2
      exit 1
    }
    dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  echo "$dir"
}

# cmake_lib NAME SOURCE-PACKAGE [CMAKE OPTIONS...]: configure, build and install once.
cmake_lib() {
  local name=$1 pkg=$2
  shift 2
  local dir
  dir=$(source_dir "$pkg")
  local stamp="$stamps/$name" id
  id="$(basename "$dir") $(echo "$@" | md5sum | cut -c1-12)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$id" ]; then return; fi
  echo "Building $name from $(basename "$dir")"
  rm -rf "$work/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -30 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || { tail -30 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 || { tail -30 "$work/$name.install.log"; exit 1; }
  echo "$id" >"$stamp"
}

# zlib: its configure script makes the static library alone.
zlib_dir=$(source_dir zlib)
if [ "$(cat "$stamps/zlib" 2>/dev/null)" != "$(basename "$zlib_dir")" ]; then
  echo "Building zlib from $(basename "$zlib_dir")"
  rm -rf "$work/zlib" && cp -a "$zlib_dir" "$work/zlib"
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
    { tail -30 "$work/zlib.log"; exit 1; }
  basename "$zlib_dir" >"$stamps/zlib"
fi

# CMake's type-size probe misreads WebAssembly objects: the sizes are given (wasm32).
cmake_lib jpeg libjpeg-turbo \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JPEG8=ON \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4

cmake_lib freetype freetype \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib sdl2 libsdl2 \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

sdl_dir=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib sdl2-image libsdl2-image "${sdl_dir[@]}" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_lib sdl2-ttf libsdl2-ttf "${sdl_dir[@]}" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

cmake_lib sdl2-mixer libsdl2-mixer "${sdl_dir[@]}" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF

cmake_lib box2d box2d \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

cmake_lib cjson cjson \
  -DENABLE_CJSON_TEST=OFF -DENABLE_CJSON_UTILS=OFF -DBUILD_SHARED_AND_STATIC_LIBS=OFF \
  -DENABLE_CUSTOM_COMPILER_FLAGS=OFF

cmake_lib jsoncpp libjsoncpp \
  -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF

echo "Browser libraries ready in $prefix"
