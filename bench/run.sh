#!/usr/bin/env bash
# Times the copy engine and whole command-line backups against cp -a, rsync
# and 7zz on generated project trees (bench/make_tree.py), in alternating
# rounds, and prints the median times, their ratios, and each goal with
# whether it is met.
#
# How to read it. Every target (the trees, the versions, the copies) lies on
# a journaled ext4 file system in a loop image the bench makes and removes:
# creating files right after deleting many costs far more on ext4 without a
# journal, which would measure the disk rather than the program. The first
# lines say where the targets are; the load average before and after the
# rounds says how busy the machine was (figures from a loaded machine are
# only worth their ratios). Then, medians of the rounds:
#   backup  the engine's filtered copy (".obj|.pdb|Debug") into a new version
#           folder, then the pruning; vs cp -a of the whole tree, and vs
#           rsync -a with the same exclusions
#   restore the engine's plain copy of that version; vs cp -a of the version
#   walk    the engine's walk and filter alone, copying nothing; vs cp -a
#   cli     a command-line backup end to end (`ostrel '#1'`, process start
#           to exit) of a project whose folder is the tree, same filter;
#           vs cp -a of the tree
#   cli_7z  the same project stored as 7-Zip (`ostrel '#2'`: filtered copy,
#           7zz, removal of the copy); vs `7zz a` of the tree alone
#   restore_7z  the engine's restore of a 7-Zip version (unpacked beside the
#           project, then copied in); vs `7zz x` straight into the target
#   preview_7z  what restoring that version with Cleanup would change in
#           the tree, from the archive's listing; vs `7zz l -slt` alone
# and, all of them whole command-line processes of unfiltered "Folders"
# projects with the report replaced each time:
#   linked  a second backup of the unchanged tree with Link Unchanged on;
#           vs cp -a, and vs rsync -a --link-dest=<its previous copy>; and
#           the disk space the new version takes (du of the new version
#           after its predecessor, so shared files count once) vs the size
#           of its own folders, and vs rsync's
#   linked_1%  the same after 1% of the files got new content and a newer
#           time (bench/change_files.py)
#   rotation  a backup at a full version limit of 3 (the oldest version
#           deleted) vs one below it, linked and not; to the process's exit
#           (the goal), and until the version it handed to a deleting
#           process of its own is gone
#   empty, small  the empty project and a 1,000-small-file project vs cp -a
#           of the same folder, and the empty one's time itself
#   memory  peak resident memory (/usr/bin/time %M) of a filtered backup of
#           100,000 and 300,000 files: the engine alone; the program with
#           the report off, replacing an old report, and appending three
#           times in a row (time and memory must not grow)
# Every timed run goes to a fresh target or a backup folder put back as it
# was before the run (untimed, the writing synced), so every round starts
# alike.
#
# Environment: ROUNDS (default 7, at least 5); SIZES (default "all";
# "small" skips the 300,000-file tree, for quick runs while developing);
# SEVENZIP=0 skips the 7-Zip rounds (under load, most of a run's time);
# BENCH_DIR, where the loop image goes (default /tmp); LOOP_GB, its size
# (default 8); BENCH_NO_LOOP=1 puts the targets straight into BENCH_DIR;
# BUILD_DIR (default build-bench). Needs root for the loop image.
# Not run by the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-7}
[ "$rounds" -ge 5 ] || rounds=5
sevenzip_rounds=$rounds
[ "${SEVENZIP:-1}" != 0 ] || sevenzip_rounds=0
sizes=${SIZES:-all}
memory_files=(100000)
[ "$sizes" = small ] || memory_files+=(300000)

scripts/ensure-packages.sh python3 rsync cmake ninja-build g++ time 7zip \
  e2fsprogs util-linux mount
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$build" --target ostrel_bench ostrel -- -j2 >/dev/null
bench=$(cd "$build" && pwd)/ostrel_bench
ostrel=$(cd "$build" && pwd)/ostrel
sevenzip=$(command -v 7zz)

# --- Where the targets go ---------------------------------------------------
host=$(mktemp -d "${BENCH_DIR:-/tmp}/ostrel-bench.XXXXXX")
host=$(cd "$host" && pwd)
mounted=
remove_targets() {
  if [ -n "$mounted" ]; then
    umount "$mounted" 2>/dev/null || umount -l "$mounted" || true
  fi
  rm -rf "$host"
}
trap remove_targets EXIT
trap 'exit 130' INT TERM HUP
if [ "${BENCH_NO_LOOP:-0}" = 1 ]; then
  work=$host
  where="targets straight in $host ($(findmnt -no FSTYPE -T "$host"); BENCH_NO_LOOP=1)"
