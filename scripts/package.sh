#!/usr/bin/env bash
# Builds the Windows download: dist/vantors-VERSION-win32.zip, holding the
# folder vantors-VERSION with vantors.exe, README.txt for Windows users and
# an example prefs.ini whose [extras] section is commented out. VERSION is
# the project's (CMakeLists.txt), which the program's version information
# and `vantors-sim --version` show too. Prints the zip's path.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/build.sh
build w32 vantors || { echo "package: the Windows build failed" >&2; exit 1; }
# The help list of the owner's commands comes from the simulator, which
# prints the bot's own rows.
build native vantors-sim || { echo "package: the simulator's build failed" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(build_dir w32)/CMakeCache.txt")
sim_version=$(build/sim/vantors-sim --version | cut -d' ' -f2)
[ -n "$version" ] && [ "$version" = "$sim_version" ] ||
  { echo "package: the builds disagree on the version ('$version', '$sim_version')" >&2; exit 1; }

name=vantors-$version
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder" dist
# Without its debugging information the program is a tenth of the size.
exe="$(build_dir w32)/app/win32/vantors.exe"
if command -v i686-w64-mingw32-strip >/dev/null; then
  i686-w64-mingw32-strip -o "$folder/vantors.exe" "$exe"
else
  cp "$exe" "$folder/"
fi

# Text files for Notepad: CR LF line ends.
crlf() { sed 's/$/\r/'; }

# The extras as the settings table of the bot has them (vantors-sim
# --settings: key, a value that turns it on, the default, what it does),
# so that the download names every one.
settings=$(build/sim/vantors-sim --settings)
[ -n "$settings" ] || { echo "package: the simulator printed no settings" >&2; exit 1; }
extras_list() {
  printf '%s\n' "$settings" | python3 -c '
import sys, textwrap
for line in sys.stdin.read().splitlines():
    key, example, default, does = line.split("\t")
    head = "  %s=%s" % (key, example)
    body = textwrap.fill("%s (default: %s)" % (does, default), 76, initial_indent=" " * 23,
                         subsequent_indent=" " * 23, break_on_hyphens=False)
    print(head.ljust(23) + body[23:] if len(head) <= 22 else head + "\n" + body)
'
}

crlf >"$folder/README.txt" <<EOF
vantors² $version for Windows

vantors² is a chat-room moderation bot. It runs beside the chat service's
desktop client and knows the room only through the client's windows: it
reads the room's transcript and people list, and acts by typing into the
room and clicking the room owner's controls. You command it with
dot-commands typed into your room.

WHERE FILES ARE KEPT

vantors.exe keeps everything in its own folder, so keep the folder where
you may write (under Documents, say; not Program Files). There it keeps
prefs.ini (your handle, the count of members ejected, the extras below),
its six lists (oped.vnt, immuned.vnt, aeject.vnt, aignore.vnt,
permieject.vnt, permiignore.vnt) and journal.txt, one line for each act
of the bot, so that "why was I ejected?" has an answer. It writes nothing
else anywhere: to remove the bot, delete the folder.

THE FIRST START

Sign on in the chat client and enter your room, then start vantors.exe.
It asks for your handle ("set handle.."), the name its announcements call
you by, says "loaded" in the room and shows its main window. Its windows
stay on top of the others. Close it with the "x" on its title strip: it
says "unloaded" in the room first.

THE COMMANDS

Type them into the room while you own it. The main window lists them too;
".cmds?" says how many there are.

$(build/sim/vantors-sim --commands | sed 's/^/  /')

Your operators (".op NAME") have commands of their own (".eject",
".uneject", and with your permission, ".allowop" and the like, ".op",
".imm", ".deop", ".unimm"), which work only once you have said ".enable"
(".xenable" turns them off). The watchers and scanners
(".aeon", ".aion", ".peon", ".pion", ".idle", ".recon", ".enable") are
off after every start; the lists and the handle are kept.

THE EXTRAS

Beyond the classic commands the bot has a few extras, each a line of the
section [extras] of prefs.ini. They are off: to turn one on, open
prefs.ini in Notepad, remove the ";" before "[extras]" and before the
line, save, and start the bot again.

$(extras_list)
EOF

crlf >"$folder/prefs.ini" <<'EOF'
; The settings of vantors². The bot writes its own section, [info] (your
; handle and the count of members ejected), at its first start.
;
; The extras are off. To turn one on, remove the ";" before [extras] and
; before the extra's line, then start the bot again. README.txt says what
; each does.
;[extras]
EOF
printf '%s\n' "$settings" | cut -f1,2 | sed 's/\t/=/; s/^/;/' | crlf >>"$folder/prefs.ini"

zip=dist/$name-win32.zip
rm -f "$zip"
(cd "$stage" && python3 -m zipfile -c "$OLDPWD/$zip" "$name")
echo "$zip"
