#!/usr/bin/env bash
# Runs the stand-in chat client and vantors.exe together under Wine on this
# desktop (DISPLAY must be set): the stand-in plays a room (by default
# tools/standin-client/demo/room.scn), the bot sits beside it with its five
# windows, and this terminal shows the room's conversation and what the bot
# does, as it happens. Close the bot with its "x" label (or Ctrl-C here);
# the stand-in ends with its script.
# Usage: scripts/wine-demo.sh [ROOM.scn]
#
# On a terminal the build shows its progress; elsewhere its output goes to
# build-w32.log and is shown when the build fails. A failed build ends this
# script with the build's exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/wine-env.sh
room=$(realpath "${1:-tools/standin-client/demo/room.scn}")
[ -n "${DISPLAY:-}" ] || { echo "wine-demo: no DISPLAY: run it on a desktop (or under xvfb-run)"; exit 1; }
scripts/install-deps.sh all

log=build-w32.log
fail() {
  [ -z "${3:-}" ] || cat "$log"
  echo "wine-demo: $1 failed (exit status $2)" >&2
  exit "$2"
}
: >"$log"
if [ -t 1 ] && [ ! -f build-w32/build.ninja ]; then
  echo "wine-demo: building vantors.exe and the stand-in in build-w32/ (the first build takes a few minutes)"
fi
cmake --preset w32 >>"$log" 2>&1 || fail "configuring the build" $? show
if [ -t 1 ]; then
  cmake --build build-w32 --target vantors standin-client -j "$(vantors_jobs)" || fail "the build" $?
else
  cmake --build build-w32 --target vantors standin-client -j "$(vantors_jobs)" >>"$log" 2>&1 || fail "the build" $? show
fi

# The bot keeps its files in the folder of its executable. Each run starts
# from a fresh room folder, so what one run did (ejects counted, operators
# made, phrases added) never shows in the next; the last run's journal is
# kept beside it.
base=${VANTORS_DEMO_DIR:-$HOME/.local/share/vantors/wine-demo}
folder=$base/room
mkdir -p "$base"
[ -f "$folder/journal.txt" ] && cp "$folder/journal.txt" "$base/journal-of-the-last-run.txt"
rm -rf "$folder"
mkdir -p "$folder"
cp build-w32/app/win32/vantors.exe build-w32/tools/standin-client/standin-client.exe "$folder/"
cp "$room" "$folder/room.scn"
# A first start asks for the owner's handle; the demo answers it beforehand.
printf '[info]\r\nHANDLE=demo\r\n' >"$folder/prefs.ini"
prefix=${WINEPREFIX:-$HOME/.local/share/vantors/wine-prefix}
if [ ! -d "$prefix" ]; then
  # With the faces a Windows system has (Tahoma…), which the windows use.
  echo "wine-demo: making a Wine prefix in $prefix (once, ~15 s, about 1.3 GB; rm -rf it to remove it)"
  mkdir -p "$base/prefix-logs"
  wine_make_prefix "$prefix" "$base/prefix-logs" || { echo "wine-demo: wineboot failed (see $base/prefix-logs)"; exit 1; }
fi
export WINEPREFIX=$prefix WINEDEBUG=-all
# The test prefix leaves Wine's windows to no window manager: Wine then
# stacks them on the X display itself, and a window it activates (the
# client's frame when its message box goes, in the room recovery) is raised
# over every other, the bot's always-on-top windows too. On a desktop the
# window manager keeps them on top, as Windows does: the demo lets it
# manage Wine's windows (also in a prefix made before).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1

cd "$folder"
echo "wine-demo: the room, as the stand-in plays it (its log: $folder/standin.log)"
# The programs run in sessions of their own, so that Ctrl-C reaches this
# script alone, which closes the bot as its close label does.
setsid python3 "$OLDPWD/tools/standin-client/demo/follow_room.py" room.scn standin.log &
follower=$!
setsid wine standin-client.exe --script room.scn --log standin.log >standin.out 2>&1 &
standin=$!
sleep 1
setsid wine vantors.exe >vantors.out 2>&1 &
bot=$!
end() {
  kill "$follower" "$standin" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap end EXIT
closing=0
# Ctrl-C: the bot's main window is asked to close, which is its close label
# ("unloaded" in the room, the journal's end line); a second Ctrl-C ends
# everything at once.
close_bot() {
  if [ "$closing" = 1 ]; then exit 130; fi
  closing=1
  echo "wine-demo: closing the bot as its \"x\" does (Ctrl-C again ends it at once)"
  wine taskkill /im vantors.exe >/dev/null 2>&1 &
}
trap close_bot INT
# A trap interrupts the wait; wait again until the bot has ended.
while kill -0 "$bot" 2>/dev/null; do wait "$bot" || true; done
sleep 0.5  # the last lines of the log
