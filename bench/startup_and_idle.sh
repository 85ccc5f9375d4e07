#!/usr/bin/env bash
# Whole-program figures: time from launch to the shown window, memory, and the CPU a
# running game uses while nobody plays. Needs a built game (default build/release)
# and Xvfb + xdotool. Figures, not pass/fail.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game="$PWD/$build/ui/tavimo"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
command -v xdotool >/dev/null && command -v xwininfo >/dev/null ||
  { echo "needs xdotool and x11-utils (apt-get install xdotool x11-utils)" >&2; exit 1; }

measure() {
  cd "$build"
  local t0 pid ticks hz rss0 rss1 cpu0 cpu1
  t0=$(date +%s%N)
  ./ui/tavimo 2>/dev/null &
  pid=$!
  xdotool search --sync --onlyvisible --name '^Tavimo$' >/dev/null
  echo "launch to shown window: $(( ($(date +%s%N) - t0) / 1000000 )) ms"
  sleep 1
  rss0=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  echo "memory at start: $(( rss0 / 1024 )) MiB resident"

  # Start a game through its toolbar button, then leave it running.
  local wid x y
  wid=$(xdotool search --onlyvisible --name '^Tavimo$' | head -1)
  x=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $NF}')
  xdotool mousemove $((x + 20)) $((y + 20)) click 1
  sleep 2
  import -window root /tmp/tavimo-idle.png 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  cpu0=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep 10
  cpu1=$(awk '{print $14 + $15}' /proc/$pid/stat)
  rss1=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  echo "idle game, 10 s: $(( (cpu1 - cpu0) * 1000 / hz / 10 )) ms of CPU per second ($(( (cpu1 - cpu0) * 100 / hz / 10 ))% of one core)"
  echo "memory while playing: $(( rss1 / 1024 )) MiB resident"
  kill "$pid"
}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
measure
