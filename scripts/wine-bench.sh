#!/usr/bin/env bash
# Benchmarks of the idle bot, reported as ratios measured in the same run;
# never a pass or a fail.
#
# Under Wine: the headless bot (vantors-headless.exe) idle in a room of the
# stand-in client whose transcript holds 1 KB, 32 KB, 256 KB and 1 MB, with
# each kind of transcript control the stand-in offers (rich: the system's
# rich-edit control; plain: one that answers only the text messages). For
# each, the CPU of the bot, the stand-in and this prefix's wineserver over
# SECONDS, as ratios to a bare program waking every 10 ms (idle-ticker.exe)
# measured at the same time; then the same with both phrase scanners, both
# permanent watchers (1,000-entry lists) and the operators' chat-line source
# on. The bot's transcript looks per second come from the bot itself; the
# messages and bytes per look from the stand-in.
#
# On Linux: the simulator idle in its room against a loop that does nothing
# but poll with a 10 ms timeout.
#
# Usage: scripts/wine-bench.sh [--seconds N] [--sizes "BYTES..."] [--kinds "rich plain"] [--no-busy] [--no-sim]
# Environment: VANTORS_JOBS (parallel build jobs).
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/wine-env.sh
root=$PWD

seconds=20
sizes="1024 32768 262144 1048576"
kinds="rich plain"
busy=1
sim=1
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --kinds) kinds=$2; shift 2 ;;
    --no-busy) busy=0; shift ;;
    --no-sim) sim=0; shift ;;
    *) echo "usage: $0 [--seconds N] [--sizes \"BYTES...\"] [--kinds \"rich plain\"] [--no-busy] [--no-sim]" >&2
       exit 2 ;;
  esac
done
say() { echo "bench: $*"; }

# CPU time of every thread of PID in nanoseconds (0 when it is gone): finer
# than the clock ticks of /proc/PID/stat, which a process waking every 10 ms
# for a few microseconds hardly moves.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}
# share_of NS SECONDS: NS over SECONDS as percent of one core.
share_of() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.3f", 100 * n / 1e9 / s }'; }

for tool in cmake ninja wine wineboot wineserver Xvfb i686-w64-mingw32-g++-posix c++; do
  command -v "$tool" >/dev/null || { say "$tool is missing (scripts/install-deps.sh all)"; exit 2; }
done

# ---- Builds -------------------------------------------------------------------

w32=build-bench-w32
native=build-bench
mkdir -p "$w32" "$native"
cmake --preset w32 -B "$w32" >"$w32.configure.log" 2>&1 &&
  cmake --build "$w32" -j "$(vantors_jobs)" --target vantors-headless standin-client idle-ticker \
      >"$w32.build.log" 2>&1 || { say "the Windows programs did not build ($w32.build.log)"; exit 2; }
if [ $sim -eq 1 ]; then
  cmake --preset native -B "$native" >"$native.configure.log" 2>&1 &&
    cmake --build "$native" -j "$(vantors_jobs)" --target vantors-sim >"$native.build.log" 2>&1 ||
    { say "the simulator did not build ($native.build.log)"; exit 2; }
fi
standin=$root/$w32/tools/standin-client/standin-client.exe
bot=$root/$w32/tests/e2e/vantors-headless.exe
ticker=$root/$w32/tests/win32-ui/idle-ticker.exe

work=$(mktemp -d "${TMPDIR:-/tmp}/vantors-bench.XXXXXX")
cleanup() { wine_cleanup; rm -rf "$work"; }
trap cleanup EXIT
[ -n "${BENCH_KEEP:-}" ] && trap wine_cleanup EXIT
trap 'exit 130' INT TERM

# ---- The simulator against a bare poll loop --------------------------------------

if [ $sim -eq 1 ]; then
  say "the simulator idle in its room, $seconds s, beside a loop that only polls every 10 ms"
  cat >"$work/poll.cpp" <<'EOF'
