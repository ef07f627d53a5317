#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-tests/ and runs every test. Its output ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${TEST_PACKAGES[@]}"

# An include that runs up a layer fails the tests before anything builds.
scripts/check-layers

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON
cmake --build build-tests
cd build-tests
exec ctest --output-on-failure -j "$(nproc)"
