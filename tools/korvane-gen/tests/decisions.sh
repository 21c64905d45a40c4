#!/bin/sh
# The choices the briefings offer are real ones, for a spread of seeds and
# every difficulty (from the files alone):
# - a bank to leave money on: moving all of it outlasts its trace, and the
#   walkthrough takes less;
# - the faster route: without the firewall it sells, the download alone
#   outlasts the short host's trace;
# - which host to bounce through: through the relay the walkthrough does not
#   click, the download still outlasts the trace;
# - a chain: the file on the first host holds the password of the next.
#   decisions.sh KORVANE_GEN
set -eu
GEN=$1
CHECK="$(dirname "$GEN")/korvane-check"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-decisions.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
extra="$WORK/kvn-mission-extra"
mkdir -p "$extra"
for seed in 1 2 3 4 5 6 7 8 9 10 11 12; do
  for difficulty in easy normal hard; do
    "$GEN" --no-proof --seed "$seed" --levels 8 --difficulty "$difficulty" "$extra/s$seed-$difficulty" > /dev/null
  done
done

# One line per host of a level: name type trace money x y key.
hosts() {
  for def in "$1"/*/system.def; do
    printf '%s %s\n' "$(basename "$(dirname "$def")")" "$(tr '\n' ' ' < "$def")"
  done | awk '{print $1, $2, $6, $5, $7, $8, $4}'
}
weight() { case "$1" in FIREWALL) echo 2 ;; ROUTER) echo 3 ;; PROXY) echo 4 ;; *) echo 1 ;; esac; }

fail=0 leave=0 faster=0 relay=0 chain=0
for campaign in "$extra"/s*/; do
  firewall=1
  for name in $(tail -n +2 "$campaign/LevelList.txt"); do
    level="$campaign/$name"
    script="$campaign/walkthrough/$name.kvp"
    intro=$(tr '\n' ' ' < "$level/levelintro.txt" | tr -s ' ')
    hosts "$level" > "$WORK/hosts"
    if echo "$intro" | grep -q "leave the rest\|Do not get greedy"; then
      leave=$((leave + 1))
      # The bank: the host the walkthrough transfers the most from.
      awk '/^type connect /{h = $3} /^type transfer /{print h, $3}' "$script" | sort -k 2 -n | tail -n 1 > "$WORK/bank"
      read -r bank amount < "$WORK/bank"
      awk -v b="$bank" -v a="$amount" -v f="$firewall" '$1 == b {
        if (!($4 / 20 > $3 * f && a < $4)) {print "'"$name"': all of $" $4 " on " b " moves within its trace of " $3 " s x " f; exit 1}
      }' "$WORK/hosts" || fail=1
    fi
    # The short host of a bounce link and its download.
    short=$(echo "$intro" | sed -n 's/.*The trace on \([a-z0-9-]*\) is over in seconds.*/\1/p')
    if [ -n "$short" ]; then
      file=$(awk -v h="$short" '/^type connect /{c = $3} /^type download / && c == h {print $3}' "$script" | head -n 1)
      seconds=0
      [ -n "$file" ] && seconds=$(($(wc -c < "$level/$short/files/$file") / 50))
      # Its trace after the one wear no player avoids: the decryption of its key.
      trace=$(awk -v h="$short" '$1 == h {w = int($3 / 5); if (w < 1) w = 1; print ($7 > 0 ? $3 - w : $3)}' "$WORK/hosts")
      if echo "$intro" | grep -q "Two ways:"; then
        faster=$((faster + 1))
        if [ "$((trace * firewall))" -ge "$seconds" ]; then
          echo "$name: $short is reached without the firewall ($trace s x $firewall, a download of $seconds s)"
          fail=1
        fi
      fi
      pair=$(echo "$intro" | sed -n 's/.*carry a bounce link: \([a-z0-9-]*\) (a [A-Z-]*) and \([a-z0-9-]*\) (a .*/\1 \2/p')
      if [ -n "$pair" ]; then
        relay=$((relay + 1))
        # The relay the walkthrough clicks: its marker at x + 10, y + 50.
        clicked=$(awk '$1 == "click" {print $2 - 10, $3 - 50}' "$script" | head -n 1)
        for candidate in $pair; do
          set -- $(awk -v h="$candidate" '$1 == h {print $2, $3, $5, $6}' "$WORK/hosts")
          [ "$3 $4" = "$clicked" ] && continue
          if [ "$(((trace + $2 * $(weight "$1")) * firewall))" -ge "$seconds" ]; then
            echo "$name: the relay the walkthrough leaves, $candidate, also buys the $seconds s of $short"
            fail=1
          fi
        done
      fi
    fi
    if echo "$intro" | grep -q "cat the file\|keep it written down there"; then
      chain=$((chain + 1))
      # The password in the note, scrambled, is what the next host's system.def holds.
      next=$(echo "$intro" | sed -n 's/.*The password of \([a-z0-9-]*\) is too long for your cracker, but the admins.*/\1/p;
                                     s/.*\. \([a-z0-9-]*\) cannot be cracked in time\..*/\1/p')
      word=$(cat "$level"/*/files/* | sed -n "s/^$next password: //p" | head -n 1)
      stored=$(sed -n 2p "$level/$next/system.def" | awk '{print $1}')
      [ -z "$stored" ] && stored=$(tr '\n' ' ' < "$level/$next/system.def" | awk '{print $2}')
      if [ -z "$word" ] || [ "$("$CHECK" --scramble "$word" | tail -n 1)" != "$stored" ]; then
        echo "$name: the note names \"$word\" for $next, whose password is $stored"
        fail=1
      fi
    fi
    firewall=$((firewall + $(grep -c "^type update fwl" "$script" || true)))
  done
done
echo "checked: $leave banks to leave money on, $faster faster routes, $relay relay choices, $chain chains"
for count in "$leave" "$faster" "$relay" "$chain"; do
  if [ "$count" -eq 0 ]; then
    echo "a kind of choice never came up"
    fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "every choice is a real one"
exit "$fail"
