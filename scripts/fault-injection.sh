#!/usr/bin/env bash
# Backs up a small project again and again with the built program, each time
# making one chosen file-system call fail as on a full disk (ENOSPC) or
# ending the program right before it (SIGKILL), and checks after each run
# that no recorded version was lost:
#   (a) every version the index names is there, with the content the project
#       had when that version was made; a run that ended with status 0 (or
#       23) recorded its version, a failed one left the index as it was,
#       and a killed one did either;
#   (b) the next backup, made without a fault, succeeds at once, its version
#       is complete, and the index then holds it and the newest versions
#       before it (nothing recorded was dropped on the way);
#   (c) after it no hidden leftovers remain in the backup folder (a settings
#       file's temporary copy counts once it is a minute old: the check ages
#       those before that backup).
# Unrecorded entries left beside the versions are listed but break nothing.
#
#   scripts/fault-injection.sh [points] [--keep-going] [--ostrel PROGRAM]
#                              [--shim LIBRARY]
#
# points (default 100) are spread over the calls one backup makes, half of
# them in each mode, for the "Folders" format and again for "7-Zip" when 7zz
# is on PATH. It builds nothing: the program and the shim
# (libostrel_fault_shim.so) come from the arguments, from OSTREL_PROGRAM and
# OSTREL_FAULT_SHIM, or from the first build folder of the checkout that
# holds both (build, build-fault; build-headless makes no program, as the
# program needs the window's libraries). A sanitized program refuses the
# shim, so such a build is refused here.
#
# Prints one line per point and a summary. Ends with status 1 at the first
# broken check, keeping its scratch folder and naming it; 2 for wrong use.
# With --keep-going it goes on from a new backup folder after a broken point
# (to list every point that breaks) and ends with status 1 if any did.
# OSTREL_FAULT_KEPT lists hidden names (blank-separated) that the program
# keeps in a backup folder on purpose; none by default.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

points=100
program=${OSTREL_PROGRAM:-}
shim=${OSTREL_FAULT_SHIM:-}
keep_going=0
while (($#)); do
  case $1 in
    --ostrel) program=$2; shift 2 ;;
    --shim) shim=$2; shift 2 ;;
    --keep-going) keep_going=1; shift ;;
    -h | --help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]* | '') echo "fault-injection: unknown argument: $1" >&2; exit 2 ;;
    *) points=$1; shift ;;
  esac
done
((points >= 2)) || { echo "fault-injection: give at least 2 points" >&2; exit 2; }

if [[ -z $program || -z $shim ]]; then
  for build in build build-fault; do
    if [[ -x $build/ostrel && -f $build/tests/fault/libostrel_fault_shim.so ]]; then
      program=${program:-$checkout/$build/ostrel}
      shim=${shim:-$checkout/$build/tests/fault/libostrel_fault_shim.so}
      break
    fi
  done
fi
if [[ ! -x $program || ! -f $shim ]]; then
  echo "fault-injection: no program and shim found; build the targets ostrel" \
    "and ostrel_fault_shim without sanitizers, or name them (--ostrel, --shim)" >&2
  exit 2
fi
program=$(realpath "$program")
shim=$(realpath "$shim")
if ldd "$program" | grep -q 'libasan'; then
  echo "fault-injection: $program is sanitized and refuses the shim" >&2
  exit 2
fi

kept_hidden=" ${OSTREL_FAULT_KEPT:-} "
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-fault.XXXXXX")
scratch=$(realpath "$scratch")
keep_scratch=0
trap '((keep_scratch)) || rm -rf "$scratch"' EXIT

# ---- Reading the index --------------------------------------------------------

