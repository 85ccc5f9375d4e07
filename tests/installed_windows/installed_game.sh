#!/usr/bin/env bash
# The Windows installer, as a player would use it, under Wine in a screen of its own (Xvfb):
# a silent install, whose shortcut and uninstall entry show the program's full icon set; the game
# started from C:\ shows its window; while it runs, the installer and the uninstaller refuse with
# exit code 3 and change nothing; Start deals the board of the seed, pixel for pixel as on Linux;
# the start and clearing sounds reach the sound device (an ALSA file sink); a switch is
# remembered; Quit exits with 0; a silent uninstall leaves no file of the program, and keeps the
# player's switches; installed to C:\游戏\Tavimo, the uninstaller removes the C:\游戏 it made
# when empty, and keeps it with what the player put there.
#
#   tests/installed_windows/installed_game.sh SETUP.exe WORKDIR
#
# WORKDIR is emptied and holds the Wine prefix, the screen and what went wrong.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
setup="$(realpath "$1")"
work="$2"
references="$repo/tests/ui/reference"
screen="python3 $here/screen.py"

fail() { echo "installed game: FAIL: $*" >&2; exit 1; }
step() { echo "installed game: $*"; }

rm -rf "$work"
mkdir -p "$work/home" "$work/fb"
work="$(realpath "$work")"
# A home of its own: Wine's prefix and the ALSA configuration are the test's.
export HOME="$work/home" WINEPREFIX="$work/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Paths in Chinese reach Wine's command line as UTF-8.
export LC_ALL=C.UTF-8
# The game as a player starts it: the test command's choices for its own tests (off-screen
# windows, SDL's silent driver) would reach the game through Wine.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SDL_AUDIODRIVER SDL_VIDEODRIVER PULSE_SERVER
# No sound server of another test's: Wine would play to it rather than to ALSA's file sink.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# The sound device writes what it plays to a file.
sound="$work/sound.raw"
cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "$sound"
  format "raw"
}
EOF

pids=()
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

# The screen: its frame buffer is a file (XWD) the test reads.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
frame="$work/fb/Xvfb_screen0"
# The pointer away from the window: Xvfb draws it into the frame buffer.
park_pointer() { xdotool mousemove 1020 760; }

mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
timeout 300 wineboot --init </dev/null >/dev/null 2>&1 || fail "wineboot did not create the prefix"
# And Wine's own choice pinned to ALSA.
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1 || fail "cannot choose Wine's ALSA driver"
drive_c="$WINEPREFIX/drive_c"
( cd "$drive_c" && find . -type f | sort ) >"$work/files-before.txt"

# --- install ------------------------------------------------------------------
step "installing silently"
timeout 120 wine "$setup" /S </dev/null >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
installed="$drive_c/Program Files/Tavimo"
[ -f "$installed/tavimo.exe" ] || fail "no tavimo.exe in C:\\Program Files\\Tavimo"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$installed/translations/qtbase_zh_CN.qm" ] || fail "no Qt Chinese translation in translations\\"
[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavimo.lnk" ] || fail "no Start-menu entry"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo'
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
version=$(basename "$setup" | sed -n 's/^Tavimo-\(.*\)-setup\.exe$/\1/p')
for value in "DisplayName    REG_SZ    Tavimo" "DisplayVersion    REG_SZ    $version" \
             "DisplayIcon    REG_SZ    C:\\Program Files\\Tavimo\\tavimo.exe,0" \
             "UninstallString    REG_SZ    \"C:\\Program Files\\Tavimo\\uninstall.exe\""; do
  grep -qF "$value" <<<"$registered" || fail "the uninstaller's registration lacks '$value': $registered"
done

# What Windows shows for the program (Explorer, the shortcut, the uninstall entry's ",0"): its
# first icon group, which must be the full set and not MAINICON.
x86_64-w64-mingw32-gcc -municode -O2 -o "$work/icon_pick.exe" "$here/icon_pick.c" -static -lgdi32 -lshell32 ||
  fail "cannot build the icon check"
wine "$work/icon_pick.exe" 'C:\Program Files\Tavimo\tavimo.exe' IDI_ICON1 MAINICON </dev/null >"$work/icon-pick.log" 2>&1 ||
  fail "Windows does not pick the full icon set first: $(tr -d '\r' <"$work/icon-pick.log")"
step "$(tr -d '\r' <"$work/icon-pick.log")"

# --- the game -----------------------------------------------------------------
step "starting the game from C:\\"
park_pointer
(
  cd "$drive_c"
  set +e
  WINEQT_FORCE_STDERR_LOGGING=1 timeout 120 wine 'C:\Program Files\Tavimo\tavimo.exe' --seed 99 \
    </dev/null >"$work/game.log" 2>&1
  echo $? >"$work/game.rc"
) &
game=$!
pids+=($game)
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Tavimo$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 401 ] && [ "$HEIGHT" = 462 ] || fail "the window is ${WIDTH}x$HEIGHT, not 401x462"
x=$X y=$Y

