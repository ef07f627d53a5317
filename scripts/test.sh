#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-tests/ and runs every test. Before that it builds the layers below
# the window and their tests in build-headless/ with the window left out
# (OSTREL_GUI=OFF) and no sanitizers, fails if any command of that build
# names wx, and runs those tests there too: a headless test that leans on
# something only the window's build makes fails there. Then a backup is
# cut short at one file-system call after another (scripts/fault-injection.sh)
# with the program built in build-fault/, without sanitizers, whose runtime
# refuses the preloaded fault shim. The sanitized run follows, so the quick
# builds suffice here. Its output ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${TEST_PACKAGES[@]}"

# An include that runs up a layer fails the tests before anything builds.
scripts/check-layers

# Without the window nothing may ask for wx: no include path, no define, no
# library. The checkout's own path is left out of the search, since a folder
# on it may happen to contain the letters.
cmake -S . -B build-headless -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_GUI=OFF
commands=$(ninja -C build-headless -t commands)
if [[ $commands != *ostrel_tests* ]]; then
  echo "test.sh: build-headless lists no commands to check" >&2
  exit 1
fi
named=$(grep -i 'wx' <<<"${commands//"$PWD"/}" || true)
if [[ -n $named ]]; then
  echo "test.sh: the build without the window names wx:" >&2
  head -n 3 <<<"$named" >&2
  exit 1
fi
cmake --build build-headless
(cd build-headless && ctest --output-on-failure -j "$(nproc)")

# Every recorded version survives a full disk or a kill at any moment.
cmake -S . -B build-fault -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build-fault --target ostrel ostrel_fault_shim
scripts/fault-injection.sh 30 --ostrel build-fault/ostrel \
  --shim build-fault/tests/fault/libostrel_fault_shim.so

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON
cmake --build build-tests
cd build-tests
exec ctest --output-on-failure -j "$(nproc)"
