#!/usr/bin/env bash
# Plays one scenario and compares its log with the expected one.
# Usage: run_scenario.sh SIM SCENARIO EXPECTED_LOG
set -u
sim=$1 scn=$2 expected=$3
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$sim" --script "$scn" >"$actual" 2>&1
status=$?
if [ $status -ne 0 ]; then
  echo "vantors-sim exited with $status"; cat "$actual"; exit 1
fi
if ! diff -u "$expected" "$actual"; then
  echo "log of $scn differs from $expected"; exit 1
fi
