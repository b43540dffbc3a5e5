// Times the optimisation of a 51-class (half-phi) sample of 250 g built from three lognormal
// subpopulations (modes 0.5, 2.2, 4.0 phi; sigmas 0.6, 0.4, 0.8; fractions 0.3, 0.5, 0.2; each
// class taking the weight of its phi interval), started at modes 0.0, 2.6, 4.5 with
// dispersions 0.9, 0.6, 1.1 and fitted: one whole search with "All", "Mode" and "Disp."
// ticked, and one trial step of it (the curve of one subpopulation and the fraction fit).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis/Spline.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"
#include "BenchSamples.h"

namespace {

using bench::SilentReporter;

dunmor::SampleDoc ThreePopSample()
{
    dunmor::SampleDoc doc = bench::ThreePopSample();
    doc.boptsel = 1;
    return doc;
}

dunmor::PopChoice AllBoth()
{
    dunmor::PopChoice c;
    c.all = c.mode = c.disp = true;
    for (int k = 1; k <= 3; ++k) c.sub[k] = true;
    return c;
}

void BM_OptimizeAll3Pops(benchmark::State& state)
{
    const dunmor::SampleDoc prepared = ThreePopSample();
    SilentReporter rep;
    dunmor::OptimizeProgress quiet;
    {
        dunmor::SampleDoc doc = prepared;
        dunmor::Optimize(doc, AllBoth(), quiet, rep);
        if (doc.ierrls != 0 || doc.ierropt != 0 || !(doc.sqres < prepared.sqres)) {
            state.SkipWithError("the search does not improve the sample");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        dunmor::SampleDoc doc = prepared;
        state.ResumeTiming();
        dunmor::Optimize(doc, AllBoth(), quiet, rep);
        benchmark::DoNotOptimize(doc.sqres);
    }
}
BENCHMARK(BM_OptimizeAll3Pops)->Unit(benchmark::kMillisecond);

// One trial of the search: curve ipop at a moved mode, then the fraction fit that recomputes
// that curve alone.
void BM_TrialStep(benchmark::State& state)
{
    dunmor::SampleDoc doc = ThreePopSample();
    SilentReporter rep;
    doc.ipop = 2;
    float step = 0.01f;
    for (auto _ : state) {
        doc.pmode[2] -= step;
        step = -step;
        dunmor::CalcPop(doc, rep);
        benchmark::DoNotOptimize(dunmor::LeastSquares(doc, rep));
        doc.ipop = 2;
    }
}
BENCHMARK(BM_TrialStep);

}  // namespace
