#!/usr/bin/env bash
# Cross-builds the core and its tests for 64-bit Windows (MinGW-w64) and runs them under Wine.
# Part of scripts/test.sh; the packages come from scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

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
