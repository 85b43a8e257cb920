#!/usr/bin/env bash
# Runs the stand-in chat client and vantors.exe together under Wine on this
# desktop (DISPLAY must be set): the stand-in plays a room (by default
# tools/standin-client/demo/room.scn), the bot sits beside it with its five
# windows. Close the bot with its "x" label; the stand-in ends with its script.
# Usage: scripts/wine-demo.sh [ROOM.scn]
set -euo pipefail
cd "$(dirname "$0")/.."
room=$(realpath "${1:-tools/standin-client/demo/room.scn}")
[ -n "${DISPLAY:-}" ] || { echo "wine-demo: no DISPLAY: run it on a desktop (or under xvfb-run)"; exit 1; }
scripts/install-deps.sh all
cmake -S . -B build-w32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-w32 --target vantors standin-client >/dev/null

# The bot keeps its files in the folder of its executable.
folder=${VANTORS_DEMO_DIR:-$HOME/.local/share/vantors/wine-demo}
mkdir -p "$folder"
cp build-w32/ui/win32/vantors.exe build-w32/tools/standin-client/standin-client.exe "$folder/"
cp "$room" "$folder/room.scn"
# A first start asks for the owner's handle; the demo answers it beforehand.
[ -f "$folder/prefs.ini" ] || printf '[info]\r\nHANDLE=demo\r\n' >"$folder/prefs.ini"
export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/vantors/wine-prefix}
export WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || { echo "wine-demo: making a Wine prefix in $WINEPREFIX (once, ~15 s)"; wineboot -i >/dev/null 2>&1; }

cd "$folder"
echo "wine-demo: the stand-in's log is $folder/standin.log"
wine standin-client.exe --script room.scn --log standin.log >standin.out 2>&1 &
standin=$!
sleep 1
wine vantors.exe >vantors.out 2>&1 &
bot=$!
wait $bot || true
kill $standin 2>/dev/null || true
wineserver -k 2>/dev/null || true