# The value of key $3 in section $2 of profile file $1: names without regard
# to letter case, blanks trimmed, the first of duplicates.
ini_value() {
  awk -v section="$2" -v key="$3" '
    BEGIN { section = tolower(section); key = tolower(key) }
    { sub(/\r$/, "") }
    /^[ \t]*\[/ {
      name = $0; sub(/^[ \t]*\[[ \t]*/, "", name); sub(/[ \t]*\].*$/, "", name)
      inside = (tolower(name) == section); next
    }
    inside && index($0, "=") {
      k = substr($0, 1, index($0, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == key) {
        v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v)
        print v; exit
      }
    }' "$1" 2>/dev/null || true
}

# The version number in a name such as "Site(00012);13-12-2026;12-30".
version_number() {
  local digits=${1#*\(}
  digits=${digits%%\)*}
  [[ $digits =~ ^[0-9]+$ ]] && echo $((10#$digits))
}

# ---- One project ---------------------------------------------------------------

# Makes a project with its registry, settings and environment under $root.
# Two versions at most, so that from the third on each backup replaces one.
setup_project() {
  local format=$1 archiver=$2
  limit=2
  root=$scratch/$3
  project=$root/project
  backups=$root/backups
  mkdir -p "$root"/{home,xdg/ostrel,run,tmp,snapshots} "$project/src/deep" \
    "$backups"
  chmod 700 "$root/run"
  printf 'int main() { return 0; }\n' >"$project/src/main.c"
  printf 'deep\n' >"$project/src/deep/notes.txt"
  head -c 200000 /dev/urandom >"$project/blob.bin"
  ln -s src/main.c "$project/current"
  printf '[Project Index]\nNumber=1\n1=Site\n[Site]\nName=Site\nPath=%s/\nBackup=%s/\nDelete=0\n' \
    "$project" "$backups" >"$root/xdg/ostrel/Ostrel.ini"
  printf '%s\n' '[Restore Index]' 'Cleanup=0' '[Format]' "AppName=$format" \
    "Path=$archiver" 'BaksName=Site' '[Time]' '1=Date' '2=Day Name' '3=Time' \
    'USA=0' '[Timer]' 'Interruption=1' 'Infinity=0' 'Shutdown=0' \
    '[Number Of Backups]' "Number=$limit" 'Last Bak=0' 'ActualNum=0' \
    >"$backups/backupSettings.ini"
  printf '%s\n' '[Exclusions]' 'Debug=0' 'IDB=0' 'OLD=0' 'Upgrade=0' 'EXE=0' \
    'DLL=0' 'Exist=0' '[Report]' 'Type=1' '[Filter]' 'Result=0' 'Root=0' \
    'Type=0' >"$backups/Exclusions.ini"
  changes=0
}

# (No empty folder: a backup drops those on purpose.)
# Changes the project a little so that each version differs from the last:
# a file grows, one is added, an older one goes, a link points elsewhere.
change_project() {
  changes=$((changes + 1))
  printf 'change %d\n' "$changes" >>"$project/src/main.c"
  printf 'file %d\n' "$changes" >"$project/src/deep/added-$changes.txt"
  rm -f "$project/src/deep/added-$((changes - 2)).txt"
  ln -sfn "deep/added-$changes.txt" "$project/src/latest"
  if ((changes % 3 == 0)); then
    head -c 50000 /dev/urandom >"$project/blob.bin"
  fi
}

# Keeps a copy of the project under the number the next version will get.
snapshot_next() {
  local last
  last=$(ini_value "$backups/backupSettings.ini" 'Number Of Backups' ActualNum)
  next=$((${last:-0} + 1))
  rm -rf "$root/snapshots/$next"
  cp -a "$project" "$root/snapshots/$next"
}

# The version a backup replaced is deleted by a process of its own after the
# program ends, which holds a lock on it meanwhile: its calls count with the
# run's, and the checks wait until it is gone, or has stayed unlocked for a
# while (that process was killed or could not delete it all; the next
# backup's recovery takes it).
wait_for_deletion() {
  local trash tries free=0
  for ((tries = 0; tries < 200 && free < 10; tries++)); do
    local left=0 busy=0
    for trash in "$backups"/.ostrel-old.*; do
      [[ -e $trash ]] || continue
      left=1
      # Opened as it is, never made: flock(1) would create a name that the
      # deleting process just took away.
      (exec 9<"$trash" && flock -n 9) 2>/dev/null || busy=1
    done
    ((left)) || return 0
    if ((busy)); then free=0; else free=$((free + 1)); fi
    sleep 0.05
  done
}

# Runs the backup; $1 is "clean" or "ENOSPC N" / "KILL N". Sets status,
# seconds, calls (how many counted calls the run made) and hit (the call the
# fault met, its path relative to the scratch folder of the project).
run_backup() {
  local mode=$1 at=${2:-0} started ended
  local -a fault=()
  : >"$root/counter"
  rm -f "$root/count" "$root/fault-call"
  case $mode in
    ENOSPC) fault=(OSTREL_FAULT_ENOSPC_AT="$at") ;;
    KILL) fault=(OSTREL_FAULT_KILL_AT="$at" OSTREL_FAULT_KILL_SESSION=1) ;;
  esac
  local -a preload=(LD_PRELOAD="$shim" OSTREL_FAULT_STATE="$root/counter"
    OSTREL_FAULT_COUNT_FILE="$root/count" OSTREL_FAULT_LOG="$root/fault-call"
    OSTREL_FAULT_PATHS="$backups:$root/xdg:$root/run:$root/tmp")
  started=$(date +%s.%N)
  set +e
  # A session of its own, so that a kill of the session's groups ends only
  # the program and the archiver it started. The subshell keeps the shell's
  # "Killed" notice off the output.
  (env -u DISPLAY -u WAYLAND_DISPLAY HOME="$root/home" \
    XDG_CONFIG_HOME="$root/xdg" XDG_RUNTIME_DIR="$root/run" TMPDIR="$root/tmp" \
    OSTREL_NO_GUI=1 "${preload[@]}" "${fault[@]}" \
    timeout -s KILL 60 setsid -w "$program" '#1' </dev/null \
    >"$root/last-run.log" 2>&1; exit $?) 2>/dev/null
  status=$?
  set -e
  ended=$(date +%s.%N)
  seconds=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", b - a }')
  wait_for_deletion
  calls=$(od -An -t d8 "$root/counter" 2>/dev/null | tr -d ' ')
  calls=${calls:-0}
  hit=""
  if [[ -s $root/fault-call ]]; then
    hit=$(head -n 1 "$root/fault-call" | cut -d' ' -f2-)
    hit=${hit#KILL }
    hit=${hit#ENOSPC }
    hit=${hit/#ENOSPC-from/full from}
    hit=${hit//"$root/"/}
  fi
}

# ---- The checks ----------------------------------------------------------------

problem=""

fail() { problem+="${problem:+; }$*"; }

# The file or folder of a recorded version.
version_path() {
  case $format in
    7-Zip) echo "$backups/$1.7z" ;;
    *) echo "$backups/$1" ;;
  esac
}

# Compares the version named $1 with the snapshot of its number.
# After a kill ($2 = "killed") the version may still wait under a hidden
# name ending in its own (staged, or moved aside) for the next run to finish
# or undo the commit; that copy must then be complete.
check_version() {
  local name=$1 number path tree hidden waiting=""
  number=$(version_number "$name") || { fail "index names '$name', no version name"; return; }
  path=$(version_path "$name")
  if [[ ! -e $path && ! -L $path && ${2:-} == killed ]]; then
    for hidden in "${path%/*}"/.*"${path##*/}"; do
      if [[ -e $hidden && ! -L $hidden ]]; then
        path=$hidden waiting=${hidden##*/}
        break
      fi
    done
  fi
  if [[ ! -e $path && ! -L $path ]]; then
    fail "recorded version $name is missing"
    return
  fi
  if [[ ! -d $root/snapshots/$number ]]; then
    fail "recorded version $name has a number no backup was given"
    return
  fi
  tree=$path
  if [[ $format == 7-Zip ]]; then
    tree=$root/unpacked
    rm -rf "$tree"
    if ! 7zz x -y -snld20 "-o$tree" "$path" >"$root/unpack.log" 2>&1; then
      fail "recorded version $name does not unpack: $(tail -n 2 "$root/unpack.log" | tr '\n' ' ')"
      return
    fi
  fi
  if ! diff -r --no-dereference "$root/snapshots/$number" "$tree" \
    >"$root/diff.log" 2>&1; then
    fail "recorded version $name${waiting:+ (as $waiting)} differs from its project: $(head -n 3 "$root/diff.log" | tr '\n' ' ')"
  fi
}

# (a): every slot of the index names a complete version. Sets recorded.
# $1 = "killed" allows versions waiting under a hidden name (check_version).
check_index() {
  local settings=$backups/backupSettings.ini count slot name
  recorded=()
  if [[ ! -f $settings || -L $settings ]]; then
    fail "backupSettings.ini is gone"
    return
  fi
  if [[ $(ini_value "$settings" Format AppName) != "$format" ]]; then
    fail "backupSettings.ini lost its format"
    return
  fi
  count=$(ini_value "$settings" 'Backup Index' Number)
  count=${count:-0}
  if ((count > limit)); then fail "index counts $count versions, limit $limit"; fi
  for ((slot = 1; slot <= limit; slot++)); do
    name=$(ini_value "$settings" 'Backup Index' "$slot")
    if ((slot <= count)) && [[ -z $name ]]; then
      fail "index slot $slot of $count is empty"
    fi
    [[ -n $name ]] || continue
    recorded+=("$name")
    check_version "$name" "${1:-}"
  done
}

# The counters and the version list of the index, to tell whether a run
# changed them.
index_state() {
  local settings=$backups/backupSettings.ini slot
  printf '%s ' "$(ini_value "$settings" 'Number Of Backups' ActualNum)" \
    "$(ini_value "$settings" 'Number Of Backups' 'Last Bak')" \
    "$(ini_value "$settings" 'Backup Index' Number)"
  for ((slot = 1; slot <= limit; slot++)); do
    printf '%s ' "$(ini_value "$settings" 'Backup Index' "$slot")"
  done
}

# A finished run recorded the version of number $1 (check_index has seen
# that every recorded version is complete).
check_recorded() {
  local expected=$1 last name newest=""
  last=$(ini_value "$backups/backupSettings.ini" 'Number Of Backups' ActualNum)
  for name in "${recorded[@]}"; do
    [[ $(version_number "$name") == "$expected" ]] && newest=$name
  done
  if [[ ${last:-0} != "$expected" || -z $newest ]]; then
    fail "status $status but no version $expected recorded (last number ${last:-none})"
  fi
}

# What the run with a fault may have done to the index: a finished run
# (0, or 23 for files it could not read) recorded its version; a failed one
# changed nothing; a killed one either changed nothing or recorded it all.
check_fault_outcome() {
  local expected=$1 before=$2
  case $status in
    0 | 23) check_recorded "$expected" ;;
    137) [[ $(index_state) == "$before" ]] || check_recorded "$expected" ;;
    *)
      [[ $(index_state) == "$before" ]] ||
        fail "failed run (status $status) changed the index: '$before' became '$(index_state)'"
      ;;
  esac
}

# A fault the shim did not make would pass every check unseen: a call it
# reached must be named in its log, and a kill must have ended the program.
check_fault_met() {
  local mode=$1 n=$2
  ((calls >= n)) || return 0
  [[ -n $hit ]] || fail "the shim reached call $n but made no fault there"
  # A call on the replaced version's trash is made by the process that
  # deletes it, once the backup has ended: the kill ends that process.
  if [[ $mode == KILL ]] && ((status != 137)) && [[ $hit != *.ostrel-old.* ]]; then
    fail "the kill at call $n did not end the program"
  fi
}

# (b): the run without a fault made the version its number promised.
check_clean_run() {
  local expected=$1
  if ((status != 0)); then
    fail "backup after the fault ended with status $status: $(grep -v 'Backing up' "$root/last-run.log" | head -n 2 | tr '\n' ' ')"
    return
  fi
  if awk -v s="$seconds" 'BEGIN { exit !(s > 3) }'; then
    fail "backup after the fault took ${seconds}s"
  fi
  check_recorded "$expected"
  check_newest_kept "$expected"
}

# Nothing recorded was dropped on the way: numbers go up by one for each
# recorded version, so after version N the index holds N and the versions
# just before it, as many as the limit keeps.
check_newest_kept() {
  local expected=$1 name have=() want=() number
  for name in "${recorded[@]}"; do
    number=$(version_number "$name") && have+=("$number")
  done
  for ((number = expected; number > expected - limit && number > 0; number--)); do
    want+=("$number")
  done
  local sorted_have sorted_want
  sorted_have=$(printf '%s\n' "${have[@]}" | sort -n | tr '\n' ' ')
  sorted_want=$(printf '%s\n' "${want[@]}" | sort -n | tr '\n' ' ')
  if [[ $sorted_have != "$sorted_want" ]]; then
    fail "index holds versions ${sorted_have:-none}instead of the newest: $sorted_want"
  fi
}

# (c): no hidden leftovers; unrecorded visible entries are only listed.
check_leftovers() {
  local entry name known
  strays=""
  for entry in "$backups"/.* "$backups"/*; do
    name=${entry##*/}
    case $name in
      . | .. | backupSettings.ini | Exclusions.ini | BakReport.log) continue ;;
    esac
    [[ -e $entry || -L $entry ]] || continue
    if [[ $name == .* ]]; then
      [[ $kept_hidden == *" $name "* ]] || fail "hidden leftover $name"
      continue
    fi
    known=0
    for recorded_name in "${recorded[@]}"; do
      [[ $(version_path "$recorded_name") == "$entry" ]] && known=1
    done
    ((known)) || strays+=" $name"
  done
}

