#!/bin/sh
# Plays a mod of hostile levels with korvane-play and checks that each ends
# by itself, with the log line that says what was refused or cut:
#   h1-numbers  numbers at the ends of 32 bits in level.ini, system.def and
#               pm_list.txt
#   h2-special  FIFOs and /dev/zero links for every level file, a help text
#               linked to /dev/zero, a FIFO and a /dev/zero link among the mods
#   h3-outside  a host name, a message path and host files leading out of
#               the level, folders and FIFOs among a host's files
# Usage: hostile-levels.sh KORVANE-PLAY GAME-FOLDER [KORVANE-CHECK]
# (the checker beside the game by default).
set -eu
play=$1
game=$2
checker=${3:-$game/korvane-check}
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
G=$work/game
mkdir -p "$G"
# The game folder, its large read-only parts linked rather than copied.
for entry in "$game"/*; do
  name=$(basename "$entry")
  case $name in
    kvn-music|kvn-soundfx|kvnze-soundfx|kvn-graphics|kvn-skin|korvane*) ln -s "$entry" "$G/$name" ;;
    *) cp -r "$entry" "$G/$name" ;;
  esac
done
outside=$work/outside
mkdir -p "$outside/files"
echo "NORMAL none 0 100 30 0 0" > "$outside/system.def"
echo "a file outside the game" > "$outside/files/secret.txt"

M=$G/kvn-mission-hostile
mkdir -p "$M"
printf '3\nh1-numbers\nh2-special\nh3-outside\n' > "$M/LevelList.txt"
printf 'Hostile\nkvn-mission-hostile\nhostile levels\n' > "$G/kvn-mission-extra/hostile.mod"
mkfifo "$G/kvn-mission-extra/aaa-fifo.mod"
ln -s /dev/zero "$G/kvn-mission-extra/aab-zero.mod"
rm -f "$G/kvn-resources/console.txt"
ln -s /dev/zero "$G/kvn-resources/console.txt"

L=$M/h1-numbers
mkdir -p "$L/rich/files" "$L/pm"
echo "100 0 0 2147483647 0 -2147483648 2147483647" > "$L/level.ini"
printf '1\n1 rich\n' > "$L/targetlist.txt"
echo "NORMAL none 0 2147483647 2147483647 50 50" > "$L/rich/system.def"
echo "loot" > "$L/rich/files/loot.txt"
printf '2\n2147483647 59 late.pm\n-2147483648 -2147483648 early.pm\n0\n0\n0\n' > "$L/pm_list.txt"
echo "early" > "$L/pm/early.pm"
echo "late" > "$L/pm/late.pm"
printf -- '-2147483648\n0\n' > "$L/goallist.txt"
echo "Numbers" > "$L/levelintro.txt"

L=$M/h2-special
mkdir -p "$L"
mkfifo "$L/targetlist.txt" "$L/levelintro.txt" "$L/targetmap.bmp" "$L/level.ini"
ln -s /dev/zero "$L/goallist.txt"
ln -s /dev/zero "$L/pm_list.txt"

L=$M/h3-outside
mkdir -p "$L/bank/files/folder" "$L/pm"
printf '2\n1 ../../../../../../%s\n1 bank\n' "$outside" > "$L/targetlist.txt"
echo "NORMAL none 0 100 30 60 60" > "$L/bank/system.def"
echo plain > "$L/bank/files/plain.txt"
ln -s /etc/passwd "$L/bank/files/passwd"
ln -s /dev/zero "$L/bank/files/zero"
mkfifo "$L/bank/files/fifo"
ln -s "$outside/files/secret.txt" "$L/bank/msg_connect.pm"
printf '2\n0 1 ../../../../../../etc/hostname\n0 2 link.pm\n0\n0\n0\n' > "$L/pm_list.txt"
ln -s "$outside/files/secret.txt" "$L/pm/link.pm"
printf '0\n0\n' > "$L/goallist.txt"

cat > "$work/hostile.kvp" <<'SCRIPT'
level h1-numbers
wait 2
type connect rich
type transfer 2147483647
wait 3
type abort
type download loot.txt
wait 5
type logout
level h2-special
wait 2
type help
level h3-outside
wait 2
type connect bank
type ls
type cat passwd
type cat fifo
type logout
SCRIPT

status=0
"$play" --game "$G" --in-place --mod hostile.mod --end-wait 30 "$work/hostile.kvp" > "$work/out" 2>&1 || status=$?
cat "$work/out"
log=$G/Korvane.log
failed=0
expect() {
  if ! grep -qF -- "$1" "$log"; then echo "missing from the log: $1"; failed=1; fi
}
expect "rich - account balance 2147483647 cut to 1000000000"
expect "rich - trace time 2147483647 cut to 86400"
expect "level.ini - modem version 2147483647 cut to 4"
expect "level.ini - firewall version 0 cut to 1"
expect "pm_list.txt - message minutes 2147483647 cut to 1440"
expect "goallist.txt - money goal -2147483648 cut to 0"
expect "no targetlist.txt (not a regular file), the level has no hosts."
expect "no goallist.txt (not a regular file), the level has no goals."
expect "no pm_list.txt (not a regular file), the level has no private messages."
expect "no level.ini file (not a regular file), using defaults."
expect "failed to open : kvn-mission-hostile/h2-special/levelintro.txt (not a regular file)"
expect "failed to open : kvn-resources/console.txt (not a regular file)"
expect "refused, a host name may not hold"
expect "bank : file passwd refused (leads outside the level folder)"
expect "bank : file zero refused (not a regular file)"
expect "bank : file fifo refused (not a regular file)"
expect "bank : file folder refused (not a regular file)"
expect "bank : msg_connect.pm refused (leads outside the level folder)"
expect "message ../../../../../../etc/hostname refused, it leads outside the level folder"
expect "message link.pm refused, it leads outside the level folder"
if grep -q "a file outside the game" "$work/out"; then echo "a file outside the level was shown"; failed=1; fi

# The checker, on the whole game folder (the hostile mod and the special
# mod files with it), ends by itself with a report of each.
check_status=0
(cd "$G" && timeout 300 "$checker" .) > "$work/check" 2>&1 || check_status=$?
reported() {
  if ! grep -qF -- "$1" "$work/check"; then echo "missing from the check: $1"; failed=1; fi
}
reported "h1-numbers/rich/system.def:1: warning: the host's money: 2147483647 lies outside 0 to 1000000000"
reported "h1-numbers/level.ini:1: warning: the modem version 2147483647: the store sells versions 1 to 4"
reported "h1-numbers/pm_list.txt:2: warning: the minutes of a timed message: 2147483647 lies outside"
reported "h2-special/targetlist.txt:0: error: not a regular file"
reported "h2-special/level.ini:0: error: not a regular file"
reported "h2-special/levelintro.txt:0: error: not a regular file"
reported "h3-outside/targetlist.txt:2: error: host name"
reported "h3-outside/bank/files/passwd:0: error: the file leads outside the level folder"
reported "h3-outside/bank/files/fifo:0: error: the file is not a regular file"
reported "h3-outside/pm_list.txt:2: error: message path"
reported "kvn-mission-extra/aaa-fifo.mod:0: error: not a regular file"
reported "kvn-mission-extra/aab-zero.mod:0: error: not a regular file"
if [ "$check_status" -ne 1 ]; then
  cat "$work/check"
  echo "korvane-check ended with status $check_status, not 1 (errors reported)"
  failed=1
fi
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  echo "hostile levels: FAILED (korvane-play exit $status)"
  exit 1
fi
echo "hostile levels: every level ended by itself"
