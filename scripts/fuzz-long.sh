#!/usr/bin/env bash
# Runs every fuzzer (the fuzz_* programs of the vantors_fuzzers target) for a
# given time and prints, for each, the inputs it ran, the rate and what it
# found. Corpora are kept between runs in build-fuzz/corpus/NAME, so a run
# goes on from where the last one stopped; the run's findings (the inputs
# that crashed, leaked or hung a harness) land in build-fuzz/findings/NAME.
#
# Usage: scripts/fuzz-long.sh [--jobs N] [--fresh] [SECONDS]
#   SECONDS    how long each fuzzer runs (default 900)
#   --jobs N   build with N jobs and run N fuzzers at a time (default: the
#              one job limit, VANTORS_JOBS or the number of processors)
#   --fresh    start from empty corpora
# Exit status 0 when no fuzzer found anything, 1 otherwise.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/jobs.sh

seconds=900
jobs=$(vantors_jobs)
fresh=0
while [ $# -gt 0 ]; do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    [0-9]*) seconds=$1; shift ;;
    *) echo "usage: $0 [--jobs N] [--fresh] [SECONDS]" >&2; exit 2 ;;
  esac
done

build=build-fuzz
cmake --preset fuzz -B "$build" >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target vantors_fuzzers >"$build.build.log" 2>&1 || { tail -40 "$build.build.log"; exit 1; }

fuzzers=()
for f in "$build"/fuzz/fuzz_*; do [ -x "$f" ] && [ -f "$f" ] && fuzzers+=("$f"); done
[ ${#fuzzers[@]} -gt 0 ] || { echo "fuzz: no fuzzer was built"; exit 1; }

run() {  # run PROGRAM: one fuzzer for $seconds, its output in findings/NAME.log
  local name corpus findings
  name=$(basename "$1")
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  [ $fresh -eq 1 ] && rm -rf "$corpus"
  rm -rf "$findings"  # what this run finds
  mkdir -p "$corpus" "$findings"
  # A finding ends that fuzzer's run; its input is kept.
  "$1" "$corpus" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
      >"$findings.log" 2>&1
}

echo "fuzz: ${#fuzzers[@]} fuzzers, $seconds s each, $jobs at a time"
running=0
for f in "${fuzzers[@]}"; do
  run "$f" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

found=0
printf '%-20s %12s %10s %9s %s\n' fuzzer inputs "inputs/s" corpus findings
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  log=$build/findings/$name.log
  # The final count, or after a finding the last progress line's.
  inputs=$(awk '/stat::number_of_executed_units/ { n = $2 } /^#[0-9]+/ && !n { p = substr($1, 2) }
                END { print (n ? n : p + 0) }' "$log")
  rate=$(awk '{ for (i = 1; i < NF; i++) if ($i == "exec/s:") r = $(i + 1) } END { print r + 0 }' "$log")
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  artifacts=$(find "$build/findings/$name" -type f | wc -l)
  found=$((found + artifacts))
  printf '%-20s %12s %10s %9s %s\n' "$name" "$inputs" "$rate" "$corpus" "$artifacts"
  find "$build/findings/$name" -type f | sed 's/^/    /'
done
[ $found -eq 0 ] || { echo "fuzz: $found findings (the inputs are listed above; rerun one with: PROGRAM FILE)"; exit 1; }
echo "fuzz: nothing found"
