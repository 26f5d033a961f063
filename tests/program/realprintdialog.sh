#!/usr/bin/env bash
# Qt's print dialog in a real X server, reached as a teacher reaches it:
# login, "Datei" → "Arbeitsblatt drucken …", "Drucken …". Its title is
# German ("Drucken"), so Qt's own texts are; it stays open two seconds while
# the program keeps running, and Escape closes it. With a third argument the
# open dialog is saved there as a screenshot.
#   realprintdialog.sh PROGRAM SOURCE_DIR [SCREENSHOT]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2
screenshot=${3:-}

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
teacher_password "$tmp" "Kreide12"
start_on_library "$program" "$tmp"
intro=$(wait_window "Intro") || fail "no intro window"
xdotool windowfocus --sync "$intro" key Return
start=$(wait_window "Tintenfunkel") || fail "no start screen after Enter on the intro"

log_in "$start" "Kreide12"
manager=$(wait_window "Neue Grafiken einbinden") || fail "no manager after the login"
sleep 0.5
# "Datei": Zurück, Passwort ändern …, Arbeitsblatt drucken …
xdotool windowfocus --sync "$manager" key alt+d Down Down Return
sheet=$(wait_window "Arbeitsblatt drucken") || fail "no worksheet dialog"
sleep 0.5
xdotool windowfocus --sync "$sheet" key Return
dialog=$(wait_window "Drucken") || fail "no print dialog titled \"Drucken\": $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
sleep 2
kill -0 $pid 2>/dev/null || fail "the program died while the print dialog was open"
[ -z "$screenshot" ] || import -window root "$screenshot"
xdotool windowfocus --sync "$dialog" key Escape
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^Drucken\$" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Drucken\$" >/dev/null 2>&1 && fail "Escape left the print dialog open"
kill -0 $pid 2>/dev/null || fail "the program died when the print dialog closed"
echo "real print dialog run passed"
