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

. "$root/bench/common.sh"

# The earlier tree, unpacked from the repository once for each commit, its build kept, so that
# a second run only runs the rounds (ROUNDS=0 only builds).
hash="$(git -C "$root" rev-parse --short "$base^{commit}")"
bench_unpack "$hash" "$work/old" "$work/build-old"
# BENCH=this: the earlier tree built with this tree's benchmark sources, so that benchmarks
# added since are timed on both.
if [ "${BENCH:-own}" = this ]; then
  bench_this_sources "$work/old"
fi
bench_build "$work/old" "$work/build-old" window_bench
bench_build "$root" "$work/build-new" window_bench

run() {  # side, round
  QT_QPA_PLATFORM=offscreen "$work/build-$1/bin/window_bench" --benchmark_filter="$filter" \
    --benchmark_format=json >"$work/$1-$2.json" 2>/dev/null
}
bench_alternate "$rounds" run old new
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
                      (", fresh process", "BM_SearchWithProgressFresh/0/iterations:1/manual_time",
                       "BM_SearchWithProgressFresh/1/iterations:1/manual_time")):
    if any(off in times[s] for s in ("old", "new")):
        print(f"| display / no display{what} | {ratio('old', off, on)} | {ratio('new', off, on)} |")
EOF
