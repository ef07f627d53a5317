#!/usr/bin/env bash
# Builds Ostrel in build/ and runs it with the given arguments:
#   scripts/run.sh            the window
#   scripts/run.sh '#1'       a command-line backup of project 1
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" >&2

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF >/dev/null
# The command program hands a run with a display to the window program.
cmake --build build --target ostrel ostrel_window >&2
exec build/ostrel "$@"
