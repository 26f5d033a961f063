#!/usr/bin/env bash
# A check by hand, for a test machine: it changes the system's print setup
# while it runs. Plays the three German levels of the built program in a
# real X server as a child would, then prints the certificate:
#  - sound: the program starts with no sound server, as on a classroom
#    laptop whose audio comes up late; after the first pictures a
#    PulseAudio server with a null sink starts and is recorded. Every right
#    answer is listed with whether its word can be heard in the recording.
#  - paper: a cups-pdf queue is the default printer; the page CUPS made is
#    rendered at 300 dpi, its fonts and the job's name are listed.
# Everything it leaves is in the folder it names at the end.
#   tools/checks/paperandsound.sh [BUILD_DIR]        (after setup.sh --with-checks)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/program/xwindow.sh"
build=$source_dir/${1:-build}
program=$build/tintenfunkel
[ -x "$program" ] || fail "no program at $program"
[ "$(id -u)" -eq 0 ] || fail "run as root: it sets up a print queue"

out=$(mktemp -d /tmp/paperandsound.XXXXXX)
echo "results in $out"
# What the screen showed when something went wrong.
fail() {
    import -window root "$out/failure.png" 2>/dev/null || true
    echo "FAIL: $*"
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        echo "the program had ended, exit status $status"
        for core in "$library"/core*; do
            [ -f "$core" ] && gdb -batch -ex "thread apply all bt 12" "$program" "$core" 2>&1 |
                grep -E "^(Thread|#)" >"$out/backtrace.txt" && echo "backtrace: $out/backtrace.txt"
        done
    fi
    exit 1
}

# A session of its own: its own speech-dispatcher and sound server.
export XDG_RUNTIME_DIR=$out/run HOME=$out/home
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"

# The print queue, as default printer; undone at the end.
started_cupsd=
if ! lpstat -r >/dev/null 2>&1; then
    cupsd
    started_cupsd=yes
    for _ in $(seq 1 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
fi
old_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
queue=Klassendrucker
lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "Drucker im Klassenzimmer" 2>/dev/null
lpadmin -d "$queue"

pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # The run's own speech-dispatcher, should it not end by itself.
    for p in $(pgrep -f "socket-path $XDG_RUNTIME_DIR/speech-dispatcher/" || true); do
        kill "$p" 2>/dev/null || true
    done
    lpadmin -x "$queue" 2>/dev/null || true
    [ -n "$old_default" ] && lpadmin -d "$old_default" 2>/dev/null || true
    [ -n "$started_cupsd" ] && kill "$(pidof cupsd)" 2>/dev/null || true
}
trap cleanup EXIT

# Three German levels whose every word is a spelling of "eeeee".
library=$out/library
same_word_library "$source_dir" "$library" 1 2 3

export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="tintenfunkel.speech.debug=true"
export QT_MESSAGE_PATTERN="%{time process} %{category}: %{message}"
cd "$library"
# A crash leaves a core file here, for the backtrace.
ulimit -c unlimited
"$program" --library "$library" 2>"$out/program.log" &
pid=$!
pids+=("$pid")
t0=$(date +%s.%N)
now() { awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $t0 }"; }

enter_german_level
game=$(wait_window "Tintenfunkel" "$start") || fail "no German level 1"

sound_after=8
answers=$out/answers.txt
: >"$answers"
for level in 1 2 3; do
    xdotool windowfocus --sync "$game"
    sleep 1
    for n in $(seq 1 25); do
        if [ "$level" = 1 ] && [ "$n" = $((sound_after + 1)) ]; then
            pulseaudio -n --daemonize=no --exit-idle-time=-1 \
                -L module-native-protocol-unix -L "module-null-sink sink_name=room" \
                >"$out/pulseaudio.log" 2>&1 &
            pids+=($!)
            for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
            pactl set-default-sink room
            # The recording's clock starts with its first samples: parec
            # takes a second or two to start, which would shift every word.
            mkfifo "$out/sound.raw"
            parec -d room.monitor --raw --format=s16le --rate=16000 --channels=1 \
                --latency-msec=20 >"$out/sound.raw" &
            parec=$!
            pids+=("$parec")
            python3 -c '
import sys, time, wave
out = wave.open(sys.argv[1], "wb")
out.setnchannels(1); out.setsampwidth(2); out.setframerate(16000)
first = sys.stdin.buffer.read1(640)
open(sys.argv[2], "w").write("%.3f" % (time.time() - len(first) / 32000))
out.writeframes(first)
for chunk in iter(lambda: sys.stdin.buffer.read1(3200), b""):
    out.writeframes(chunk)
