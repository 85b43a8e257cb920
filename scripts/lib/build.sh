# The build step of the scripts, quiet unless it fails. Source it. Every tree
# is one of CMakePresets.json: native (build/), asan (build-asan/), fuzz
# (build-fuzz/), w32 (build-w32/), w64 (build-w64/).
. "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"

# build_dir PRESET: the folder of a preset's tree, as CMakePresets.json names it.
build_dir() { if [ "$1" = native ]; then echo build; else echo "build-$1"; fi; }

# build [-B DIR] PRESET TARGET…: configures the preset's tree (in DIR when
# given) and builds the targets with the one job limit. The logs go beside
# the tree; on a failure the end of the failed step's log is printed and the
# status is false. With VANTORS_BUILT=1 (test.sh has built every tree before
# running its scripts side by side) nothing is built again.
build() {
  local dir=""
  if [ "$1" = -B ]; then dir=$2; shift 2; fi
  local preset=$1; shift
  [ -n "$dir" ] || dir=$(build_dir "$preset")
  [ "${VANTORS_BUILT:-0}" = 1 ] && return 0
  cmake --preset "$preset" -B "$dir" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$(vantors_jobs)" --target "$@" >"$dir.build.log" 2>&1 || { tail -40 "$dir.build.log"; return 1; }
}