else
  if [ "$(id -u)" -ne 0 ]; then
    echo "The loop image needs root (or BENCH_NO_LOOP=1)." >&2
    exit 1
  fi
  loop_gb=${LOOP_GB:-8}
  truncate -s "${loop_gb}G" "$host/targets.img"
  # One inode per 8 KB: the 300,000-file tree and its copy hold mostly
  # files of a few KB. The inode tables are left uninitialised (the file
  # system is thrown away), so no zeroing runs under the rounds.
  mkfs.ext4 -q -F -O has_journal -i 8192 "$host/targets.img"
  mkdir "$host/mnt"
  mount -o loop,noinit_itable "$host/targets.img" "$host/mnt"
  mounted=$host/mnt
  work=$host/mnt
  where="targets on a journaled ext4 loop image of $loop_gb GB ($(findmnt -no SOURCE "$work"))"
fi
echo "$where"

# --- The trees ----------------------------------------------------------------
tree=$work/project
python3 bench/make_tree.py "$tree"
empty=$work/empty
mkdir "$empty"
small=$work/small
python3 bench/make_tree.py "$small" --files 1000 --folders 100 --large 0 \
  --largest-small 4000
big=$work/big # made for the memory figures, one size after the other
exclusions=$work/Exclusions.ini
printf '.obj\n.pdb\nDebug\n[Report]\nType=1\n' >"$exclusions"

