# Shared by the real-window scripts: their own X server, waiting for
# windows, sizes, clicks. Sourced first thing, with the script's arguments.

# The server picks a free display itself (-displayfd): scripts started side by
# side cannot race for one number, as they could with xvfb-run -a.
if [ -z "${TF_IN_XVFB:-}" ]; then
    export TF_IN_XVFB=1
    xdisplay=$(mktemp)
    # -noreset: the server would otherwise start anew each time its last
    # client leaves, and a program connecting at that moment is refused
    # ("could not connect to display"), as between two programs of one script.
    Xvfb -displayfd 3 -screen 0 "${TF_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$xdisplay" 2>/dev/null &
    xserver=$!
    # For a script that takes the server away, as a session's end does.
    export TF_XSERVER_PID=$xserver
    for _ in $(seq 1 200); do
        [ -s "$xdisplay" ] && break
        sleep 0.05
    done
    DISPLAY=":$(head -n 1 "$xdisplay")"
    export DISPLAY
    rm -f "$xdisplay"
    [ "$DISPLAY" != ":" ] || { echo "FAIL: the X server did not start"; exit 1; }
    # On a loaded machine the server may name its display before it takes
    # connections.
    for _ in $(seq 1 200); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.05
    done
    status=0
    "$0" "$@" || status=$?
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
    exit "$status"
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

# A home in folder $1: no settings, class list or results of the account
# that runs the suite reach the program, and none are left behind; nor do
# those of an installed package, whose settings in /etc/xdg name the
# computer's library and results folder.
own_home() {
    export QT_QPA_PLATFORM=xcb
    export HOME=$1/home XDG_CONFIG_HOME=$1/home/.config XDG_DATA_HOME=$1/home/.local/share
    export XDG_CONFIG_DIRS=$1/etc/xdg
    mkdir -p "$HOME"
}

# A teacher password set before: the record of password $2 beside the
# library in folder $1, as the program writes it.
teacher_password() {
    python3 - "$1/passwort" "$2" <<'PY'
import hashlib, os, sys
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", sys.argv[2].encode(), salt, 100000)
with open(sys.argv[1], "w") as f:
    f.write("pbkdf2-sha256$100000$%s$%s\n" % (salt.hex(), key.hex()))
PY
}

# Opens "Login" from the start screen $1 and logs in as Mentor with the
# password $2.
log_in() {
    sleep 0.5
    xdotool windowfocus --sync "$1" key alt+l Return
    local login
    login=$(wait_window "Login") || fail "no login window"
    sleep 0.5
    xdotool windowfocus --sync "$login" type --delay 30 "Mentor"
    xdotool key Tab
    xdotool type --delay 30 "$2"
    xdotool key Return
}

# Starts the program on the library in folder $2 (the program is $1) and
# removes the folder when the script ends.
start_on_library() {
    own_home "$2"
    cd "$2"
    "$1" --library "$2" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true; rm -rf "'"$2"'"' EXIT
}

# Enter presses the focused buttons: "Intro überspringen", then "Deutsch".
# Sets $start to the start screen's window.
enter_german_level() {
    local intro
    intro=$(wait_window "Intro") || fail "no intro window"
    xdotool windowfocus --sync "$intro" key Return
    start=$(wait_window "Tintenfunkel") || fail "no start screen after Enter on the intro"
    sleep 0.5
    xdotool windowfocus --sync "$start" key Return
}

# German levels $3… in folder $2 whose every word spells "eeeee" (25 of the
# 32 ways with capitals and small letters), with the letters, backgrounds
# and lettuce frames of the library in $1: typing "eeeee" answers any
# picture right, and each tile shows the same letter picture.
same_word_library() {
    local source_dir=$1 dest=$2 picture level i bit word
    shift 2
    mkdir -p "$dest/Pics"
    cp -r "$source_dir/Pics/Buchstaben" "$source_dir/Pics/Hintergrundbilder" \
        "$source_dir/Pics/Salatköpfe" "$dest/Pics/"
    picture=$(ls "$source_dir"/Pics/BilderD/Level1/*.jpg | head -n 1)
    for level in "$@"; do
        mkdir -p "$dest/Pics/BilderD/Level$level"
        for i in $(seq 0 24); do
            word=""
            for bit in 0 1 2 3 4; do
                if (( (i >> bit) & 1 )); then word+=E; else word+=e; fi
            done
            cp "$picture" "$dest/Pics/BilderD/Level$level/$word.jpg"
        done
    done
}
