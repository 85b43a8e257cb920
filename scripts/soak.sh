#!/usr/bin/env bash
# The long soaks, with their figures:
#   1. a simulated week: seeded rooms against the bot on the in-memory client
#      in virtual time, the checker holding the invariants after every step;
#   2. an hour of the Windows bot (vantors-headless) beside the stand-in
#      client under Wine and Xvfb, in real time: the stand-in plays a room of
#      the same generator, and the checker reads the two programs' logs.
# Each prints virtual (or real) hours, acts, invariants checked, peak memory
# and CPU. Exit status 0 when every invariant held in both.
#
# Usage: scripts/soak.sh [--seed S] [--week-hours H] [--wine-minutes M] [--no-wine] [--keep]
#   --seed S          the first seed (default 1; the Wine room is seed S+1000)
#   --week-hours H    virtual hours of the first soak (default 168)
#   --wine-minutes M  real minutes of the Wine soak (default 60)
#   --no-wine         only the simulated week
#   --keep            keep the Wine run's folder (scenario, logs) and say where
# SOAK_WITHOUT leaves episodes out of the rooms (comma-separated:
# echo-delays, refusal-floods, look-alikes, unreadable-files, paced-rooms) while the bot
# cannot stand them;
# VANTORS_SOAK_W32_BUILD is the Windows build folder (build-w32).
#
# Installs nothing. Needs cmake, ninja; for the Wine soak also the MinGW-w64
# -posix compilers, wine (with wine32) and Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/wine-env.sh

seed=1
week_hours=168
wine_minutes=60
wine=1
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --week-hours) week_hours=$2; shift 2 ;;
    --wine-minutes) wine_minutes=$2; shift 2 ;;
    --no-wine) wine=0; shift ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--seed S] [--week-hours H] [--wine-minutes M] [--no-wine] [--keep]" >&2; exit 2 ;;
  esac
done
without=()
[ -n "${SOAK_WITHOUT:-}" ] && without=(--without "$SOAK_WITHOUT")
say() { echo "soak: $*"; }

. scripts/lib/build.sh

build native vantors-soak || { say "the soak did not build"; exit 1; }
soak=$root/build/tests/soak/vantors-soak
status=0

say "a simulated week: seed $seed, $week_hours virtual hours${SOAK_WITHOUT:+, without $SOAK_WITHOUT}"
start=$(date +%s)
"$soak" --seed "$seed" --hours "$week_hours" "${without[@]}" --replay-out "$root/build/soak-failed" || status=1
say "the week took $(( $(date +%s) - start )) s of real time"

[ $wine -eq 1 ] || exit $status

# ---- An hour under Wine ------------------------------------------------------------

for tool in wine wineboot wineserver Xvfb i686-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { say "$tool is missing"; exit 1; }
done
w32=${VANTORS_SOAK_W32_BUILD:-build-w32}
build -B "$w32" w32 vantors-headless standin-client ||
  { say "the Windows programs did not build"; exit 1; }
standin=$root/$w32/tools/standin-client/standin-client.exe
bot=$root/$w32/tests/e2e/vantors-headless.exe

work=$(mktemp -d "${TMPDIR:-/tmp}/vantors-soak.XXXXXX")
cleanup() {
  wine_cleanup
  if [ $keep -eq 1 ]; then say "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The room: the generator's lines for that long, as it played them against
# the in-memory client (where the checker held them already).
wine_seed=$((seed + 1000))
hours=$(awk -v m="$wine_minutes" 'BEGIN { printf "%.4f", m / 60 }')
"$soak" --seed "$wine_seed" --hours "$hours" "${without[@]}" --scenario-out "$work/room.scn" >"$work/sim.out" ||
  { say "the room failed in the simulator already:"; cat "$work/sim.out"; exit 1; }
echo "wait 5" >>"$work/room.scn"
seconds=$(awk '$1 == "wait" { s += $2 } END { printf "%d\n", s + 1 }' "$work/room.scn")

wine_start_display "$work/xvfb.log" || { say "no free display for Xvfb"; exit 1; }
wine_make_prefix "$work/prefix" "$work" || { say "the Wine prefix was not made"; exit 1; }
say "the Windows bot beside the stand-in, seed $wine_seed, $wine_minutes minutes of real time"
mkdir -p "$work/app"
timeout $((seconds + 120)) wine "$standin" --script "$(wine_path "$work/room.scn")" \
    --log "$(wine_path "$work/client.log")" --dir "$(wine_path "$work/app")" \
    --bot "$(wine_path "$bot")" --bot-log "$(wine_path "$work/bot.log")" >"$work/wine.out" 2>&1 &
player=$!

# The bot's CPU time and resident set, looked at every few seconds while it
# runs (it restarts inside its own process).
pid=""
for _ in $(seq 1 600); do
  pid=$(pgrep -f "vantors-headless.exe --dir .*$(basename "$work")" | head -1)
  [ -n "$pid" ] && break
  sleep 0.1
done
ticks=0 peak=0 first_rss="" last_rss=0
began=$(date +%s)
while kill -0 "$player" 2>/dev/null; do
  if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
    t=$(cpu_ticks "$pid"); [ "$t" -gt 0 ] && ticks=$t
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    if [ -n "$rss" ]; then
      last_rss=$rss
      [ -z "$first_rss" ] && [ $(( $(date +%s) - began )) -ge 60 ] && first_rss=$rss
    fi
  fi
  sleep 5
done
wait "$player"
played=$?
ran=$(( $(date +%s) - began ))
[ $played -eq 0 ] || { say "the stand-in ended with status $played"; tail -5 "$work/wine.out"; status=1; }

"$soak" --check-log "$work/room.scn" "$work/client.log" "$work/bot.log" || status=1
cpu=$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t / hz }')
say "wine: $ran s of real time, bot CPU $cpu s ($(cpu_percent "$ticks" "$ran") % of a core)," \
    "peak memory $((peak / 1024)) MiB, resident $(( ${first_rss:-0} / 1024 )) MiB after a minute and" \
    "$((last_rss / 1024)) MiB at the end"
exit $status
