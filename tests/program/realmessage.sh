#!/usr/bin/env bash
# A level that cannot be played, in a real X server: German level 1 has only
# 24 pictures. "Deutsch" shows the message; it stays open two seconds (or
# TF_MESSAGE_OPEN_SECONDS), as a
# child might leave it, while the program keeps running; Enter closes it and
# the start screen still opens English level 1.
#   realmessage.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
ls "$tmp/Pics/BilderD/Level1/"* | tail -n +25 | tr '\n' '\0' | xargs -0 rm -f
[ "$(ls "$tmp/Pics/BilderD/Level1" | wc -l)" = 24 ] || fail "the level folder does not hold 24 pictures"

start_on_library "$program" "$tmp"
enter_german_level
message=$(wait_window "Tintenfunkel" "$start") || fail "no message for the 24-picture level"
sleep "${TF_MESSAGE_OPEN_SECONDS:-2}"
kill -0 $pid 2>/dev/null || fail "the program died while the message was open"
xdotool windowfocus --sync "$message" key Return
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^Tintenfunkel\$" | grep -qvx "$start" || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null || fail "the program died when the message closed"

# "Englisch": 5880/3240 twips, below the menu bar.
geometry=$(size_of "$start")
menu=$((${geometry#*x} - 444))
click "$start" $((392 + 60)) $((menu + 216 + 16))
game=$(wait_window "Tintenfunkel" "$start") || fail "the start screen opened no English level"
[ "$(size_of "$game")" = "788x617" ] || fail "English level 1 did not open: $(size_of "$game")"
echo "real message run passed"