# --- The command-line runs' projects ------------------------------------------
# A registry of projects, each with its own backup folder, versions named
# "V(...)", and a private lock folder. Columns: title, folder, filter
# terms, link unchanged files, version limit, how many versions to make
# before the rounds.
filtered='.obj\n.pdb\nDebug\n'
projects=(
  "Folders      $tree  filtered 0 0 1" # 1: today's cli
  "SevenZip     $tree  filtered 0 0 1" # 2: 7-Zip
  "Linked       $tree  all      1 0 1" # 3: the linked second backup
  "Rotate       $tree  all      0 3 3" # 4: full limit, the oldest goes
  "BelowLimit   $tree  all      0 3 2" # 5: same limit, not yet reached
  "LinkedRotate $tree  all      1 3 3" # 6: 4, linked
  "LinkedBelow  $tree  all      1 3 2" # 7: 5, linked
  "Empty        $empty all      0 0 1" # 8
  "Small        $small all      0 0 1" # 9
  "Big          $big   filtered 0 0 0" # 10: the memory figures
)
declare -A number_of
backups=$work/backups
mkdir -p "$work/xdg/ostrel" "$work/run"
chmod 700 "$work/run"
{
  printf '[Project Index]\nNumber=%d\n' "${#projects[@]}"
  for ((i = 0; i < ${#projects[@]}; i++)); do
    read -r title _ <<<"${projects[i]}"
    printf '%d=%s\n' $((i + 1)) "$title"
  done
  for line in "${projects[@]}"; do
    read -r title folder _ <<<"$line"
    printf '[%s]\nName=%s\nPath=%s/\nBackup=%s/\nDelete=0\n' \
      "$title" "$title" "$folder" "$backups/$title"
  done
} >"$work/xdg/ostrel/Ostrel.ini"

# Sets the report kind (0 off, 1 replaced, 2 appended) of a project, with
# the filter of its line in the table.
set_report() {
  local title=$1 type=$2 terms=
  if [ "$(project_field "$title" 3)" = filtered ]; then terms=$filtered; fi
  printf "$terms"'[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\nExist=0\n[Report]\nType=%d\n[Filter]\nResult=0\nRoot=0\nType=0\n' \
    "$type" >"$backups/$title/Exclusions.ini"
}
# One column (1-6) of a project's line in the table above.
project_field() {
  local line fields
  for line in "${projects[@]}"; do
    read -r -a fields <<<"$line"
    if [ "${fields[0]}" = "$1" ]; then
      echo "${fields[$2 - 1]}"
      return
    fi
  done
}
for ((i = 0; i < ${#projects[@]}; i++)); do
  read -r title _ _ link limit _ <<<"${projects[i]}"
  number_of[$title]=$((i + 1))
  mkdir -p "$backups/$title"
  app=Folders path=non
  if [ "$title" = SevenZip ]; then app=7-Zip path=$sevenzip; fi
  {
    printf '[Restore Index]\nCleanup=0\n[Format]\nAppName=%s\nPath=%s\nBaksName=V\n[Time]\n1=Date\n2=Day Name\n3=Time\nUSA=0\n[Timer]\nInterruption=1\nInfinity=0\nShutdown=0\n[Number Of Backups]\nNumber=%d\nLast Bak=0\nActualNum=0\n' \
      "$app" "$path" "$limit"
    if [ "$link" = 1 ]; then printf 'Link Unchanged=1\n'; fi
  } >"$backups/$title/backupSettings.ini"
  set_report "$title" 1
done

# A command-line backup of a project as a build system runs it: no display,
# no terminal. A failed run ends the benchmark with what it printed.
# `ran` keeps the project for the clean-up after a timed run.
ran=
cli() {
  ran=$1
  if ! XDG_CONFIG_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/run" \
    OSTREL_NO_GUI=1 DISPLAY= WAYLAND_DISPLAY= \
    "$ostrel" "#${number_of[$1]}" </dev/null 2>"$work/cli.err"; then
    cat "$work/cli.err" >&2
    return 1
  fi
}
# The same under /usr/bin/time, its "seconds peak-KB" in $work/usage.
cli_usage() {
  if ! /usr/bin/time -f '%e %M' -o "$work/usage" \
    env XDG_CONFIG_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/run" \
    OSTREL_NO_GUI=1 DISPLAY= WAYLAND_DISPLAY= \
    "$ostrel" "#${number_of[$1]}" </dev/null 2>"$work/cli.err"; then
    cat "$work/cli.err" >&2
    return 1
  fi
}

# A backup folder as it is now, to be put back after each timed run.
snapshot() {
  local folder=$backups/$1 kept=$work/snapshots/$1
  rm -rf "$kept"
  mkdir -p "$kept/files"
  (cd "$folder" && ls -A) >"$kept/entries"
  find "$folder" -maxdepth 1 -type f -exec cp -a {} "$kept/files/" \;
}
# Puts a backup folder back: whatever the run added goes (the new version,
# anything it left behind), its files are restored, and a version the run
# deleted comes back as a copy of one that is left: as hard links to it
# where the versions share their files, so the next deletion costs what the
# last one did.
put_back() {
  local folder=$backups/$1 kept=$work/snapshots/$1 entry survivor=
  while IFS= read -r entry; do
    if ! grep -qxF -- "$entry" "$kept/entries"; then
      rm -rf "${folder:?}/$entry"
    fi
  done < <(cd "$folder" && ls -A)
  cp -a "$kept/files/." "$folder/"
  while IFS= read -r entry; do
    if [ -e "$folder/$entry" ] && [[ $entry == V\(* ]]; then
      survivor=$entry
    fi
  done <"$kept/entries"
  while IFS= read -r entry; do
    if [ -e "$folder/$entry" ]; then
      continue
    elif [ -n "$(find "$folder/$survivor" -type f -links +1 -print -quit)" ]; then
      cp -al "$folder/$survivor" "$folder/$entry"
    else
      cp -a "$folder/$survivor" "$folder/$entry"
    fi
  done <"$kept/entries"
  if ! (cd "$folder" && ls -A) | cmp -s - "$kept/entries"; then
    echo "the backup folder of $1 could not be put back" >&2
    return 1
  fi
}
# The version a run added to a project, and the newest one before it.
new_version() {
  local entry
  while IFS= read -r entry; do
    if [[ $entry == V\(* ]] && ! grep -qxF -- "$entry" "$work/snapshots/$1/entries"; then
      echo "$backups/$1/$entry"
    fi
  done < <(cd "$backups/$1" && ls -A)
}
newest_kept_version() {
  grep '^V(' "$work/snapshots/$1/entries" | sort | tail -1 |
    sed "s|^|$backups/$1/|"
}
# KB of disk a folder adds beside another (du counts a shared file once,
# under the first folder named), and KB of its own folders.
added_kb() { du -sk "$1" "$2" | tail -1 | cut -f1; }
folders_kb() { find "$1" -type d -printf '%k\n' | awk '{ s += $1 } END { print s + 0 }'; }

# 7-Zip of the whole tree, as the archiver is run for a version.
sevenzip_tree() {
  mkdir -p "$target"
  (cd "$tree" && "$sevenzip" a -snl "$target/tree.7z" >/dev/null)
}

# The versions the rounds start from, each folder's state kept; one version
# to restore from, made once; an rsync copy for --link-dest; and the cache
# warmed by reading every file and by one untimed copy of each kind.
for line in "${projects[@]}"; do
  read -r title _ _ _ _ made <<<"$line"
  if [ "$title" = SevenZip ] && [ "$sevenzip_rounds" = 0 ]; then made=0; fi
  for ((i = 0; i < made; i++)); do cli "$title"; done
  snapshot "$title"
done
"$bench" backup "$tree" "$work/kept" "$exclusions" >/dev/null
version=$work/kept/Version
if [ "$sevenzip_rounds" != 0 ]; then
  (cd "$version" && "$sevenzip" a -snl "$work/kept/V.7z" >/dev/null)
fi
rsync -a "$tree/" "$work/rsync-base/"
find "$tree" "$version" -type f -exec cat {} + >/dev/null
cp -a "$tree" "$work/warm" && rm -rf "$work/warm"
"$bench" backup "$tree" "$work/warm" "$exclusions" >/dev/null
rm -rf "$work/warm"
sync

declare -A times spaces
target=$work/target

# Runs one command quietly and records its wall time under a name, in
# microseconds; then the target goes and a backup folder the run wrote to is
# put back.
timed() {
  local name=$1
  shift
  local start end
  ran=
  # The shell's own clock: a `date` process would add its start to every
  # figure, a large share of the small ones.
  start=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null
  end=${EPOCHREALTIME/[.,]/}
  times[$name]+="$((end - start))"$'\n'
  if [ -n "$ran" ]; then
    await_deletion "$ran"
    end=${EPOCHREALTIME/[.,]/}
    times[${name}_gone]+="$((end - start))"$'\n'
  fi
  measure "$name"
  rm -rf "$target"
  if [ -n "$ran" ]; then put_back "$ran"; fi
  sync
}
# A command-line backup hands the version it replaced to a deleting
# process of its own and ends: the next timing must not share the machine
# with it. Waits (in 10 ms steps, 5 minutes at most) until the backup
# folder holds no version on its way out.
await_deletion() {
  local tries=0
  while compgen -G "$backups/$1/.ostrel-old.*" >/dev/null; do
    if ((++tries > 30000)); then
      echo "the replaced version of $1 was never deleted" >&2
      return 1
    fi
    sleep 0.01
  done
}
# The new disk space of the linked runs, before they are cleaned up.
measure() {
  local new
  case $1 in
  linked | linked_changed)
    new=$(new_version Linked)
    spaces[$1]+="$(added_kb "$(newest_kept_version Linked)" "$new")"$'\n'
    spaces[${1}_folders]+="$(folders_kb "$new")"$'\n'
    ;;
  rsync_link | rsync_link_changed)
    spaces[$1]+="$(added_kb "$work/rsync-base" "$target")"$'\n'
    ;;
  esac
}
rsync_link() { rsync -a --link-dest="$work/rsync-base" "$tree/" "$target/"; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The 7-Zip rounds and the rounds after the tree's change come last, in
# loops of their own: each 7-Zip round writes two archives of the tree,
# whose pages would push the tree and the version out of the cache between
# the other timings.
for ((round = 1; round <= rounds; round++)); do
  timed backup "$bench" backup "$tree" "$target" "$exclusions"
  timed cp cp -a "$tree" "$target"
  timed rsync rsync -a --exclude='*.obj' --exclude='*.pdb' --exclude='Debug/' \
    "$tree/" "$target/"
  timed restore "$bench" restore "$version" "$target"
  timed cp_version cp -a "$version" "$target"
  timed walk "$bench" walk "$tree" "$exclusions"
  timed cli cli Folders
  timed cp_cli cp -a "$tree" "$target"
  timed linked cli Linked
  timed cp_linked cp -a "$tree" "$target"
  timed rsync_link rsync_link
  timed rotate cli Rotate
  timed below_limit cli BelowLimit
  timed linked_rotate cli LinkedRotate
  timed linked_below cli LinkedBelow
  timed empty cli Empty
  timed cp_empty cp -a "$empty" "$target"
  timed small cli Small
  timed cp_small cp -a "$small" "$target"
  echo "round $round of $rounds done" >&2
done
for ((round = 1; round <= sevenzip_rounds; round++)); do
  timed cli_7z cli SevenZip
  timed sevenzip sevenzip_tree
  timed restore_7z "$bench" restore-7z "$sevenzip" "$work/kept" V "$target"
  timed unpack_7z "$sevenzip" x -aoa "$work/kept/V.7z" "-o$target"
  timed preview_7z "$bench" preview-7z "$sevenzip" "$work/kept" V "$tree"
  timed list_7z "$sevenzip" l -slt "$work/kept/V.7z"
  echo "7-Zip round $round of $sevenzip_rounds done" >&2
done
changed=$(python3 bench/change_files.py "$tree" --percent 1)
sync
for ((round = 1; round <= rounds; round++)); do
  timed linked_changed cli Linked
  timed cp_changed cp -a "$tree" "$target"
  timed rsync_link_changed rsync_link
  echo "changed-tree round $round of $rounds done" >&2
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A med
names=(backup cp rsync restore cp_version walk cli cp_cli linked cp_linked
  rsync_link linked_changed cp_changed rsync_link_changed rotate below_limit
  linked_rotate linked_below empty cp_empty small cp_small rotate_gone
  linked_rotate_gone)
[ "$sevenzip_rounds" = 0 ] ||
  names+=(cli_7z sevenzip restore_7z unpack_7z preview_7z list_7z)
for name in "${names[@]}"; do
  med[$name]=$(printf '%s' "${times[$name]}" | median)
done
for name in "${!spaces[@]}"; do
  med[space_$name]=$(printf '%s' "${spaces[$name]}" | median)
done

echo "load average (1, 5, 15 min) before the rounds: $load_before;" \
  "after: $load_after"
echo "the tree: $(find "$tree" -type f | wc -l) files; for the *_changed runs $changed"
printf '%-34s %9s\n' "median of $rounds rounds" "ms"
for name in "${names[@]}"; do
  awk -v n="$name" -v us="${med[$name]}" 'BEGIN { printf "%-34s %9.1f\n", n, us / 1000 }'
done
echo
# A figure with its goal: LABEL VALUE GOAL-TEXT and an awk test on v.
goal() {
  awk -v l="$1" -v v="$2" -v g="$3" "BEGIN { printf \"%-34s %9.3f  goal %-16s %s\n\", l, v, g, ($4) ? \"met\" : \"MISSED\" }"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
ratio_goal() { goal "$1" "$(ratio "$2" "$3")" "<= $4" "v <= $4"; }
plain() { awk -v l="$1" -v v="$2" 'BEGIN { printf "%-34s %9.3f\n", l, v }'; }
ratio_goal "backup / cp -a" "${med[backup]}" "${med[cp]}" 0.7
ratio_goal "backup / rsync -a filtered" "${med[backup]}" "${med[rsync]}" 0.4
ratio_goal "restore / cp -a of version" "${med[restore]}" "${med[cp_version]}" 0.8
ratio_goal "walk / cp -a" "${med[walk]}" "${med[cp]}" 0.15
# No goals for these: they show what start-up, the settings files and the
# archiver add around the copy, and what unpacking beside the project (so a
# failing archiver leaves the project as it was) adds to the unpacking.
plain "command line / cp -a" "$(ratio "${med[cli]}" "${med[cp_cli]}")"
if [ "$sevenzip_rounds" = 0 ]; then
  echo "(7-Zip rounds skipped: SEVENZIP=0)"
else
  plain "command line 7-Zip / 7zz a" "$(ratio "${med[cli_7z]}" "${med[sevenzip]}")"
  plain "restore 7-Zip / 7zz x" "$(ratio "${med[restore_7z]}" "${med[unpack_7z]}")"
  plain "preview 7-Zip / 7zz l -slt" "$(ratio "${med[preview_7z]}" "${med[list_7z]}")"
fi
echo
echo "linked backups (unfiltered, whole process), new disk space in MB:"
ratio_goal "unchanged tree / cp -a" "${med[linked]}" "${med[cp_linked]}" 0.15
plain "unchanged tree / rsync --link-dest" "$(ratio "${med[linked]}" "${med[rsync_link]}")"
mb() { awk -v kb="$1" 'BEGIN { printf "%.2f", kb / 1024 }'; }
goal "  its new space, MB" "$(mb "${med[space_linked]}")" \
  "<= folders $(mb "${med[space_linked_folders]}")" \
  "${med[space_linked]} <= ${med[space_linked_folders]}"
plain "  rsync's new space, MB" "$(mb "${med[space_rsync_link]}")"
ratio_goal "1% changed / cp -a" "${med[linked_changed]}" "${med[cp_changed]}" 0.25
plain "1% changed / rsync --link-dest" "$(ratio "${med[linked_changed]}" "${med[rsync_link_changed]}")"
plain "  its new space, MB" "$(mb "${med[space_linked_changed]}")"
plain "  of which folders, MB" "$(mb "${med[space_linked_changed_folders]}")"
plain "  rsync's new space, MB" "$(mb "${med[space_rsync_link_changed]}")"
echo
echo "a full version limit of 3 (unfiltered, whole process):"
ratio_goal "rotating / below the limit" "${med[rotate]}" "${med[below_limit]}" 1.25
plain "  until the old version is gone" "$(ratio "${med[rotate_gone]}" "${med[below_limit]}")"
ratio_goal "linked, rotating / below" "${med[linked_rotate]}" "${med[linked_below]}" 1.25
plain "  until the old version is gone" "$(ratio "${med[linked_rotate_gone]}" "${med[linked_below]}")"
echo
echo "small projects (whole process):"
ratio_goal "empty project / cp -a" "${med[empty]}" "${med[cp_empty]}" 1.1
goal "empty project, ms" "$(awk -v us="${med[empty]}" 'BEGIN { print us / 1000 }')" \
  "< 20" "v < 20"
ratio_goal "1,000 small files / cp -a" "${med[small]}" "${med[cp_small]}" 1.1

# --- Memory -------------------------------------------------------------------
# One run each, peaks barely move between runs. The old trees go first, to
# leave the file system's room to the large ones.
rm -rf "$work/kept" "$work/rsync-base" "$backups"/{Rotate,BelowLimit,LinkedRotate,LinkedBelow}/V\(*
sync
cli_usage Empty
empty_kb=$(cut -d' ' -f2 "$work/usage")
echo
echo "peak resident memory, MB (filtered backups; the empty project: $((empty_kb / 1024)) MB):"
declare -A replace_kb
appended=()
for files in "${memory_files[@]}"; do
  rm -rf "$big"
  python3 bench/make_tree.py "$big" --files "$files" \
    --folders $((files / 10)) --large 0 --largest-small 4000 >/dev/null
  sync
  /usr/bin/time -f '%M' -o "$work/usage" \
    "$bench" backup "$big" "$target" "$exclusions" >/dev/null
  printf '%-34s %9d\n' "$files files, engine alone" $(($(cat "$work/usage") / 1024))
  rm -rf "$target"
  # Off; replaced, measured once an old report is there; appended three
  # times in a row to a report that starts empty.
  for kind in off replace replace append append append; do
    case $kind in
    off) set_report Big 0 ;;
    replace) set_report Big 1 ;;
    append)
      set_report Big 2
      if [ ${#appended[@]} -eq 0 ]; then rm -f "$backups/Big/BakReport.log"; fi
      ;;
    esac
    cli_usage Big
    rm -rf "$backups"/Big/V\(* "$backups"/Big/.ostrel-*
    sync
    read -r seconds kb <"$work/usage"
    case $kind in
    off) printf '%-34s %9d\n' "$files files, report off" $((kb / 1024)) ;;
    replace) replace_kb[$files]=$kb ;;
    append) appended+=("$kb $seconds") ;;
    esac
  done
  if [ "$files" = 100000 ]; then
    goal "$files files, report replaced" "$(mb "${replace_kb[$files]}")" \
      "<= 64" "v <= 64"
  else
    plain "$files files, report replaced" "$(mb "${replace_kb[$files]}")"
  fi
  read -r first_kb first_s <<<"${appended[0]}"
  read -r last_kb last_s <<<"${appended[2]}"
  for run in 0 1 2; do
    read -r kb seconds <<<"${appended[run]}"
    printf '%-34s %9.1f  (%s s)\n' "$files files, appended, run $((run + 1))" \
      "$(mb "$kb")" "$seconds"
  done
  # Within 5%: the noise of one run, not a trend. The times are one run
  # each, shown for a trend far above the machine's noise.
  goal "  third run / first, memory" "$(ratio "$last_kb" "$first_kb")" \
    "<= 1.05" "v <= 1.05"
  plain "  third run / first, time" "$(ratio "$last_s" "$first_s")"
  appended=()
  rm -rf "$backups/Big/BakReport.log"
done
if [ -n "${replace_kb[300000]:-}" ]; then
  # Linear growth above the empty project's memory would be 3 from
  # 100,000 to 300,000 files; sub-linear is well below it.
  goal "growth 100,000 -> 300,000 files" \
    "$(ratio $((replace_kb[300000] - empty_kb)) $((replace_kb[100000] - empty_kb)))" \
    "<= 2 (linear: 3)" "v <= 2"
fi
