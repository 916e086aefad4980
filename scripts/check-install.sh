#!/usr/bin/env bash
# Checks the installed game in a scratch root: the installed program runs headless from
# there for a few hundred frames and finds its resources by itself, and so does the simulator
# beside it; the desktop entry and the AppStream metainfo validate; the icons and the man
# pages are in place.
#   check-install.sh --install BUILD_DIR   installs the build into the root first (DESTDIR)
#   check-install.sh --deb FILE.deb        unpacks the package into the root first (dpkg -x)
set -euo pipefail

fail() {
  echo "check-install: $*" >&2
  exit 1
}
[ $# -eq 2 ] || fail "usage: check-install.sh --install BUILD_DIR | --deb FILE.deb"

root=$(mktemp -d "${TMPDIR:-/tmp}/lumarids-root.XXXXXX")
trap 'rm -rf "$root"' EXIT
case "$1" in
  --install) DESTDIR="$root" cmake --install "$2" --prefix /usr >/dev/null ;;
  --deb) dpkg -x "$2" "$root" ;;
  *) fail "unknown mode $1" ;;
esac

id=example.lumarids.Lumarids
game="$root/usr/games/lumarids"
[ -x "$game" ] || fail "no game at /usr/games/lumarids"
[ -f "$root/usr/share/lumarids/levels/level1.txt" ] || fail "no resources in /usr/share/lumarids"

# From the root, with nothing pointing the game at its resources: they can only be found
# through the installed layout. Level 1's goal card reads its level file too.
log="$root/run.log"
if ! (cd "$root" && env -u LUM_RESOURCES -u LUM_DATA_DIR SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$root/data" --fixed-step --no-draw --frames 300 \
  --level 1 >"$log" 2>&1); then
  tail -20 "$log" >&2
  fail "the installed game did not run"
fi
grep -q "15 sprite sheets loaded" "$log" || fail "the installed game loaded no sprite sheets"
if grep -q "file not found" "$log"; then
  grep "file not found" "$log" | head -5 >&2
  fail "the installed game missed resources"
fi
grep -q "^LevelState1=1$" "$root/data/settings.txt" || fail "the installed game saved no progress"

# The simulator the level editor's estimate runs: installed beside the game, it finds the
# game's resources by itself and plays a bot's games of a level file as the estimate asks.
sim="$root/usr/games/lumarids-sim"
[ -x "$sim" ] || fail "no simulator at /usr/games/lumarids-sim beside the game"
cp "$root/usr/share/lumarids/levels/level1.txt" "$root/made.txt"
if ! (cd "$root" && env -u LUM_RESOURCES "$sim" --level-file made.txt --bot casual --runs 2 \
  --seed 1 >"$root/sim.json" 2>"$log"); then
  tail -20 "$log" >&2
  fail "the installed simulator did not play the level"
fi
grep -q '"runs":2' "$root/sim.json" || fail "the installed simulator gave no summary of its games"

desktop-file-validate "$root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metainfo does not validate"

# Each icon is a PNG of its size (the width is the big-endian word at byte 16).
for size in 16 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  [ "$width" = "$size" ] || fail "the ${size}x${size} icon is $width pixels wide"
done

man="$root/usr/share/man/man6/lumarids.6.gz"
gzip -t "$man" || fail "the man page is no gzip file"
gzip -dc "$man" | grep -q '^\.TH LUMARIDS "6"' || fail "the man page has no title for section 6"
gzip -dc "$man" | grep -q 'data\\-dir' || fail "the man page lacks the options"
sim_man="$root/usr/share/man/man6/lumarids-sim.6.gz"
gzip -dc "$sim_man" | grep -q 'level\\-file' || fail "the simulator's man page lacks the options"

echo "check-install: the installed game ran from the scratch root and its desktop files are valid"
