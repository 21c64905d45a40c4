#!/bin/sh
# korvane-gen keeps no log: started by the game from its folder, it must not
# write into the game's Korvane.log.
#   no-log.sh KORVANE_GEN
set -eu
GEN=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-log.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
GAME=$(dirname "$GEN")
mkdir -p "$WORK/kvn-mission-extra" "$WORK/kvn-profiles"
for entry in "$GAME"/*; do
  case "$(basename "$entry")" in kvn-mission-extra | kvn-profiles | Korvane.log) ;; *) ln -s "$entry" "$WORK/" ;; esac
done
echo "the game's own log" > "$WORK/Korvane.log"
cd "$WORK"
"$GEN" --seed 3 --levels 1 kvn-mission-extra/jobs > /dev/null
[ "$(cat Korvane.log)" = "the game's own log" ] || { echo "korvane-gen wrote into Korvane.log"; exit 1; }
echo "Korvane.log untouched"