# Polls until the board area matches the reference, for at most 10 s.
board_shows() {
  local i
  for i in $(seq 50); do
    $screen board "$frame" "$references/$1@1x.png" "$x" "$y" "$work/shown-$1.png" >"$work/compare-$1.txt" && return 0
    sleep 0.2
  done
  return 1
}
board_shows window-before-first-game || fail "the empty board differs: $(cat "$work/compare-window-before-first-game.txt"); shown: $work/shown-window-before-first-game.png"

# While the game runs, neither an install over it nor an uninstall may touch it.
step "the installer and the uninstaller refuse while the game runs"
before_sum=$(cd "$installed" && find . -type f | sort | xargs -d '\n' md5sum)
set +e
timeout 120 wine "$setup" /S </dev/null >"$work/setup-running.log" 2>&1
setup_rc=$?
# In place (_?=), so that the exit code is the uninstaller's own, not that of the copy it starts.
# _?= takes the rest of the command line unquoted, which only cmd hands on as it is.
printf '@"C:\\Program Files\\Tavimo\\uninstall.exe" /S _?=C:\\Program Files\\Tavimo\r\n@exit /b %%errorlevel%%\r\n' \
  >"$work/uninstall-in-place.bat"
timeout 120 wine cmd /c "Z:${work//\//\\}\\uninstall-in-place.bat" </dev/null >"$work/uninstall-running.log" 2>&1
uninstall_rc=$?
# And as the installed-apps list starts it: through the copy, which must refuse as well.
timeout 120 wine "$installed/uninstall.exe" /S </dev/null >"$work/uninstall-running-copy.log" 2>&1
sleep 3
set -e
[ "$setup_rc" = 3 ] || fail "the installer over a running game exited with $setup_rc, not 3"
[ "$uninstall_rc" = 3 ] || fail "the uninstaller of a running game exited with $uninstall_rc, not 3"
[ "$(cd "$installed" && find . -type f | sort | xargs -d '\n' md5sum)" = "$before_sum" ] ||
  fail "a refused install or uninstall changed the installed files"
wine reg query "$key" >/dev/null 2>&1 || fail "a refused uninstall removed the registration"

