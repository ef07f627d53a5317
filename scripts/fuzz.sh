#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/*_fuzz.cpp) with clang in
# build-fuzz/ and runs each for the given number of seconds (default 600).
# Each target keeps its corpus in build-fuzz/corpus/<target>, so a later run
# goes on from there; inputs that fail land in build-fuzz/crashes/.
# Usage: scripts/fuzz.sh [seconds]   (OSTREL_FUZZ_BUILD=dir builds elsewhere)
set -euo pipefail

seconds="${1:-600}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTREL_FUZZ_BUILD:-$root/build-fuzz}"

# The compiler and its fuzzing runtime, installed only when missing.
"$root/scripts/ensure-packages.sh" clang libclang-rt-14-dev cmake ninja-build

cd "$root"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_GUI=OFF

targets=()
for source in tests/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
ninja -C "$build" -j2 "${targets[@]}"

status=0
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  # Seeds are read only; new inputs go to the first folder, the corpus.
  seeds=()
  [[ -d "tests/fuzz/seeds/$target" ]] && seeds+=("tests/fuzz/seeds/$target")
  echo "== $target for ${seconds}s (corpus $corpus)"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
      "$corpus" "${seeds[@]}"; then
    echo "== $target FAILED: see $build/crashes/" >&2
    status=1
  fi
done
exit "$status"
