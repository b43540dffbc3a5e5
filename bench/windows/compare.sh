#!/usr/bin/env bash
# Times the window search with and without its progress display, before and after: builds
# window_bench of an earlier commit (default HEAD~1) and of this tree, each with its own
# sources, Release, outside the repository; then runs the two binaries alternately for several
# rounds and prints the median times, the median of each round's display / no display, and
# the machine's load before and after.
#
#   bench/windows/compare.sh [commit]        ROUNDS=9 WORK=/tmp/somewhere PARALLEL=4 ...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
base="${1:-HEAD~1}"
rounds="${ROUNDS:-9}"
work="${WORK:-/tmp/dunmor-window-bench-compare}"
parallel="${PARALLEL:-4}"
filter="${FILTER:-BM_SearchWithProgress}"
mkdir -p "$work"

# The earlier tree, unpacked from the repository (no worktree is registered).
rm -rf "$work/old"
mkdir -p "$work/old"
git -C "$root" archive "$base" | tar -x -C "$work/old"

build() {  # source folder, build folder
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
names = [n for n in times["new"] if n in times["old"]]
for name in names:
    o, n = statistics.median(times["old"][name]), statistics.median(times["new"][name])
    print(f"| {name} | {o:.2f} ms | {n:.2f} ms |")
off, on = "BM_SearchWithProgress/0", "BM_SearchWithProgress/1"
if all(off in times[s] and on in times[s] for s in ("old", "new")):
    ratio = {s: statistics.median(a / b for a, b in zip(times[s][on], times[s][off])) for s in ("old", "new")}
    print(f"| display / no display | {ratio['old']:.2f} | {ratio['new']:.2f} |")
EOF