#include <poll.h>
#include <cstdlib>
#include <ctime>
int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
  const std::time_t end = std::time(nullptr) + seconds;
  while (std::time(nullptr) < end) poll(nullptr, 0, 10);
}
EOF
  c++ -O2 -o "$work/poll" "$work/poll.cpp" || exit 2
  mkdir -p "$work/sim-app"
  printf '[info]\r\nhandle=boss\r\n' >"$work/sim-app/prefs.ini"
  (sleep $((seconds + 4)) | "$root/$native/sim/vantors-sim" --no-color --dir "$work/sim-app" >/dev/null 2>&1) &
  "$work/poll" $((seconds + 4)) &
  poller=$!
  sleep 2
  simpid=$(pgrep -f "vantors-sim --no-color --dir $work/sim-app" | head -1)
  s0=$(cpu_ns "${simpid:-0}"); p0=$(cpu_ns "$poller")
  sleep "$seconds"
  s1=$(cpu_ns "${simpid:-0}"); p1=$(cpu_ns "$poller")
  wait
  s=$(share_of $((s1 - s0)) "$seconds"); p=$(share_of $((p1 - p0)) "$seconds")
  echo "  simulator $s %, poll loop $p %: $(cpu_ratio "$s" "$p") x"
fi

# ---- Wine ---------------------------------------------------------------------------

wine_start_display "$work/xvfb.log" || { say "Xvfb did not start"; exit 2; }
wine_make_prefix "$work/prefix" "$work" || { say "the Wine prefix was not made"; exit 2; }
server=$(wine_server_pid)

list_file() {  # list_file NAME WORD: 1,000 entries that match nothing in the room
  local i
  echo "file $1"
  for i in $(seq 1000); do echo "$2 $i zq"; done
  echo "end"
}

scenario() {  # scenario SIZE BUSY: the script of one measured run
  echo "signon Owner"
  echo "room lobby"
  echo "owner on"
  echo "join Guest"
  echo "say Guest: hello"
  printf 'file prefs.ini\n[info]\nhandle=boss\nend\n'
  if [ "$2" = 1 ]; then
    list_file aeject.vnt phrase
    list_file aignore.vnt word
    list_file permieject.vnt nobody
    list_file permiignore.vnt noone
  fi
  echo "start"
  echo "wait 3"
  echo "#! bigtranscript $1"
  # A rich-edit control takes a few seconds to take in a megabyte.
  echo "wait $((2 + $1 / 150000))"
  if [ "$2" = 1 ]; then
    for cmd in .aeon .aion .peon .pion .enable; do
      echo "say Owner: $cmd"
      echo "wait 2.5"
    done
    # The last line is the bot's own again; a filler line makes it a room line.
    echo "say Guest: still here"
    echo "wait 1"
  fi
  echo "#! stats-reset"
  echo "#! op looks"
  echo "#! stats idle-start"
  echo "wait $seconds"
  echo "#! stats idle-end"
  echo "#! op looks"
  echo "wait 1"
}

# The pid of the Windows program whose command line matches PATTERN: of
# the processes that match (the timeout and the starter that launched it
# among them), the one that has used the most CPU.
program_pid() {
  local p best="" most=-1 used
  for p in $(pgrep -f "$1"); do
    case $(cat /proc/"$p"/comm 2>/dev/null) in timeout|bash) continue ;; esac
    used=$(cpu_ns "$p")
    if [ "${used:-0}" -gt "$most" ]; then most=$used; best=$p; fi
  done
  echo "$best"
}

