# The parts the comparison scripts share, sourced by them: a Release build of one benchmark
# target, an earlier commit unpacked, this tree's benchmark sources put into it, and the
# binaries run alternately with the machine's load noted. The caller sets root (this tree),
# work (the folder that keeps the unpacked trees, builds and results) and parallel (the jobs
# of a build).

# bench_build SOURCE BUILD TARGET: TARGET built in BUILD from SOURCE, Release (BUILD made again
# when it was made for another source).
bench_build() {
  if [ -e "$2/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$1" "$2/CMakeCache.txt"; then
    rm -rf "$2"
  fi
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMOR_BENCH=ON >/dev/null
  cmake --build "$2" --target "$3" --parallel "$parallel" >/dev/null
}

# bench_unpack HASH FOLDER [BUILD]: commit HASH unpacked into FOLDER from the repository (no
# worktree is registered), once; FOLDER, and BUILD with it, are made again only for another
# commit.
bench_unpack() {
  if [ ! -e "$2/.unpacked-$1" ]; then
    rm -rf "$2" ${3:+"$3"}
    mkdir -p "$2"
    git -C "$root" archive "$1" | tar -x -C "$2"
    touch "$2/.unpacked-$1"
  fi
}

# bench_this_sources FOLDER: this tree's benchmark sources in place of FOLDER's own, copied
# with their times, so that an unchanged source is not built again.
bench_this_sources() {
  rm -rf "$1/bench"
  cp -rp "$root/bench" "$1/bench"
}

# bench_alternate ROUNDS RUN SIDE...: `RUN SIDE ROUND` for each side in turn, ROUNDS times,
# with `uptime` just before and just after the rounds in $work/load-before and load-after.
bench_alternate() {
  local rounds="$1" run="$2" r side
  shift 2
  uptime >"$work/load-before"
  for r in $(seq 1 "$rounds"); do
    for side in "$@"; do "$run" "$side" "$r"; done
  done
  uptime >"$work/load-after"
}
