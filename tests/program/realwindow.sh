#!/usr/bin/env bash
# Starts the built program in a real X server, clicks through the intro to
# German level 1 and ends it through the menu, checking each window.
#   realwindow.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

export QT_QPA_PLATFORM=xcb
cd "$source_dir"
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

intro=$(wait_window "Intro") || fail "no intro window"
# 704 x 479 laid out, grown to hold the flying letter where it starts.
[ "$(size_of "$intro")" = "732x479" ] || fail "intro size $(size_of "$intro")"
# "Intro überspringen": 8760/6720 twips, 1695 x 375 twips.
click "$intro" $((584 + 56)) $((448 + 12))

start=$(wait_window "Tintenfunkel") || fail "no start screen after the intro"
geometry=$(size_of "$start")
width=${geometry%x*}
height=${geometry#*x}
[ "$width" = 539 ] || fail "start screen width $width"
menu=$((height - 444))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "start screen height $height (menu bar $menu)"
xdotool search --onlyvisible --name "^Intro\$" >/dev/null 2>&1 && fail "intro still open"

# "Deutsch": 360/3240 twips, 1815 x 495 twips, below the menu bar.
click "$start" $((24 + 60)) $((menu + 216 + 16))
game=$(wait_window "Tintenfunkel" "$start") || fail "German level 1 did not open"
# 788 x 600 laid out, grown to hold the lowest controls whole.
[ "$(size_of "$game")" = "788x617" ] || fail "game size $(size_of "$game")"

# Menu "&Spiel" then "&Beenden" on the start screen, which the game covers.
xdotool windowraise "$start"
sleep 0.3
click "$start" 15 $((menu / 2))
sleep 0.5
xdotool key --clearmodifiers b
for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "program still running after Beenden"
wait $pid || fail "program exited with an error"
trap - EXIT
echo "real window run passed"
