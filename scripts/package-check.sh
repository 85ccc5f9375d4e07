#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, desktop entry, AppStream data), installs it,
# starts the installed game from / under Xvfb and quits it, starts it natively under weston
# (headless), runs the package's own tests (autopkgtest, debian/tests), and removes the package again.
# Needs root (or sudo) for installing; scripts/install-deps.sh installs the tools.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
work=$root/build/package
src=$work/tavimo-$version
deb=$work/tavimo_${version}_${arch}.deb

# ---- build, from a copy of the sources at a fixed place (so ccache can help)
echo "== Debian package: building"
rm -rf "$src" "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo
mkdir -p "$src"
tar -C "$root" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$src" -xf -
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
fi
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc) > "$work/build.log" 2>&1 || {
  tail -n 80 "$work/build.log"; echo "package build failed; the whole log is in $work/build.log"; exit 1; }
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$work/build.log" || true
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

# ---- checks
echo "== lintian"
lintian --fail-on error,warning --display-level '>=info' "$work/tavimo_${version}_${arch}.changes"
echo "lintian: no error, no warning"

echo "== desktop entry and AppStream data"
contents=$work/contents
rm -rf "$contents"
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
echo "desktop-file-validate: no error, no warning"
# Offline: the home page is not looked up (the machine may reach no web host).
appstreamcli validate --pedantic --no-net "$contents"/usr/share/metainfo/*.metainfo.xml

# ---- install, start from /, quit, remove; one run at a time on this machine
echo "== installed game"
exec 9>/tmp/tavimo-package-check.lock
flock 9
display_file=$(mktemp)
wayland_dir=$(mktemp -d) # a runtime folder of weston's own (mode 0700)
xvfb_pid=""
weston_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$display_file" "$wayland_dir"
  if dpkg-query -W -f='${Status}' tavimo 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tavimo >/dev/null
  fi
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
program=$(dpkg -L tavimo | grep -E '/games/tavimo$')
echo "installed: $program"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$display_file")
unset QT_QPA_PLATFORM
(cd / && exec "$program") > "$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavimo$' | head -n 1) || {
  echo "the game's window did not appear"; cat "$work/game.log"; exit 1; }
if xdotool search --name '^Application Error$' >/dev/null 2>&1; then
  echo "the game showed an error box"; cat "$work/game.log"; exit 1
fi
xwininfo -id "$window" | grep -E 'Width|Height|Map State'
xprop -id "$window" WM_CLASS
# Quit through the toolbar's Quit button, as a player would.
xdotool mousemove --window "$window" 190 20 click 1
status=0
timeout 20 tail --pid="$game_pid" -f /dev/null || { echo "the game did not end after Quit"; exit 1; }
wait "$game_pid" || status=$?
game_pid=""
cat "$work/game.log"
[ "$status" -eq 0 ] || { echo "the game exited with $status"; exit 1; }
echo "installed game: window shown, no error box, exit code 0"

# ---- the installed game natively on Wayland: a weston of our own, headless, no X
echo "== installed game under weston"
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-wayland' || { echo "the package does not recommend qt6-wayland"; exit 1; }
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" || {
  echo "qt6-wayland is not installed (the package recommends it; scripts/install-deps.sh installs it)"; exit 1; }
socket=tavimo-package-check
XDG_RUNTIME_DIR=$wayland_dir weston --backend=headless-backend.so --socket="$socket" --use-pixman \
  --width=1024 --height=768 --idle-time=0 > "$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$wayland_dir/$socket" ] && break; sleep 0.1; done
[ -S "$wayland_dir/$socket" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
# A Wayland session without X, as GNOME's: the game must choose Wayland itself.
(cd / && exec env -u DISPLAY XDG_RUNTIME_DIR="$wayland_dir" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  XDG_CURRENT_DESKTOP=GNOME WAYLAND_DEBUG=client "$program") > "$work/game-wayland.log" 2>&1 &
game_pid=$!
shown=""
for _ in $(seq 300); do
  if grep -q 'set_title("Tavimo")' "$work/game-wayland.log" && grep -q 'wl_surface@[0-9]*\.attach' "$work/game-wayland.log"; then
    shown=yes; break
  fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || { echo "the game's window did not appear under weston"; grep -v '^\[' "$work/game-wayland.log"; exit 1; }
grep -o 'set_app_id("[^"]*")' "$work/game-wayland.log" | head -n 1
if grep -qv '^\[' "$work/game-wayland.log"; then
  echo "the game wrote to standard error under weston:"; grep -v '^\[' "$work/game-wayland.log"; exit 1
fi
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "installed game under weston: native window shown, nothing on standard error"

# ---- the package's own tests (debian/tests), as a Debian maintainer runs them, on this machine
echo "== autopkgtest"
tests_src=$work/autopkgtest-source # debian/ alone: the tests use the installed package
rm -rf "$tests_src" "$work/autopkgtest"
mkdir -p "$tests_src"
cp -a "$root/debian" "$tests_src/"
autopkgtest_status=0
autopkgtest --output-dir "$work/autopkgtest" "$deb" "$tests_src" -- null > "$work/autopkgtest.log" 2>&1 || autopkgtest_status=$?
grep -E '^(command-line|window) ' "$work/autopkgtest/summary" 2>/dev/null || true
if [ "$autopkgtest_status" -ne 0 ]; then
  tail -n 60 "$work/autopkgtest.log"
  echo "autopkgtest failed (exit code $autopkgtest_status); the whole log is in $work/autopkgtest.log"
  exit 1
fi
echo "autopkgtest: every test passed"
