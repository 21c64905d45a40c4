#!/bin/sh
# make install takes the game's data from its two lists, the committed
# content and the assets the generator wrote, and nothing else that lies
# in the build's game folder (a campaign generated there, a played game's
# files): the installed data folder holds exactly the listed files.
#   installed-files.sh BUILD_DIR SOURCE_DIR ASSET_LIST
set -eu
BUILD=$1
SOURCE=$2
GAME="$BUILD/game"
LIST=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-install.XXXXXX")
# Strays of the kind a player leaves, under names no other test looks at.
stray_campaign="$GAME/kvn-mission-extra/.stray-campaign-$$"
stray_file="$GAME/stray-$$.txt"
trap 'rm -rf "$WORK" "$stray_campaign" "$stray_file"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -s "$LIST" ] || fail "no list of generated assets at $LIST"

mkdir -p "$stray_campaign/c01"
printf '1\nc01\n' > "$stray_campaign/LevelList.txt"
echo "made in the build folder" > "$stray_file"
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr > "$WORK/install.out" 2>&1 ||
  { cat "$WORK/install.out"; fail "the install failed"; }
DATA="$WORK/root/usr/share/korvane"

(cd "$DATA" && find . -type f | sed 's|^\./||' | sort) > "$WORK/installed"
{
  (cd "$SOURCE/content" && find . -type f | sed 's|^\./||')
  cat "$LIST"
  echo KorvaneSound.ini
} | sort -u > "$WORK/listed"
if ! diff "$WORK/listed" "$WORK/installed" > "$WORK/diff"; then
  cat "$WORK/diff"
  fail "the installed data differ from the lists (< listed only, > installed only)"
fi
echo "installed exactly the $(wc -l < "$WORK/listed") listed files"
