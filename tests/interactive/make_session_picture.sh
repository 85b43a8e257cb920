#!/usr/bin/env bash
# Plays a short session of the interactive room in a tmux pane, captures the
# pane with its attributes and draws it as a PNG (ImageMagick's pango reader).
# Usage: make_session_picture.sh SIM OUT.png [--light]
# Needs tmux and ImageMagick with its pango reader (on Debian the package
# libmagickcore-6.q16-6-extra, which install-deps.sh leaves out).
set -eu
sim=$(realpath "$1") out=$2 theme=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
session=vantors-picture-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/folder"
tmux new-session -d -s "$session" -x 112 -y 52 \
  "env TERM=xterm-256color '$sim' --dir '$work/folder'; sleep 600"
sleep 0.6
say() { tmux send-keys -t "$session" "$1" Enter; sleep "${2:-0.4}"; }
say boss 0.5
say "/say Bobby: hey boss, is the bot on?"
say "yes, it's on" 0.3
say ".eject kest" 1.6
say "/join Zed" 0.2
say "/join bobby" 0.2
say ".op zed" 2.3
say ".aep buy cheap" 2.3
say ".aeon" 2.3
say "/say Mira Lane: buy cheap" 2.5
say ".link http://example.org" 2.3
say ".pe?" 2.3
say "/who" 0.3
tmux send-keys -t "$session" "thanks all"
sleep 0.3
tmux capture-pane -e -p -t "$session" > "$work/session.ansi"
if [ "$theme" = --light ]; then bg='#fdfdfd'; else bg='#1d1f21'; fi
python3 "$here/ansi_to_pango.py" $theme "$work/session.ansi" > "$work/session.pango"
convert -background "$bg" -density 110 pango:"$(cat "$work/session.pango")" \
  -bordercolor "$bg" -border 24 "$out"
