#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them, all at once (one per
# core at a time) or the ones named, each for the given time, halting a target on its
# first sanitizer report. Each target starts from its checked-in seeds in fuzz/corpus/
# and keeps what it finds in build-fuzz/corpus/, outside the tree.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (SECONDS defaults to 20; targets are
# named as in fuzz/CMakeLists.txt, with or without the fuzz_ prefix)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_all >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

# Runs one target; its log goes to build-fuzz/logs/NAME.log.
run_target() {
  local name=fuzz_${1#fuzz_}
  local seeds=fuzz/corpus/${name#fuzz_} corpus=$build/corpus/${name#fuzz_}
  mkdir -p "$corpus" "$build/logs"
  [ -d "$seeds" ] || seeds=""
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/logs/$name-" "$corpus" $seeds \
      >"$build/logs/$name.log" 2>&1
}

failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  names+=("$target")
  running=$((running + 1))
  if [ $running -ge "$(nproc)" ]; then wait -n || true; running=$((running - 1)); fi
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/fuzz_${names[$i]#fuzz_}.log" | grep -o '[0-9]*$' || echo '?')
    echo "${names[$i]#fuzz_}: ok, $runs runs"
  else
    echo "${names[$i]#fuzz_}: FAILED, see $build/logs/fuzz_${names[$i]#fuzz_}.log:"
    tail -40 "$build/logs/fuzz_${names[$i]#fuzz_}.log"
    failed=1
  fi
done
exit $failed
