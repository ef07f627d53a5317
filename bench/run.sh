#!/usr/bin/env bash
# Times the copy engine against cp -a and rsync -a on one generated project
# tree (bench/make_tree.py), in alternating rounds, and prints the median
# times and their ratios:
#   backup  Ostrel's filtered copy (".obj|.pdb|Debug") into a new version
#           folder, then the pruning; vs cp -a of the whole tree, and vs
#           rsync -a with the same exclusions
#   restore Ostrel's plain copy of that version; vs cp -a of the version
#   walk    Ostrel's walk and filter alone, copying nothing; vs cp -a
#   cli     a command-line backup end to end (`ostrel '#1'`, process start
#           to exit) of a project whose folder is the tree, same filter;
#           vs cp -a of the tree
#   cli_7z  the same project stored as 7-Zip (`ostrel '#2'`: filtered copy,
#           7zz, removal of the copy); vs `7zz a` of the tree alone
#   restore_7z  Ostrel's restore of a 7-Zip version (unpacked beside the
#           project, then copied in); vs `7zz x` straight into the target
#   preview_7z  what restoring that version with Cleanup would change in
#           the tree, from the archive's listing; vs `7zz l -slt` alone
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

scripts/ensure-packages.sh python3 rsync cmake ninja-build g++ time 7zip
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$build" --target ostrel_bench ostrel -- -j2 >/dev/null
bench=$(cd "$build" && pwd)/ostrel_bench
ostrel=$(cd "$build" && pwd)/ostrel
sevenzip=$(command -v 7zz)