# A write of a settings file or of the report that was cut short leaves
# ".<file>.XXXXXX" beside it. The program removes such a file only once it
# is a minute old (a younger one may be another process's write going on),
# so the check ages them instead of waiting.
age_temp_files() {
  local file
  for file in "$backups"/.{backupSettings.ini,Exclusions.ini,BakReport.log}.??????; do
    [[ -f $file && ! -L $file ]] && touch -d '-2 minutes' "$file"
  done
  return 0
}

# ---- One pass over one format ---------------------------------------------------

# Stops at the first broken check: says what broke and keeps the scratch.
# Going on instead, the next point starts from a new backup folder.
report_point() {
  local line=$1
  if [[ -z $problem ]]; then
    printf '%s  ok%s\n' "$line" "${strays:+  (unrecorded:$strays)}"
    return
  fi
  printf '%s  BROKEN: %s\n' "$line" "$problem"
  keep_scratch=1
  broken=$((broken + 1))
  problem=""
  if ((keep_going)); then
    need_fresh=1
    return
  fi
  printf 'fault-injection: stopped; scratch kept in %s (last output: %s)\n' \
    "$root" "$root/last-run.log" >&2
  exit 1
}

# A backup without a fault, checked like the one after a fault.
clean_backup() {
  change_project
  snapshot_next
  local expected=$next
  run_backup clean
  check_index
  check_clean_run "$expected"
  check_leftovers
}

