# One build step of the test scripts, quiet unless it fails. Source it.
. "$(dirname "${BASH_SOURCE[0]}")/jobs.sh"

# build DIR TOOLCHAIN|"" TARGET…: configures DIR (RelWithDebInfo, no
# benchmarks; cross-compiled with TOOLCHAIN when one is given) and builds the
# targets with the one job limit. The logs go beside DIR; on a failure the
# end of the build's log is printed and the status is false.
build() {
  local dir=$1 toolchain=$2; shift 2
  local args=(-S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORS_BENCH=OFF)
  [ -n "$toolchain" ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
  cmake "${args[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$(vantors_jobs)" --target "$@" >"$dir.build.log" 2>&1 || { tail -40 "$dir.build.log"; return 1; }
}
