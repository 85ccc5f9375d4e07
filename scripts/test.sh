#!/usr/bin/env bash
# Installs what is missing, builds Tavimo, and runs every test: once as built,
# once under AddressSanitizer + UndefinedBehaviorSanitizer, the fuzz targets
# briefly, and the core tests cross-built for Windows under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Window tests draw off screen; sound tests write to SDL's silent drivers.
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The game in a browser: built for WebAssembly into a static site (scripts/web-build.sh; its
# libraries are built once and cached outside the checkout) and played in a headless Chromium
# through its DevTools protocol, served from 127.0.0.1 (tests/web/browser_test.py). Set
# TAVIMO_SKIP_BROWSER=1 to leave it out while iterating.
if [ -z "${TAVIMO_SKIP_BROWSER:-}" ]; then
  scripts/web-build.sh
  # Debian's Python: the driver needs its python3-websocket.
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" tests/web/browser_test.py build/web-dist tests/ui/reference build/web-test
fi

# The sanitizer build skips the benchmarks; its tests are the same. Leaks are
# checked: one in our code fails the run; tests/lsan.supp names the few known
# ones inside third-party libraries.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVIMO_SANITIZE=ON -DTAVIMO_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Every untrusted input fuzzed for a short while from its seed corpus (clang and libFuzzer, two
# targets at a time: about a minute and a half in all). A crash, a leak or a broken property fails
# the run. TAVIMO_FUZZ_SECONDS sets the time per target (README, "Fuzzing").
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh "${TAVIMO_FUZZ_SECONDS:-45}"
else
  echo "No clang: the fuzz targets are skipped."
fi

# The core and its tests, cross-built for Windows and run under Wine.
scripts/test-windows.sh

# The Debian package: built (running the tests once more, without sanitizers), checked with
# lintian and the validators, installed, started from / under Xvfb, and removed again.
if [ -z "${TAVIMO_SKIP_PACKAGE:-}" ]; then
  scripts/package-check.sh
fi
