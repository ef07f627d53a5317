#!/usr/bin/env bash
# Times the copy engine against cp -a and rsync -a on one generated project
# tree (bench/make_tree.py), in alternating rounds, and prints the median
# times and their ratios:
#   backup  Ostrel's filtered copy (".obj|.pdb|Debug") into a new version
#           folder, then the pruning; vs cp -a of the whole tree, and vs
#           rsync -a with the same exclusions
#   restore Ostrel's plain copy of that version; vs cp -a of the version
#   walk    Ostrel's walk and filter alone, copying nothing; vs cp -a
# Every timed copy goes to a fresh target, removed after the round (and the
# removal synced, so no round starts with another's writing still due).
#
# Environment: ROUNDS (default 7, at least 5); BENCH_DIR, where the tree and
# the copies go (default /tmp); BUILD_DIR (default build-bench); RSS_FILES
# (default 100000; 0 skips it), the size of the tree whose backup's peak
# memory is measured.
# Not run by the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-7}
[ "$rounds" -ge 5 ] || rounds=5
rss_files=${RSS_FILES:-100000}

scripts/ensure-packages.sh python3 rsync cmake ninja-build g++ time
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$build" --target ostrel_bench -- -j2 >/dev/null
bench=$(cd "$build" && pwd)/ostrel_bench

work=$(mktemp -d "${BENCH_DIR:-/tmp}/ostrel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/project
python3 bench/make_tree.py "$tree"
exclusions=$work/Exclusions.ini
printf '.obj\n.pdb\nDebug\n[Report]\nType=1\n' >"$exclusions"

# One version to restore from, made once; and the cache warmed by reading
# every file and by one untimed copy of each kind.
"$bench" backup "$tree" "$work/kept" "$exclusions" >/dev/null
version=$work/kept/Version
find "$tree" "$version" -type f -exec cat {} + >/dev/null
cp -a "$tree" "$work/warm" && rm -rf "$work/warm"
"$bench" backup "$tree" "$work/warm" "$exclusions" >/dev/null
rm -rf "$work/warm"
sync

declare -A times
target=$work/target

# Runs one command quietly and records its wall time under a name, in ms.
timed() {
  local name=$1
  shift
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  times[$name]+="$(((end - start) / 1000))"$'\n'
  rm -rf "$target"
  sync
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= rounds; round++)); do
  timed backup "$bench" backup "$tree" "$target" "$exclusions"
  timed cp cp -a "$tree" "$target"
  timed rsync rsync -a --exclude='*.obj' --exclude='*.pdb' --exclude='Debug/' \
    "$tree/" "$target/"
  timed restore "$bench" restore "$version" "$target"
  timed cp_version cp -a "$version" "$target"
  timed walk "$bench" walk "$tree" "$exclusions"
  echo "round $round of $rounds done" >&2
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A med
for name in backup cp rsync restore cp_version walk; do
  med[$name]=$(printf '%s' "${times[$name]}" | median)
done

echo "load average (1, 5, 15 min) before the rounds: $load_before;" \
  "after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-30s %8s\n' "median of $rounds rounds" "ms"
for name in backup cp rsync restore cp_version walk; do
  awk -v n="$name" -v us="${med[$name]}" 'BEGIN { printf "%-30s %8.1f\n", n, us / 1000 }'
done
ratio() { awk -v a="$2" -v b="$3" -v t="$4" -v l="$1" \
  'BEGIN { r = a / b; printf "%-30s %8.3f  (target <= %s)%s\n", l, r, t, r <= t ? "" : "  MISSED" }'; }
ratio "backup / cp -a" "${med[backup]}" "${med[cp]}" 0.7
ratio "backup / rsync -a filtered" "${med[backup]}" "${med[rsync]}" 0.4
ratio "restore / cp -a of version" "${med[restore]}" "${med[cp_version]}" 0.8
ratio "walk / cp -a" "${med[walk]}" "${med[cp]}" 0.15

if [ "$rss_files" -gt 0 ]; then
  rm -rf "$work/kept"
  big=$work/big
  python3 bench/make_tree.py "$big" --files "$rss_files" \
    --folders $((rss_files / 10)) --large 0 --largest-small 4000 >/dev/null
  /usr/bin/time -f '%M' -o "$work/rss" \
    "$bench" backup "$big" "$target" "$exclusions" >"$work/rss-out"
  echo "backup of a $rss_files-file tree: $(grep -o 'included.*' "$work/rss-out" | head -1)"
  echo "peak RSS: $(($(cat "$work/rss") / 1024)) MB"
fi
