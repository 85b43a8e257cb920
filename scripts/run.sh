#!/usr/bin/env bash
# Builds the bot and opens the simulated room in this terminal: type the
# owner's dot-commands, play the other members with /commands (/help lists
# them), /quit to end. Arguments go to vantors-sim (--screen-name, --dir,
# --log, --no-color).
#
# On a terminal the build shows its progress; elsewhere its output goes to
# build.log and is shown when the build fails. A failed build ends this
# script with the build's exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/jobs.sh
scripts/install-deps.sh native

log=build.log
# fail WHAT STATUS [SHOW]: the step's output (when it went to the log) and
# the end of this script with the step's status.
fail() {
  [ -z "${3:-}" ] || cat "$log"
  echo "run.sh: $1 failed (exit status $2)" >&2
  exit "$2"
}
: >"$log"
if [ -t 1 ] && [ ! -f build/build.ninja ]; then
  echo "run.sh: building vantors-sim in build/ (the first build takes a minute or two)"
fi
cmake --preset native >>"$log" 2>&1 || fail "configuring the build" $? show
if [ -t 1 ]; then
  # The build's progress only when there is something to build.
  if ! cmake --build build --target vantors-sim -- -n 2>/dev/null | grep -qx "ninja: no work to do."; then
    cmake --build build --target vantors-sim -j "$(vantors_jobs)" || fail "the build" $?
  fi
else
  cmake --build build --target vantors-sim -j "$(vantors_jobs)" >>"$log" 2>&1 || fail "the build" $? show
fi
exec build/sim/vantors-sim "$@"
