#!/usr/bin/env bash
# End-to-end tests of the Windows bot under Wine: the real bot (vantors-headless,
# the core on the Windows client port, the Windows event loop and the Windows
# chat-line source) drives the stand-in chat client's windows, and the events
# the client saw are compared with what the simulator prints for the same
# scenario.
#
#   tests/e2e/NAME.scn         played by vantors-sim and under Wine; the two
#                              logs must hold the same events in the same
#                              order, each time within a tolerance
#   tests/e2e/win32/NAME.scn   faults of the client that the simulator has no
#                              words for ("#!" lines); compared with NAME.log
#
# A scenario with the line "# e2e: 64-bit too" is also played with the 64-bit
# bot against the 32-bit client; "# e2e: tolerance SECONDS" widens its time
# tolerance. The stand-in's transcript is its rich-edit one; a scenario with
# "# e2e: plain transcript too" is also played with the plain one, which
# answers only the text messages.
#
# Usage: scripts/wine-e2e.sh [--sim PATH] [--only NAME] [--all] [--keep] [--measure] [--lane K/N]
#   --sim PATH   the Linux vantors-sim to compare with (built here otherwise)
#   --only NAME  play only the scenarios whose name contains NAME
#   --all        also play every tests/scenarios/*.scn of at most two minutes
#   --keep       keep the work folder (logs, prefix) and say where it is
#   --measure    also measure the idle bot (CPU, messages per tick); no test
#   --lane K/N   play only every Nth run, from the Kth on (0 <= K < N), so
#                that N scripts, each on its own display and prefix, share
#                the runs between them
#
# Installs nothing. Needs cmake, ninja, the MinGW-w64 -posix compilers, wine
# (with wine32), Xvfb and python3. The Wine prefix lives in a temporary folder
# and is removed at the end; every wait has a time limit.
set -uo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/wine-env.sh

sim=""
only=""
keep=0
measure=0
all=0
lane=0
lanes=1
while [ $# -gt 0 ]; do
  case $1 in
    --sim) sim=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --all) all=1; shift ;;
    --measure) measure=1; shift ;;
    --lane) lane=${2%/*}; lanes=${2#*/}; shift 2 ;;
    *) echo "usage: $0 [--sim PATH] [--only NAME] [--all] [--keep] [--measure] [--lane K/N]" >&2; exit 2 ;;
  esac
done

for tool in cmake ninja wine wineboot wineserver Xvfb python3 timeout \
            i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing"; exit 1; }
done

say() { echo "e2e: $*"; }

# ---- Builds -------------------------------------------------------------------

. scripts/lib/build.sh

if [ -z "$sim" ]; then
  build native vantors-sim || { say "the simulator did not build"; exit 1; }
  sim=$root/build/sim/vantors-sim
fi
build w32 vantors-headless standin-client file-checks || { say "the 32-bit Windows programs did not build"; exit 1; }
build w64 vantors-headless || { say "the 64-bit bot did not build"; exit 1; }
standin=$root/build-w32/tools/standin-client/standin-client.exe
bot32=$root/build-w32/tests/e2e/vantors-headless.exe
bot64=$root/build-w64/tests/e2e/vantors-headless.exe

# ---- Display and Wine prefix ----------------------------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/vantors-e2e.XXXXXX")

