#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs missing Debian packages, then
# configures and builds into the given folder. Fast when nothing is missing.
#   tools/setup.sh [--with-tests | --with-checks] BUILD_DIR [cmake options]
# Without either only what building and running needs is installed;
# --with-checks adds to the tests' tools those of the checks by hand in
# tools/checks.
set -euo pipefail

# qt6-declarative-dev only because Debian 12's qt6-speech-dev forgets that its
# CMake files need the QmlIntegration module from there. The speech packages
# give the spoken words a voice; the image-format plug-ins read a teacher's
# WebP and TIFF photos; SQLite keeps the class's results; the CUPS library
# asks whether the default printer takes jobs; Qt's own German translations
# give its dialogs and buttons German texts.
packages=(cmake g++ make qt6-base-dev libgl-dev libfontconfig-dev libcups2-dev qt6-qpa-plugins qt6-image-formats-plugins
          qt6-translations-l10n
          libqt6sql6-sqlite libsqlite3-dev
          qt6-speech-dev qt6-declarative-dev
          speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
          qt6-speech-speechd-plugin qt6-speech-flite-plugin flite)
with=${1:-}
if [ "$with" = --with-tests ] || [ "$with" = --with-checks ]; then
    shift
    # A real X server for the window tests; the install and package checks;
    # pdftotext and pdftoppm read printed PDFs back; a Samba server and an SSH
    # server with their FUSE clients make real network folders for the
    # results tests.
    packages+=(xvfb xauth xdotool desktop-file-utils appstream dpkg-dev lintian poppler-utils
               samba smbnetfs openssh-server sshfs)
fi
if [ "$with" = --with-checks ]; then
    # A print queue that writes PDF files, a sound server whose sink can be
    # recorded, screenshots.
    packages+=(cups cups-client printer-driver-cups-pdf pulseaudio pulseaudio-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    install_cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    cannot_install() {
        echo "Missing packages: ${missing[*]}" >&2
        echo "Please run:  sudo ${install_cmd[*]}" >&2
        exit 1
    }
    command -v apt-get >/dev/null || cannot_install
    [ ${#sudo_cmd[@]} -eq 0 ] || command -v sudo >/dev/null || cannot_install
    echo "Installing: ${missing[*]}"
    { "${sudo_cmd[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" "${install_cmd[@]}" -qq; } || cannot_install
fi

build_dir=$1
shift
launcher=()
# Rebuilds of several checkouts share one compiler cache where there is one.
if command -v ccache >/dev/null; then
    # Paths relative to the checkout, and no build folder in the hash (debug
    # information would carry it), so that another checkout hits too.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
