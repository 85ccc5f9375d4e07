#!/usr/bin/env bash
# Makes the Windows game: the folder that runs as it is, its installer and a zip of the folder.
#
#   scripts/windows-package.sh
#
# writes build/windows-dist/Tavimo-<version>-setup.exe and Tavimo-<version>-windows-x64.zip
# (the folder itself is build/windows-dist/Tavimo/). The Windows libraries come from
# scripts/windows-libs.sh (built on the first run, then reused from its cache).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="${TAVIMO_JOBS:-4}"
prefix=$(scripts/windows-libs.sh | tail -1)
[ -f "$prefix/.complete" ] || { echo "windows-package: no complete libraries in $prefix" >&2; exit 1; }

build=build/windows-game
mkdir -p build
dist=build/windows-dist
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; exit 1; }
# The generators for the build machine first: their own build otherwise starts without a job limit.
cmake --build "$build" -j "$jobs" --target tavimo_host_tools
cmake --build "$build" -j "$jobs"

rm -rf "$dist"
folder="$dist/Tavimo"
cmake --install "$build" --strip --prefix "$folder"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# Its icons, version and manifest, as Windows will read them.
python3 tests/installed_windows/program_resources.py "$folder/tavimo.exe" "$version" ||
  { echo "windows-package: tavimo.exe lacks what Windows reads from it" >&2; exit 1; }
copyright=$(grep -m1 '^Copyright ' LICENSE)

# The installer installs exactly this folder, and its uninstaller removes exactly what it installed.
files="$dist/installed-files.nsh"
{
  find "$folder" -type f | sort | while read -r f; do
    rel=${f#"$folder"/}
    printf 'Delete "$INSTDIR\\%s"\n' "${rel//\//\\}"
  done
  # The deepest folders first; RMDir leaves any folder that is not empty.
  find "$folder" -mindepth 1 -type d | sort -r | while read -r d; do
    rel=${d#"$folder"/}
    printf 'RMDir "$INSTDIR\\%s"\n' "${rel//\//\\}"
  done
} >"$files"

setup="Tavimo-$version-setup.exe"
makensis -V2 -NOCD \
  -DVERSION="$version" -DSOURCE="$(realpath "$folder")" -DOUTFILE="$(realpath "$dist")/$setup" \
  -DICON="$(realpath "$build/assets/generated/tavimo-windows.ico")" -DUNINSTALL_LIST="$(realpath "$files")" \
  -DCOPYRIGHT="$copyright" \
  packaging/windows/tavimo.nsi

zip="Tavimo-$version-windows-x64.zip"
(cd "$dist" && rm -f "$zip" && zip -qrX "$zip" Tavimo)
# The same folder as the installer's, file for file.
diff <(cd "$dist" && find Tavimo -type f | sort) <(unzip -Z1 "$dist/$zip" | grep -v '/$' | sort) >/dev/null ||
  { echo "windows-package: the zip does not hold the folder's files" >&2; exit 1; }

echo "windows-package: $dist/$setup ($(du -k "$dist/$setup" | cut -f1) KiB)"
echo "windows-package: $dist/$zip ($(du -k "$dist/$zip" | cut -f1) KiB)"
