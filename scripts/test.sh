#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and a
# build under AddressSanitizer and UndefinedBehaviorSanitizer; then runs every fuzz target
# briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
./scripts/check_layers.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
# The tests run as CI runs them, without the desktop's display: the unit tests draw on the
# headless canvas, and the window test starts its own X server.
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for variant in normal sanitize; do
  dir=build-test-$variant
  sanitize=OFF
  [ $variant = sanitize ] && sanitize=ON
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_SANITIZE=$sanitize -DVK_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
done
# A short run of every fuzz target, so that a new crash on outside input fails the tests.
./scripts/fuzz.sh 20
echo "All tests passed in both builds and the fuzz targets found nothing."
