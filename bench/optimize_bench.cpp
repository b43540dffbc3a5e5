// Times the optimisation on the benchmark sample (bench/BenchSamples.h): one trial step of
// the search per model (the curve of one subpopulation at a moved mode and the fraction fit
// that recomputes it), the whole search with "All", "Mode" and "Disp." ticked per model, and
// the lognormal search with one to six subpopulations.
#include <benchmark/benchmark.h>

#include "BenchSamples.h"
#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

// bench/compare.sh builds these benchmarks against an earlier core as well, one without the
// search's own trial step; its trials are timed through CalcPop and LeastSquares.
#if __has_include("analysis/TrialStep.h")
#include "analysis/TrialStep.h"
#define DUNMOR_BENCH_TRIAL_STEP 1
#endif

namespace {

using bench::SilentReporter;

const char* ModelName(int model)
{
    return model == dunmor::kModelLogNormal ? "lognormal" : model == dunmor::kModelDunfra ? "Dunfra" : "Dunmor";
}

dunmor::PopChoice AllBoth()
{
    dunmor::PopChoice c;
    c.all = c.mode = c.disp = true;
    for (int k = 1; k <= dunmor::kMaxPops; ++k) c.sub[k] = true;
    return c;
}

void TimeSearch(benchmark::State& state, dunmor::SampleDoc prepared)
{
    prepared.boptsel = 1;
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

// The whole search, "All" with mode and dispersion, on the benchmark sample under each model.
void BM_OptimizeAll(benchmark::State& state)
{
    const int model = static_cast<int>(state.range(0));
    TimeSearch(state, bench::ThreePopSample(model));
    state.SetLabel(ModelName(model));
}
BENCHMARK(BM_OptimizeAll)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The lognormal search with one to six subpopulations spread over the grid.
void BM_OptimizePops(benchmark::State& state)
{
    TimeSearch(state, bench::SpreadSample(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OptimizePops)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// One trial of the search on subpopulation 2 of the benchmark sample: the mode moves through
// 64 values a thousandth of a phi apart, so that no trial repeats one of the last few.
void BM_TrialStep(benchmark::State& state)
{
    const int model = static_cast<int>(state.range(0));
    dunmor::SampleDoc doc = bench::ThreePopSample(model);
    doc.boptsel = 1;
    SilentReporter rep;
    const float base = doc.pmode[2];
#ifdef DUNMOR_BENCH_TRIAL_STEP
    dunmor::TrialStep trial(doc);
#endif
    int i = 0;
    for (auto _ : state) {
        doc.pmode[2] = base + 0.001f * static_cast<float>(i++ % 64);
#ifdef DUNMOR_BENCH_TRIAL_STEP
        benchmark::DoNotOptimize(trial.Evaluate(2, rep));
#else
        doc.ipop = 2;
        dunmor::CalcPop(doc, rep);
        benchmark::DoNotOptimize(dunmor::LeastSquares(doc, rep));
#endif
    }
    state.SetLabel(ModelName(model));
}
BENCHMARK(BM_TrialStep)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