work=$(mktemp -d "${BENCH_DIR:-/tmp}/ostrel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/project
python3 bench/make_tree.py "$tree"
exclusions=$work/Exclusions.ini
printf '.obj\n.pdb\nDebug\n[Report]\nType=1\n' >"$exclusions"

# The command-line runs' own configuration: a registry with two projects on
# the tree, "Folders" (#1) and "7-Zip" (#2), each with its backup folder,
# versions named "V(...)", no limit; and a private lock folder.
backups=$work/backups
mkdir -p "$work/xdg/ostrel" "$work/run" "$backups/Folders" "$backups/SevenZip"
chmod 700 "$work/run"
{
  printf '[Project Index]\nNumber=2\n1=Folders\n2=SevenZip\n'
  for title in Folders SevenZip; do
    printf '[%s]\nName=project\nPath=%s/\nBackup=%s/\nDelete=0\n' \
      "$title" "$tree" "$backups/$title"
  done
} >"$work/xdg/ostrel/Ostrel.ini"
for title in Folders SevenZip; do
  if [ "$title" = Folders ]; then app=Folders path=non; else app=7-Zip path=$sevenzip; fi
  printf '[Restore Index]\nCleanup=0\n[Format]\nAppName=%s\nPath=%s\nBaksName=V\n[Time]\n1=Date\n2=Day Name\n3=Time\nUSA=0\n[Timer]\nInterruption=1\nInfinity=0\nShutdown=0\n[Number Of Backups]\nNumber=0\nLast Bak=0\nActualNum=0\n' \
    "$app" "$path" >"$backups/$title/backupSettings.ini"
  printf '.obj\n.pdb\nDebug\n[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\nExist=0\n[Report]\nType=1\n[Filter]\nResult=0\nRoot=0\nType=0\n' \
    >"$backups/$title/Exclusions.ini"
done

# A command-line backup as a build system runs it: no display, no terminal.
# A failed run ends the benchmark with what it printed.
cli() {
  if ! env XDG_CONFIG_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/run" \
    OSTREL_NO_GUI=1 DISPLAY= WAYLAND_DISPLAY= \
    "$ostrel" "#$1" </dev/null 2>"$work/cli.err"; then
    cat "$work/cli.err" >&2
    return 1
  fi
}
# 7-Zip of the whole tree, as the archiver is run for a version.
sevenzip_tree() {
  mkdir -p "$target"
  (cd "$tree" && "$sevenzip" a -snl "$target/tree.7z" >/dev/null)
}

# One version to restore from, made once; and the cache warmed by reading
# every file and by one untimed copy of each kind.
"$bench" backup "$tree" "$work/kept" "$exclusions" >/dev/null
version=$work/kept/Version
(cd "$version" && "$sevenzip" a -snl "$work/kept/V.7z" >/dev/null)
find "$tree" "$version" -type f -exec cat {} + >/dev/null
cp -a "$tree" "$work/warm" && rm -rf "$work/warm"
cli 1 && rm -rf "$backups"/*/V\(*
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
  rm -rf "$target" "$backups"/*/V\(*
  sync
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The 7-Zip rounds come last, in a loop of their own: each writes two
# archives of the tree, whose pages would push the tree and the version out
# of the cache between the other timings.
for ((round = 1; round <= rounds; round++)); do
  timed backup "$bench" backup "$tree" "$target" "$exclusions"
  timed cp cp -a "$tree" "$target"
  timed rsync rsync -a --exclude='*.obj' --exclude='*.pdb' --exclude='Debug/' \
    "$tree/" "$target/"
  timed restore "$bench" restore "$version" "$target"
  timed cp_version cp -a "$version" "$target"
  timed walk "$bench" walk "$tree" "$exclusions"
  timed cli cli 1
  timed cp_cli cp -a "$tree" "$target"
  echo "round $round of $rounds done" >&2
done
for ((round = 1; round <= rounds; round++)); do
  timed cli_7z cli 2
  timed sevenzip sevenzip_tree
  timed restore_7z "$bench" restore-7z "$sevenzip" "$work/kept" V "$target"
  timed unpack_7z "$sevenzip" x -aoa "$work/kept/V.7z" "-o$target"
  timed preview_7z "$bench" preview-7z "$sevenzip" "$work/kept" V "$tree"
  timed list_7z "$sevenzip" l -slt "$work/kept/V.7z"
  echo "7-Zip round $round of $rounds done" >&2
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A med
names=(backup cp rsync restore cp_version walk cli cp_cli cli_7z sevenzip
  restore_7z unpack_7z preview_7z list_7z)
for name in "${names[@]}"; do
  med[$name]=$(printf '%s' "${times[$name]}" | median)
done

echo "load average (1, 5, 15 min) before the rounds: $load_before;" \
  "after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-30s %8s\n' "median of $rounds rounds" "ms"
for name in "${names[@]}"; do
  awk -v n="$name" -v us="${med[$name]}" 'BEGIN { printf "%-30s %8.1f\n", n, us / 1000 }'
done
ratio() { awk -v a="$2" -v b="$3" -v t="$4" -v l="$1" \
  'BEGIN { r = a / b; printf "%-30s %8.3f  (target <= %s)%s\n", l, r, t, r <= t ? "" : "  MISSED" }'; }
ratio "backup / cp -a" "${med[backup]}" "${med[cp]}" 0.7
ratio "backup / rsync -a filtered" "${med[backup]}" "${med[rsync]}" 0.4
ratio "restore / cp -a of version" "${med[restore]}" "${med[cp_version]}" 0.8
ratio "walk / cp -a" "${med[walk]}" "${med[cp]}" 0.15
# No targets for these: they show what start-up, the settings files and the
# archiver add around the copy, and what unpacking beside the project (so a
# failing archiver leaves the project as it was) adds to the unpacking.
plain_ratio() { awk -v a="$2" -v b="$3" -v l="$1" \
  'BEGIN { printf "%-30s %8.3f\n", l, a / b }'; }
plain_ratio "command line / cp -a" "${med[cli]}" "${med[cp_cli]}"
plain_ratio "command line 7-Zip / 7zz a" "${med[cli_7z]}" "${med[sevenzip]}"
plain_ratio "restore 7-Zip / 7zz x" "${med[restore_7z]}" "${med[unpack_7z]}"
plain_ratio "preview 7-Zip / 7zz l -slt" "${med[preview_7z]}" "${med[list_7z]}"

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
