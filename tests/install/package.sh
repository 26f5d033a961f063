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
cleanup() {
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

maintainer postrm remove
[ "$(modes)" = "$before" ] || fail "removing the package changed the library"
maintainer postrm purge
[ ! -e "$top" ] || fail "purge left $(ls -A "$top")"
echo "package $(basename "$deb") and its maintainer scripts passed"
