#!/usr/bin/env bash
# The whole game's test programs for Windows: cross-built against the Windows libraries of
# scripts/windows-libs.sh and run under Wine (offscreen, each program once), in a Wine profile
# named in Chinese (C:\users\张三), so that the records, their lock and the switches are kept in
# a folder whose name the system's 8-bit code page cannot hold; then --version and a bad option
# as a console shows them. Part of scripts/test-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${TAVIMO_JOBS:-$(nproc)}"
# TAVIMO_WINDOWS_LIBS: a prefix of those libraries to use as it is (none: the script makes or finds it).
prefix="${TAVIMO_WINDOWS_LIBS:-$(scripts/windows-libs.sh | tail -n 1)}"
[ -f "$prefix/.complete" ] || { echo "test-windows-programs: no complete libraries in $prefix" >&2; exit 1; }

build=build/windows-tests
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTAVIMO_BUILD_BENCH=OFF -DTAVIMO_GTEST_SOURCE_DIR=/usr/src/googletest >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }
# The generators for the build machine first: their own build otherwise starts without a job limit.
cmake --build "$build" -j "$jobs" --target tavimo_host_tools
cmake --build "$build" -j "$jobs"

# Wine finds the DLLs through WINEPATH: the libraries' and MinGW's runtime (the tests are linked
# as the game is, not statically). The user name names the profile; Wine reads it as UTF-8.
windows_path() { echo "Z:${1//\//\\}"; }
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export USER=张三 LC_ALL=C.UTF-8 TAVIMO_TEST_PROFILE_NAME=张三
export WINEPATH="$(windows_path "$prefix/bin");$(windows_path "$gcc_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPREFIX="$PWD/$build/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
timeout 600 wineboot --init </dev/null >/dev/null 2>&1
[ -d "$WINEPREFIX/drive_c/users/$USER" ] ||
  { echo "test-windows-programs: Wine made no profile C:\\users\\$USER" >&2; exit 1; }

# Each test program is one CTest test here (tests/CMakeLists.txt): Wine starts once per program.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

# A GUI program has no console of its own: started from one, --version and a bad option must
# still be seen there. cmd runs in a console of Wine's, on a terminal of script's, and starts the
# game as Windows would, without standard streams (Wine would hand on its own).
game="$(windows_path "$PWD/$build/tests/app/start_without_streams.exe") $(windows_path "$PWD/$build/app/tavimo.exe")"
batch="$PWD/$build/console-check.bat"
printf '@echo off\r\n%s --version\r\n%s --bogus\r\n%s --help\r\n' "$game" "$game" "$game" >"$batch"
# (The batch file's exit code is the bad option's 2; what counts is what the console shows.)
seen=$(timeout 120 script -qec "wine cmd /c '$(windows_path "$batch")'" /dev/null | tr -d '\r' |
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g') || true
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for expected in "Tavimo $version" "tavimo: unknown option '--bogus'; see 'tavimo --help'"; do
  grep -qF "$expected" <<<"$seen" ||
    { printf 'test-windows-programs: the console did not show "%s"; it showed:\n%s\n' "$expected" "$seen" >&2; exit 1; }
done
# The help as a Windows console shows it: no line as wide as the console's 80 columns (it would
# wrap), and no option that does nothing on Windows.
help=$(sed -n '/^Usage: tavimo/,$p' <<<"$seen")
[ -n "$help" ] || { printf 'test-windows-programs: the console did not show the help; it showed:\n%s\n' "$seen" >&2; exit 1; }
wide=$(awk 'length($0) >= 80' <<<"$help")
[ -z "$wide" ] || { printf 'test-windows-programs: help lines of 80 columns or more:\n%s\n' "$wide" >&2; exit 1; }
! grep -q -- '-display' <<<"$help" ||
  { printf 'test-windows-programs: the help names -display, which does nothing on Windows:\n%s\n' "$help" >&2; exit 1; }
echo "The command line reaches the console it was started from."
