#!/usr/bin/env bash
# Remakes the checked-in seed corpora of fuzz/corpus/ from the project's own writers:
# the import fixtures (make_fuzz_seeds), the sample content maker and the shipped data.
# Run it after a change of a file format; scripts/fuzz.sh builds the fuzz tree first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target make_fuzz_seeds sample_content >/dev/null
corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
"$build/fuzz/make_fuzz_seeds" "$corpus"
samples=$build/sample_content
# Container inputs: a first byte of flags (1 merge, 2 space kind), then the file.
mkdir -p "$corpus/container_load"
for flags in 0 1; do
  { printf "\\x$((flags + 2))"; cat "$samples/PROSTORY/SAMPLE.vkr"; } >"$corpus/container_load/space_$flags.bin"
  { printf "\\x$flags"; cat "$samples/OBJEKTY/SAMPLE.vko"; } >"$corpus/container_load/object_$flags.bin"
done
{ printf '\x03'; cat "$samples/OBJEKTY/SAMPLE.vko"; } >"$corpus/container_load/object_into_space.bin"
mkdir -p "$corpus/pcx" "$corpus/wav"
cp "$samples/GRAFIKA/BRICK.pcx" "$samples/GRAFIKA/SPARK.pcx" "$corpus/pcx/"
cp "$samples/ZVUKY/CHIME.wav" "$corpus/wav/"
for pair in messages:editor.msg key_config:edklav.cfg directories:direct.cfg macros:edmakra.cfg \
            instructions:edinstr.cfg library_messages:BLITstr.msg; do
  mkdir -p "$corpus/config_${pair%%:*}"
  cp "data/${pair#*:}" "$corpus/config_${pair%%:*}/"
done
du -sh "$corpus"
