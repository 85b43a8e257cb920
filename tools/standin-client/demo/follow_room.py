#!/usr/bin/env python3
"""Shows the demo's chat room in the terminal while the stand-in plays it:
the lines and changes of the room that the scenario makes, at their times,
and what the bot did, as the stand-in's log reports it.

usage: follow_room.py SCENARIO LOG   (runs until it is ended)
"""
import os
import re
import signal
import sys
import time

TAG = re.compile(r"<[^>]*>")
WINDOWS = {
    "Form1": "the main window",
    "Form2": 'the "auto eject phrases" window',
    "Form3": 'the "auto ignore phrases" window',
    "Form4": 'the "perma eject screen names" window',
    "Form5": 'the "perma ignore screen names" window',
}
STATES = {"shown": "is shown", "hidden": "is hidden", "minimised": "is minimised", "normal": "is restored"}
DIM, RESET = ("\x1b[2m", "\x1b[0m") if sys.stdout.isatty() else ("", "")


def world_lines(path):
    """(seconds, line, user) for each step of the scenario that shows in the room."""
    t, user = 0.0, "Owner"
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            word, _, arg = line.partition(" ")
            if word == "wait":
                t += float(arg)
            elif word == "signon":
                user = arg
            elif word == "say":
                name, _, text = arg.partition(": ")
                yield t, f"{name}:  {text}", user
            elif word == "join":
                yield t, f"-- {arg} joins the room", user
            elif word == "part":
                yield t, f"-- {arg} leaves the room", user
            elif word == "room":
                yield t, f'-- the chat room "{arg}" opens', user
            elif word == "noroom":
                yield t, "-- the chat room window closes (the room is lost)", user
            elif word == "modal":
                yield t, "-- the client puts up its modal message", user


def bot_line(event, user):
    """The room's words for one event of the stand-in's log."""
    kind, _, rest = event.partition(": ")
    if kind == "send":
        return f"{user}:  {TAG.sub('', rest)}"
    if kind == "window":
        form, _, state = rest.partition(" ")
        return f"-- {WINDOWS.get(form, form)} {STATES.get(state, state)}"
    words = {
        "eject": f"-- {rest} is ejected from the room",
        "uneject": f"-- {rest} may come back",
        "keyword": f"-- the bot types {rest} into the client's keyword box",
        "enter": f'-- the client enters the room "{rest}"',
        "ignore": f"-- ignore {rest}",
    }
    fixed = {
        "glyph: closed": "-- the bot closes the little picture at the end of the client's toolbar",
        "modal: answered": "-- the bot presses the button of the client's modal message",
        "leave": "-- the bot leaves the chat room",
        "exit": "-- the bot has ended",
    }
    return words.get(kind) or fixed.get(event) or f"-- {event}"


def show(seconds, line):
    dim = line.startswith("-- ")
    print(f"{seconds:7.1f}  {DIM if dim else ''}{line}{RESET if dim else ''}", flush=True)


def main():
    scenario, log_path = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    start = time.monotonic()
    pending = list(world_lines(scenario))
    user = pending[0][2] if pending else "Owner"
    log, partial = None, b""

    def world_until(seconds):
        nonlocal user
        while pending and pending[0][0] <= seconds:
            t, line, user = pending.pop(0)
            show(t, line)

    while True:
        if log is None and os.path.exists(log_path):
            log = open(log_path, "rb")
        if log is not None:
            partial += log.read()
            *lines, partial = partial.split(b"\n")
            for raw in lines:
                stamp, _, event = raw.decode("utf-8", "replace").rstrip("\r").partition(" ")
                try:
                    seconds = float(stamp)
                except ValueError:
                    continue
                # The log's times are the stand-in's: what the scenario did
                # before this event (its clock starts a little later than
                # the script's) is shown first.
                world_until(seconds + 0.05)
                if not event.startswith("standin: "):
                    show(seconds, bot_line(event, user))
        world_until(time.monotonic() - start)
        time.sleep(0.05)


if __name__ == "__main__":
    try:
        main()
    except (KeyboardInterrupt, BrokenPipeError):
        pass
