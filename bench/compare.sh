#!/usr/bin/env bash
# Times the optimisation benchmarks before and after: builds bench/optimize_bench.cpp of this
# tree against the core of an earlier commit (default 67a3d8c) and against this tree's core,
# both Release, outside the repository; then runs the two binaries alternately for several
# rounds and prints a table of the median times.
#
#   bench/compare.sh [commit]          ROUNDS=7 WORK=/tmp/somewhere bench/compare.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${1:-67a3d8c}"
rounds="${ROUNDS:-5}"
work="${WORK:-/tmp/dunmor-bench-compare}"
mkdir -p "$work"

# The earlier tree, unpacked from the repository (no worktree is registered), with this
# tree's benchmark sources in place of its own.
rm -rf "$work/old"
mkdir -p "$work/old"
git -C "$root" archive "$base" | tar -x -C "$work/old"
rm -rf "$work/old/bench"
cp -r "$root/bench" "$work/old/bench"

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMOR_BENCH=ON >/dev/null
  cmake --build "$2" --target optimize_bench >/dev/null
}
build "$work/old" "$work/build-old"
build "$root" "$work/build-new"

filter="${FILTER:-.}"
for r in $(seq 1 "$rounds"); do
  for side in old new; do
    "$work/build-$side/bin/optimize_bench" --benchmark_filter="$filter" --benchmark_format=json \
      >"$work/$side-$r.json" 2>/dev/null
  done
done

python3 - "$work" "$rounds" <<'EOF'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
order = []
for side in ("old", "new"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            name = b["name"] + ((" " + b["label"]) if b.get("label") else "")
            if name not in order:
                order.append(name)
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            times.setdefault(name, {}).setdefault(side, []).append(b["real_time"] * scale)
def fmt(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.2f} µs"
print(f"| benchmark | before | after | before / after |  ({rounds} rounds, medians)")
print("|---|---|---|---|")
for name in order:
    t = times[name]
    if "old" not in t or "new" not in t:
        continue
    o, n = statistics.median(t["old"]), statistics.median(t["new"])
    print(f"| {name} | {fmt(o)} | {fmt(n)} | {o / n:.2f} |")
EOF
