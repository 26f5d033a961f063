#!/usr/bin/env bash
# The class list in an outage, in a real X server: a first start reads the
# class list and keeps it; with the classes folder gone, "Wer spielt?"
# still names the children from that copy (the log says so), stays open a
# moment, and Lena chooses herself.
#   realoutage.sh PROGRAM SOURCE_DIR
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
printf 'Max\nLena\n' >"$tmp/namen.txt"
"$program" --import-class 3b "$tmp/namen.txt" >/dev/null || fail "the class was not imported"

# Enter skips the intro; "Wer spielt?" must come.
to_who_plays() {
    local intro
    intro=$(wait_window "Intro") || fail "no intro window ($1)"
    xdotool windowfocus --sync "$intro" key Return
    who=$(wait_window "Wer spielt\?") || fail "no Wer spielt? ($1): $(cat "$tmp/log")"
}

QT_FORCE_STDERR_LOGGING=1 "$program" --library "$tmp" 2>"$tmp/log" &
pid=$!
to_who_plays "the list in its folder"
kill -TERM "$pid"
wait "$pid" || true

mv "$tmp/Klassen" "$tmp/Klassen.weg"
QT_FORCE_STDERR_LOGGING=1 "$program" --library "$tmp" 2>"$tmp/log" &
pid=$!
to_who_plays "the folder gone"
grep -q "Gezeigt wird die zuletzt gelesene Klassenliste" "$tmp/log" \
    || fail "the log does not say the kept list is shown: $(cat "$tmp/log")"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program died with Wer spielt? open"
# Names in alphabetical order: Lena has the focus first.
xdotool windowfocus --sync "$who" key Return
wait_window "Tintenfunkel – Lena" >/dev/null || fail "the start screen does not carry Lena's name"
echo "real class list outage passed"
