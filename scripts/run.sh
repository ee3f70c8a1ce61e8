#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it from its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target vkeditor
exec ./build/vkeditor "$@"
