#!/usr/bin/env bash
# Times the optimisation benchmarks before and after: builds bench/optimize_bench.cpp of this
# tree against the core of one or more earlier commits (default 67a3d8c) and against this
# tree's core, all Release, outside the repository; then runs the binaries alternately for
# several rounds and prints a table of the median times, one column for each tree, and the
# machine's load before and after the rounds.
#
#   bench/compare.sh [commit...]          ROUNDS=7 FILTER=BM_Optimize WORK=/tmp/somewhere ...
#
# An earlier tree is unpacked once into WORK and its build kept, so that a second run with the
# same commits only runs the rounds (ROUNDS=0 only builds).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -gt 0 ] || set -- 67a3d8c
rounds="${ROUNDS:-5}"
work="${WORK:-/tmp/dunmor-bench-compare}"
parallel="${PARALLEL:-4}"
mkdir -p "$work"

. "$root/bench/common.sh"

# Each earlier tree, unpacked from the repository, with this tree's benchmark sources in place
# of its own.
sides=()
for commit in "$@"; do
  hash="$(git -C "$root" rev-parse --short "$commit^{commit}")"
  src="$work/src-$hash"
  bench_unpack "$hash" "$src"
  bench_this_sources "$src"
  bench_build "$src" "$work/build-$hash" optimize_bench
  sides+=("$hash")
done
bench_build "$root" "$work/build-this" optimize_bench
sides+=(this)

filter="${FILTER:-.}"
run() {  # side, round
  "$work/build-$1/bin/optimize_bench" --benchmark_filter="$filter" --benchmark_format=json \
    >"$work/$1-$2.json" 2>/dev/null
}
bench_alternate "$rounds" run "${sides[@]}"
[ "$rounds" -gt 0 ] || exit 0

python3 - "$work" "$rounds" "${sides[@]}" <<'EOF'
import json, statistics, sys
work, rounds, sides = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
times = {}
order = []
for side in sides:
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            name = b["name"] + ((" " + b["label"]) if b.get("label") else "")
            if name not in order:
                order.append(name)
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            times.setdefault(name, {}).setdefault(side, []).append(b["real_time"] * scale)
def fmt(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.2f} µs"
print(f"load before: {open(work + '/load-before').read().strip()}")
print(f"load after:  {open(work + '/load-after').read().strip()}")
before = sides[:-1]
print("| benchmark | " + " | ".join(before) + " | this tree | "
      + " | ".join(f"{s} / this" for s in before) + f" |  ({rounds} rounds alternated, medians)")
print("|---|" + "---|" * (2 * len(before) + 1))
for name in order:
    t = times[name]
    if "this" not in t:
        continue
    n = statistics.median(t["this"])
    olds = [statistics.median(t[s]) if s in t else None for s in before]
    cells = [fmt(o) if o is not None else "–" for o in olds] + [fmt(n)]
    cells += [f"{o / n:.2f}" if o is not None else "–" for o in olds]
    print(f"| {name} | " + " | ".join(cells) + " |")
EOF
