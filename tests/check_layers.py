#!/usr/bin/env python3
"""Checks that every source file includes only headers of the layers it may use.

Usage: check_layers.py ROOT      reads every .h and .cpp under ROOT's layers
       check_layers.py --self-test

A file's layer is the longest folder of LAYERS that holds it; the folder of an
included header ("client/line_rules.h") is found the same way. Includes in
angle brackets are the system's and are not checked. Exit status 1 and one
line per forbidden include when the rules are broken.
"""
import os
import re
import sys
import tempfile

# Each layer and the layers it may use besides itself. What a layer may use it
# may also use through the layers below it, so each list names only the
# direct ones; win32/ code may use the win32/ code of the layers it uses.
RULES = {
    "base": [],
    "base/win32": ["base"],
    "storage": ["base"],
    "client": ["base"],
    "client/fake": ["client"],
    "client/win32": ["client", "base/win32"],
    "ui": ["base"],
    "ui/fake": ["ui"],
    "ui/win32": ["ui", "base/win32"],
    "core": ["base", "storage", "client", "ui"],
    "moderation": ["core"],
    "enforcement": ["core"],
    "commands": ["core", "moderation", "enforcement"],
    "scenario": ["base"],
    "sim": ["commands", "client/fake", "ui/fake", "scenario"],
    "tools/standin-client": ["scenario", "base/win32"],
    # The Windows program's composition root: every layer but the simulator.
    "app/win32": ["commands", "client/win32", "ui/win32"],
}
# Folders whose files may include anything: the tests, benchmarks and fuzzers.
ANYTHING = ["tests", "bench", "fuzz"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def allowed_layers():
    """Each layer with every layer it may use, itself included."""
    closed = {}

    def close(layer):
        if layer not in closed:
            reach = {layer}
            for used in RULES[layer]:
                reach |= close(used)
            closed[layer] = reach
        return closed[layer]

    for layer in RULES:
        close(layer)
    return closed


def layer_of(path):
    """The longest folder of RULES or ANYTHING that holds `path`, or None."""
    best = None
    for folder in list(RULES) + ANYTHING:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(root):
    for top in sorted(set(f.split("/")[0] for f in list(RULES) + ANYTHING)):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def check(root):
    """The forbidden includes under `root`, as lines to print."""
    reach = allowed_layers()
    faults = []
    for path in source_files(root):
        layer = layer_of(path)
        if layer is None or layer in ANYTHING:
            continue
        here = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                # A bare name is a header beside the file.
                target = header if "/" in header else f"{here}/{header}"
                used = layer_of(target)
                if used is None or used in ANYTHING or used not in reach[layer]:
                    faults.append(f"{path}:{number}: {layer}/ may not include \"{header}\"")
    return faults


def self_test():
    """The check finds a forbidden include and passes a tree without one."""
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)

        write("base/text.h", "#include <string>\n")
        write("client/chat_client.h", '#include "base/text.h"\n')
        write("core/bot.h", '#include "client/chat_client.h"\n')
        write("moderation/operators.cpp", '#include "core/bot.h"\n#include "base/text.h"\n')
        write("tests/unit/a_test.cpp", '#include "app/win32/x.h"\n')
        write("app/win32/main.cpp", '#include "client/win32/c.h"\n#include "commands/t.h"\n')
        if check(root):
            print("self-test: a tree that keeps the rules was refused:", check(root))
            return 1
        write("core/bot.cpp", '#include "core/bot.h"\n#include "moderation/operators.h"\n')
        write("client/win32/c.cpp", '#include "ui/bot_windows.h"\n')
        write("client/fake/f.h", '#include "client/win32/c.h"\n')
        write("app/win32/sim.cpp", '#include "sim/world.h"\n')
        faults = check(root)
        wanted = [
            'app/win32/sim.cpp:1: app/win32/ may not include "sim/world.h"',
            'client/fake/f.h:1: client/fake/ may not include "client/win32/c.h"',
            'client/win32/c.cpp:1: client/win32/ may not include "ui/bot_windows.h"',
            'core/bot.cpp:2: core/ may not include "moderation/operators.h"',
        ]
        if faults != wanted:
            print("self-test: found", faults, "wanted", wanted)
            return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
