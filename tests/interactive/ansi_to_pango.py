#!/usr/bin/env python3
"""Turns a terminal capture with SGR attributes (tmux capture-pane -e -p)
into Pango markup, for ImageMagick's pango: reader to draw as a picture of
the terminal. Used to make docs/sim-session.png:

  tmux capture-pane -e -p -t SESSION > session.ansi
  python3 tests/interactive/ansi_to_pango.py [--light] session.ansi > session.pango
  convert -background '#1d1f21' -density 110 pango:"$(cat session.pango)" \
          -bordercolor '#1d1f21' -border 24 docs/sim-session.png

(tests/interactive/make_session_picture.sh does all of it.)
"""
import html
import re
import sys

# The terminal's default text and its faint form (the default blended
# halfway into the background), for a dark and a light theme.
THEMES = {"dark": ("#c5c8c6", "#7d807e"), "light": ("#1d1f21", "#8e8f8f")}
FG, DIM = THEMES["dark"]
PALETTE_16 = {30: "#1d1f21", 31: "#cc6666", 32: "#b5bd68", 33: "#f0c674", 34: "#81a2be", 35: "#b294bb",
              36: "#8abeb7", 37: "#c5c8c6", 90: "#666666", 91: "#d54e53", 92: "#b9ca4a", 93: "#e7c547",
              94: "#7aa6da", 95: "#c397d8", 96: "#70c0b1", 97: "#eaeaea"}


def colour_256(n):
    if n < 16:
        return PALETTE_16[30 + n if n < 8 else 90 + n - 8]
    if n >= 232:
        v = 8 + (n - 232) * 10
        return f"#{v:02x}{v:02x}{v:02x}"
    n -= 16
    steps = [0, 95, 135, 175, 215, 255]
    return f"#{steps[n // 36]:02x}{steps[(n // 6) % 6]:02x}{steps[n % 6]:02x}"


def convert(text):
    lines = text.split("\n")
    while lines and not re.sub(r"\x1b\[[0-9;]*m", "", lines[-1]).strip():
        lines.pop()
    text = "\n".join(lines)
    style = {}
    out = []
    for piece in re.split(r"(\x1b\[[0-9;]*m)", text):
        if piece.startswith("\x1b["):
            params = [int(p) if p else 0 for p in piece[2:-1].split(";")]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    style = {}
                elif p == 1:
                    style["bold"] = True
                elif p == 2:
                    style["dim"] = True
                elif p == 3:
                    style["italic"] = True
                elif p == 4:
                    style["underline"] = True
                elif p == 22:
                    style.pop("bold", None)
                    style.pop("dim", None)
                elif p == 23:
                    style.pop("italic", None)
                elif p == 24:
                    style.pop("underline", None)
                elif p == 39:
                    style.pop("fg", None)
                elif p in PALETTE_16:
                    style["fg"] = PALETTE_16[p]
                elif p == 38 and i + 2 < len(params) and params[i + 1] == 5:
                    style["fg"] = colour_256(params[i + 2])
                    i += 2
                i += 1
            continue
        if not piece:
            continue
        fg = style.get("fg", DIM if style.get("dim") else FG)
        attrs = [f'foreground="{fg}"']
        if style.get("bold"):
            attrs.append('weight="bold"')
        if style.get("italic"):
            attrs.append('style="italic"')
        if style.get("underline"):
            attrs.append('underline="single"')
        out.append(f"<span {' '.join(attrs)}>{html.escape(piece, quote=False)}</span>")
    body = "".join(out)
    return f'<span font="DejaVu Sans Mono 11">{body}</span>\n'


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[0] == "--light":
        FG, DIM = THEMES["light"]
        args = args[1:]
    with open(args[0], encoding="utf-8") as f:
        sys.stdout.write(convert(f.read()))
