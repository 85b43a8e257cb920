#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Usage: install-deps.sh [native|all]   (native: the Linux build; all: also
# the Windows cross build, Wine and the fuzzers)
set -euo pipefail
what=${1:-all}
# wamerican: the word list the loose phrase match is checked against.
native=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev python3 wamerican)
# fonts-wine: the faces of a Windows system (Tahoma, Marlett) that Wine's own
# programs and ours draw with; fonts-liberation: Liberation Sans Narrow, the
# stand-in for Arial Narrow.
extra=(clang libclang-rt-14-dev mingw-w64 wine wine64 wine32:i386 xvfb xauth x11-utils imagemagick tmux
       fonts-wine fonts-liberation)
packages=("${native[@]}")
[ "$what" = native ] || packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
  dpkg --print-foreign-architectures | grep -q i386 || $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
