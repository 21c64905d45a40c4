#!/bin/sh
# The same seed writes the same files, byte for byte; another seed does not.
#   same-seed.sh KORVANE_GEN
set -eu
GEN=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-seed.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
for run in a b c; do mkdir -p "$WORK/$run/kvn-mission-extra"; done
"$GEN" --no-proof --seed 4242 --levels 8 --difficulty hard "$WORK/a/kvn-mission-extra/jobs" > /dev/null
"$GEN" --no-proof --seed 4242 --levels 8 --difficulty hard "$WORK/b/kvn-mission-extra/jobs" > /dev/null
"$GEN" --no-proof --seed 4243 --levels 8 --difficulty hard "$WORK/c/kvn-mission-extra/jobs" > /dev/null
diff -r "$WORK/a" "$WORK/b"
if diff -r -q "$WORK/a" "$WORK/c" > /dev/null; then
  echo "seeds 4242 and 4243 wrote the same campaign"
  exit 1
fi
echo "same seed, same files"