# Sound: non-zero samples written after byte OFFSET of the sink's file, within 5 s.
size_of() { stat -c %s "$sound" 2>/dev/null || echo 0; }
heard_after() {
  local i
  for i in $(seq 25); do
    [ -f "$sound" ] && [ "$(tail -c +"$(($1 + 1))" "$sound" | tr -d '\0' | wc -c)" -gt 0 ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits until the sink has written half a second of silence: the last clip is over.
quiet() {
  local i
  for i in $(seq 50); do
    sleep 0.2
    [ "$(tail -c 96000 "$sound" | tr -d '\0' | wc -c)" = 0 ] && return 0
  done
  return 1
}

click() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; sleep 0.3; park_pointer; }

step "Start"
before=$(size_of)
click 18 20 # Start
board_shows window-after-start-seed-99 || fail "the board after Start differs from the Linux reference: $(cat "$work/compare-window-after-start-seed-99.txt"); shown: $work/shown-window-after-start-seed-99.png"
heard_after "$before" || fail "the start sound was not played"
quiet || fail "the sound device never went quiet after the start sound"

step "a swap that clears a line"
before=$(size_of)
# Row 4 of seed 99: frog frog dog frog…; the dog and the frog right of it swap.
click 125 266
click 175 266
heard_after "$before" || fail "the clearing sound was not played"

step "a sound switch, through the Sound menu"
click 88 20 # the Sound button's arrow
click 90 97 # 消除: the clearing sound off
switches=""
for _ in $(seq 25); do
  switches=$(cd "$drive_c" && find users -path '*/AppData/*' -name settings.ini | head -1)
  [ -n "$switches" ] && break
  sleep 0.2
done
[ -n "$switches" ] || fail "no switches file was written in the user's application data"

step "Quit"
click 190 20 # Quit
for _ in $(seq 100); do [ -f "$work/game.rc" ] && break; sleep 0.1; done
[ -f "$work/game.rc" ] || fail "the game did not exit after Quit"
[ "$(cat "$work/game.rc")" = 0 ] || fail "the game exited with $(cat "$work/game.rc"): $(cat "$work/game.log")"

# --- uninstall ----------------------------------------------------------------
step "uninstalling silently"
timeout 120 wine "$installed/uninstall.exe" /S </dev/null >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 300); do [ -e "$installed" ] || break; sleep 0.1; done
[ -e "$installed" ] && fail "C:\\Program Files\\Tavimo is still there: $(cd "$installed" && find . | head)"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller is still registered"
[ -f "$drive_c/$switches" ] || fail "the uninstaller removed the player's switches ($switches)"

# Installed where a folder had to be made for it, the uninstaller takes that folder away again
# when it is left empty, and leaves it, with what the player put there, when not.
gone() { local i; for i in $(seq 300); do [ -e "$1" ] || return 0; sleep 0.1; done; return 1; }
games="$drive_c/游戏"
for mine in "" "我的存档.txt"; do
  step "installing to C:\游戏\Tavimo${mine:+, with $mine of the player beside it}"
  timeout 120 wine "$setup" /S '/D=C:\游戏\Tavimo' </dev/null >"$work/setup-games.log" 2>&1 ||
    fail "the install to C:\游戏\Tavimo failed: $(cat "$work/setup-games.log")"
  [ -f "$games/Tavimo/tavimo.exe" ] || fail "no tavimo.exe in C:\游戏\Tavimo"
  [ -z "$mine" ] || echo kept >"$games/$mine"
  timeout 120 wine "$games/Tavimo/uninstall.exe" /S </dev/null >"$work/uninstall-games.log" 2>&1 || fail "the uninstaller failed"
  gone "$games/Tavimo" || fail "C:\游戏\Tavimo is still there"
  if [ -z "$mine" ]; then
    gone "$games" || fail "the uninstaller left the empty C:\游戏 that the installer made"
  else
    sleep 1
    [ -f "$games/$mine" ] || fail "the uninstaller removed the player's C:\游戏\$mine"
    rm -rf "$games"
  fi
done

# The copy it ran from (in Temp) is deleted at the next start of Windows, as Windows does.
timeout 120 wineboot -r </dev/null >/dev/null 2>&1 || fail "Wine did not restart"
# Any file the run added must be the player's own data, or Wine's.
( cd "$drive_c" && find . -type f | sort ) >"$work/files-after.txt"
left=$(comm -13 "$work/files-before.txt" "$work/files-after.txt" | grep -v '^\./users/[^/]*/AppData/Local/tavimo/' || true)
[ -z "$left" ] || fail "left after uninstalling: $left"
step "passed"
