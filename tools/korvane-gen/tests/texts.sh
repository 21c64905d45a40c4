#!/bin/sh
# What the generated campaigns say fits and is true, for a spread of seeds
# and every difficulty: every message line fits the message panel (29
# columns), every hacking goal says how its walkthrough enters the host, no
# sentence comes twice in a campaign, a rival's threat comes true in the
# next contract and the last is against the boss with a finale message, the
# first contract never reads as a sequel, the titles are all different and name the difficulty, and a
# campaign of one level is "1 job".
#   texts.sh KORVANE_GEN
set -eu
GEN=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-gen-texts.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
extra="$WORK/kvn-mission-extra"
mkdir -p "$extra"
fail=0
for seed in 1 2 3 4 5 6 7 8 9 10 11 12 42 2718 65535 1234567 4294967295; do
  for difficulty in easy normal hard; do
    "$GEN" --no-proof --seed "$seed" --levels 8 --difficulty "$difficulty" "$extra/s$seed-$difficulty" > /dev/null
  done
done
"$GEN" --no-proof --seed 5 --levels 1 "$extra/one" > /dev/null

# Message lines: the private messages and the ones a host sends.
long=$(find "$extra" \( -path '*/pm/*.pm' -o -name 'msg_*.pm' \) -exec awk 'length($0) > 29 {print FILENAME ": " $0}' {} +)
if [ -n "$long" ]; then
  echo "message lines wider than 29 columns:"
  echo "$long" | head -20
  fail=1
fi

# Hacking goals against the walkthrough: "decrypt", "crack" and "log in" in
# the goal line exactly when the walkthrough does it to that host.
for goals in "$extra"/*/c*/goallist.txt; do
  level=$(dirname "$goals")
  script="$(dirname "$level")/walkthrough/$(basename "$level").kvp"
  awk 'NR > 2 && (NR - 3) % 3 == 0 && $3 == 4 {host = $2; getline; getline; print host "\t" $0}' "$goals" |
    while IFS='	' read -r host detail; do
      for step in crack decrypt login; do
        said=no did=no
        word=$step
        [ "$step" = login ] && word="log in"
        case "$detail" in *"$word"*) said=yes ;; esac
        grep -Eq "^type $step (.* )?$host\$" "$script" && did=yes
        if [ "$said" != "$did" ]; then
          echo "$goals: the goal on $host says \"$detail\", the walkthrough's $step: $did"
          echo fault > "$WORK/goal-fault"
        fi
      done
    done
done
[ -f "$WORK/goal-fault" ] && fail=1

# No sentence twice in a campaign: the briefings and every message, the
# lines of a paragraph joined (headers, sign lines and titles left out),
# split after full stops.
for campaign in "$extra"/*/; do
  for text in "$campaign"/c*/levelintro.txt "$campaign"/c*/pm/*.pm "$campaign"/c*/*/msg_*.pm; do
    [ -f "$text" ] || continue
    awk '/^(from:|subject:|- |CONTRACT )/ {next} /^$/ {if (p != "") print p; p = ""; next}
         {p = p == "" ? $0 : p " " $0} END {if (p != "") print p}' "$text"
  done | sed 's/\([.?!]\) /\1\n/g' | sort | uniq -d > "$WORK/repeated"
  if [ -s "$WORK/repeated" ]; then
    echo "$(basename "$campaign") says twice:"
    head -n 5 "$WORK/repeated"
    fail=1
  fi
done

# The arc: a rival's threat (a message from "unknown") comes true in the
# next contract, as faster traces or a logger whose log must go; the last
# contract holds no threat, is against the company behind all the others,
# and sends a message of its own once the player is inside.
for campaign in "$extra"/s*/; do
  threat=no
  levels=$(tail -n +2 "$campaign/LevelList.txt")
  for name in $levels; do
    level="$campaign/$name"
    if [ "$threat" = yes ] && ! tr '\n' ' ' < "$level/levelintro.txt" | grep -q "tipped off\|kept their promise\|expects you\|was told you are coming" &&
      ! grep -q "the rival's log of you" "$level/goallist.txt"; then
      echo "$name of $(basename "$campaign") follows a threat that does not come true"
      fail=1
    fi
    threat=no
    grep -q "^from: unknown" "$level"/pm/rival-*.pm && threat=yes
  done
  [ "$threat" = yes ] && { echo "the last contract of $(basename "$campaign") threatens"; fail=1; }
  first=$(echo "$levels" | head -n 1) last=$(echo "$levels" | tail -n 1)
  boss=$(sed -n '1s/^CONTRACT [0-9]* OF [0-9]* - //p' "$campaign/$last/levelintro.txt")
  if ! tr '\n' ' ' < "$campaign/$first/levelintro.txt" | tr 'a-z' 'A-Z' | grep -q "$boss"; then
    echo "the last contract of $(basename "$campaign") is against $boss, whom the first never names"
    fail=1
  fi
  if ! grep -l "^subject:" "$campaign/$last"/*/msg_hacked.pm > /dev/null 2>&1; then
    echo "the last contract of $(basename "$campaign") has no finale message"
    fail=1
  fi
done

# The first contract is the first.
if grep -l -w "again" "$extra"/*/c01-*/levelintro.txt "$extra"/*/c01-*/pm/*.pm 2> /dev/null; then
  echo "a first contract says \"again\""
  fail=1
fi

# Titles: one per campaign, each with its difficulty, none longer than the
# 15 characters the list shows; the help line counts the jobs in English.
titles=$(for mod in "$extra"/s*.mod; do head -n 1 "$mod"; done)
if [ "$(echo "$titles" | sort -u | wc -l)" -ne "$(echo "$titles" | wc -l)" ]; then
  echo "two campaigns share a title:"
  echo "$titles" | sort | uniq -d
  fail=1
fi
echo "$titles" | awk 'length($0) > 15 || $0 !~ /(easy|norm|hard)/ {print "title \"" $0 "\" is too long or names no difficulty"; bad = 1} END {exit bad}' || fail=1
if [ "$(sed -n 3p "$extra/one.mod")" != "1 job, normal" ]; then
  echo "the help line of a one-level campaign is \"$(sed -n 3p "$extra/one.mod")\""
  fail=1
fi
[ "$fail" -eq 0 ] && echo "every message fits, every goal says how"
exit "$fail"
