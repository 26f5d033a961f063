#!/usr/bin/env bash
# Plays German level 1 in a real X server to its level-complete screen: the
# first picture by mouse with its look-alike tiles clicked back to front,
# every other one with the keyboard alone. Every word of the level is a
# spelling of "eeeee", so each tile shows the same letter picture.
#   realkeyboard.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

tmp=$(mktemp -d)
same_word_library "$source_dir" "$tmp" 1

start_on_library "$program" "$tmp"
enter_german_level
game=$(wait_window "Tintenfunkel" "$start") || fail "Enter on Deutsch opened no level"
xdotool windowfocus --sync "$game"

# The first picture by mouse (slot 0: 840/480 twips, 1575 twips wide); its
# five tiles land on their row after 2.6 s, at 49 px steps from the left.
click "$game" 90 80
sleep 3.5
for tile in 4 3 2 1 0; do
    click "$game" $((tile * 49 + 24)) 324
done
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name "^Tintenfunkel\$" >/dev/null || fail "game gone"

# The other 24 with keys: Space chooses, letters place, Enter checks.
for _ in $(seq 1 24); do
    xdotool key space
    sleep 0.1
    xdotool type --delay 20 eeeee
    xdotool key Return
    sleep 0.2
done
wait_window "Level 1 beendet" >/dev/null ||
    fail "the level did not end: a look-alike or a typed answer was judged wrong"
echo "keyboard run passed"
