#!/usr/bin/env bash
# Builds everything from scratch and runs every test: the native unit and
# scenario tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzzer, and the Windows
# programs under Wine. Installs the Debian packages it needs when missing.
# Every tree is a preset of CMakePresets.json, each built once.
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
  cmake --preset native >/dev/null &&
  cmake --build build -j "$jobs" &&
  (cd build && ctest --output-on-failure -j "$jobs")
}

sanitized() {
  cmake --preset asan >/dev/null &&
  cmake --build build-asan -j "$jobs" &&
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
}

fuzz() {  # each fuzzer for FUZZ_SECONDS (20), as many at a time as there are jobs
  cmake --preset fuzz >/dev/null &&
  cmake --build build-fuzz -j "$jobs" --target vantors_fuzzers || return 1
  local ok=0 f running=0 fuzzers=()
  for f in build-fuzz/fuzz/fuzz_*; do [ -x "$f" ] && [ -f "$f" ] && fuzzers+=("$f"); done
  one() {
    "$1" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=0 >"$1.log" 2>&1 && return 0
    echo "--- $(basename "$1") found something"; tail -40 "$1.log"; return 1
  }
  for f in "${fuzzers[@]}"; do
    echo "--- $(basename "$f")"
    if [ $running -ge "$jobs" ]; then wait -n || ok=1; running=$((running - 1)); fi
    one "$f" &
    running=$((running + 1))
  done
  while [ $running -gt 0 ]; do wait -n || ok=1; running=$((running - 1)); done
  return $ok
}

# The Windows programs of both Wine scripts, built once: the 32-bit tree
# holds the bot, the stand-in and the window tests' programs, the 64-bit
# one the headless bot. The simulator they compare with is the native one.
windows() {
  . scripts/lib/build.sh
  build w32 vantors vantors-headless standin-client vantors-uitest ui-driver idle-ticker &&
  build w64 vantors-headless
}

# The two Wine scripts side by side, each on a display and a prefix of its
# own: they spend most of their time waiting for what they play in real
# time. Each one's output is shown when it has ended, with its time.
wine_tests() {
  local script name pids=() names=()
  for script in scripts/wine-e2e.sh scripts/wine-ui-test.sh; do
    [ -x "$script" ] || continue
    name=$(basename "$script" .sh)
    (
      t0=$SECONDS
      if VANTORS_BUILT=1 "$script" >"build/$name.out" 2>&1; then
        echo "ok ($((SECONDS - t0)) s)" >"build/$name.status"
      else
        echo "FAILED ($((SECONDS - t0)) s)" >"build/$name.status"
      fi
    ) &
    pids+=($!)
    names+=("$name")
  done
  wait "${pids[@]}"
  local ok=0
  for name in "${names[@]}"; do
    echo "--- $name"
    cat "build/$name.out"
    echo "--- $name: $(cat "build/$name.status")"
    grep -q '^ok' "build/$name.status" || ok=1
  done
  return $ok
}

step native native
step sanitized sanitized
step fuzz fuzz
step windows windows
step wine wine_tests
echo "=== all stages took $((SECONDS - start)) s with $jobs jobs"

if [ ${#failed[@]} -ne 0 ]; then
  echo "failed stages: ${failed[*]}"
  exit 1
fi
echo "all stages passed"
