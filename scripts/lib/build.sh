# The build step of the scripts, quiet unless it fails. Source it. Every tree
# is one of CMakePresets.json: native (build/), asan (build-asan/), fuzz
# (build-fuzz/), w32 (build-w32/), w64 (build-w64/).
. "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"

# build_dir PRESET: the folder of a preset's tree, as CMakePresets.json names it.
build_dir() { if [ "$1" = native ]; then echo build; else echo "build-$1"; fi; }

# build [-B DIR] PRESET TARGET…: configures the preset's tree (in DIR when
# given) and builds the targets with the one job limit. The logs go beside
# the tree; on a failure the end of the failed step's log is printed and the
# status is false. Scripts that run side by side (test.sh runs both Wine
# scripts at once) take turns on a tree: it is locked while it is built, and
# a tree built already only has its targets checked.
build() {
  local dir=""
  if [ "$1" = -B ]; then dir=$2; shift 2; fi
  local preset=$1; shift
  [ -n "$dir" ] || dir=$(build_dir "$preset")
  (
    flock 9
    cmake --preset "$preset" -B "$dir" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
    cmake --build "$dir" -j "$(vantors_jobs)" --target "$@" >"$dir.build.log" 2>&1 || { tail -40 "$dir.build.log"; exit 1; }
  ) 9>"$dir.lock"
}
