#!/usr/bin/env bash
# Builds the game for the browser and makes a static site of it, in one command:
#
#   scripts/web-build.sh      ->  build/web-dist/  and  build/tavimo-web.zip
#
# The site holds the page (web/ of the checkout, or Qt's own page where there is none), the
# program (tavimo.js, tavimo.wasm), its data (tavimo.data: the sound clips), and beside each large
# file a .gz (and a .br where Debian's brotli is installed) for a server that serves them
# compressed. The libraries come from scripts/web-libs.sh (built once, cached).
#
#   TAVIMO_JOBS   jobs for the game's build (default: the machine's cores, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

prefix=$(scripts/web-libs.sh)
# shellcheck source=web-libs.sh
. scripts/web-libs.sh --env
export EMSDK="$prefix/emsdk"

cores=$(nproc)
jobs="${TAVIMO_JOBS:-$((cores < 8 ? cores : 8))}"
build="$repo/build/web"
site="$repo/build/web-dist"
zip="$repo/build/tavimo-web.zip"

mkdir -p "$repo/build"
# A build made with other libraries (a new key) starts again.
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/.web-libs" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$prefix/bin/qt-cmake" -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF >"$repo/build/web-configure.log" 2>&1 ||
    { cat "$repo/build/web-configure.log" >&2; rm -rf "$build"; exit 1; }
  echo "$prefix" >"$build/.web-libs"
fi
cmake --build "$build" -j "$jobs"

rm -rf "$site" "$zip"
mkdir -p "$site"
program="$build/app"
cp "$program/tavimo.js" "$program/tavimo.wasm" "$program/tavimo.data" "$site/"
if [ -f "$program/index.html" ]; then
  # the game's own page (web/) and its icons
  cp "$program/index.html" "$program"/tavimo-*.png "$site/"
else
  # Qt's own page and loader, which load the program by its name
  cp "$program/tavimo.html" "$site/index.html"
  cp "$program/qtloader.js" "$program/qtlogo.svg" "$site/"
fi

# Compressed copies of what is worth compressing: a server that can serve them does so.
for f in "$site"/*; do
  case "$f" in *.wasm|*.js|*.data|*.html|*.ttf|*.otf) ;; *) continue ;; esac
  [ "$(stat -c %s "$f")" -ge 1024 ] || continue
  gzip -9 -n -k -f "$f"
  if command -v brotli >/dev/null; then brotli -q 11 -k -f "$f"; fi
done

(cd "$site" && zip -q -r -X "$zip" .)
echo "web-build: the site is in $site ($(du -sh "$site" | cut -f1)); zipped as $zip" >&2
echo "web-build: try it with  python3 -m http.server 8000 --bind 127.0.0.1 --directory $site" >&2
