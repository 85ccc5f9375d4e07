#!/usr/bin/env bash
# Installs what is missing, builds Tavimo and starts it from the folder that holds sound/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target tavimo
cd build/release
exec ./app/tavimo
