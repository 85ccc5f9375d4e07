#!/usr/bin/env bash
# What can be checked here of the Windows build: the core and its tests,
# cross-built with MinGW-w64 and run under Wine; and the generators of a
# cross-build, built for the build machine. Part of scripts/test.sh; the
# packages come from scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Generators: cross-building for this very system (there is no Qt or SDL for
# Windows here) shows that they are built for the build machine on the way,
# and that they draw the pictures and write the clips.
cmake -S . -B build/cross-generators -DCMAKE_SYSTEM_NAME="$(uname -s)" -DCMAKE_BUILD_TYPE=Release \
  -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF
cmake --build build/cross-generators -j "$(nproc)" --target tavimo_assets tavimo_sound_clips
test -x build/cross-generators/host-tools/bin/tavimo_artgen
test -x build/cross-generators/host-tools/bin/tavimo_make_sound_clips

# --- The whole game's test programs under Wine -------------------------------------------------
# Every Qt test program that applies to Windows, cross-built and run under Wine in a profile
# named in Chinese, and the command line as a console shows it (scripts/test-windows-programs.sh).
scripts/test-windows-programs.sh

# --- The core and its tests, cross-built with no Qt or SDL -------------------------------------
build=build/windows
# GoogleTest is built from Debian's sources for the target. A static runtime
# spares Wine the search for the MinGW DLLs.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTAVIMO_BUILD_UI=OFF -DTAVIMO_BUILD_BENCH=OFF -DTAVIMO_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DCMAKE_EXE_LINKER_FLAGS=-static
cmake --build "$build" -j "$(nproc)"

# A Wine of our own under build/, headless and quiet. Without Mono and Gecko
# overridden, the first start would offer to install them in a dialog.
export WINEPREFIX="$PWD/$build/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# One server for the whole run, up before CTest starts anything: the helper
# processes Wine starts with its server would otherwise hold a test's output
# pipe open, and CTest would wait on them.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
timeout 600 wineboot --init </dev/null >/dev/null 2>&1 # creates the prefix on the first run
ctest --test-dir "$build" --output-on-failure --timeout 300

# --- The whole game for Windows ----------------------------------------------
# Built against Qt, SDL2 and SDL2_mixer cross-built from Debian's sources (cached outside the
# checkout: scripts/windows-libs.sh), made into its installer and zip, then installed, played
# and uninstalled under Wine (tests/installed_windows/installed_game.sh).
installed_game() {
  timeout 120 tests/installed_windows/dll_check.sh build/windows-dll-check
  scripts/windows-package.sh
  local setup
  setup=$(ls build/windows-dist/Tavimo-*-setup.exe)
  timeout 600 tests/installed_windows/installed_game.sh "$setup" build/windows-installed
  screen_reader_view "$setup"
}

# What a Windows screen reader is given (the cells, the focus), read by a UI Automation client of
# our own beside the installed game under Debian 13's Wine 10, in a root of its own made once and
# cached (scripts/wine10-root.sh; Debian 12's Wine 8 cannot host such a client).
screen_reader_view() {
  local prefix qt
  prefix=$(scripts/windows-libs.sh | tail -n 1)
  qt=$(ls "$prefix/include/QtGui" | grep -E '^[0-9]+[.][0-9]+[.][0-9]+$' | head -1)
  # The client uses Qt's declarations of UI Automation's client interfaces (MinGW's lack them).
  x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -municode -Wall -static \
    -I"$prefix/include/QtGui/$qt" -I"$prefix/include/QtCore/$qt" \
    tests/installed_windows/uia_client.cpp -o build/uia_client.exe -loleacc -lole32 -loleaut32 -luuid
  timeout 600 tests/installed_windows/screen_reader_view.sh "$1" build/uia_client.exe build/windows-screen-reader
}
installed_game
