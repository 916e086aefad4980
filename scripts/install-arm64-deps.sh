#!/usr/bin/env bash
# Installs what the arm64 build and its emulated test run need, when any is missing: Debian's
# cross compiler, the game's libraries for arm64 (multiarch) and qemu's user-mode emulator.
set -euo pipefail

packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libbox2d-dev:arm64 libcjson-dev:arm64 libjsoncpp-dev:arm64 zlib1g-dev:arm64
  libcairo2-dev:arm64 libfreetype-dev:arm64 libjpeg-dev:arm64 libdeflate-dev:arm64 libpng-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  # SDL_mixer's MIDI synthesiser needs a JACK: the same one as the amd64 side has, or apt
  # gives up.
  libjack-dev:arm64
)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Adding arm64 to dpkg's architectures"
  $sudo dpkg --add-architecture arm64
fi
exec bash "$(dirname "$0")/install-deps.sh" "${packages[@]}"
