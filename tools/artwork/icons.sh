#!/bin/sh
# Renders the program icon dist/icons/tintenfunkel.svg into the PNG sizes of
# the hicolor theme (installed) and of the compiled-in window icon. Needs
# rsvg-convert (Debian package librsvg2-bin); the outputs are committed.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
icons=$root/dist/icons
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$icons/tintenfunkel.svg" -o "$icons/$size.png"
done
