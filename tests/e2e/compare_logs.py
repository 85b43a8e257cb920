#!/usr/bin/env python3
"""Compares the logs of one end-to-end run with the expected log.

The run writes two logs: the stand-in client's (what the client saw the bot
do, and the dumped files) and the headless bot's (what the bot asked of its
own windows: window:, prompt:, messagebox:, exit, state:, and the results of
direct port operations, op:). The expected log, from the simulator or written
by hand, is split the same way; each of the two streams must hold the same
events in the same order, each within a time tolerance of its expected time
(real time under Wine is never exactly virtual time). A dumped line of the
bot's journal carries a time of its own: it too must be within the
tolerance, the rest of the line the same.

usage: compare_logs.py EXPECTED CLIENT_LOG BOT_LOG [--tolerance SECONDS] [--relative FRACTION]
Exit status 0 when both streams match, 1 when an event differs, is missing
or is unexpected, 3 when the events match and only some times are off.
"""
import argparse
import datetime
import re
import sys

BOT_EVENTS = ("window:", "prompt:", "messagebox:", "state:", "op:", "chatline:")


def read(path):
    events = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line:
                continue
            time, _, event = line.partition(" ")
            try:
                events.append((float(time), event, number))
            except ValueError:
                events.append((None, line, number))
    return events


# A dumped journal line: its time, counted from the journal's epoch in every
# run but the real program's.
JOURNAL_LINE = re.compile(r"^(file: journal(?:\.1)?\.txt: )(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})(\t.*)$")
JOURNAL_EPOCH = datetime.datetime(2000, 1, 1)


def journal_time(event):
    """The journal line's time in seconds and the line without it, or None."""
    m = JOURNAL_LINE.match(event)
    if not m:
        return None
    stamp = datetime.datetime.strptime(m.group(2), "%Y-%m-%d %H:%M:%S.%f")
    return (stamp - JOURNAL_EPOCH).total_seconds(), m.group(1) + m.group(3)


def is_bot_event(event):
    return event == "exit" or event.startswith(BOT_EVENTS)


def compare(name, expected, actual, tolerance, relative, out, late):
    problems = 0
    for i in range(max(len(expected), len(actual))):
        exp = expected[i] if i < len(expected) else None
        act = actual[i] if i < len(actual) else None
        if exp is None:
            out.append(f"  {name}: unexpected  {act[0]:.3f} {act[1]}")
            problems += 1
            continue
        if act is None:
            out.append(f"  {name}: missing     {exp[0]:.3f} {exp[1]}")
            problems += 1
            continue
        if act[0] is None:
            out.append(f"  {name}: unreadable line {act[2]}: {act[1]}")
            problems += 1
            continue
        exp_journal, act_journal = journal_time(exp[1]), journal_time(act[1])
        if exp_journal and act_journal and exp_journal[1] == act_journal[1]:
            allowed = tolerance + relative * exp_journal[0]
            if abs(act_journal[0] - exp_journal[0]) > allowed:
                out.append(f"  {name}: journal line {i + 1} off by {act_journal[0] - exp_journal[0]:+.3f} s"
                           f" (allowed {allowed:.3f})\n    expected {exp[1]}\n    actual   {act[1]}")
                late.append(i)
            exp = (exp[0], act[1], exp[2])
        if exp[1] != act[1]:
            out.append(f"  {name}: event {i + 1} differs\n    expected {exp[0]:.3f} {exp[1]}\n    actual   {act[0]:.3f} {act[1]}")
            problems += 1
            # One wrong event usually shifts the rest; report the first few only.
            if problems >= 5:
                out.append(f"  {name}: (further differences not shown)")
                return problems
            continue
        allowed = tolerance + relative * exp[0]
        if abs(act[0] - exp[0]) > allowed:
            out.append(f"  {name}: event {i + 1} late or early by {act[0] - exp[0]:+.3f} s (allowed {allowed:.3f})"
                       f"\n    expected {exp[0]:.3f} {exp[1]}\n    actual   {act[0]:.3f} {act[1]}")
            late.append(i)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("expected")
    parser.add_argument("client_log")
    parser.add_argument("bot_log")
    parser.add_argument("--tolerance", type=float, default=0.35)
    parser.add_argument("--relative", type=float, default=0.02)
    args = parser.parse_args()

    expected = read(args.expected)
    client = read(args.client_log) if args.client_log != "-" else []
    try:
        bot = read(args.bot_log)
    except FileNotFoundError:
        bot = []
    exp_client = [e for e in expected if not is_bot_event(e[1])]
    exp_bot = [e for e in expected if is_bot_event(e[1])]
    report = []
    late = []
    problems = compare("client", exp_client, client, args.tolerance, args.relative, report, late)
    problems += compare("bot", exp_bot, bot, args.tolerance, args.relative, report, late)
    if problems or late:
        print("\n".join(report))
    if problems:
        return 1
    return 3 if late else 0


if __name__ == "__main__":
    sys.exit(main())
