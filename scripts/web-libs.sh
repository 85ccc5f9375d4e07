#!/usr/bin/env bash
# Builds the libraries the browser game needs (Qt, SDL2, SDL2_mixer) for
# WebAssembly with Debian's emscripten, from Debian's own source packages, and
# installs them static into a cache outside the checkout:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-web/<key>/
#
# The key names the source versions and a hash of the build options (this
# script's option lists, emcc's version), so a second run reuses the install and
# any change builds a new one beside it. The file .complete in it appears only
# once the install is whole. Delete the folder to build again.
#
#   scripts/web-libs.sh          build if needed; print the install folder
#   scripts/web-libs.sh --path   print the folder it would use, build nothing
#   . scripts/web-libs.sh --env  (sourced) set the environment emcc needs here
#
# The install also holds emsdk/, a stand-in for an emsdk folder pointing at
# Debian's emcc (Qt's wasm build looks for $EMSDK), and env.sh, which sets what
# Debian's emscripten needs on these machines.
#
# The sources come through a sources list of our own, made from the machine's
# apt sources (the same archive, as deb-src); the machine's apt configuration
# is left alone. apt checks each download against the archive's signed index.
set -euo pipefail

# Debian's emcc finds its acorn only through NODE_PATH, and must run under
# Debian's python, whatever python3 is first on PATH.
web_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  export EMSDK_PYTHON=/usr/bin/python3
}

mode=build
case "${1:-}" in
  "") ;;
  --path) mode=path ;;
  --env) web_env; return 0 2>/dev/null || exit 0 ;;
  *) echo "usage: $0 [--path]" >&2; exit 2 ;;
esac
web_env
cd "$(dirname "$0")/.."
repo=$PWD

root="${XDG_CACHE_HOME:-$HOME/.cache}/tavimo-web"
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cores=$(nproc)
qt_jobs="${TAVIMO_QT_JOBS:-$((cores < 10 ? cores : 10))}"
jobs="${TAVIMO_JOBS:-$((cores < 4 ? cores : 4))}"

qt_options=(
  -release -opensource -confirm-license -static -xplatform wasm-emscripten -qt-host-path /usr
  -nomake tests -nomake examples -no-feature-thread -no-dbus
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
  -no-feature-printsupport -no-feature-testlib
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
  -no-icu
)
# No threads in the browser build: SDL's audio runs from the page's audio callback.
sdl_options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)
# WAV clips and OGG (the tune rendered at build time) through the bundled decoder.
mixer_options=(
  -DBUILD_SHARED_LIBS=OFF
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF
  -DSDL2MIXER_VORBIS=STB
  -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_WAVE=ON
)
packages=(qt6-base libsdl2 libsdl2-mixer)

for p in emcc emcmake; do
  command -v "$p" >/dev/null || { echo "web-libs: $p is missing (Debian: emscripten)" >&2; exit 1; }
done
# --- apt with a sources list of its own ---------------------------------------
tool=web-libs
# shellcheck source=deb-sources.sh
. "$repo/scripts/deb-sources.sh"

# --- the key ------------------------------------------------------------------
apt_update
versions=()
for p in "${packages[@]}"; do
  v=$(source_version "$p")
  [ -n "$v" ] || { echo "web-libs: no source package $p in the derived sources" >&2; exit 1; }
  versions+=("$p=$v")
done
options_hash=$(
  {
    printf '%s\n' "${versions[@]}" "${qt_options[@]}" -- "${sdl_options[@]}" -- "${mixer_options[@]}"
    emcc --version 2>/dev/null | head -1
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

# Qt's configure insists on an emsdk folder: a stand-in naming Debian's emcc.
emsdk="$prefix/emsdk"
mkdir -p "$emsdk/upstream/emscripten"
for t in emcc em++ emar emranlib emcmake emconfigure emmake; do
  ln -sf "/usr/bin/$t" "$emsdk/upstream/emscripten/$t"
done
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK="$emsdk"

start=$SECONDS
log "building SDL2 (log: $work/sdl.log)"
emcmake cmake -S "$sdl_src" -B "$work/sdl" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${sdl_options[@]}" >"$work/sdl.log" 2>&1
cmake --build "$work/sdl" -j "$jobs" >>"$work/sdl.log" 2>&1
cmake --install "$work/sdl" >>"$work/sdl.log" 2>&1

log "building SDL2_mixer (log: $work/mixer.log)"
emcmake cmake -S "$mixer_src" -B "$work/mixer" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" "${mixer_options[@]}" >"$work/mixer.log" 2>&1
cmake --build "$work/mixer" -j "$jobs" >>"$work/mixer.log" 2>&1
cmake --install "$work/mixer" >>"$work/mixer.log" 2>&1

log "building Qt with $qt_jobs jobs (log: $work/qt.log)"
mkdir -p "$work/qt"
(
  cd "$work/qt"
  "$qt_src/configure" -prefix "$prefix" "${qt_options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
) >"$work/qt.log" 2>&1
cmake --build "$work/qt" -j "$qt_jobs" >>"$work/qt.log" 2>&1
cmake --install "$work/qt" >>"$work/qt.log" 2>&1

for f in bin/qt-cmake lib/libQt6Core.a lib/libQt6Gui.a lib/libQt6Widgets.a \
         lib/libSDL2.a lib/libSDL2_mixer.a; do
  [ -e "$prefix/$f" ] || { log "the install lacks $f"; exit 1; }
done
printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
log "built in $((SECONDS - start)) s"
echo "$prefix"
