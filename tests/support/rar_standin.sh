#!/bin/sh
# Stands in for RAR in tests: speaks only the two command lines the system
# runs, with tar underneath.
#   a -r ARCHIVE         packs the working folder into ARCHIVE (adds to an
#                        existing one, as RAR does)
#   X -o+ ARCHIVE DEST/  unpacks ARCHIVE into DEST, replacing files
# Exits 0 on success, 2 on a failure, 7 on any other command line.
set -eu

if [ "$#" -eq 3 ] && [ "$1" = a ] && [ "$2" = -r ]; then
  if [ -e "$3" ]; then
    tar -rf "$3" . || exit 2
  else
    tar -cf "$3" . || exit 2
  fi
  exit 0
fi

if [ "$#" -eq 4 ] && [ "$1" = X ] && [ "$2" = -o+ ]; then
  [ -f "$3" ] || exit 2
  mkdir -p "$4" || exit 2
  tar -xf "$3" -C "$4" || exit 2
  exit 0
fi

echo "rar stand-in: unknown command line: $*" >&2
exit 7