# The figures of one run: run KIND SIZE BUSY
run() {
  local kind=$1 size=$2 busy_run=$3 dir="$work/run-$1-$2-$3"
  mkdir -p "$dir/app"
  scenario "$size" "$busy_run" >"$dir/script.scn"
  timeout $((seconds + 120)) wine "$standin" --transcript "$kind" --script "$(wine_path "$dir/script.scn")" \
      --log "$(wine_path "$dir/client.log")" --dir "$(wine_path "$dir/app")" --bot "$(wine_path "$bot")" \
      --bot-log "$(wine_path "$dir/bot.log")" >"$dir/wine.out" 2>&1 &
  local player=$!
  local i
  for i in $(seq 1 2400); do
    grep -q "stats: idle-start" "$dir/client.log" 2>/dev/null && break
    kill -0 "$player" 2>/dev/null || break
    sleep 0.05
  done
  local botpid standinpid tickerpid
  botpid=$(program_pid "vantors-headless.exe --dir .*run-$1-$2-$3")
  standinpid=$(program_pid "standin-client.exe --transcript $kind --script .*run-$1-$2-$3")
  wine "$ticker" $((seconds + 3)) >/dev/null 2>&1 &
  tickerpid=$!
  sleep 1
  local b0 c0 w0 t0 b1 c1 w1 t1
  local tickerwin
  tickerwin=$(program_pid "idle-ticker.exe $((seconds + 3))")
  b0=$(cpu_ns "${botpid:-0}"); c0=$(cpu_ns "${standinpid:-0}"); w0=$(cpu_ns "${server:-0}")
  t0=$(cpu_ns "${tickerwin:-$tickerpid}")
  sleep $((seconds - 2))
  b1=$(cpu_ns "${botpid:-0}"); c1=$(cpu_ns "${standinpid:-0}"); w1=$(cpu_ns "${server:-0}")
  t1=$(cpu_ns "${tickerwin:-$tickerpid}")
  wait "$tickerpid" 2>/dev/null
  wait "$player"
  local span=$((seconds - 2)) b c w t
  b=$(share_of $((b1 - b0)) $span); c=$(share_of $((c1 - c0)) $span)
  w=$(share_of $((w1 - w0)) $span); t=$(share_of $((t1 - t0)) $span)
  local looks msgs bytes
  looks=$(awk '/op: looks = \[/ { v = $0; sub(/.*\[/, "", v); sub(/\].*/, "", v); val[n] = v; at[n] = $1; n++ }
               END { if (n >= 2 && at[1] > at[0]) printf "%.0f", (val[1] - val[0]) / (at[1] - at[0]); else printf "n/a" }' \
          "$dir/bot.log")
  msgs=$(awk -v s="$seconds" '/stats: idle-end / { for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "transcript-messages") m = kv[2]; if (kv[1] == "transcript-bytes") b = kv[2] } }
              END { printf "%.0f %.0f", m / s, b / s }' "$dir/client.log")
  printf '  %-5s %8s %-4s  bot %5s %% (%5s x)  stand-in %5s %% (%5s x)  wineserver %5s %% (%5s x)  3 together %6s x  | ticker %s %% | looks/s %s | to the transcript: %s msgs/s, %s bytes/s\n' \
    "$kind" "$size" "$( [ "$busy_run" = 1 ] && echo busy || echo idle)" \
    "$b" "$(cpu_ratio "$b" "$t")" "$c" "$(cpu_ratio "$c" "$t")" "$w" "$(cpu_ratio "$w" "$t")" \
    "$(awk -v b="$b" -v c="$c" -v w="$w" -v t="$t" 'BEGIN { if (t > 0) printf "%.1f", (b + c + w) / t; else print "n/a" }')" \
    "$t" "$looks" ${msgs% *} ${msgs#* }
}

say "the idle bot under Wine, $seconds s per run (ratios to the bare 10 ms ticker of the same run)"
# The first run in a fresh prefix loads what Wine loads once; its figures say
# nothing. (A size of its own: its bot may still be ending when the next run
# starts.)
run rich 2048 0 >/dev/null
for kind in $kinds; do
  for size in $sizes; do run "$kind" "$size" 0; done
  if [ $busy -eq 1 ]; then
    for size in $sizes; do run "$kind" "$size" 1; done
  fi
done
