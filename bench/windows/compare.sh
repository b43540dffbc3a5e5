#!/usr/bin/env bash
# Times the window benchmarks before and after, the search with and without its progress
# display in a loop and, where the tree has it, as the first search of a fresh process: builds
# window_bench of an earlier commit (default HEAD~1) and of this tree, each with its own
# sources (or both with this tree's, BENCH=this), Release, outside the repository; then runs
# the two binaries alternately for several rounds and prints the median times, the median of
# each round's display / no display, and the machine's load before and after.
#
#   bench/windows/compare.sh [commit]        ROUNDS=9 FILTER=. BENCH=this WORK=/tmp/somewhere PARALLEL=4 ...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
base="${1:-HEAD~1}"
rounds="${ROUNDS:-9}"
work="${WORK:-/tmp/dunmor-window-bench-compare}"
parallel="${PARALLEL:-4}"
filter="${FILTER:-BM_SearchWithProgress}"
mkdir -p "$work"

# The earlier tree, unpacked from the repository (no worktree is registered) once for each
# commit, its build kept, so that a second run only runs the rounds (ROUNDS=0 only builds).
hash="$(git -C "$root" rev-parse --short "$base^{commit}")"
if [ ! -e "$work/old/.unpacked-$hash" ]; then
  rm -rf "$work/old" "$work/build-old"
  mkdir -p "$work/old"
  git -C "$root" archive "$hash" | tar -x -C "$work/old"
  touch "$work/old/.unpacked-$hash"
fi
# BENCH=this: the earlier tree built with this tree's benchmark sources (copied with their
# times), so that benchmarks added since are timed on both.
if [ "${BENCH:-own}" = this ]; then
  rm -rf "$work/old/bench"
  cp -rp "$root/bench" "$work/old/bench"
fi

build() {  # source folder, build folder (made again when it was made for another source)
  if [ -e "$2/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$1" "$2/CMakeCache.txt"; then
    rm -rf "$2"
  fi
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMOR_BENCH=ON >/dev/null
  cmake --build "$2" --target window_bench --parallel "$parallel" >/dev/null
}
build "$work/old" "$work/build-old"
build "$root" "$work/build-new"

uptime >"$work/load-before"
for r in $(seq 1 "$rounds"); do
  for side in old new; do
    QT_QPA_PLATFORM=offscreen "$work/build-$side/bin/window_bench" --benchmark_filter="$filter" \
      --benchmark_format=json >"$work/$side-$r.json" 2>/dev/null
  done
done
uptime >"$work/load-after"
[ "$rounds" -gt 0 ] || exit 0

python3 - "$work" "$rounds" <<'EOF'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}  # side -> name -> [ms per round]
for side in ("old", "new"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1}[b["time_unit"]]
            times.setdefault(side, {}).setdefault(b["name"], []).append(b["real_time"] * scale)
print(f"load before: {open(work + '/load-before').read().strip()}")
print(f"load after:  {open(work + '/load-after').read().strip()}")
print(f"| benchmark | before | after |  ({rounds} rounds alternated, medians)")
print("|---|---|---|")
names = list(dict.fromkeys(list(times["old"]) + list(times["new"])))
def med(side, name):
    return f"{statistics.median(times[side][name]):.2f} ms" if name in times[side] else "–"
for name in names:
    print(f"| {name} | {med('old', name)} | {med('new', name)} |")
def ratio(side, off, on):
    t = times[side]
    if off not in t or on not in t:
        return "–"
    return f"{statistics.median(a / b for a, b in zip(t[on], t[off])):.2f}"
for what, off, on in (("", "BM_SearchWithProgress/0", "BM_SearchWithProgress/1"),
                      (", fresh process", "BM_SearchWithProgressFresh/0/iterations:40/manual_time",
                       "BM_SearchWithProgressFresh/1/iterations:40/manual_time")):
    if any(off in times[s] for s in ("old", "new")):
        print(f"| display / no display{what} | {ratio('old', off, on)} | {ratio('new', off, on)} |")
EOF
