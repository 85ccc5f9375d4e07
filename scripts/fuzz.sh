#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build/fuzz) and runs each from its seed
# corpus for SECONDS seconds (default 45), two at a time. Any crash, leak, hang or broken property
# fails the run; the input that caused it is kept in build/fuzz/findings/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 3600 wave
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-45}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(wave midi records command_line)

cmake -S . -B build/fuzz -DTAVIMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Known leaks inside third-party libraries are the sanitizer build's too.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
export SDL_AUDIODRIVER=dummy

run() {
  local target=$1 out=build/fuzz/runs/$1
  rm -rf "$out" && mkdir -p "$out/corpus" build/fuzz/findings/"$target"
  # New inputs go to the run's own folder; the seeds in the tree are only read.
  if build/fuzz/tests/fuzz/fuzz_"$target" "$out/corpus" tests/fuzz/corpus/"$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/findings/"$target"/ >"$out/log" 2>&1; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$out/log")"
  else
    echo "fuzz $target: FAILED (build/fuzz/runs/$target/log)"
    grep -E 'broken property|ERROR|SUMMARY|Test unit written' "$out/log" | head -20
    return 1
  fi
}

# Two at a time: about (number of targets / 2) * SECONDS in all.
failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for t in "${targets[@]:i:2}"; do
    run "$t" & pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
done
exit $failed
