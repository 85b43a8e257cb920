#!/usr/bin/env bash
# Builds the bot and opens the simulated room in this terminal: type the
# owner's dot-commands, play the other members with /commands (/help lists
# them), /quit to end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vantors-sim >/dev/null
exec build/sim/vantors-sim "$@"
