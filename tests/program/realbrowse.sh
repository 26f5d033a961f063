#!/usr/bin/env bash
# "Durchsuchen …" in the manager, in a real X server: the file dialog opens in
# the account's pictures folder and stays open a second; the landscape photo
# typed into it is saved under "Zug" into German level 1 as a 400 x 400
# square.
#   realbrowse.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
teacher_password "$tmp" "Kreide12"
own_home "$tmp"
mkdir -p "$HOME/Pictures"
cp "$source_dir/Pics/Hintergrundbilder/Strand.jpg" "$HOME/Pictures/Querformat.jpg"
cd "$tmp"
trap 'kill $pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
"$program" --library "$tmp" &
pid=$!

intro=$(wait_window "Intro") || fail "no intro window"
xdotool windowfocus --sync "$intro" key Return
start=$(wait_window "Tintenfunkel") || fail "no start screen"
log_in "$start" "Kreide12"
manager=$(wait_window "Neue Grafiken einbinden") || fail "no manager after the login"
sleep 0.5

# The client area is 608 pixels high, below the menu bar.
geometry=$(size_of "$manager")
menu=$((${geometry#*x} - 608))
# "Durchsuchen …": 240, 5880, 2895 x 495 twips.
click "$manager" 112 $((menu + 408))
dialog=$(wait_window "Bild aussuchen") || fail "no file dialog"
sleep 1
kill -0 $pid 2>/dev/null || fail "the program died while the file dialog was open"
xdotool windowfocus --sync "$dialog" type --delay 30 "Querformat.jpg"
xdotool key Return
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^Bild aussuchen\$" >/dev/null 2>&1 || break
    sleep 0.1
done
# The photo is read off the window thread; a save before it is there is
# refused with a message.
sleep 1

# The word box (4440, 2880 twips), then "Deutsch L1" (3600, 4800) and Ja.
click "$manager" 384 $((menu + 205))
xdotool type --delay 30 "Zug"
click "$manager" 280 $((menu + 340))
question=$(wait_window "Tintenfunkel" "$start") || fail "no question before saving"
xdotool windowfocus --sync "$question" key Return
saved=$tmp/Pics/BilderD/Level1/Zug.jpg
for _ in $(seq 1 50); do
    [ -f "$saved" ] && break
    sleep 0.1
done
[ -f "$saved" ] || fail "nothing was saved from the chosen photo"
python3 - "$saved" <<'PY' || fail "not saved as a 400 x 400 square"
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 2
while at + 9 < len(data):
    marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
    if marker in (0xC0, 0xC1, 0xC2):
        height, width = struct.unpack(">HH", data[at + 5:at + 9])
        sys.exit(0 if (width, height) == (400, 400) else 1)
    at += 2 + length
sys.exit(1)
PY
echo "real browse run passed"
