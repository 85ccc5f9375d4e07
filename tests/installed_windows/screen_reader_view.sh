#!/usr/bin/env bash
# What a Windows screen reader is given, as a UI Automation client of our own reads it from the
# installed game under Wine 10 (Debian 13's, in the root of scripts/wine10-root.sh; Debian 12's
# Wine 8 cannot host such a client): the board's 64 cells with their names, a focus change on
# each cursor move, and the cursor's cell focused after F2 and after a pause and its resume.
#
#   tests/installed_windows/screen_reader_view.sh SETUP.exe UIA_CLIENT.exe WORKDIR
#
# WORKDIR is emptied and holds the Wine prefix, the client's transcript and the game's log.
# Wine 10 leaves UI Automation's notification handlers unimplemented, so the notifications the
# game raises are checked by the accessibility tests instead (a stand-in for the raise).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$(realpath "$1")"
client="$(realpath "$2")"
work="$3"

fail() {
  echo "screen reader view: FAIL: $*" >&2
  [ -f "$work/client.out" ] && { echo "--- what the client saw:" >&2; tail -40 "$work/client.out" >&2; }
  exit 1
}
step() { echo "screen reader view: $*"; }

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
work="$(realpath "$work")"
root=$("$repo/scripts/wine10-root.sh" | tail -1)
cp "$setup" "$work/setup.exe"
cp "$client" "$work/uia_client.exe"

pids=()
# Wine inside the root; the work folder is seen at the same path there.
inside() {
  "$repo/scripts/wine10-root.sh" --run "$work" env HOME="$work/home" WINEPREFIX="$work/wine" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$work/runtime" "$@"
}
cleanup() {
  [ -n "${DISPLAY:-}" ] && inside wineserver -k >/dev/null 2>&1 || true
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

step "Wine $(inside wine --version) in $root"
# (Debian's Wine 10 without its 32-bit half reports a failure for the 32-bit folders; the prefix is whole.)
inside timeout 300 wineboot --init </dev/null >"$work/wineboot.log" 2>&1 || true
inside timeout 60 wineserver -w || true # the registry is written as the server ends
[ -f "$work/wine/system.reg" ] && [ -d "$work/wine/drive_c/windows/system32" ] ||
  fail "wineboot did not create the prefix: $(cat "$work/wineboot.log")"
inside timeout 120 wine "$work/setup.exe" /S </dev/null >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
[ -f "$work/wine/drive_c/Program Files/Tavimo/tavimo.exe" ] || fail "no tavimo.exe in C:\\Program Files\\Tavimo"

step "starting the game and the client"
(
  set +e
  WINEQT_FORCE_STDERR_LOGGING=1 inside timeout 300 wine 'C:\Program Files\Tavimo\tavimo.exe' --seed 99 \
    </dev/null >"$work/game.log" 2>&1
  echo $? >"$work/game.rc"
) &
pids+=($!)
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Tavimo$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Without a window manager, keys go to the window under the pointer: the status bar's.
xdotool mousemove $((X + 200)) $((Y + HEIGHT - 8))

mkfifo "$work/client.in"
(inside timeout 300 wine "$work/uia_client.exe" <"$work/client.in" >"$work/client.out" 2>"$work/client.err") &
pids+=($!)
exec 7>"$work/client.in"
# The transcript from line $1 on holds a line matching $2 (an extended regular expression),
# within $3 seconds (default 10).
seen_since() {
  local i
  for i in $(seq $((${3:-10} * 10))); do
    tail -n +"$1" "$work/client.out" 2>/dev/null | grep -qE "$2" && return 0
    sleep 0.1
  done
  return 1
}
lines() { wc -l <"$work/client.out"; }
seen_since 1 '^(READY|ERROR)' 60 || fail "the client did not start: $(cat "$work/client.err")"
grep -q '^ERROR' "$work/client.out" && fail "the client stopped: $(grep '^ERROR' "$work/client.out")"

# The name's digits, in order, are its row and column.
place_of() { sed 's/[^0-9]//g' <<<"$1"; }
tree() {
  local from
  from=$(($(lines) + 1))
  echo tree >&7
  seen_since "$from" '^END$' 60 || fail "the tree was not read"
  tail -n +"$from" "$work/client.out" | sed '/^END$/q' >"$work/tree-$1.txt"
}

step "F2: the cursor's cell has the focus"
from=$(($(lines) + 1))
xdotool key F2
seen_since "$from" '^FOCUS DataItem "[^"0-9]*1[^"0-9]+1[^"0-9]*"' ||
  fail "after F2 the focus did not reach the cursor's cell (row 1, column 1)"

step "the 64 cells, named as on Linux"
tree after-start
cells=$(grep -E '^ELEMENT [0-9]+ DataItem ' "$work/tree-after-start.txt" | sed 's/^ELEMENT [0-9]* DataItem //')
[ "$(grep -c . <<<"$cells")" = 64 ] || fail "$(grep -c . <<<"$cells") cells in the tree, not 64: $(cat "$work/tree-after-start.txt")"
grep -qE '^ELEMENT [0-9]+ Group ' "$work/tree-after-start.txt" || fail "no group holds the cells"
i=0
while IFS= read -r name; do
  expected="$((i / 8 + 1))$((i % 8 + 1))"
  [ "$(place_of "$name")" = "$expected" ] || fail "cell $((i + 1)) is named $name, not for row $((i / 8 + 1)), column $((i % 8 + 1))"
  i=$((i + 1))
done <<<"$cells"
# Row 5 of seed 99 begins frog frog dog frog: the animal (before the first mark) says so.
animal() { sed -n "$1p" <<<"$cells" | sed 's/^"//; s/[，,].*//'; }
a1=$(animal 33) a2=$(animal 34) a3=$(animal 35) a4=$(animal 36)
[ -n "$a1" ] && [ "$a1" = "$a2" ] && [ "$a1" = "$a4" ] && [ "$a3" != "$a1" ] ||
  fail "row 5 is named '$a1' '$a2' '$a3' '$a4', not as seed 99 deals it (frog frog dog frog)"

step "a focus change at each cursor move"
for move in "Right 1 1" "Right 1 2" "Down 2 2" "Left 2 1" "Up 1 1"; do
  read -r key row col <<<"$move"
  from=$(($(lines) + 1))
  xdotool key "$key"
  seen_since "$from" "^FOCUS DataItem \"[^\"0-9]*$row[^\"0-9]+$col[^\"0-9]*\"" ||
    fail "$key did not move the focus to row $row, column $col"
done

step "P, P: the cursor's cell has the focus again"
xdotool key Right # to row 1, column 2
seen_since "$from" '^FOCUS DataItem "[^"0-9]*1[^"0-9]+2[^"0-9]*"' || fail "Right did not reach row 1, column 2"
xdotool key p
sleep 1
from=$(($(lines) + 1))
xdotool key p
seen_since "$from" '^FOCUS DataItem "[^"0-9]*1[^"0-9]+2[^"0-9]*"' ||
  fail "after the resume the focus did not come back to the cursor's cell (row 1, column 2)"

step "quitting"
echo quit >&7
exec 7>&-
xdotool key ctrl+q
for _ in $(seq 100); do [ -f "$work/game.rc" ] && break; sleep 0.1; done
[ "$(cat "$work/game.rc" 2>/dev/null)" = 0 ] || fail "the game did not quit with 0: $(cat "$work/game.log")"
step "passed"
