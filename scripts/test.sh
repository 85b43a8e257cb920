#!/usr/bin/env bash
# Builds everything from scratch and runs every test: the native unit and
# scenario tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of each fuzzer, and the Windows
# programs under Wine. Installs the Debian packages it needs when missing.
# Every tree is a preset of CMakePresets.json, each built once; the stages
# that wait in real time run beside the ones that compute.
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

# The Windows programs of both Wine scripts, built before they run: the
# 32-bit tree holds the bot, the stand-in and the window tests' programs, the
# 64-bit one the headless bot. The simulator they compare with is the native
# one. Each script still checks its own targets (and builds one missing here).
windows() {
  . scripts/lib/build.sh
  build w32 all && build w64 vantors-headless
}

# The end-to-end runs mostly wait for the real time they play: two lanes,
# each on a display and a prefix of its own, play half of them each.
wine_e2e_lanes() {
  local ok=0 first second
  scripts/wine-e2e.sh --lane 0/2 >build/wine-e2e.lane0.out 2>&1 & first=$!
  scripts/wine-e2e.sh --lane 1/2 >build/wine-e2e.lane1.out 2>&1 & second=$!
  wait "$first" || ok=1
  wait "$second" || ok=1
  echo "--- lane 0 of 2"; cat build/wine-e2e.lane0.out
  echo "--- lane 1 of 2"; cat build/wine-e2e.lane1.out
  return $ok
}

# run_into NAME COMMAND…: runs a stage with its output in build/NAME.out and
# its outcome and time in build/NAME.status; report NAME shows them.
run_into() {
  local name=$1; shift
  local t0=$SECONDS
  if "$@" >"build/$name.out" 2>&1; then echo "ok ($((SECONDS - t0)) s)"; else echo "FAILED ($((SECONDS - t0)) s)"; fi \
    >"build/$name.status"
}
report() {
  echo "=== $1"
  cat "build/$1.out"
  echo "=== $1: $(cat "build/$1.status")"
  grep -q '^ok' "build/$1.status" || failed+=("$1")
}

step native native
step windows windows
# The Wine scripts play in real time, each on a display and a prefix of its
# own, and mostly wait for what they play; the sanitizer and fuzzer stages
# need the processors. So they run side by side, the latter at the lowest
# priority, so that they take only what the Wine programs leave.
t0=$SECONDS
echo "=== sanitized, fuzz, wine-e2e and wine-ui-test side by side"
run_into wine-e2e wine_e2e_lanes &
run_into wine-ui-test scripts/wine-ui-test.sh &
(
  renice -n 19 -p "$BASHPID" >/dev/null
  run_into sanitized sanitized
  run_into fuzz fuzz
) &
wait
for name in sanitized fuzz wine-e2e wine-ui-test; do report "$name"; done
echo "=== side by side: $((SECONDS - t0)) s"
echo "=== all stages took $((SECONDS - start)) s with $jobs jobs"

if [ ${#failed[@]} -ne 0 ]; then
  echo "failed stages: ${failed[*]}"
  exit 1
fi
echo "all stages passed"
