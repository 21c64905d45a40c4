#!/bin/sh
# Where korvane-gen puts a campaign and what it leaves alone: proven with
# more mods in the game folder than the menu shows at once; nothing at OUT
# after a failed proof; a campaign or a mod it did not write replaced only
# with --replace; a link or FIFO at OUT.mod replaced, never written through
# or waited on; usage mistakes that name the argument and its range.
#   place.sh KORVANE_GEN
set -eu
GEN=$1
GAME=$(dirname "$GEN")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-place.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A game folder of its own: everything of the built one but its mods,
# profiles and log.
game="$WORK/game"
mkdir -p "$game/kvn-mission-extra"
for entry in "$GAME"/*; do
  case "$(basename "$entry")" in kvn-mission-extra | kvn-profiles | Korvane.log) ;; *) ln -s "$entry" "$game/" ;; esac
done
extra="$game/kvn-mission-extra"
cd "$game"
no_work_left() { ! ls -a "$extra" | grep -q '\.gen-' || fail "a work folder was left: $(ls -a "$extra")"; }

# Seven mods sort ahead of the new one; the proof still plays it.
for i in 1 2 3 4 5 6 7; do printf 'Mod %s\nkvn-mission-extra/m%s\nsome jobs\n' "$i" "$i" > "$extra/a$i.mod"; done
"$GEN" --seed 11 --levels 2 kvn-mission-extra/zz > "$WORK/out" 2>&1 || { cat "$WORK/out"; fail "not proven beside seven mods"; }
[ -f "$extra/zz/LevelList.txt" ] && [ -f "$extra/zz/korvane-gen.txt" ] || fail "no campaign in kvn-mission-extra/zz"
[ "$(sed -n 2p "$extra/zz.mod")" = "kvn-mission-extra/zz" ] || fail "zz.mod does not name its campaign"
no_work_left

# Its own campaign is made again without asking.
"$GEN" --no-proof --seed 12 --levels 1 kvn-mission-extra/zz > /dev/null || fail "its own campaign was not replaced"
grep -q -- "--seed 12 " "$extra/zz/korvane-gen.txt" || fail "the campaign of seed 12 is not in place"

# A failed proof (no korvane-play beside this copy) leaves nothing at OUT.
mkdir "$WORK/alone"
cp "$GEN" "$WORK/alone/korvane-gen"
if "$WORK/alone/korvane-gen" --seed 13 --levels 1 kvn-mission-extra/unproven > "$WORK/out" 2>&1; then
  fail "proven without korvane-play"
fi
[ ! -e "$extra/unproven" ] && [ ! -e "$extra/unproven.mod" ] || fail "an unproven campaign was left at OUT"
no_work_left

# A campaign it did not write, and a mod of another campaign at OUT.mod.
mkdir -p "$extra/shipped/l1"
printf '1\nl1\n' > "$extra/shipped/LevelList.txt"
printf 'Shipped\nkvn-mission-extra/shipped\nthree jobs\n' > "$extra/shipped.mod"
if "$GEN" --no-proof --seed 14 --levels 1 kvn-mission-extra/shipped > /dev/null 2> "$WORK/err"; then
  fail "a campaign it did not write was replaced without --replace"
fi
grep -q "did not write; --replace replaces it" "$WORK/err" || fail "the refusal does not say why: $(cat "$WORK/err")"
[ -d "$extra/shipped/l1" ] && grep -q Shipped "$extra/shipped.mod" || fail "the refused campaign was touched"
printf 'Heist\nkvn-mission-extra/heist\nan author mod\n' > "$extra/other.mod"
if "$GEN" --no-proof --seed 14 --levels 1 kvn-mission-extra/other > /dev/null 2>&1; then
  fail "a mod of another campaign was replaced without --replace"
fi
grep -q Heist "$extra/other.mod" || fail "the refused mod was touched"
"$GEN" --no-proof --replace --seed 14 --levels 1 kvn-mission-extra/shipped > /dev/null || fail "--replace refused"
[ ! -e "$extra/shipped/l1" ] && [ -f "$extra/shipped/korvane-gen.txt" ] || fail "--replace did not replace the campaign"
no_work_left

# A link and a FIFO at OUT.mod are replaced: the linked file keeps its text
# and the FIFO is never opened (the run would hang on it).
echo "not a mod" > "$WORK/victim"
ln -s "$WORK/victim" "$extra/linked.mod"
mkfifo "$extra/piped.mod"
timeout 60 "$GEN" --no-proof --seed 15 --levels 1 kvn-mission-extra/linked > /dev/null || fail "linked.mod"
timeout 60 "$GEN" --no-proof --seed 15 --levels 1 kvn-mission-extra/piped > /dev/null || fail "piped.mod hung or failed"
[ "$(cat "$WORK/victim")" = "not a mod" ] || fail "written through the link at OUT.mod"
for mod in linked piped; do
  [ -f "$extra/$mod.mod" ] && [ ! -L "$extra/$mod.mod" ] || fail "$mod.mod was not replaced by a file"
done

# Usage mistakes name the argument and its range.
check_usage() {
  expected=$1
  shift
  if "$GEN" "$@" > /dev/null 2> "$WORK/err"; then fail "accepted: $*"; fi
  grep -q -- "$expected" "$WORK/err" || fail "\"$*\" does not say \"$expected\": $(head -n 1 "$WORK/err")"
}
check_usage "levels must be 1 to 50" --seed 1 --levels 0 kvn-mission-extra/x
check_usage "levels must be 1 to 50" --seed 1 --levels 51 kvn-mission-extra/x
check_usage "seed must be 0 to 4294967295" --seed -1 --levels 2 kvn-mission-extra/x
check_usage "difficulty must be easy, normal or hard" --seed 1 --levels 2 --difficulty mad kvn-mission-extra/x
check_usage "--seed N is missing" --levels 2 kvn-mission-extra/x
check_usage "--levels needs a value" --seed 1 --levels
check_usage "unknown option --fast" --seed 1 --levels 2 --fast kvn-mission-extra/x
echo "campaigns placed"
