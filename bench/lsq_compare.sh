#!/usr/bin/env bash
# The whole searches against a scripted bounded least-squares fit of the same curves
# (bench/lsq_fit.py), alternated in one run. Installs the Debian packages of the scripted fit
# (Python 3 with NumPy and SciPy) when they are missing, builds optimize_bench of this tree,
# Release, outside the repository, and runs the comparison.
#
#   bench/lsq_compare.sh                ROUNDS=5 FITS=40 WHICH=1,2,3,16 WORK=/tmp/somewhere ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${WORK:-/tmp/dunmor-lsq-compare}"
python=/usr/bin/python3  # the system's Python, where the Debian packages go

"$root/tools/packages.sh" python3 python3-numpy python3-scipy

mkdir -p "$work"
parallel="${PARALLEL:-4}"
. "$root/bench/common.sh"
bench_build "$root" "$work/build" optimize_bench
"$python" "$root/bench/lsq_fit.py" --bench "$work/build/bin/optimize_bench" --rounds "${ROUNDS:-5}" \
  --fits "${FITS:-40}" --which "${WHICH:-1,2,3,16}"
