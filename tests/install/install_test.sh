#!/usr/bin/env bash
# Installs the built program into a temporary prefix, as
# `cmake --install BUILD --prefix P` does for a person, and checks what a
# desktop finds there: every file in its place, the menu entry and the
# AppStream data valid, the icons at the size their folder names, a man page
# that renders without warnings, and a program that runs and names the
# version it was built as, a command program that links no GUI library and
# hands the window over to the window program.
#   install_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$1
version=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "install_test: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
expected=(
  bin/ostrel
  libexec/ostrel/ostrel-window
  share/applications/ostrel.desktop
  share/metainfo/io.github.ostrel.Ostrel.metainfo.xml
  share/man/man1/ostrel.1
  share/icons/hicolor/scalable/apps/ostrel.svg
)
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/ostrel.png")
done
for file in "${expected[@]}"; do
  [[ -f $prefix/$file ]] || fail "missing $file"
done
for program in bin/ostrel libexec/ostrel/ostrel-window; do
  [[ -x $prefix/$program ]] || fail "$program is not executable"
done

# The command program links no GUI library; the window program does.
gui_needed() { readelf -d "$1" | grep NEEDED | grep -Ei 'wx|gtk' || true; }
[[ -z $(gui_needed "$prefix/bin/ostrel") ]] ||
  fail "bin/ostrel links a GUI library: $(gui_needed "$prefix/bin/ostrel")"
[[ -n $(gui_needed "$prefix/libexec/ostrel/ostrel-window") ]] ||
  fail "the window program links no wx"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", $1*2^24 + $2*2^16 + $3*2^8 + $4,
                           $5*2^24 + $6*2^16 + $7*2^8 + $8 }'
}
for size in "${sizes[@]}"; do
  png=$share/icons/hicolor/${size}x${size}/apps/ostrel.png
  [[ -f $png ]] || continue
  got=$(png_size "$png")
  [[ $got == "${size}x${size}" ]] || fail "$png is $got"
done

desktop-file-validate "$share/applications/ostrel.desktop" ||
  fail "ostrel.desktop does not validate"
# The entry starts the installed program by name and shows its icon.
grep -qx 'Exec=ostrel' "$share/applications/ostrel.desktop" ||
  fail "ostrel.desktop does not run ostrel"
grep -qx 'Icon=ostrel' "$share/applications/ostrel.desktop" ||
  fail "ostrel.desktop does not show the ostrel icon"

metainfo=$share/metainfo/io.github.ostrel.Ostrel.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  fail "the metainfo does not validate: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metainfo has no release $version"

man_warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z \
  "$share/man/man1/ostrel.1" 2>&1) || fail "groff failed on ostrel.1"
[[ -z $man_warnings ]] || fail "ostrel.1 renders with warnings: $man_warnings"
grep -q "\"Ostrel $version\"" "$share/man/man1/ostrel.1" ||
  fail "ostrel.1 does not name version $version"
for section in NAME SYNOPSIS DESCRIPTION REFERENCES "EXIT STATUS" FILES \
  ENVIRONMENT; do
  grep -qx "\.SH \"\?$section\"\?" "$share/man/man1/ostrel.1" ||
    fail "ostrel.1 has no $section section"
done

# Run with no display: --version must answer before anything wants one.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/ostrel" --version) ||
  fail "the installed ostrel --version failed"
[[ $answer == "ostrel $version" ]] ||
  fail "the installed ostrel --version said: $answer"

# With a display named, the installed command program hands the window
# over to the installed window program, which finds no server there.
runtime=$prefix/run
mkdir -m 700 "$runtime"
told=$(env -u WAYLAND_DISPLAY -u OSTREL_NO_GUI DISPLAY=:9999 \
  XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$prefix/config" \
  "$prefix/bin/ostrel" 2>&1 </dev/null) && status=0 || status=$?
[[ $status == 69 && $told == *"the window needs a display"* &&
  $told != *"window program"* ]] ||
  fail "the installed window program did not take over ($status): $told"

if ((failures > 0)); then
  echo "install_test: $failures failure(s)" >&2
  exit 1
fi
echo "install_test: everything installed in its place"
