#!/usr/bin/env bash
# Tests the bot's five windows under Wine on a virtual X display: the test
# build of the Windows program (vantors-uitest.exe, the bot over the
# in-memory client) is started in a folder of its own and worked by
# ui-driver.exe with the mouse and the keyboard. Screenshots go to
# BUILD/wine-ui/*.png, the logs beside them.
#
# The same is done with vantors.exe, the bot on the chat client's windows,
# beside the stand-in client (tools/standin-client). The idle CPU of both is
# measured from /proc/PID/stat and reported with their resident sets.
#
# Environment: VANTORS_W32_BUILD (build folder, default build-w32),
# IDLE_SECONDS (how long the idle CPU is measured, default 60),
# IDLE_CPU_LIMIT (percent of one core the idle test build over the in-memory
# client may use, default 2; vantors.exe's figure, which is mostly the
# client port's polling, is reported only).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${VANTORS_W32_BUILD:-build-w32}
idle_seconds=${IDLE_SECONDS:-60}
idle_limit=${IDLE_CPU_LIMIT:-2}

for tool in wine wineserver wineboot Xvfb import convert i686-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "wine-ui: $tool is missing (scripts/install-deps.sh all)"; exit 2; }
done

echo "--- building the Windows test programs in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
cmake --build "$build" --target vantors-uitest ui-driver vantors standin-client >/dev/null ||
  { echo "wine-ui: build failed"; exit 2; }
bin="$PWD/$build/tests/win32-ui"
vantors_exe="$PWD/$build/ui/win32/vantors.exe"
standin_exe="$PWD/$build/tools/standin-client/standin-client.exe"
out="$PWD/$build/wine-ui"
rm -rf "$out"
mkdir -p "$out"

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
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

# A display number that is free: Xvfb picks it and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "wine-ui: Xvfb did not start"; exit 2; }
export DISPLAY=":$(head -1 "$tmp/display")"
echo "--- Wine prefix in $WINEPREFIX, display $DISPLAY"
wineboot -i >"$out/wineboot.log" 2>&1
wineserver -w
# No crash dialog; no window manager runs, so Wine draws the captions itself.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# The faces a Windows system has (Tahoma, Marlett…); Wine ships them but this
# build does not always find them on its own.
[ -d /usr/share/wine/fonts ] && cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
wineserver -w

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

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

this_wineserver() {
  for p in $(pgrep wineserver); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}

# measure_idle PID NAME: the CPU time PID and this prefix's wineserver take
# over IDLE_SECONDS, as percent of one core, in $idle_cpu; reported.
measure_idle() {
  local pid=$1 name=$2 hz ws b0 b1 w0 w1 ws_cpu rss
  hz=$(getconf CLK_TCK)
  ws=$(this_wineserver)
  b0=$(cpu_ticks "$pid"); w0=$(cpu_ticks "${ws:-0}")
  sleep "$idle_seconds"
  b1=$(cpu_ticks "$pid"); w1=$(cpu_ticks "${ws:-0}")
  idle_cpu=$(awk -v t=$((b1 - b0)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
  ws_cpu=$(awk -v t=$((w1 - w0)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  echo "# $name, idle over $idle_seconds s: $idle_cpu % of a core (the wineserver: $ws_cpu %);" \
       "resident set $rss KiB" | tee -a "$out/driver.log"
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
check "$(awk -v c="$idle_cpu" -v l="$idle_limit" 'BEGIN {print (c < l) ? 1 : 0}')" \
      "the idle program uses less than $idle_limit % of a core" "$idle_cpu %"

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

# ---- Another resolution ------------------------------------------------------

echo "--- at 144 dpi"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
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
