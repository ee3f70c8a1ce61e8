#!/bin/sh
# Starts vkeditor on a virtual X server of its own and ends it from outside: the X server
# killed, then SIGTERM, then SIGINT. Each time the editor must be gone within 2 seconds
# with a non-zero exit code and one line on stderr. The audio driver is left to SDL's own
# choice, so that on a machine without a sound card the one-line check also shows that
# the sound library's complaints stay off the terminal.
# Usage: process_end_test.sh path/to/vkeditor
# Exit code 77 (skipped) when Xvfb is not available.
editor="$1"
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "skipped: needs Xvfb (package xvfb)"
    exit 77
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset SDL_AUDIODRIVER
errors=$(mktemp)

# Starts an X server on a free display number and sets $server and $DISPLAY.
start_server() {
    for n in $(seq 120 199); do
        # A lock whose server has died (one this test ended, say) is taken over by Xvfb.
        if [ -e /tmp/.X$n-lock ] && kill -0 "$(tr -d ' ' < /tmp/.X$n-lock)" 2>/dev/null; then continue; fi
        Xvfb :$n -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & server=$!
        for i in $(seq 1 50); do
            [ -e /tmp/.X11-unix/X$n ] && { export DISPLAY=:$n; return 0; }
            kill -0 $server 2>/dev/null || break
            sleep 0.1
        done
    done
    echo "no X server could be started"; exit 1
}

# $1 = what is done to end the editor: "server", "TERM" or "INT".
run_case() {
    start_server
    "$editor" 2>"$errors" & pid=$!
    sleep 1.5
    if ! kill -0 $pid 2>/dev/null; then echo "$1: the editor did not start"; cat "$errors"; exit 1; fi
    if [ "$1" = server ]; then kill -9 $server; else kill -$1 $pid; fi
    for i in $(seq 1 20); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
        echo "$1: the editor is still running after 2 seconds"; kill -9 $pid; kill $server 2>/dev/null; exit 1
    fi
    wait $pid; code=$?
    kill $server 2>/dev/null; wait $server 2>/dev/null
    lines=$(wc -l <"$errors")
    if [ $code -eq 0 ] || [ "$lines" -ne 1 ]; then
        echo "$1: exit code $code and $lines stderr lines (expected non-zero and 1):"; cat "$errors"; exit 1
    fi
    echo "$1: ended with exit code $code: $(cat "$errors")"
}
run_case server
run_case TERM
run_case INT
rm -f "$errors"
echo "process end test passed"
