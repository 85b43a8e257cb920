#!/usr/bin/env bash
# Benchmarks of the idle bot, reported as ratios measured in the same run;
# never a pass or a fail.
#
# Under Wine: the headless bot (vantors-headless.exe) idle in a room of the
# stand-in client whose transcript holds 1 KB, 64 KB and 1 MB, grown line by
# line as a room grows it, with each kind of transcript control the stand-in
# offers (rich: the system's rich-edit control; plain: one that answers only
# the text messages). For each, first the room without the bot and
# null-ticker.exe sending one WM_NULL to the transcript every 10 ms (the
# cost of polling the transcript at all: the reference), then the bot; each
# time the CPU of the program, the stand-in and this prefix's wineserver
# over SECONDS, beside a bare program waking every 10 ms (idle-ticker.exe)
# measured at the same time. Every figure is given as a ratio to the bare
# ticker and to the same part of the reference. Then the same with both
# phrase scanners, both permanent watchers (1,000-entry lists) and the
# operators' chat-line source on. The bot's transcript looks per second come
# from the bot itself; the messages and bytes per look from the stand-in.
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
sizes="1024 65536 1048576"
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
  cmake --build "$w32" -j "$(vantors_jobs)" --target vantors-headless standin-client idle-ticker null-ticker \
      >"$w32.build.log" 2>&1 || { say "the Windows programs did not build ($w32.build.log)"; exit 2; }
if [ $sim -eq 1 ]; then
  cmake --preset native -B "$native" >"$native.configure.log" 2>&1 &&
    cmake --build "$native" -j "$(vantors_jobs)" --target vantors-sim >"$native.build.log" 2>&1 ||
    { say "the simulator did not build ($native.build.log)"; exit 2; }
fi
standin=$root/$w32/tools/standin-client/standin-client.exe
bot=$root/$w32/tests/e2e/vantors-headless.exe
ticker=$root/$w32/tests/win32-ui/idle-ticker.exe
nullticker=$root/$w32/tests/win32-ui/null-ticker.exe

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
  # The room and its transcript first, measured with the reference poller
  # before the bot starts.
  echo "#! growtranscript $1"
  echo "#! stats filled"
  # A rich-edit control takes its lines slowly (about 20 s for a megabyte
  # here); the script's times are kept from the start, so the wait covers it.
  echo "wait $((2 + $1 / 30000))"
  echo "#! stats ref-start"
  echo "wait $seconds"
  echo "#! stats ref-end"
  echo "start"
  echo "wait 3"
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

# wait_for FILE TEXT PID: until FILE holds TEXT or PID has ended.
wait_for() {
  local i
  for i in $(seq 1 6000); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# measure SECONDS PID...: the CPU share of each PID over SECONDS, in order.
measure() {
  local span=$1 p before=() after=() i=0
  shift
  for p in "$@"; do before+=("$(cpu_ns "${p:-0}")"); done
  sleep "$span"
  for p in "$@"; do after+=("$(cpu_ns "${p:-0}")"); done
  for p in "$@"; do
    printf '%s ' "$(share_of $((after[i] - before[i])) "$span")"
    i=$((i + 1))
  done
  echo
}

sum3() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "%.3f", a + b + c }'; }

# Each run's line of figures also goes here, for the summary.
results=$work/results.txt

