#!/usr/bin/env bash
# The game screen full screen in a real X server of the size given, clicked
# with xdotool.
#   realfullscreen.sh TEST_PROGRAM WIDTHxHEIGHT
set -euo pipefail
export TF_XVFB_SCREEN=$2x24
source "$(cd "$(dirname "$0")" && pwd)/xwindow.sh"
export QT_QPA_PLATFORM=xcb
"$1"
