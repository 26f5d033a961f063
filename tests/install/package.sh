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

# Every account's results in one folder that the post-install script makes.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./etc/xdg/tintenfunkel/tintenfunkel.conf \
    | grep -qx 'results=/var/lib/tintenfunkel/Ergebnisse' || fail "the computer's settings lack results="
dpkg-deb -e "$deb" "$tmp/control"
grep -qxF /etc/xdg/tintenfunkel/tintenfunkel.conf "$tmp/control/conffiles" \
    || fail "the settings are not a conffile: an upgrade would replace the administrator's"
grep -q 'install -d -m 3777 -g tintenfunkel /var/lib/tintenfunkel/Ergebnisse' "$tmp/control/postinst" \
    || fail "postinst does not make the shared results folder"
sh -n "$tmp/control/postinst" && sh -n "$tmp/control/postrm" || fail "a maintainer script does not parse"

lintian --fail-on error "$deb"
echo "package $(basename "$deb") passed"
