#!/bin/sh
# A career carries over: the first level starts from the player given
# (money and software), the later ones have no level.ini (the player keeps
# what they hold and gets the contract fee), no walkthrough buys what the
# player already owns, and the campaign is proven from that start.
#   career.sh KORVANE_GEN
set -eu
GEN=$1
GAME=$(cd "$(dirname "$GEN")" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-career.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/game/kvn-mission-extra" "$WORK/game/kvn-profiles"
for entry in "$GAME"/*; do
  name=$(basename "$entry")
  case "$name" in kvn-mission-extra | kvn-profiles | Korvane.log) ;; *) ln -s "$entry" "$WORK/game/$name" ;; esac
done
extra="$WORK/game/kvn-mission-extra"
fail=0
for start in "300 1 1 1 1" "2600 1 2 1 1" "5000 3 4 2 2" "40000 4 5 4 5"; do
  set -- $start
  folder="$extra/m$1-$2$3$4$5"
  "$GEN" --no-proof --seed 77 --levels 8 --money "$1" --cracker "$2" --decrypter "$3" --modem "$4" --firewall "$5" \
    "$folder" > /dev/null
  first=$(ls -d "$folder"/c01-*)
  held=$(cut -d ' ' -f 1-5 "$first/level.ini")
  if [ "$held" != "$start" ]; then
    echo "the first level of $start starts with $held"
    fail=1
  fi
  if [ "$(ls "$folder"/c*/level.ini | wc -l)" -ne 1 ]; then
    echo "a later level of $start sets what the player holds"
    fail=1
  fi
  # Each purchase is the next version of what is held.
  cat "$folder"/walkthrough/c*.kvp | awk -v c="$2" -v d="$3" '
    /^type update pc/ {v = substr($3, 3, 1); if (v != c + 1) {print "buys " $3 " with cracker " c; bad = 1}; c = v}
    /^type update crk/ {v = substr($3, 4, 1); if (v != d + 1) {print "buys " $3 " with decrypter " d; bad = 1}; d = v}
    END {exit bad}' || fail=1
done

# Proven from a seasoned player's start: the walkthroughs play the levels in
# order, each from what the one before left.
"$GEN" --seed 78 --levels 4 --difficulty hard --money 3000 --cracker 2 --decrypter 2 --modem 2 --firewall 1 \
  "$extra/proven" > "$WORK/proof.log" 2>&1 || {
  cat "$WORK/proof.log"
  fail=1
}
[ "$fail" -eq 0 ] && echo "the career carries over"
exit "$fail"
