#!/bin/sh
# Starts the game on the demo data built in BUILD/game. Without a display it says so and how
# to run headless instead.
set -eu
build="$1"
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open a window."
  echo "Run it on a desktop session, or headless, for example:"
  echo "  $build/src/app/larkspur --data $build/game --headless --frames 600 --screenshot shot.png"
  exit 1
fi
exec "$build/src/app/larkspur" --data "$build/game" "$@"
