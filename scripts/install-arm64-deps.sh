#!/usr/bin/env bash
# Installs what the arm64 build and its emulated test run need, when any is missing: Debian's
# cross compiler, the game's libraries for arm64 (multiarch) and qemu's user-mode emulator.
set -euo pipefail

packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libbox2d-dev:arm64 libcjson-dev:arm64 libjsoncpp-dev:arm64 zlib1g-dev:arm64
  libcairo2-dev:arm64 libfreetype-dev:arm64 libjpeg-dev:arm64 libdeflate-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  # SDL_mixer's MIDI synthesiser needs a JACK: the same one as the amd64 side has, or apt gives up.
  libjack-dev:arm64
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

added=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  added=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing for arm64: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
[ "$added" -eq 1 ] && echo "arm64 added to dpkg's architectures"
exit 0
