#!/usr/bin/env bash
# Installs what the browser build needs: Debian's emscripten and the tools that unpack
# Debian source packages, plus the source lines for the system's own Debian repositories
# (the browser build compiles its libraries from those sources). With --browser, also
# Debian's Chromium for the browser test.
set -euo pipefail

packages=(emscripten node-acorn dpkg-dev xz-utils python3 vorbis-tools)
[ "${1:-}" = "--browser" ] && packages+=(chromium)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_wait=(-o DPkg::Lock::Timeout=600)

# Source lines mirroring the binary ones, so `apt-get source` finds the same versions.
src_list=/etc/apt/sources.list.d/lumarids-deb-src.sources
need_update=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed -n 's/^Types: deb$/Types: deb-src/; p' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    legacy=$(sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list)
    [ -n "$legacy" ] && printf '%s\n' "$legacy" >/etc/apt/sources.list.d/lumarids-deb-src.list
  fi
  if grep -q 'deb-src' "$tmp"; then
    echo "Adding Debian source lines: $src_list"
    $sudo install -m 644 "$tmp" "$src_list"
  fi
  rm -f "$tmp"
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $sudo apt-get "${apt_wait[@]}" update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
