#!/usr/bin/env bash
# Tests the bot's five windows under Wine on a virtual X display: the test
# build of the Windows program (vantors-uitest.exe, the bot over the
# in-memory client) is started in a folder of its own and worked by
# ui-driver.exe with the mouse and the keyboard. Screenshots go to
# BUILD/wine-ui/*.png, the logs beside them.
#
# The same is done with vantors.exe, the bot on the chat client's windows,
# beside the stand-in client (tools/standin-client). The idle CPU of both is
# measured from /proc/PID/stat and reported with their resident sets, as a
# ratio to a bare program waking every 10 ms (idle-ticker.exe) measured at
# the same time in the same prefix: a figure, never a check.
#
# Environment: VANTORS_W32_BUILD (build folder, default build-w32),
# IDLE_SECONDS (how long the idle CPU is measured, default 60),
# VANTORS_JOBS (parallel build jobs, default the number of processors).
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/wine-env.sh
build=${VANTORS_W32_BUILD:-build-w32}
idle_seconds=${IDLE_SECONDS:-60}

for tool in wine wineserver wineboot Xvfb import convert i686-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "wine-ui: $tool is missing (scripts/install-deps.sh all)"; exit 2; }
done

. scripts/lib/build.sh
echo "--- building the Windows test programs in $build"
build -B "$build" w32 vantors-uitest ui-driver vantors standin-client idle-ticker ||
  { echo "wine-ui: build failed"; exit 2; }
bin="$PWD/$build/tests/win32-ui"
vantors_exe="$PWD/$build/app/win32/vantors.exe"
standin_exe="$PWD/$build/tools/standin-client/standin-client.exe"
ticker_exe="$PWD/$build/tests/win32-ui/idle-ticker.exe"
out="$PWD/$build/wine-ui"
rm -rf "$out"
mkdir -p "$out"

tmp=$(mktemp -d)
cleanup() {
  wine_cleanup
  rm -rf "$tmp"
}
trap cleanup EXIT

passed=0
failed=0
# check OK WHAT [DETAIL]: one check made by this script.
check() {
  if [ "$1" = 1 ]; then
    passed=$((passed + 1)); echo "ok - $2"
  else
    failed=$((failed + 1)); echo "not ok - $2${3:+: $3}"
  fi
  echo "$([ "$1" = 1 ] && echo ok || echo not ok) - $2" >>"$out/driver.log"
}

# ---- The display and the Wine prefix -----------------------------------------

wine_start_display "$out/xvfb.log" || { echo "wine-ui: Xvfb did not start"; exit 2; }
wine_make_prefix "$tmp/prefix" "$out" || { echo "wine-ui: the Wine prefix was not made"; exit 2; }
echo "--- Wine prefix in $WINEPREFIX, display $DISPLAY"

# ---- Helpers -----------------------------------------------------------------

app=""
bot_pid=""

# new_folder NAME: a program folder with the six list files and no settings.
new_folder() {
  app="$tmp/$1"
  mkdir -p "$app"
  cp "$bin/vantors-uitest.exe" "$bin/ui-driver.exe" "$app/"
  printf 'alice\r\nbob\r\n' >"$app/oped.vnt"
  printf 'carol\r\n' >"$app/immuned.vnt"
  printf 'spam\r\nbuy now\r\n' >"$app/aeject.vnt"
  printf 'lol\r\n' >"$app/aignore.vnt"
  printf 'troll\r\n' >"$app/permieject.vnt"
  printf 'pest\r\n' >"$app/permiignore.vnt"
}

start_bot() {
  wine "$app/vantors-uitest.exe" >>"$out/bot.out" 2>&1 &
  bot_pid=$!
  for _ in $(seq 100); do grep -q "test: started" "$app/uitest.log" 2>/dev/null && break; sleep 0.1; done
}

# phase PHASE [ARGS…]: one run of the driver; its checks are counted.
phase() {
  echo "# $*" >>"$out/driver.log"
  timeout 180 wine "$app/ui-driver.exe" "$@" >"$tmp/phase.out" 2>&1
  cat "$tmp/phase.out" >>"$out/driver.log"
  grep -E '^(ok|not ok|#)' "$tmp/phase.out"
  passed=$((passed + $(grep -c '^ok' "$tmp/phase.out")))
  failed=$((failed + $(grep -c '^not ok' "$tmp/phase.out")))
  if ! grep -qE '^(ok|not ok)' "$tmp/phase.out"; then
    failed=$((failed + 1)); echo "not ok - the driver's phase '$1' reported nothing"
    sed 's/^/#   /' "$tmp/phase.out" | head -20
  fi
}

