#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# as a user who has never started it: own home, empty working folder, the
# data folders only those of the prefix.
#   installed.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../program/xwindow.sh"
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/tintenfunkel
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_CONFIG_DIRS=$tmp/etc/xdg
export XDG_DATA_DIRS=$prefix/share
unset XDG_DATA_HOME
mkdir -p "$HOME" "$tmp/leer"
cd "$tmp/leer"

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh --with-tests installs it)"
done
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml

help=$("$program" --help) || fail "--help exit code $?"
grep -q -- "--library" <<<"$help" || fail "--help does not name --library: $help"

status=0
"$program" --vollbild >/dev/null 2>"$tmp/err" || status=$?
[ "$status" = 2 ] || fail "an unknown option gave exit code $status"
grep -q "Unbekannte Option" "$tmp/err" || fail "unknown option message: $(cat "$tmp/err")"

# --version names the library in use, which the first start copies for the
# user, and changes nothing.
version=$("$program" --version) || fail "--version exit code $?"
user_pics=$HOME/.local/share/tintenfunkel/Pics
grep -qx "tintenfunkel $(sed -n 's/^project(Tintenfunkel VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" <<<"$version" \
    || fail "version text: $version"
grep -qxF "Bildersammlung: $user_pics (beim ersten Start kopiert aus $prefix/share/tintenfunkel/Pics)" <<<"$version" \
    || fail "library in use: $version"
[ -z "$(find "$HOME" -mindepth 1)" ] || fail "--version left files behind: $(find "$HOME" -mindepth 1)"

# The first start makes the copy, and clears away the half copy of a start
# that was killed an hour ago.
stale=$HOME/.local/share/tintenfunkel/.Pics-a1B2c3
mkdir -p "$stale/BilderD"
touch -d '2 hours ago' "$stale"
QT_QPA_PLATFORM=xcb "$program" 2>/dev/null &
pid=$!
wait_window "Intro" >/dev/null || { kill $pid; fail "no intro on the first start"; }
kill $pid
wait $pid 2>/dev/null || true
shipped=$(cd "$prefix/share/tintenfunkel/Pics" && find . -type f | sort)
copied=$(cd "$user_pics" && find . -type f | sort)
[ -n "$shipped" ] && [ "$shipped" = "$copied" ] || fail "the first-use copy differs from the installed library"
[ -z "$(find "$HOME/.local/share/tintenfunkel" -mindepth 1 -maxdepth 1 -name '.Pics-*')" ] \
    || fail "a temporary copy is left beside Pics: $(ls -A "$HOME/.local/share/tintenfunkel")"

status=0
"$program" --version --library "$tmp/fehlt" >/dev/null 2>"$tmp/err" || status=$?
grep -q "$tmp/fehlt" "$tmp/err" || fail "a missing --library folder is not named: $(cat "$tmp/err")"

# Started on a missing folder, the program says so and plays nothing.
QT_QPA_PLATFORM=xcb "$program" --library "$tmp/fehlt" 2>/dev/null &
pid=$!
box=$(wait_window "Tintenfunkel") || { kill $pid; fail "no message for a missing --library folder"; }
[ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" = 1 ] \
    || { kill $pid; fail "more than the message opened"; }
sleep 0.5
box=$(xdotool search --onlyvisible --name "^Tintenfunkel\$" | tail -n 1)
xdotool mousemove --window "$box" 5 5 click 1 key Return
status=0
wait $pid || status=$?
[ "$status" = 1 ] || fail "exit code $status after the message for a missing folder"

# A German level opens from the empty working folder, on the user's library.
"$source_dir/tests/program/realwindow.sh" "$program" "$tmp/leer"
echo "installed program passed"
