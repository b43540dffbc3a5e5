#!/usr/bin/env python3
"""The search of optimize_bench against a scripted bounded least-squares fit of the same curves.

For each chosen sample (the numbers of `optimize_bench --one-search=N`: 1..3 the benchmark sample
under each model, 11..16 the lognormal sample of 1..6 subpopulations), the script takes the
sample from `optimize_bench --sample=N` (grid, data curve, truncation, start values) and fits
the composite of its subpopulation curves to the data curve over the analysed range with
scipy.optimize.least_squares(method="trf", bounds=...): modes, dispersions and fractions free,
bounded by the search's limits, from the search's start, with scipy's defaults otherwise
(tolerances, the Jacobian by forward differences). It runs optimize_bench's whole searches (in
a loop and each in a fresh process) and the scripted fits alternately, round after round, and
prints the medians and the median of each round's ratio ours / scripted, with the load.

    bench/lsq_fit.py --bench build-bench/bin/optimize_bench [--rounds 5] [--fits 40] [--which 1,2,3,16]

bench/lsq_compare.sh installs what this needs and builds optimize_bench first.
"""
import argparse
import json
import statistics
import subprocess
import time

import numpy as np
from scipy.optimize import least_squares

LOGNORMAL, DUNFRA, DUNMOR = 1, 2, 3
LN2 = np.log(2.0)
LN_BASE = np.log(2.718)  # the lognormal curve's base


def shape(model, mode, disp, gphi):
    """The unscaled curve of one subpopulation on the grid (the program's curve formulae)."""
    if model == LOGNORMAL:
        sigma = max(disp, 0.01)
        z = ((gphi - mode) / sigma) ** 2
        return np.where(z > 20, 0.0, np.exp(-0.5 * z * LN_BASE))
    gamma = disp
    if -0.01 < gamma < 0.01:
        gamma = 0.01
    gamma = max(gamma, -0.9999)
    g1 = gamma + 1
    if model == DUNMOR:
        shift, lead = 0.33333 / g1, 2.0
    else:
        shift, lead = np.log(gamma + 2.0) * 1.44269 / (3.0 * gamma + 3), gamma + 2.0
    # ln v with v = (size / d)^3, size = 2^-phi, d = 2^-(mode + shift)
    ln_v = -3.0 * LN2 * (gphi - (mode + shift))
    with np.errstate(over="ignore"):
        e = lead * ln_v - np.exp(g1 * ln_v) / g1
    return np.exp(np.clip(e, -70, 70))


class Problem:
    def __init__(self, sample):
        self.sample = sample
        self.model = sample["model"]
        self.npop = sample["npop"]
        self.gphi = np.array(sample["gphi"])
        self.gwt = np.array(sample["gwt"])
        inside = (self.gphi >= sample["trcoarse"]) & (self.gphi <= sample["trfine"])
        self.inside = inside
        self.data = self.gwt[inside] / sample["nstep"]
        self.scale = sample["total"] / sample["nstep"]
        start = sample["start"]
        self.x0 = np.array([v for k in range(self.npop)
                            for v in (start["mode"][k], start["disp"][k], start["frac"][k])])
        mode_lo, mode_hi = sample["phiorg"] - 0.5, sample["phiorg"] + 15
        disp_lo, disp_hi = (0.01, np.inf) if self.model == LOGNORMAL else (-0.9999, 1.0)
        self.lower = np.array([mode_lo, disp_lo, 0.0] * self.npop)
        self.upper = np.array([mode_hi, disp_hi, 1.0] * self.npop)
        self.x0 = np.clip(self.x0, self.lower, self.upper)

    def residuals(self, x):
        comp = np.zeros_like(self.gphi)
        for k in range(self.npop):
            mode, disp, frac = x[3 * k:3 * k + 3]
            f = shape(self.model, mode, disp, self.gphi)
            total = f.sum()
            if total > 0:
                comp += (frac * self.scale / total) * f
        return self.data - comp[self.inside]

    def fit(self):
        return least_squares(self.residuals, self.x0, bounds=(self.lower, self.upper), method="trf")


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def name_of(which):
    if which <= 3:
        return {1: "lognormal", 2: "Dunfra", 3: "Dunmor"}[which], f"BM_OptimizeAll/{which}", f"BM_OptimizeAllFresh/{which}"
    n = which - 10
    return f"lognormal, {n} subpop.", f"BM_OptimizePops/{n}", f"BM_OptimizePopsFresh/{n}"


def ours(bench, chosen):
    """optimize_bench's loop and fresh-process times (ms) of the chosen searches, one run."""
    loops = "|".join(name_of(w)[1] for w in chosen)
    fresh = "|".join(name_of(w)[2] for w in chosen)
    out = subprocess.run([bench, f"--benchmark_filter=^({loops}|{fresh})(/|$)", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
    times = {}
    for b in json.loads(out)["benchmarks"]:
        base = b["name"].split("/iterations:")[0]
        times[base] = b["real_time"] * scale[b["time_unit"]]
    return times


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bench", required=True, help="optimize_bench (Release)")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--fits", type=int, default=40, help="scripted fits per sample and round")
    ap.add_argument("--which", default="1,2,3,16")
    args = ap.parse_args()
    chosen = [int(w) for w in args.which.split(",")]

    problems = {}
    for w in chosen:
        sample = json.loads(subprocess.run([args.bench, f"--sample={w}"], check=True, capture_output=True,
                                           text=True).stdout)
        problems[w] = Problem(sample)

    loads = [load()]
    rows = {w: {"loop": [], "fresh": [], "lsq": [], "r_loop": [], "r_fresh": []} for w in chosen}
    results = {}
    for r in range(args.rounds):
        times = ours(args.bench, chosen)
        for w in chosen:
            p = problems[w]
            spent = []
            for _ in range(args.fits):
                t0 = time.perf_counter()
                res = p.fit()
                spent.append((time.perf_counter() - t0) * 1e3)
            results[w] = res
            lsq = statistics.median(spent)
            _, loop_name, fresh_name = name_of(w)
            row = rows[w]
            row["loop"].append(times[loop_name])
            row["fresh"].append(times[fresh_name])
            row["lsq"].append(lsq)
            row["r_loop"].append(times[loop_name] / lsq)
            row["r_fresh"].append(times[fresh_name] / lsq)
        loads.append(load())

    med = statistics.median
    print(f"load (/proc/loadavg 1, 5, 15 min) at the start and after each round: {' | '.join(loads)}")
    print(f"| search | ours, loop | ours, fresh | scripted fit | ours / scripted, loop | ours / scripted, fresh |"
          f"  ({args.rounds} rounds alternated, {args.fits} fits a round; medians)")
    print("|---|---|---|---|---|---|")
    for w in chosen:
        row = rows[w]
        print(f"| {name_of(w)[0]} | {med(row['loop']):.2f} ms | {med(row['fresh']):.2f} ms | {med(row['lsq']):.2f} ms"
              f" | {med(row['r_loop']):.2f} | {med(row['r_fresh']):.2f} |")
    print()
    print("| search | residual at the start | ours at the end | scripted at the end | scripted evaluations |")
    print("|---|---|---|---|---|")
    for w in chosen:
        s, res = problems[w].sample, results[w]
        print(f"| {name_of(w)[0]} | {s['start']['sqres']:.6g} | {s['end']['sqres']:.6g} | {2 * res.cost:.6g}"
              f" | {res.nfev} |")


if __name__ == "__main__":
    main()
