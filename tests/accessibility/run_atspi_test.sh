#!/usr/bin/env bash
# Starts the game as a screen reader meets it: its own session bus (with the accessibility bus
# and registry it activates), its own Xvfb, Qt's AT-SPI bridge on; then reads it with pyatspi.
#   run_atspi_test.sh GAME CLIP_FOLDER_PARENT
# Run under dbus-run-session (the ctest command does so).
set -euo pipefail
game=$1
workdir=$2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # the system's: pyatspi is a Debian package, not on other interpreters' paths
scratch=$(mktemp -d)

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$scratch"; }
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to a file.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$scratch/display" >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
display=$(cat "$scratch/display")
export DISPLAY=":$display"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy
# A fixed deal, and records in a folder of the test's own.
export XDG_CONFIG_HOME XDG_DATA_HOME
XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
(cd "$workdir" && exec "$game" --seed 7) &
pids+=("$!")
"$python" "$here/atspi_test.py"
