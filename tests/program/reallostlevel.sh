#!/usr/bin/env bash
# After a lost level the next one opens, in a real X server: Lena, named in
# the class list, loses level 1 (five empty answers), goes back to the start
# screen, which looks for her hard words as it comes to the front, and at
# once chooses the next level, German and English in turn; ten times in a
# row. Each level must be there before the program's own 10 s deadline.
# On this two-core computer Qt's global pool has its two threads, as in a
# school's room; a larger one runs the program on two of its cores.
#   reallostlevel.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
own_home "$tmp"
cd "$tmp"
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
printf 'Lena\n' >"$tmp/namen.txt"
"$program" --import-class 3b "$tmp/namen.txt" >/dev/null || fail "the class was not imported"

two_cores=()
[ "$(nproc)" -gt 2 ] && two_cores=(taskset -c 0,1)

# A visible "Tintenfunkel" window that is none of the windows given.
other_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^Tintenfunkel\$" 2>/dev/null); do
        printf '%s\n' "$@" | grep -qx "$id" || { echo "$id"; return 0; }
    done
    return 1
}

# The level's window, once there is a "Tintenfunkel" window of a level's
# size: 8 s, short of the program's deadline, so that its message that the
# pictures came too late is never taken for the level.
level_window() {
    local id
    for _ in $(seq 1 80); do
        id=$(other_window "$start") && [ "$(size_of "$id")" = "788x617" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits for the message a wrong answer brings and closes it with Enter.
close_message() {
    local message=""
    for _ in $(seq 1 100); do
        message=$(other_window "$start" "$1") && break
        sleep 0.1
    done
    [ -n "$message" ] || fail "round $2: no message after a wrong answer"
    xdotool windowfocus --sync "$message" key Return
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "^Tintenfunkel\$" | grep -qx "$message" || return 0
        sleep 0.1
    done
    fail "round $2: the message stays open"
}

"${two_cores[@]}" "$program" --library "$tmp" &
pid=$!
intro=$(wait_window "Intro") || fail "no intro window"
xdotool windowfocus --sync "$intro" key Return
who=$(wait_window "Wer spielt\?") || fail "no Wer spielt? with a class list"
sleep 0.5
xdotool windowfocus --sync "$who" key Return
start=$(wait_window "Tintenfunkel – Lena") || fail "the start screen does not carry Lena's name"
geometry=$(size_of "$start")
menu=$((${geometry#*x} - 444))

for round in $(seq 1 10); do
    # "Deutsch" at 360, "Englisch" at 5880 twips from the left, 3240 down.
    if (( round % 2 )); then left=24; over="Spiel beendet"; else left=392; over="Game Over"; fi
    # As a window manager does on a click: the start screen comes to the
    # front, which has it look for the hard words, and the click goes on
    # at once, in one command.
    xdotool windowfocus --sync "$start" mousemove --window "$start" $((left + 60)) \
        $((menu + 216 + 16)) click 1
    game=$(level_window) || fail "round $round: the level did not open in time"
    # Space chooses the first picture; Enter checks the empty answer.
    xdotool windowfocus --sync "$game" key space
    sleep 0.2
    for _ in 1 2 3 4 5; do
        xdotool windowfocus --sync "$game" key Return
        close_message "$game" "$round"
    done
    lost=$(wait_window "$over") || fail "round $round: no \"$over\" after five wrong answers"
    sleep 0.3
    # "Zurück zum Anfang": the second button in the German window's tab
    # order, the first in the English one's.
    if (( round % 2 )); then keys=(Tab Return); else keys=(Return); fi
    xdotool windowfocus --sync "$lost" key "${keys[@]}"
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "^$over\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    kill -0 $pid 2>/dev/null || fail "round $round: the program ended"
done

# "Spiel" → "Beenden" on the start screen; the end waits for no worker long.
xdotool windowfocus --sync "$start" key alt+s
sleep 0.5
xdotool key b
for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "program still running after Beenden"
wait $pid || fail "program exited with an error"
pid=
echo "real lost-level run passed"