shot() { import -display "$DISPLAY" -window root "$out/$1.png" 2>>"$out/import.log"; }

# Waits for the bot to end; true when it did.
wait_end() {
  for _ in $(seq 100); do
    grep -q "test: ended" "$app/uitest.log" 2>/dev/null && { wait "$bot_pid" 2>/dev/null; return 0; }
    sleep 0.1
  done
  return 1
}

say_exit() {
  phase say .exit
  if wait_end; then check 1 "\".exit\" ends the program"; else check 0 "\".exit\" ends the program"; fi
}

# Whether PID has ended (gone, or a zombie not yet reaped).
ended() { [ ! -d "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# measure_idle PID NAME: the CPU time PID and this prefix's wineserver take
# over IDLE_SECONDS, beside a bare 10 ms ticker run in the same prefix over
# the same seconds; reported as percent of one core and as the ratio of PID's
# share to the ticker's.
measure_idle() {
  local pid=$1 name=$2 ws ticker b0 b1 w0 w1 t0 t1 bot_cpu ws_cpu ticker_cpu rss
  ws=$(wine_server_pid)
  wine "$ticker_exe" $((idle_seconds + 5)) >/dev/null 2>&1 &
  ticker=$!
  sleep 2
  b0=$(cpu_ticks "$pid"); w0=$(cpu_ticks "${ws:-0}"); t0=$(cpu_ticks "$ticker")
  sleep "$idle_seconds"
  b1=$(cpu_ticks "$pid"); w1=$(cpu_ticks "${ws:-0}"); t1=$(cpu_ticks "$ticker")
  wait "$ticker" 2>/dev/null
  bot_cpu=$(cpu_percent $((b1 - b0)) "$idle_seconds")
  ws_cpu=$(cpu_percent $((w1 - w0)) "$idle_seconds")
  ticker_cpu=$(cpu_percent $((t1 - t0)) "$idle_seconds")
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  echo "# $name, idle over $idle_seconds s: $bot_cpu % of a core, $(cpu_ratio "$bot_cpu" "$ticker_cpu") x a bare" \
       "10 ms ticker ($ticker_cpu %); the wineserver (both): $ws_cpu %; resident set $rss KiB" | tee -a "$out/driver.log"
}

# ---- The first start: the prompt, the windows, the commands, the menus -------

echo "--- first start"
new_folder main
start_bot
phase prompt-open
shot prompt
phase prompt-answer ok bob
phase layout
shot main
phase commands
phase forms 2+3+4+5+
shot windows
phase menu-open operators
shot menu
phase menu-remove operators
phase menu-remove immune
phase menu-remove aeject
phase menu-remove aignore
phase menu-none
phase views
phase drag
phase msgbox-open Error: Cannot find window
shot msgbox
phase msgbox-close click
phase msgbox-open Error: Cannot find window
phase msgbox-close enter
phase minimise-label
phase forms 2-3-4-5-

echo "--- idle for $idle_seconds s"
sleep 2
measure_idle "$bot_pid" "the test build over the in-memory client"
phase memory

(cd "$app" && md5sum ./*.vnt prefs.ini >"$tmp/files.md5")
phase close-label
wait_end
check "$(ended "$bot_pid" && echo 1 || echo 0)" "the program's process has ended"
(cd "$app" && md5sum -c --quiet "$tmp/files.md5" >"$tmp/md5.out" 2>&1)
check "$([ $? -eq 0 ] && echo 1 || echo 0)" "nothing is saved at the end" "$(cat "$tmp/md5.out")"
cp "$app/uitest.log" "$out/uitest-main.log"

# ---- The other answers to the prompt ------------------------------------------

for answer in "cancel" "escape zed" "close" "enter amy"; do
  name=${answer%% *}
  echo "--- the prompt answered by $answer"
  new_folder "prompt-$name"
  start_bot
  phase prompt-answer $answer
  if [ "$name" = enter ]; then
    # The handle is kept: the next start asks no more.
    say_exit
    start_bot
    phase no-prompt amy
  fi
  say_exit
  cp "$app/uitest.log" "$out/uitest-prompt-$name.log"
done

# ---- vantors.exe beside the stand-in client ----------------------------------

echo "--- vantors.exe beside the stand-in client"
new_folder standin
cp "$vantors_exe" "$standin_exe" "$app/"
printf '[info]\r\nhandle=boss\r\nejected=5\r\n' >"$app/prefs.ini"
# The owner holds the room with Bobby in it, shows and hides the auto-eject
# window, waits, ejects Bobby and ends the bot.
cat >"$app/room.scn" <<EOF
signon Owner
room lobby
owner on
join alice
join Bobby
wait 8
say Owner: .aep?
wait 4
say Owner: .xaep
wait $((idle_seconds + 10))
say Owner: .eject bo
wait 4
say Owner: .exit
wait 4
EOF
(cd "$app" && exec timeout $((idle_seconds + 90)) wine standin-client.exe --script room.scn --log standin.log \
   >"$out/standin.out" 2>&1) &
standin_pid=$!
sleep 1
(cd "$app" && exec wine vantors.exe >"$out/vantors.out" 2>&1) &
vantors_pid=$!
phase standin-open standin.log
measure_idle "$vantors_pid" "vantors.exe beside the stand-in client"
phase standin-close standin.log
wait "$standin_pid" 2>/dev/null
for _ in $(seq 50); do ended "$vantors_pid" && break; sleep 0.1; done
check "$(ended "$vantors_pid" && echo 1 || echo 0)" "vantors.exe has ended"
ended "$vantors_pid" && wait "$vantors_pid" 2>/dev/null
cp "$app/standin.log" "$out/standin.log"

# ---- The bot's windows stay over the client's --------------------------------

# The demo lets a window manager manage Wine's windows (scripts/wine-demo.sh):
# left to stack them itself, Wine raises the client's frame over the bot's
# always-on-top windows when it activates the frame again as the client's
# message box goes, in the room recovery. Here, as in the demo, the bot's
# windows must look the same on the screen before and after a recovery; and
# asked to close (as the demo's Ctrl-C asks), the bot ends as its close
# label does.
echo "--- the bot's windows over the client's after a room recovery"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1
new_folder ontop
cp "$vantors_exe" "$standin_exe" "$app/"
printf '[info]\r\nhandle=boss\r\n' >"$app/prefs.ini"
printf '%s\n' "signon Owner" "room lobby" "owner on" "join Bobby" "wait 6" "say Owner: .aep?" "wait 3" \
       "say Owner: .recon" "wait 3" "modal" "wait 0.2" "noroom" "wait 90" >"$app/room.scn"
(cd "$app" && exec timeout 150 wine standin-client.exe --script room.scn --log standin.log \
   >"$out/standin-ontop.out" 2>&1) &
standin_pid=$!
sleep 1
(cd "$app" && exec wine vantors.exe >"$out/vantors-ontop.out" 2>&1) &
vantors_pid=$!
# logged TEXT SECONDS: waits until the stand-in's log holds TEXT.
logged() {
  for _ in $(seq $(($2 * 10))); do grep -qF "$1" "$app/standin.log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
logged "phrases showing" 40
sleep 1
shot ontop-before
phase places
grep '^# place' "$tmp/phase.out" | tr -d '\r' >"$tmp/places"
logged "recover attempt - successful" 90
sleep 2
shot ontop-after
check "$([ -s "$tmp/places" ] && logged "recover attempt - successful" 1 && echo 1 || echo 0)" \
      "the room is recovered with the bot's windows shown"
while read -r _ _ n left top width height; do
  convert "$out/ontop-before.png" -crop "${width}x${height}+${left}+${top}" +repage "$tmp/before-$n.png"
  convert "$out/ontop-after.png" -crop "${width}x${height}+${left}+${top}" +repage "$tmp/after-$n.png"
  differ=$(compare -metric AE "$tmp/before-$n.png" "$tmp/after-$n.png" null: 2>&1 | cut -d' ' -f1)
  check "$([ "${differ%.*}" -le $((width * height / 100)) ] 2>/dev/null && echo 1 || echo 0)" \
        "Form$n is still seen on the screen after the room recovery" "$differ of $((width * height)) pixels differ"
done <"$tmp/places"
wine taskkill /im vantors.exe >/dev/null 2>&1
for _ in $(seq 100); do ended "$vantors_pid" && break; sleep 0.1; done
check "$(ended "$vantors_pid" && grep -q '<u>unloaded</u>' "$app/standin.log" && echo 1 || echo 0)" \
      "asked to close, vantors.exe says \"unloaded\" and ends"
check "$(tail -1 "$app/journal.txt" 2>/dev/null | grep -qP '\tend\t.*\tunloaded' && echo 1 || echo 0)" \
      "its journal ends with the end line"
ended "$vantors_pid" && wait "$vantors_pid" 2>/dev/null
kill "$standin_pid" 2>/dev/null
wait "$standin_pid" 2>/dev/null
cp "$app/standin.log" "$out/standin-ontop.log"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# ---- The Windows download ----------------------------------------------------

# scripts/package.sh's zip, unpacked as a user would, and its vantors.exe
# started from there beside the stand-in: the first start asks for the
# handle over the example prefs.ini, and the bot keeps its files beside
# itself.
echo "--- the Windows download: unpacked and started"
if zip=$(scripts/package.sh 2>"$out/package.log" | tail -1) && [ -f "$zip" ]; then
  version=$(build/sim/vantors-sim --version | cut -d' ' -f2)
  check "$([ "$(basename "$zip")" = "vantors-$version-win32.zip" ] && echo 1 || echo 0)" \
        "the download is named with the simulator's version" "$zip"
  mkdir -p "$tmp/download"
  python3 -m zipfile -e "$zip" "$tmp/download"
  app="$tmp/download/vantors-$version"
  check "$([ "$(cd "$app" && ls | tr '\n' ' ')" = "README.txt prefs.ini vantors.exe " ] && echo 1 || echo 0)" \
        "it holds vantors.exe, README.txt and prefs.ini" "$(ls "$app" | tr '\n' ' ')"
  check "$(strings -el "$app/vantors.exe" | grep -A1 -x FileVersion | tail -1 | grep -qx "$version" && echo 1 || echo 0)" \
        "the program's version information says $version"
  check "$(grep -q '^;\[extras\]' "$app/prefs.ini" && grep -q '\.eject' "$app/README.txt" && echo 1 || echo 0)" \
        "prefs.ini has its [extras] commented, README.txt lists the commands"
  # Every extra of the example, its ';' removed, reads without a note.
  mkdir -p "$tmp/example-on"
  { tr -d '\r' <"$app/prefs.ini" | sed -n 's/^;\(\[extras\]\|[A-Z_]*=.*\)$/\1/p'; printf '[info]\nHANDLE=boss\n'; } \
    >"$tmp/example-on/prefs.ini"
  notes=$(printf '/quit\n' | NO_COLOR=1 build/sim/vantors-sim --dir "$tmp/example-on" | grep -c 'cannot be read')
  check "$([ "$(grep -c '=' "$tmp/example-on/prefs.ini")" -gt 5 ] && [ "$notes" = 0 ] && echo 1 || echo 0)" \
        "every extra of the example prefs.ini reads as written" "$(cat "$tmp/example-on/prefs.ini" | tr '\n' ' ')"
  cp "$standin_exe" "$bin/ui-driver.exe" "$app/"
  printf '%s\n' "signon Owner" "room lobby" "owner on" "join Bobby" "wait 8" "say Owner: .cmds?" "wait 3" \
         "say Owner: .eject bo" "wait 4" "say Owner: .exit" "wait 4" >"$app/room.scn"
  (cd "$app" && exec timeout 120 wine standin-client.exe --script room.scn --log standin.log \
     >"$out/standin-download.out" 2>&1) &
  standin_pid=$!
  sleep 1
  (cd "$app" && exec wine vantors.exe >"$out/vantors-download.out" 2>&1) &
  vantors_pid=$!
  phase prompt-type boss
  logged "<u>unloaded</u>" 60
  for _ in $(seq 100); do ended "$vantors_pid" && break; sleep 0.1; done
  check "$(grep -q '<u>loaded</u>' "$app/standin.log" && grep -q ') commands\.' "$app/standin.log" &&
           grep -q 'eject: Bobby' "$app/standin.log" && grep -q '<u>unloaded</u>' "$app/standin.log" &&
           echo 1 || echo 0)" "the unpacked bot says \"loaded\", answers, ejects and ends"
  check "$(grep -q '^HANDLE=boss' "$app/prefs.ini" && grep -q '^;FLOOD=' "$app/prefs.ini" && echo 1 || echo 0)" \
        "prefs.ini keeps the handle and its comments" "$(tr -d '\r' <"$app/prefs.ini" | tr '\n' '|')"
  check "$(grep -qP '\teject\tBobby\t' "$app/journal.txt" 2>/dev/null && echo 1 || echo 0)" \
        "the journal is kept beside the program"
  cp "$app/standin.log" "$out/standin-download.log"
  ended "$vantors_pid" && wait "$vantors_pid" 2>/dev/null
  kill "$standin_pid" 2>/dev/null
  wait "$standin_pid" 2>/dev/null
else
  check 0 "scripts/package.sh makes the download" "$(tail -5 "$out/package.log")"
fi

# ---- The demo ----------------------------------------------------------------

# scripts/wine-demo.sh as a user runs it, twice, each ended with Ctrl-C: the
# bot closes as its close label does, and the second run starts from a fresh
# room folder, the first run's journal kept beside it.
echo "--- the demo, run twice and ended with Ctrl-C"
demo_dir="$tmp/demo"
printf '%s\n' "signon Owner" "room lobby" "owner on" "join Bobby" "wait 5" "say Owner: .eject bob" \
       "wait 600" >"$tmp/demo-room.scn"
for run in 1 2; do
  # Ctrl-C reaches the terminal's foreground group: here the script's own.
  VANTORS_DEMO_DIR="$demo_dir" python3 -c '
import os, signal, subprocess, sys, time
out = open(sys.argv[1], "w")
p = subprocess.Popen(["scripts/wine-demo.sh", sys.argv[2]], stdout=out, stderr=subprocess.STDOUT,
                     start_new_session=True)
deadline = time.monotonic() + 120
while time.monotonic() < deadline and "has been ejected" not in open(sys.argv[1]).read():
    time.sleep(0.2)
os.killpg(p.pid, signal.SIGINT)
try:
    p.wait(timeout=40)
except subprocess.TimeoutExpired:
    os.killpg(p.pid, signal.SIGKILL)
' "$out/demo-$run.out" "$tmp/demo-room.scn"
  check "$(grep -q 'Bobby has been ejected (1)' "$out/demo-$run.out" && echo 1 || echo 0)" \
        "demo run $run starts from a fresh room folder (the first eject counts 1)"
  check "$(grep -q 'unloaded' "$out/demo-$run.out" &&
           tail -1 "$demo_dir/room/journal.txt" 2>/dev/null | grep -qP '\tend\t.*\tunloaded' && echo 1 || echo 0)" \
        "Ctrl-C ends demo run $run as the close label does: \"unloaded\", the journal's end line"
done
check "$(grep -qP '\teject\tBobby\t' "$demo_dir/journal-of-the-last-run.txt" 2>/dev/null && echo 1 || echo 0)" \
      "the first run's journal is kept beside the fresh folder"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# ---- Another resolution ------------------------------------------------------

echo "--- at 144 dpi"
# The next program reads the new setting from the prefix's persistent server
# as it starts: nothing to wait for.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
new_folder dpi144
printf '[info]\r\nhandle=bob\r\nejected=3\r\n' >"$app/prefs.ini"
start_bot
phase dpi 144
phase layout
shot dpi144
phase close-label
wait_end
cp "$app/uitest.log" "$out/uitest-dpi144.log"

# The five windows with a menu open, cut to them, on a desktop's colour.
convert "$out/menu.png" -trim +repage -bordercolor black -border 16 -fill '#3b6e8f' -draw 'color 0,0 floodfill' \
        "$out/windows-cut.png" 2>>"$out/import.log"

echo "wine-ui: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
