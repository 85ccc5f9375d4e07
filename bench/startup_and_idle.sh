#!/usr/bin/env bash
# Whole-program figures beside the floor every Qt game pays: launch to shown window and
# resident memory 5 s after launch, for an empty Qt window of the game's size and for the
# game, launched in turns (RUNS each) under Xvfb; then the CPU a game uses over 20 s while
# it is played with one click a second. Prints medians and the game's ratio to the floor.
# Figures, not pass/fail: other programs on the machine move the times (the CPU-to-window
# column moves least), so compare figures taken in one run.
#
#   bench/startup_and_idle.sh [BUILD_DIR [RUNS]]      (default build/release, 5)
#
# Sound: SDL_AUDIODRIVER defaults to "dummy", a device that takes the sound and discards
# it, so the audio code runs as on a machine with sound; set it to measure another.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-5}
game="$PWD/$build/app/tavimo"
bare="$PWD/$build/bench/startup/tavimo_bare_window"
probe="$PWD/$build/bench/startup/tavimo_launch_probe"
for f in "$game" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "missing $f: build the game and bench/startup first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build" # the game finds its clips in sound/ here

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/^$1=//p" <<<"$2"; }
stop() {
  kill "$1" 2>/dev/null || return 0
  while kill -0 "$1" 2>/dev/null; do sleep 0.05; done
}

# One launch: prints "shown_ms cpu_ms rss_kib" and stops the program.
launch() {
  local title=$1 program=$2 out
  out=$("$probe" "$title" 5 "$program")
  stop "$(field pid "$out")"
  echo "$(field shown_ms "$out") $(field cpu_ms "$out") $(field rss_kib "$out")"
}

echo "conditions: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), SDL_AUDIODRIVER=$SDL_AUDIODRIVER, $runs runs each, interleaved"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((i = 1; i <= runs; i++)); do
  echo "bare $(launch Bare "$bare")" >>"$results"
  echo "game $(launch Tavimo "$game")" >>"$results"
done

med() { awk -v who="$1" -v n="$2" '$1 == who {print $n}' "$results" | median; }
declare -A shown cpu rss
for who in bare game; do
  shown[$who]=$(med "$who" 2)
  cpu[$who]=$(med "$who" 3)
  rss[$who]=$(med "$who" 4)
done
row() { printf '%-22s %14s %14s %20s\n' "$@"; }
row "" "launch to shown" "CPU to shown" "RSS 5 s after start"
row "bare Qt window" "${shown[bare]} ms" "${cpu[bare]} ms" "$(awk -v k="${rss[bare]}" 'BEGIN {printf "%.1f MiB", k / 1024}')"
row "Tavimo" "${shown[game]} ms" "${cpu[game]} ms" "$(awk -v k="${rss[game]}" 'BEGIN {printf "%.1f MiB", k / 1024}')"
row "Tavimo / bare" \
  "$(awk -v a="${shown[game]}" -v b="${shown[bare]}" 'BEGIN {printf "%.2fx", a / b}')" \
  "$(awk -v a="${cpu[game]}" -v b="${cpu[bare]}" 'BEGIN {printf "%.2fx", a / b}')" \
  "$(awk -v a="${rss[game]}" -v b="${rss[bare]}" 'BEGIN {printf "%+.1f MiB", (a - b) / 1024}')"
echo "goals: launch to shown at most 1.40x, RSS at most +8.0 MiB"

# A played game: Start, then one click a second on the board for 20 s (alternately two
# neighbouring cells, so some clicks select and some try a swap).
out=$("$probe" Tavimo 1 "$game")
pid=$(field pid "$out")
wid=$(xdotool search --name '^Tavimo$' | head -1)
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
click 20 20 # Start
sleep 1
hz=$(getconf CLK_TCK)
cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
for ((s = 0; s < 20; s++)); do
  if ((s % 2)); then click 175 216; else click 225 216; fi
  sleep 1
done
cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
rss1=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
stop "$pid"
awk -v t=$((cpu1 - cpu0)) -v hz="$hz" -v r="$rss1" \
  'BEGIN {printf "played game: %.2f s of CPU per 20 s, one click a second; %.1f MiB resident\n", t / hz, r / 1024}'
