#!/bin/sh
# Plays the Tidewater mod's first level with korvane-play in a game folder
# where eight more mods sort ahead of tidewater.mod: the GAME MOD list
# scrolls down to it.
# Usage: many-mods.sh KORVANE-PLAY GAME-FOLDER WALKTHROUGH
set -eu
play=$1
game=$(cd "$2" && pwd)
script=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-mods.XXXXXX")
trap 'rm -rf "$work"' EXIT
G=$work/game
mkdir -p "$G/kvn-mission-extra"
for entry in "$game"/*; do
  name=$(basename "$entry")
  case $name in
    kvn-mission-extra|kvn-profiles|Korvane.log) ;;
    *) ln -s "$entry" "$G/$name" ;;
  esac
done
for entry in "$game"/kvn-mission-extra/*; do
  ln -s "$entry" "$G/kvn-mission-extra/$(basename "$entry")"
done
for n in 1 2 3 4 5 6 7 8; do
  printf 'Contract %s\nkvn-mission-extra/contract-%s\nA contract\n' "$n" "$n" > "$G/kvn-mission-extra/contract-$n.mod"
done
"$play" --game "$G" --quiet --mod tidewater.mod "$script"
