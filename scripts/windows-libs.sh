#!/usr/bin/env bash
# Builds the libraries the Windows game needs (Qt, SDL2, SDL2_mixer) with
# MinGW-w64 from Debian's own source packages, and installs them into a cache
# outside the checkout:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-windows/<key>/
#
# The key names the source versions and a hash of the build options (this
# script's option lists, the toolchain file, the compiler's version), so a
# second run reuses the install and any change builds a new one beside it.
# The file .complete in it appears only once the install is whole.
#
#   scripts/windows-libs.sh          build if needed; print the install folder
#   scripts/windows-libs.sh --path   print the folder it would use, build nothing
#
# The sources come through a sources list of our own, made from the machine's
# apt sources (the same archive, as deb-src); the machine's apt configuration
# is left alone. apt checks each download against the archive's signed index.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

mode=build
case "${1:-}" in
  "") ;;
  --path) mode=path ;;
  *) echo "usage: $0 [--path]" >&2; exit 2 ;;
esac

root="${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-windows"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
# Qt is the long part: up to 10 jobs for it, no more than the machine has.
cores=$(nproc)
qt_jobs="${TAVIMO_QT_JOBS:-$((cores < 10 ? cores : 10))}"
jobs="${TAVIMO_JOBS:-$((cores < 4 ? cores : 4))}"

qt_options=(
  -release -opensource -confirm-license -xplatform win32-g++ -qt-host-path /usr
  -nomake tests -nomake examples -no-opengl -no-dbus
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
  -no-feature-printsupport -no-feature-vulkan
  # Debian's tarball has no src/3rdparty/wintab
  -no-feature-tabletevent
  # FreeType also brings the offscreen platform, which the tests use
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
  -no-icu
)
sdl_options=(-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF)
# WAV clips and native (winmm) MIDI only; no SoundFont synthesiser on Windows.
mixer_options=(
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON
  -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_TIMIDITY=OFF
  -DSDL2MIXER_WAVE=ON
)
packages=(qt6-base libsdl2 libsdl2-mixer)

# --- apt with a sources list of its own ---------------------------------------
tool=windows-libs
# shellcheck source=deb-sources.sh
. "$repo/scripts/deb-sources.sh"

# --- the key ------------------------------------------------------------------
apt_update
versions=()
for p in "${packages[@]}"; do
  v=$(source_version "$p")
  [ -n "$v" ] || { echo "windows-libs: no source package $p in the derived sources" >&2; exit 1; }
  versions+=("$p=$v")
done
cc=x86_64-w64-mingw32-g++-posix
options_hash=$(
  {
    printf '%s\n' "${versions[@]}" "${qt_options[@]}" -- "${sdl_options[@]}" -- "${mixer_options[@]}"
    cat "$toolchain"
    "$cc" --version 2>/dev/null | head -1
    cmake --version | head -1
  } | sha256sum | cut -c1-12
)
cache_place
hold_cache

# --- fetch and build ----------------------------------------------------------
fetch_sources
qt_src=$(srcdir qt6-base)
sdl_src=$(srcdir libsdl2)
mixer_src=$(srcdir libsdl2-mixer)
for d in "$qt_src" "$sdl_src" "$mixer_src"; do
  [ -d "$d" ] || { log "a source package did not unpack: $(ls "$work/src")"; exit 1; }
done

start=$SECONDS
log "building SDL2 (log: $work/sdl.log)"
cmake -S "$sdl_src" -B "$work/sdl" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${sdl_options[@]}" >"$work/sdl.log" 2>&1
cmake --build "$work/sdl" -j "$jobs" >>"$work/sdl.log" 2>&1
cmake --install "$work/sdl" >>"$work/sdl.log" 2>&1

log "building SDL2_mixer (log: $work/mixer.log)"
cmake -S "$mixer_src" -B "$work/mixer" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  "${mixer_options[@]}" >"$work/mixer.log" 2>&1
cmake --build "$work/mixer" -j "$jobs" >>"$work/mixer.log" 2>&1
cmake --install "$work/mixer" >>"$work/mixer.log" 2>&1

log "building Qt with $qt_jobs jobs (log: $work/qt.log)"
mkdir -p "$work/qt"
(
  cd "$work/qt"
  "$qt_src/configure" -prefix "$prefix" "${qt_options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
) >"$work/qt.log" 2>&1
cmake --build "$work/qt" -j "$qt_jobs" >>"$work/qt.log" 2>&1
cmake --install "$work/qt" >>"$work/qt.log" 2>&1

for f in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll \
         plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
         plugins/styles/qwindowsvistastyle.dll bin/SDL2.dll bin/SDL2_mixer.dll; do
  [ -f "$prefix/$f" ] || { log "the install lacks $f"; exit 1; }
done
printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
log "built in $((SECONDS - start)) s"
echo "$prefix"
