#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks its contents,
# its dependencies and lintian. Exit code 77 marks the test as skipped.
#   package.sh BUILD_DIR SANITIZED(ON/OFF)
set -euo pipefail
build=$(cd "$1" && pwd)
sanitized=$2

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
case "$sanitized" in
    ON|on|1|TRUE|true) skip "a sanitizer build is not packaged; the normal build checks the package" ;;
esac
for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || skip "$tool is missing (Debian: tools/setup.sh --with-tests installs it)"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" \
    || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/tintenfunkel_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/tintenfunkel \
            ./usr/share/applications/io.github.tintenfunkel.Tintenfunkel.desktop \
            ./usr/share/metainfo/io.github.tintenfunkel.Tintenfunkel.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/io.github.tintenfunkel.Tintenfunkel.svg \
            ./usr/share/icons/hicolor/48x48/apps/io.github.tintenfunkel.Tintenfunkel.png \
            ./usr/share/man/man6/tintenfunkel.6.gz \
            ./usr/share/doc/tintenfunkel/copyright \
            ./usr/share/doc/tintenfunkel/changelog.gz \
            ./usr/share/doc/tintenfunkel/README.Debian \
            ./usr/share/tintenfunkel/Pics/LICENSE \
            ./usr/share/tintenfunkel/Pics/Buchstaben/a.gif \
            ./etc/xdg/tintenfunkel/tintenfunkel.conf; do
    grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done
[ "$(grep -c '^./usr/share/tintenfunkel/Pics/BilderD/Level1/.' <<<"$contents")" -ge 25 ] \
    || fail "the German level 1 folder holds fewer than 25 pictures"
grep -q '/tests/\|/bench/' <<<"$contents" && fail "tests or benchmarks are packaged"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6concurrent6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Every account's library and results in folders that the post-install script makes.
conf=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./etc/xdg/tintenfunkel/tintenfunkel.conf)
grep -qx 'library=/var/lib/tintenfunkel' <<<"$conf" || fail "the computer's settings lack library="
grep -qx 'results=/var/lib/tintenfunkel/Ergebnisse' <<<"$conf" || fail "the computer's settings lack results="
dpkg-deb -e "$deb" "$tmp/control"
grep -qxF /etc/xdg/tintenfunkel/tintenfunkel.conf "$tmp/control/conffiles" \
    || fail "the settings are not a conffile: an upgrade would replace the administrator's"
sh -n "$tmp/control/postinst" && sh -n "$tmp/control/postrm" || fail "a maintainer script does not parse"
# The start password is for the administrator, not for a child's screen.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tintenfunkel/README.Debian \
    | grep -q '"Tafelkreide7"' || fail "README.Debian does not name the start password"

lintian --fail-on error "$deb"

