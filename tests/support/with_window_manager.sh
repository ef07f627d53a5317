#!/bin/sh
# Runs a command on the current X display with a window manager, as the
# person's desktop has one: the toolkit then waits for the manager's answer
# before a window's first show completes, which a bare display never makes
# it do. Starts openbox, waits until it manages the screen, runs the
# command and stops openbox again; the command's status is the script's.
set -u
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$manager" 2>/dev/null; then
    echo "with_window_manager: openbox did not start" >&2
    kill "$manager" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
