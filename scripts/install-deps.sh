#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when any is missing.
#   install-deps.sh [PACKAGE...]   the given packages instead (scripts/install-arm64-deps.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libcjson-dev libjsoncpp-dev libcairo2-dev libjpeg-dev zlib1g-dev libdeflate-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth xdotool time
  help2man desktop-file-utils appstream
  fonts-dejavu-core
  gnuplot-nox
)

# Only for `make fuzz`: clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
elif [ $# -gt 0 ]; then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