# A new project and backup folder with three clean versions, so that each
# later one replaces another.
fresh_project() {
  local i
  fresh=$((fresh + 1))
  setup_project "$format" "$archiver" "$folder-$fresh"
  need_fresh=0
  for i in 1 2 3; do
    strays=""
    clean_backup
    report_point "$format warm-up $i: status $status, ${seconds}s, $calls calls"
  done
}

run_pass() {
  format=$1 archiver=$2 folder=$3
  local i n mode half total
  fresh_project
  total=$calls
  if ((total < 2)); then
    echo "fault-injection: a backup made $total counted calls; is the shim loaded?" >&2
    exit 1
  fi
  echo "$format: one backup makes $total counted calls"
  half=$(((points + 1) / 2))
  for ((i = 0; i < points; i++)); do
    if ((i % 2 == 0)); then
      mode=ENOSPC
      n=$((1 + (i / 2) * total / half))
    else
      mode=KILL
      n=$((1 + ((i / 2) * total + total / 2) / half))
    fi
    strays=""
    ((!need_fresh)) || fresh_project
    change_project
    snapshot_next
    local expected=$next before
    before=$(index_state)
    run_backup "$mode" "$n"
    local fault_line="$format $mode at $n/$total"
    if ((calls >= n)); then
      fault_line+=" (${hit:-?})"
    else
      fault_line+=" (not reached: $calls calls)"
    fi
    fault_line+=": status $status"
    fault_line+=", ${seconds}s"
    check_fault_met "$mode" "$n"
    if ((status == 137)); then
      check_index killed
    else
      check_index
    fi
    check_fault_outcome "$expected" "$before"
    [[ -z $problem ]] || problem="after the fault: $problem"
    if [[ -z $problem ]]; then
      age_temp_files
      clean_backup
      [[ -z $problem ]] || problem="after the clean run: $problem"
      fault_line+="; clean run ${seconds}s"
    fi
    report_point "$fault_line"
    points_run=$((points_run + 1))
  done
}

points_run=0 broken=0 fresh=0 need_fresh=0
started=$SECONDS
run_pass Folders non folders
if command -v 7zz >/dev/null; then
  run_pass 7-Zip "$(command -v 7zz)" sevenzip
else
  echo "7zz is not on PATH: the 7-Zip pass is left out"
fi
elapsed=$((SECONDS - started))
if ((broken)); then
  echo "fault-injection: $broken of $points_run points broke a check (${elapsed}s); scratch kept in $scratch"
  exit 1
fi
echo "fault-injection: all $points_run points kept every version (${elapsed}s)"