out.close()' "$out/sound.wav" "$out/sound-started" <"$out/sound.raw" &
            recorder=$!
            pids+=("$recorder")
            for _ in $(seq 1 100); do [ -s "$out/sound-started" ] && break; sleep 0.05; done
            echo "sound $(awk "BEGIN { printf \"%.2f\", $(cat "$out/sound-started") - $t0 }")" >>"$answers"
        fi
        xdotool key space
        sleep 0.3
        xdotool type --delay 30 eeeee
        xdotool key Return
        echo "answer $level $n $(now)" >>"$answers"
        sleep 1.7
    done
    if [ "$level" -lt 3 ]; then
        done_window=$(wait_window "Level $level beendet") || fail "level $level did not end"
        xdotool windowfocus --sync "$done_window" key Return
        # The next level's window, not the last one's on its way out.
        old_game=$game
        for _ in $(seq 1 100); do
            game=$(wait_window "Tintenfunkel" "$start") || fail "no level $((level + 1))"
            [ "$game" != "$old_game" ] && break
            sleep 0.1
        done
    fi
done

# The last word's time to sound, then the recording ends with parec.
sleep 3
kill "$parec"
wait "$recorder" 2>/dev/null || true

# The name, then the certificate ("txtname" at 2760/6360 twips, the button
# at 3720/7320, 1935 x 615 twips).
last=$(wait_window "Level 3 beendet") || fail "level 3 did not end"
click "$last" $((184 + 20)) $((424 + 10))
xdotool type --delay 30 "Lönneß"
click "$last" $((248 + 64)) $((488 + 20))
certificate=$(wait_window "Urkunde") || fail "no certificate"
sleep 1
# "Urkunde drucken" at 1440/8040 twips, 1815 x 495.
click "$certificate" $((96 + 60)) $((536 + 16))
sleep 2
import -window "$certificate" "$out/certificate-screen.png"

job=$(lpstat -W completed -o "$queue" | tail -n 1 | cut -d' ' -f1)
for _ in $(seq 1 100); do
    [ -n "$job" ] && break
    sleep 0.2
    job=$(lpstat -W completed -o "$queue" | tail -n 1 | cut -d' ' -f1)
done
[ -n "$job" ] || fail "no job printed"
sleep 2
printed=$(ls -t /root/PDF/*.pdf | head -n 1)
cp "$printed" "$out/printed-by-cups-pdf.pdf"
sent=/var/spool/cups/d$(printf %05d "${job##*-}")-001
[ -f "$sent" ] && cp "$sent" "$out/job-as-sent.pdf"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo
echo "== the job"
lpstat -W completed -l -o "$queue" | grep -E "^$job|Job|job" | head -n 3 || true
grep -a -o "job-name.\{1,40\}" "/var/spool/cups/c$(printf %05d "${job##*-}")" | head -n 1 || true
for pdf in "$out/job-as-sent.pdf" "$out/printed-by-cups-pdf.pdf"; do
    [ -f "$pdf" ] || continue
    echo
    echo "== $(basename "$pdf")"
    pdfinfo "$pdf" | grep -E "^(Title|Page size)"
    pdffonts "$pdf" 2>/dev/null
    pdftotext "$pdf" - 2>/dev/null | grep -v "^$" | head -n 4
done
pdftoppm -r 300 -png -singlefile "$out/printed-by-cups-pdf.pdf" "$out/certificate-300dpi" 2>/dev/null

echo
echo "== speech log"
grep -a "tintenfunkel.speech" "$out/program.log" | grep -a -v ": say \|QTextToSpeech::" || true
echo
echo "== right answers and whether their word is heard (sound server from answer $((sound_after + 1)))"
python3 -W ignore - "$answers" "$out/sound.wav" <<'EOF'
import audioop, sys, wave
lines = [l.split() for l in open(sys.argv[1])]
sound_at = next(float(l[1]) for l in lines if l[0] == "sound")
w = wave.open(sys.argv[2])
rate, width = w.getframerate(), w.getsampwidth()
data = w.readframes(w.getnframes())
block = rate // 50
def onset(start, end):
    """Seconds from `start` to the first loud 20 ms, if any before `end`."""
    for i in range(int(start * rate), int(end * rate), block):
        if i >= 0 and audioop.rms(data[i * width:(i + block) * width], width) > 100:
            return i / rate - start
    return None
answers = [l for l in lines if l[0] == "answer"]
for i, l in enumerate(answers):
    level, n, t = l[1], l[2], float(l[3])
    # Up to the next answer's word, or 3 s for the last.
    until = float(answers[i + 1][3]) if i + 1 < len(answers) else t + 3
    if t < sound_at:
        verdict = "no sound server"
    else:
        heard = onset(t - sound_at, until - sound_at)
        verdict = "SILENT" if heard is None else f"heard after {heard * 1000:4.0f} ms"
    print(f"level {level} picture {n:>2}  {t:6.1f} s  {verdict}")
EOF
echo
echo "screens and pages: $out/certificate-screen.png $out/certificate-300dpi.png"
