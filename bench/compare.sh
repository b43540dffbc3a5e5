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

build() {  # source folder, build folder (made again when it was made for another source)
  if [ -e "$2/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$1" "$2/CMakeCache.txt"; then
    rm -rf "$2"
  fi
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMOR_BENCH=ON >/dev/null
  cmake --build "$2" --target optimize_bench --parallel "$parallel" >/dev/null
}

# Each earlier tree, unpacked from the repository (no worktree is registered), with this
# tree's benchmark sources in place of its own (copied with their times, so that an unchanged
# source is not built again).
sides=()
for commit in "$@"; do
  hash="$(git -C "$root" rev-parse --short "$commit^{commit}")"
  src="$work/src-$hash"
  if [ ! -e "$src/.unpacked" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    git -C "$root" archive "$hash" | tar -x -C "$src"
    touch "$src/.unpacked"
  fi
  rm -rf "$src/bench"
  cp -rp "$root/bench" "$src/bench"
  build "$src" "$work/build-$hash"
  sides+=("$hash")
done
build "$root" "$work/build-this"
sides+=(this)

filter="${FILTER:-.}"
uptime >"$work/load-before"
for r in $(seq 1 "$rounds"); do
  for side in "${sides[@]}"; do
    "$work/build-$side/bin/optimize_bench" --benchmark_filter="$filter" --benchmark_format=json \
      >"$work/$side-$r.json" 2>/dev/null
  done
done
uptime >"$work/load-after"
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
