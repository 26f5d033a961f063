#!/usr/bin/env bash
# The class list in a real X server: "Wer spielt?" names the children of an
# imported class, Lena chooses herself and the start screen carries her name;
# the teacher's first login replaces the start password in the real dialog;
# in the teacher area "Ergebnisse eines Kindes löschen" asks in a real message
# box, which stays open two seconds before Enter says yes, and the deletion
# mark reaches the class list file.
#   realclasslist.sh PROGRAM SOURCE_DIR
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
program=$1
source_dir=$2

tmp=$(mktemp -d)
cp -r "$source_dir/Pics" "$tmp/"
own_home "$tmp"
cd "$tmp"
trap 'kill $pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
pid=
printf 'Max\nLena\n# not a child\n\nÖzlem\n' >"$tmp/namen.txt"
"$program" --import-class 3b "$tmp/namen.txt" | grep -qx "Klasse 3b: 3 Namen aufgenommen, 0 schon in der Klasse." \
    || fail "the class was not imported"
# Beside the library, which is the working folder's.
list=$tmp/Klassen/Klassenliste.json

"$program" --library "$tmp" &
pid=$!
intro=$(wait_window "Intro") || fail "no intro window"
xdotool windowfocus --sync "$intro" key Return
who=$(wait_window "Wer spielt\?") || fail "no Wer spielt? with a class list"
sleep 0.5
# Names in alphabetical order: Lena has the focus first.
xdotool windowfocus --sync "$who" key Return
start=$(wait_window "Tintenfunkel – Lena") || fail "the start screen does not carry Lena's name"

# Login → Mentor, the teacher's name and the start password, which must be
# replaced by one of the teacher's own before the manager opens: the caret
# waits in the old password's box.
log_in "$start" "Tafelkreide7"
change=$(wait_window "Passwort ändern") || fail "no password change after the start password"
sleep 1
xdotool search --onlyvisible --name "^Neue Grafiken einbinden\$" >/dev/null 2>&1 \
    && fail "the manager opened before the start password was changed"
xdotool windowfocus --sync "$change" type --delay 30 "Tafelkreide7"
xdotool key Tab
xdotool type --delay 30 "Kreide12"
xdotool key Tab
xdotool type --delay 30 "Kreide12"
xdotool key Return
changed=$(wait_window "Tintenfunkel" "$start") || fail "no message after the change"
sleep 0.5
xdotool windowfocus --sync "$changed" key Return
manager=$(wait_window "Neue Grafiken einbinden") || fail "no manager after the change"
grep -q '^pbkdf2-sha256\$100000\$' "$tmp/passwort" || fail "no password record beside the library"
[ "$(stat -c %a "$tmp/passwort")" = 664 ] || fail "password file mode $(stat -c %a "$tmp/passwort")"
sleep 0.5
xdotool windowfocus --sync "$manager" key alt+k Return
dialog=$(wait_window "Klassenliste") || fail "no class list dialog"
sleep 0.5
# Class, list (Lena first), name, Hinzufügen, Umbenennen, Entfernen, then
# "Ergebnisse eines Kindes löschen".
xdotool windowfocus --sync "$dialog" key Tab Home Tab Tab Tab Tab Tab space
question=$(wait_window "Tintenfunkel" "$start") || fail "no question before deleting"
sleep 2
kill -0 $pid 2>/dev/null || fail "the program died while the question was open"
xdotool windowfocus --sync "$question" key Return
for _ in $(seq 1 50); do
    grep -q '"deletedBefore": {$' "$list" && break
    sleep 0.1
done
python3 - "$list" <<'PY' || fail "Lena's results are not marked deleted: $(cat "$list")"
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
ids = {c["name"]: c["id"] for c in data["classes"][0]["children"]}
assert sorted(ids) == ["Lena", "Max", "Özlem"], ids
assert list(data["deletedBefore"]) == [ids["Lena"]], data["deletedBefore"]
PY
kill -0 $pid 2>/dev/null || fail "the program died after the deletion"
echo "real class list run passed"
