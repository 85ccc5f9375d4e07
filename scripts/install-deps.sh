#!/usr/bin/env bash
# Installs what building, testing and playing Tavimo need on Debian 12, skipping what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxcb1-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # a Debian 13 root with its Wine 10, for the Windows screen reader check (scripts/wine10-root.sh)
  debootstrap
  # the game for Windows: its libraries from Debian's sources (apt-get source unpacks with
  # dpkg-dev's dpkg-source; Qt builds with ninja), Qt's Chinese translation, the installer, the zip
  ninja-build qt6-translations-l10n nsis zip unzip
  # what Windows reads from the program (its icons, version, manifest), read back from the .exe
  icoutils
  fonts-wqy-microhei fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool x11-utils
  # the reference images and the generators checked again on emulated other processors
  qemu-user
  # the fuzz targets: clang with libFuzzer and its sanitizers
  clang libclang-rt-14-dev
  # the game natively on Wayland, and a compositor the tests start themselves
  qt6-wayland weston
  # a real sound server the tests start themselves (a null sink, recorded with parec)
  pulseaudio pulseaudio-utils
  # what a screen reader sees: a session bus, the accessibility bus and its registry, a client
  dbus at-spi2-core python3-pyatspi
  # a game played with the real screen reader: Orca speaking through speech-dispatcher into a
  # transcript (espeak-ng times it), a window manager for focus, a Chinese locale made on the spot
  orca speech-dispatcher espeak-ng openbox locales
  # building, checking and installing the Debian package
  debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils licensecheck autopkgtest
  # Qt's own texts (standard buttons, context menus) in Chinese
  qt6-translations-l10n
  # the game in a browser: the WebAssembly toolchain (its libraries come from Debian's sources
  # as for Windows), the music rendered to OGG, the Chinese font subset, and a real browser
  # driven through its DevTools protocol over a local web server
  emscripten fluidsynth vorbis-tools python3 python3-fonttools chromium python3-websocket
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
# Another package manager (a desktop's automatic updates, a second run of this script) may hold
# apt's locks: wait for it, up to ten minutes, rather than fail at once. apt-get install waits by
# itself with DPkg::Lock::Timeout (and says so); apt-get update does not wait for the lists' lock,
# so it is tried again every few seconds while that lock is what stops it.
lock_wait=(-o DPkg::Lock::Timeout=600)
update() {
  local waited=0 out
  while :; do
    if out=$($SUDO env LC_ALL=C apt-get "${lock_wait[@]}" update -qq 2>&1); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    if ! grep -q "Could not get lock\|Unable to lock" <<<"$out" || [ "$waited" -ge 600 ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    [ "$waited" -gt 0 ] || echo "install-deps: another package manager holds apt's lock; waiting for it (up to 10 minutes)" >&2
    sleep 5
    waited=$((waited + 5))
  done
}
update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
