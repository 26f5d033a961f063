#!/usr/bin/env bash
# The end of a session in a real X server: a SIGTERM (a logout), or the X
# server gone (a session killed), ends the program within three seconds,
# and its copy of the results reaches the results folder on the way out.
# The folder appears only after the start, so the publish at the start
# cannot be what put the copy there.
#   realquit.sh PROGRAM SOURCE_DIR term|xgone
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2
how=$3

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
own_home "$tmp"
cd "$tmp"
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
results=$tmp/Ergebnisse
mkdir -p "$XDG_CONFIG_HOME/tintenfunkel"
printf '[General]\nresults=%s\n' "$results" >"$XDG_CONFIG_HOME/tintenfunkel/tintenfunkel.conf"

QT_FORCE_STDERR_LOGGING=1 "$program" --library "$tmp" 2>"$tmp/log" &
pid=$!
wait_window "Intro" >/dev/null || fail "no intro window"
# Until the publish at the start has failed for want of the folder.
for _ in $(seq 1 100); do
    grep -q "nicht in $results" "$tmp/log" && break
    sleep 0.1
done
grep -q "nicht in $results" "$tmp/log" || fail "no failed publish at the start: $(cat "$tmp/log")"
mkdir "$results"
# The intro's window still open a moment, as a child would see it.
sleep 1

start=$(date +%s%N)
case $how in
term) kill -TERM "$pid" ;;
xgone) kill "$TF_XSERVER_PID" ;;
*) fail "unknown way to end: $how" ;;
esac
for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 4 s after the end ($how)"
wait "$pid" || true
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$ms" -le 3000 ] || fail "the program took $ms ms to end ($how)"
ls "$results"/*.sqlite >/dev/null 2>&1 || fail "no copy in the results folder after the end ($how): $(cat "$tmp/log")"
echo "real end of session ($how) passed: ended in $ms ms, copy published"