# The figures of one run: run KIND SIZE BUSY
run() {
  local kind=$1 size=$2 busy_run=$3 dir="$work/run-$1-$2-$3"
  mkdir -p "$dir/app"
  scenario "$size" "$busy_run" >"$dir/script.scn"
  timeout $((2 * seconds + 300)) wine "$standin" --transcript "$kind" --script "$(wine_path "$dir/script.scn")" \
      --log "$(wine_path "$dir/client.log")" --dir "$(wine_path "$dir/app")" --bot "$(wine_path "$bot")" \
      --bot-log "$(wine_path "$dir/bot.log")" >"$dir/wine.out" 2>&1 &
  local player=$!
  local span=$((seconds - 2)) standinpid tickerpid nullpid
  # The reference: the room without the bot, polled by null-ticker.exe.
  wait_for "$dir/client.log" "stats: ref-start" "$player"
  standinpid=$(program_pid "standin-client.exe --transcript $kind --script .*run-$1-$2-$3")
  wine "$ticker" $((seconds + 1)) >/dev/null 2>&1 &
  tickerpid=$!
  wine "$nullticker" $((seconds + 1)) >/dev/null 2>&1 &
  nullpid=$!
  sleep 1
  local rt rn rc rw
  read -r rt rn rc rw < <(measure "$span" "$(program_pid "idle-ticker.exe $((seconds + 1))")" \
      "$(program_pid "null-ticker.exe $((seconds + 1))")" "$standinpid" "$server")
  wait "$tickerpid" "$nullpid" 2>/dev/null
  # The bot.
  wait_for "$dir/client.log" "stats: idle-start" "$player"
  local botpid
  botpid=$(program_pid "vantors-headless.exe --dir .*run-$1-$2-$3")
  wine "$ticker" $((seconds + 1)) >/dev/null 2>&1 &
  tickerpid=$!
  sleep 1
  local t b c w
  read -r t b c w < <(measure "$span" "$(program_pid "idle-ticker.exe $((seconds + 1))")" \
      "${botpid:-0}" "$standinpid" "$server")
  wait "$tickerpid" 2>/dev/null
  wait "$player"
  local looks msgs
  # Over the scripted wait between the two counts.
  looks=$(awk -v s="$seconds" '/op: looks = \[/ { v = $0; sub(/.*\[/, "", v); sub(/\].*/, "", v); val[n++] = v }
               END { if (n >= 2) printf "%.0f", (val[1] - val[0]) / s; else printf "n/a" }' "$dir/bot.log")
  msgs=$(awk -v s="$seconds" '/stats: idle-end / { for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "transcript-messages") m = kv[2]; if (kv[1] == "transcript-bytes") b = kv[2] } }
              END { printf "%.0f %.0f", m / s, b / s }' "$dir/client.log")
  local d r
  d=$(sum3 "$b" "$c" "$w")
  r=$(sum3 "$rn" "$rc" "$rw")
  local mode
  mode=$( [ "$busy_run" = 1 ] && echo busy || echo idle)
  echo "$kind $size $mode $d $r $t $rt" >>"$results"
  # Each part: its share, then its ratio to the bare ticker and to the
  # reference's same part.
  part() { printf '%s %5s %% (%5s x, %5s x)' "$1" "$2" "$(cpu_ratio "$2" "$4")" "$(cpu_ratio "$2" "$3")"; }
  printf '  %-5s %8s %-4s  %s  %s  %s  %s\n' "$kind" "$size" "$mode" \
    "$(part bot "$b" "$rn" "$t")" "$(part stand-in "$c" "$rc" "$t")" "$(part wineserver "$w" "$rw" "$t")" \
    "$(part 'the three' "$d" "$r" "$t")"
  printf '  %-5s %8s %-4s  reference: null-ticker %s %%, stand-in %s %%, wineserver %s %%, the three %s %% (%s x its ticker) | tickers %s %% and %s %% | looks/s %s | to the transcript: %s msgs/s, %s bytes/s\n' \
    "" "" "" "$rn" "$rc" "$rw" "$r" "$(cpu_ratio "$r" "$rt")" "$t" "$rt" "$looks" ${msgs% *} ${msgs#* }
}

say "the idle bot under Wine, $seconds s per run; each part's share of a core, then (its ratio to the bare 10 ms ticker, to the same part of the one-WM_NULL reference), all of the same run"
# The first run in a fresh prefix loads what Wine loads once; its figures say
# nothing. (A size of its own: its bot may still be ending when the next run
# starts.)
run rich 2048 0 >/dev/null
: >"$results"
for kind in $kinds; do
  for size in $sizes; do run "$kind" "$size" 0; done
  if [ $busy -eq 1 ]; then
    for size in $sizes; do run "$kind" "$size" 1; done
  fi
done
say "the desktop (bot + stand-in + wineserver): to the reference's desktop, and to itself at the smallest size"
awk '{ key = $1 " " $3; if (!(key in first)) { first[key] = $4; firstt[key] = $6 }
       printf "  %-5s %8s %-4s  %6.3f %% of a core: %5.2f x the reference (%6.3f %%), %5.2f x the smallest size (%5.2f x by the bare ticker)\n",
              $1, $2, $3, $4, ($5 > 0 ? $4 / $5 : 0), $5, (first[key] > 0 ? $4 / first[key] : 0),
              (first[key] > 0 && $6 > 0 ? ($4 / $6) / (first[key] / firstt[key]) : 0) }' "$results"
