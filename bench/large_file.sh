#!/usr/bin/env bash
# Times a backup's copy of one large file (default 1 GB of random data, so
# no file system can skip holes) against cp, in alternating rounds, and
# prints the median times and their ratio: what showing a large file's
# progress costs the copy itself.
#
# Environment: ROUNDS (default 7, at least 3); SIZE_MB (default 1024);
# BENCH_DIR, where the file and the copies go (default /tmp); BENCH, an
# ostrel_bench already built (default: built Release in BUILD_DIR,
# default build-bench). Not run by the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-7}
[ "$rounds" -ge 3 ] || rounds=3
size_mb=${SIZE_MB:-1024}
bench=${BENCH:-}
if [ -z "$bench" ]; then
  build=${BUILD_DIR:-build-bench}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DOSTREL_TESTS=OFF >/dev/null
  cmake --build "$build" --target ostrel_bench -- -j2 >/dev/null
  bench=$(cd "$build" && pwd)/ostrel_bench
fi

work=$(mktemp -d "${BENCH_DIR:-/tmp}/ostrel-large.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/project"
head -c "$((size_mb * 1024 * 1024))" /dev/urandom >"$work/project/big.iso"
printf '[Report]\nType=1\n' >"$work/Exclusions.ini"
sync

# Seconds one command took, the target removed and synced afterwards.
timed() {
  local target=$1
  shift
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  rm -rf "$target"
  sync
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: >"$work/backup.times"
: >"$work/cp.times"
for ((round = 0; round < rounds; round++)); do
  timed "$work/kept" "$bench" backup "$work/project" "$work/kept" \
    "$work/Exclusions.ini" >>"$work/backup.times"
  timed "$work/copy" cp -a "$work/project" "$work/copy" >>"$work/cp.times"
done
backup=$(median <"$work/backup.times")
cp=$(median <"$work/cp.times")
printf 'one %d MB file, median of %d rounds\n' "$size_mb" "$rounds"
printf '  backup  %.3f s\n  cp -a   %.3f s\n  ratio   %.2f\n' \
  "$backup" "$cp" "$(echo "$backup / $cp" | bc -l)"