cleanup() {
  wine_cleanup
  if [ $keep -eq 1 ]; then say "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wine_start_display "$work/xvfb.log" || { say "no free display for Xvfb"; exit 1; }
# Wine's own output goes to files: its background processes would keep a pipe
# open. The wineserver is kept running between the programs (every run would
# start it again otherwise) and ended at the end.
wine_make_prefix "$work/prefix" "$work" || { say "the Wine prefix was not made"; tail -20 "$work/wineboot.log"; exit 1; }
say "Wine prefix in $WINEPREFIX, display $DISPLAY"

winpath() { wine_path "$1"; }

script_seconds() {  # the sum of a scenario's waits, rounded up
  awk '$1 == "wait" { s += $2 } END { printf "%d\n", s + 1 }' "$1"
}

# ---- One run --------------------------------------------------------------------

passed=0
failed=0
failures=()

run_once() {  # run_once RUN SCENARIO EXPECTED BOT TOLERANCE [TRANSCRIPT]: 0 match, 3 only times off, else differs
  local run=$1 scn=$2 expected=$3 bot=$4 tolerance=$5 transcript=${6:-rich}
  rm -rf "$run"
  mkdir -p "$run/app"
  local limit=$(( $(script_seconds "$scn") + 60 ))
  timeout "$limit" wine "$standin" --transcript "$transcript" --script "$(winpath "$scn")" --log "$(winpath "$run/client.log")" \
      --dir "$(winpath "$run/app")" --bot "$(winpath "$bot")" --bot-log "$(winpath "$run/bot.log")" \
      >"$run/wine.out" 2>&1
  local status=$?
  if [ $status -ne 0 ]; then
    echo "the stand-in ended with status $status" >"$run/compare.out"
    return 1
  fi
  python3 tests/e2e/compare_logs.py "$expected" "$run/client.log" "$run/bot.log" \
      ${tolerance:+--tolerance "$tolerance"} >"$run/compare.out" 2>&1
}

play() {  # play NAME SCENARIO EXPECTED BOT [TRANSCRIPT]
  local name=$1 scn=$2 expected=$3 bot=$4 transcript=${5:-rich}
  local run=$work/runs/$name
  local tolerance
  tolerance=$(sed -n 's/^# e2e: tolerance \([0-9.]*\).*/\1/p' "$scn" | head -1)
  run_once "$run" "$scn" "$expected" "$bot" "$tolerance" "$transcript"
  local status=$? note=""
  # Real time on a busy machine: a run whose events all match but some came
  # late is played once more before it counts as failed.
  if [ $status -eq 3 ]; then
    mv "$run" "$run.first"
    run_once "$run" "$scn" "$expected" "$bot" "$tolerance" "$transcript"
    status=$?
    note=" (times off on the first run, matched on the second)"
  fi
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
    echo "  ok    $name${note:+$note}"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "  FAIL  $name"
    sed 's/^/        /' "$run/compare.out" 2>/dev/null | head -40
    [ -s "$run/wine.out" ] && tail -5 "$run/wine.out" | sed 's/^/        wine: /'
  fi
}

# The runs are counted in the order they are met, the same in every lane;
# a lane plays those whose count falls to it.
run_count=0
selected() {
  [ -z "$only" ] || [[ $1 == *"$only"* ]] || return 1
  local count=$run_count
  run_count=$((run_count + 1))
  [ $((count % lanes)) -eq "$lane" ]
}

mkdir -p "$work/runs" "$work/expected"
# A first run of each bot loads what Wine loads once per prefix; its times
# would say nothing.
for bot in "$bot32" "$bot64"; do
  run_once "$work/runs/warm-up-$(basename "$(dirname "$(dirname "$(dirname "$bot")")")")" \
      "$root/tests/e2e/measure/warm_up.scn" /dev/null "$bot" "" >/dev/null 2>&1
done
say "scenarios against the simulator"
scenarios=(tests/e2e/*.scn)
if [ $all -eq 1 ]; then
  for scn in tests/scenarios/*.scn; do
    [ "$(script_seconds "$scn")" -le 120 ] && scenarios+=("$scn")
  done
fi
for scn in "${scenarios[@]}"; do
  name=$(basename "$scn" .scn)
  [[ $scn == tests/scenarios/* ]] && name=scenarios.$name
  selected "$name" || continue
  expected=$work/expected/$name.log
  if ! timeout 60 "$sim" --script "$scn" >"$expected" 2>"$expected.err"; then
    failed=$((failed + 1)); failures+=("$name"); echo "  FAIL  $name: the simulator refused it"; cat "$expected.err"
    continue
  fi
  play "$name" "$root/$scn" "$expected" "$bot32"
  if grep -q '^# e2e: 64-bit too' "$scn"; then play "$name.64" "$root/$scn" "$expected" "$bot64"; fi
  if grep -q '^# e2e: plain transcript too' "$scn"; then play "$name.plain" "$root/$scn" "$expected" "$bot32" plain; fi
done

if selected files.checks; then
  say "the file layer on Windows (tests/e2e/files/file_checks.cpp)"
  if timeout 60 wine "$root/build-w32/tests/e2e/file-checks.exe" "$(winpath "$work/file-checks")" \
      >"$work/file-checks.out" 2>&1; then
    passed=$((passed + 1)); echo "  ok    files.checks"
  else
    failed=$((failed + 1)); failures+=("files.checks"); echo "  FAIL  files.checks"
    sed 's/^/        /' "$work/file-checks.out" | head -20
  fi
fi

say "faults of the client"
for scn in tests/e2e/win32/*.scn; do
  name=win32.$(basename "$scn" .scn)
  selected "$name" || continue
  play "$name" "$root/$scn" "$root/${scn%.scn}.log" "$bot32"
  if grep -q '^# e2e: 64-bit too' "$scn"; then play "$name.64" "$root/$scn" "$root/${scn%.scn}.log" "$bot64"; fi
  if grep -q '^# e2e: plain transcript too' "$scn"; then
    play "$name.plain" "$root/$scn" "$root/${scn%.scn}.log" "$bot32" plain
  fi
done

# ---- Measurements (reported, not tested) -----------------------------------------

if [ $measure -eq 1 ]; then
  say "measuring the idle bot (tests/e2e/measure/idle.scn)"
  run=$work/measure
  mkdir -p "$run/app"
  timeout 200 wine "$standin" --script "$(winpath "$root/tests/e2e/measure/idle.scn")" \
      --log "$(winpath "$run/client.log")" --dir "$(winpath "$run/app")" --bot "$(winpath "$bot32")" \
      --bot-log "$(winpath "$run/bot.log")" >"$run/wine.out" 2>&1 &
  player=$!
  marker() {  # waits for the stand-in's "stats: NAME" line
    for _ in $(seq 1 1800); do
      grep -q "stats: $1 " "$run/client.log" 2>/dev/null && return 0
      sleep 0.05
    done
    return 1
  }
  hz=$(getconf CLK_TCK)
  ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
  share() {  # share PID SECONDS: the part of one core PID used over SECONDS
    local before after
    before=$(ticks "$1"); sleep "$2"; after=$(ticks "$1")
    awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f %%", 100 * (a - b) / hz / s }'
  }
  server=$(wine_server_pid)
  if marker idle-start; then
    pid=$(pgrep -f "vantors-headless.exe --dir .*$(basename "$work")" | head -1)
    if [ -n "$pid" ]; then
      sbefore=$( [ -n "$server" ] && ticks "$server" || echo 0)
      echo "  idle in a room, 60 s: bot $(share "$pid" 60)"
      safter=$( [ -n "$server" ] && ticks "$server" || echo 0)
      [ -n "$server" ] && awk -v a="$safter" -v b="$sbefore" -v hz="$hz" \
        'BEGIN { printf "  wineserver meanwhile (bot and stand-in): %.2f %%\n", 100 * (a - b) / hz / 60 }'
      marker idle-60s && sleep 0.3 && echo "  inside a 3 s pause, 2 s: bot $(share "$pid" 2)"
    else
      echo "  the bot's process was not found"
    fi
  fi
  wait "$player"
  # Wine turns each WM_GETTEXTLENGTH between the two programs into a length
  # query and a WM_GETTEXT of its own inside the stand-in (to count the text
  # in the code page asked for); those are not the bot's.
  awk '/stats: idle-60s / {
         for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
         t = v["transcript-reads"]
         if (t > 0)
           printf "  per engine tick with nothing new: %.2f messages from the bot (%.2f WM_GETTEXTLENGTH, %.2f WM_GETTEXT, %.2f other), %.0f bytes copied (%d ticks in 60 s)\n",
                  (v["messages"] - v["0x000E"]) / t, v["0x000E"] / t, (v["0x000D"] - v["0x000E"]) / t,
                  (v["messages"] - v["0x000D"] - v["0x000E"]) / t, v["bytes"] / 2 / t, t
       }' "$run/client.log"
  grep 'stats:' "$run/client.log" | sed 's/^/  /'

  say "measuring the bot with no client at all (tests/e2e/measure/no_client.scn)"
  run=$work/measure-no-client
  mkdir -p "$run/app"
  timeout 100 wine "$standin" --script "$(winpath "$root/tests/e2e/measure/no_client.scn")" \
      --log "$(winpath "$run/client.log")" --dir "$(winpath "$run/app")" --bot "$(winpath "$bot32")" \
      --bot-log "$(winpath "$run/bot.log")" >"$run/wine.out" 2>&1 &
  player=$!
  if marker idle-start; then
    pid=$(pgrep -f "vantors-headless.exe --dir .*measure-no-client" | head -1)
    [ -n "$pid" ] && echo "  no client, 30 s: bot $(share "$pid" 30)"
  fi
  wait "$player"
fi

say "$passed passed, $failed failed"
[ $failed -eq 0 ] || say "failed: ${failures[*]}"
[ $failed -eq 0 ]
