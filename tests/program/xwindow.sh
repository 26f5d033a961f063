# Shared by the real-window scripts: their own X server, waiting for
# windows, sizes, clicks. Sourced first thing, with the script's arguments.

if [ -z "${TF_IN_XVFB:-}" ]; then
    export TF_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; exit 1; }

# Waits for a visible window whose title is exactly $1 and that is not the
# window $2 (when given); prints its id.
wait_window() {
    local id
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-}" |
             tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Size of a window as "WxH".
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

click() { # window x y (pixels inside the window)
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
