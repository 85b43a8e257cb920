#!/usr/bin/env bash
# A refused script: exit status 2, one line on standard error, nothing played.
# Usage: run_bad_script.sh SIM SCRIPT EXPECTED_ERROR
set -u
sim=$1 bad=$2 expected=$3
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$sim" --script "$bad" >"$out" 2>"$err"
status=$?
[ $status -eq 2 ] || { echo "exit status $status, expected 2"; exit 1; }
[ ! -s "$out" ] || { echo "something was played:"; cat "$out"; exit 1; }
want="$bad:$(cat "$expected")"
got=$(cat "$err")
[ "$got" = "$want" ] || { echo "error was: $got"; echo "expected:  $want"; exit 1; }
