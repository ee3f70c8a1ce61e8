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

# Without a display the window cannot be opened.
errors=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$editor" 2>"$errors"
code=$?
lines=$(wc -l <"$errors")
if [ $code -ne 2 ] || [ "$lines" -ne 1 ]; then
    echo "without a display: exit code $code, $lines stderr lines (expected 2 and 1):"
    cat "$errors"; rm -f "$errors"; exit 1
fi
rm -f "$errors"
echo "window test passed"
exit 0
