#!/bin/sh
# Starts vkeditor under a virtual X server, checks its window size at scale 1 and 2,
# closes it as a window manager would and expects exit code 0; then checks that without
# any display it ends with exit code 2 and one line on stderr.
# Usage: window_test.sh path/to/vkeditor path/to/x11_window_probe
# Exit code 77 (skipped) when xvfb-run or the probe is not available.
editor="$1"
probe="$2"
if ! command -v xvfb-run >/dev/null 2>&1 || [ -z "$probe" ] || [ ! -x "$probe" ]; then
    echo "skipped: needs xvfb-run (package xvfb) and libx11-dev"
    exit 77
fi
# In the sanitizer build, the display libraries that SDL loads and unloads for a real
# window leave blocks the leak checker reports from unknown modules; the editor's own
# memory is checked by the unit tests, so the leak check is off for these runs.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# One run on a virtual display: start, wait for the window, compare its size, close it.
# Runs inside xvfb-run; $1 = expected size, $2 = VKEDITOR_SCALE or empty.
run_once() {
    expected="$1"
    scale="$2"
    xvfb-run -a -s "-screen 0 1920x1200x24" sh -c '
        editor="$1"; probe="$2"; expected="$3"; scale="$4"
        if [ -n "$scale" ]; then export VKEDITOR_SCALE="$scale"; fi
        "$editor" & pid=$!
        size=""
        for i in $(seq 1 100); do
            size=$("$probe" "Velkor editor" size 2>/dev/null) && break
            sleep 0.1
        done
        if [ "$size" != "$expected" ]; then
            echo "window size \"$size\", expected $expected"; kill $pid; wait $pid; exit 1
        fi
        "$probe" "Velkor editor" close || { echo "close request failed"; kill $pid; exit 1; }
        for i in $(seq 1 100); do
            kill -0 $pid 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 $pid 2>/dev/null; then echo "editor did not end"; kill $pid; exit 1; fi
        wait $pid; code=$?
        if [ $code -ne 0 ]; then echo "exit code $code after closing, expected 0"; exit 1; fi
        exit 0
    ' sh "$editor" "$probe" "$expected" "$scale"
}
run_once 780x512 "" || exit 1
run_once 1560x1024 2 || exit 1

# Without a display the window cannot be opened. A private runtime folder stands in for
# the session's, as the Wayland client library complains on stderr when there is none.
errors=$(mktemp)
runtime=$(mktemp -d)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" "$editor" 2>"$errors"
code=$?
rmdir "$runtime"
lines=$(wc -l <"$errors")
if [ $code -ne 2 ] || [ "$lines" -ne 1 ]; then
    echo "without a display: exit code $code, $lines stderr lines (expected 2 and 1):"
    cat "$errors"; rm -f "$errors"; exit 1
fi
rm -f "$errors"
echo "window test passed"
exit 0