# The maintainer scripts on a clean root: install, a teacher's changes, an
# upgrade, removal and purge. The group is the machine's own, so only root
# can try them; the group is removed again when this test made it.
[ "$(id -u)" = 0 ] || skip "package $(basename "$deb") passed; its maintainer scripts need root"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
had_group=yes
getent group tintenfunkel >/dev/null || had_group=no
accounts=()
cleanup() {
    for account in "${accounts[@]}"; do userdel "$account" >/dev/null 2>&1 || true; done
    [ "$had_group" = yes ] || delgroup --system tintenfunkel >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT
maintainer() { DPKG_ROOT=$root sh "$tmp/control/$1" "$2" "${3:-}"; }
top=$root/var/lib/tintenfunkel
modes() { (cd "$top" && find . -printf '%M %g %p\n' | sort -k3); }

maintainer postinst configure
getent group tintenfunkel >/dev/null || fail "postinst made no group tintenfunkel"
[ "$(stat -c '%a %G' "$top")" = "2775 tintenfunkel" ] || fail "library top folder: $(stat -c '%a %G' "$top")"
[ "$(stat -c '%a %G' "$top/Ergebnisse")" = "3777 tintenfunkel" ] || fail "results folder: $(stat -c '%a %G' "$top/Ergebnisse")"
diff <(cd "$root/usr/share/tintenfunkel/Pics" && find . | sort) <(cd "$top/Pics" && find . | sort) \
    || fail "the library is not a whole copy of the shipped pictures"
wrong=$(cd "$top/Pics" && find . \( -type d ! -perm 2775 \) -o \( -type f ! -perm 664 \) -o ! -group tintenfunkel)
[ -z "$wrong" ] || fail "library entries with other modes or group: $(head -n 3 <<<"$wrong")"
[ -z "$(find "$top" -maxdepth 1 -name '.Pics-*')" ] || fail "a temporary copy was left behind"
[ "$(stat -c '%a %U %G' "$top/Klassen")" = "2775 root tintenfunkel" ] \
    || fail "classes folder: $(stat -c '%a %U %G' "$top/Klassen")"

# Real accounts run the built program against these folders: two teachers
# in the group and a child's account outside it.
chmod 0755 "$tmp"
# The packaged program, which every account may run.
program=$root/usr/bin/tintenfunkel
mkdir -p "$tmp/etc/xdg/tintenfunkel"
printf '[General]\nlibrary=%s\nclasses=%s\nresults=%s\n' "$top" "$top/Klassen" "$top/Ergebnisse" \
    >"$tmp/etc/xdg/tintenfunkel/tintenfunkel.conf"
for role in lehrer1 lehrer2 kind; do
    account=tf-$role-$$
    groups=()
    [ "$role" = kind ] || groups=(-G tintenfunkel)
    useradd -M -N -g nogroup "${groups[@]}" -s /usr/sbin/nologin "$account"
    accounts+=("$account")
    install -d -o "$account" "$tmp/home-$account"
done
teacher1=${accounts[0]} teacher2=${accounts[1]} child=${accounts[2]}
run_as() {
    local who=$1 home=$tmp/home-$1
    shift
    runuser -u "$who" -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_DIRS="$tmp/etc/xdg" "$@"
}
names=$tmp/namen.txt
printf 'Lena\nMax\n' >"$names"
chmod 0644 "$names"
list=$top/Klassen/Klassenliste.json
run_as "$child" "$program" --import-class 3b "$names" >/dev/null 2>&1 \
    && fail "a child's account imported a class"
for attempt in "ln -s $top/passwort $list" "touch $list" "mkdir $list"; do
    run_as "$child" $attempt 2>/dev/null && fail "a child's account could: $attempt"
done
[ ! -e "$list" ] && [ ! -L "$list" ] || fail "a child's account left a class list"
install -d "$tmp/home-root"
run_as root "$program" --import-class 3b "$names" >/dev/null \
    || fail "root could not import a class"
[ "$(stat -c '%a %G' "$list")" = "664 tintenfunkel" ] || fail "root's list: $(stat -c '%a %G' "$list")"
run_as "$teacher2" "$program" --import-class 4a "$names" >/dev/null || fail "a teacher could not change root's list"
run_as "$teacher1" "$program" --import-class 4b "$names" >/dev/null \
    || fail "a teacher could not change another teacher's list"
for class in 3b 4a 4b; do
    grep -q "\"name\": \"$class\"" "$list" || fail "class $class is missing from the list"
done
for attempt in "cp /dev/null $list" "rm -f $list" "ln -sf $top/passwort $list"; do
    run_as "$child" $attempt 2>/dev/null && fail "a child's account could: $attempt"
done
# The place where earlier versions kept the list is open to every account:
# whatever a child's account puts there changes nothing.
run_as "$child" ln -s "$top/passwort" "$top/Ergebnisse/Klassenliste.json" || fail "the results folder is not writable"
run_as "$teacher1" "$program" --import-class 4c "$names" >/dev/null || fail "a planted old list stopped the teacher"
[ -L "$top/Ergebnisse/Klassenliste.json" ] || fail "the planted link was followed or replaced"
grep -q '"name": "4c"' "$list" || fail "the teacher's change did not reach the list"

# A teacher adds a picture, changes the password and removes a shipped
# picture; an upgrade unpacks the package again and configures it.
echo "Bild" >"$top/Pics/BilderD/Level1/Igel.jpg"
echo "pbkdf2-sha256\$100000\$00\$00" >"$top/passwort"
gone=$(cd "$top/Pics/BilderD/Level1" && ls | head -n 1)
rm "$top/Pics/BilderD/Level1/$gone"
before=$(modes)
dpkg-deb -x "$deb" "$root"
maintainer postinst configure 1.0.0
[ "$(modes)" = "$before" ] || fail "the upgrade changed the library: $(diff <(echo "$before") <(modes))"
[ -f "$top/Pics/BilderD/Level1/Igel.jpg" ] && [ -f "$top/passwort" ] \
    && [ ! -e "$top/Pics/BilderD/Level1/$gone" ] || fail "the upgrade did not keep the teacher's library"

# A second configure repairs what was changed and never follows a link.
chmod 0777 "$top/Ergebnisse"
chown "$child" "$top"
mv "$top/Klassen" "$tmp/Klassen-woanders"
ln -s "$tmp/Klassen-woanders" "$top/Klassen"
chmod 0777 "$tmp/Klassen-woanders"
behind=$(stat -c '%a %U' "$tmp/Klassen-woanders")
maintainer postinst configure 1.0.0 2>"$tmp/postinst.err" || fail "postinst failed on a linked folder"
grep -q "Klassen ist ein symbolischer Link" "$tmp/postinst.err" || fail "postinst did not name the link"
[ "$(stat -c '%a %U' "$tmp/Klassen-woanders")" = "$behind" ] || fail "postinst followed the link"
[ "$(stat -c '%a %U %G' "$top")" = "2775 root tintenfunkel" ] || fail "top folder not repaired"
[ "$(stat -c '%a %U %G' "$top/Ergebnisse")" = "3777 root tintenfunkel" ] || fail "results folder not repaired"
rm "$top/Klassen"
mv "$tmp/Klassen-woanders" "$top/Klassen"
maintainer postinst configure 1.0.0
[ "$(stat -c '%a %U %G' "$top/Klassen")" = "2775 root tintenfunkel" ] || fail "classes folder not repaired"
[ -f "$list" ] || fail "the repair lost the class list"
rm -f "$top/Ergebnisse/Klassenliste.json"
before=$(modes)

maintainer postrm remove
[ "$(modes)" = "$before" ] || fail "removing the package changed the library"
maintainer postrm purge
[ ! -e "$top" ] || fail "purge left $(ls -A "$top")"
echo "package $(basename "$deb") and its maintainer scripts passed"
