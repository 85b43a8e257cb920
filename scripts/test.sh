#!/usr/bin/env bash
# Builds everything from scratch and runs every test: the native unit and
# scenario tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzzer, and the Windows
# programs under Wine. Installs the Debian packages it needs when missing.
# VANTORS_JOBS limits the parallel jobs of every build and test step
# (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh all
. scripts/lib/jobs.sh
jobs=$(vantors_jobs)
export VANTORS_JOBS=$jobs
start=$SECONDS
failed=()

step() {  # step NAME COMMAND…: runs one stage, remembers a failure, goes on
  local name=$1; shift
  local t0=$SECONDS
  echo "=== $name"
  if "$@"; then echo "=== $name: ok ($((SECONDS - t0)) s)"; else echo "=== $name: FAILED"; failed+=("$name"); fi
}

native() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
  cmake --build build -j "$jobs" &&
  (cd build && ctest --output-on-failure -j "$jobs")
}

sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTORS_SANITIZE=ON -DVANTORS_BENCH=OFF >/dev/null &&
  cmake --build build-asan -j "$jobs" &&
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
}

fuzz() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTORS_FUZZ=ON -DVANTORS_BENCH=OFF >/dev/null &&
  cmake --build build-fuzz -j "$jobs" --target vantors_fuzzers || return 1
  local ok=0
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    echo "--- $(basename "$f")"
    "$f" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=0 2>"$f.log" || { tail -40 "$f.log"; ok=1; }
  done
  return $ok
}

step native native
step sanitized sanitized
step fuzz fuzz
for script in scripts/wine-e2e.sh scripts/wine-ui-test.sh; do
  [ -x "$script" ] && step "$(basename "$script" .sh)" "$script"
done
echo "=== all stages took $((SECONDS - start)) s with $jobs jobs"

if [ ${#failed[@]} -ne 0 ]; then
  echo "failed stages: ${failed[*]}"
  exit 1
fi
echo "all stages passed"
