// Times the steps of an analysis on the benchmark sample: the interpolation, one curve of
// each model, one fraction fit with six subpopulations, and a whole fit.
#include <benchmark/benchmark.h>

#include "BenchSamples.h"
#include "analysis/Fit.h"
#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/Spline.h"

namespace {

void BM_Spline51Classes(benchmark::State& state)
{
    // Each pass reruns the interpolation on the same document. Reading gwt[200] through
    // DoNotOptimize keeps the compiler from dropping that work.
    dunmor::SampleDoc doc = bench::ThreePopSample();
    for (auto _ : state) {
        dunmor::Spline(doc);
        benchmark::DoNotOptimize(doc.fit.gwt[200]);
    }
}
BENCHMARK(BM_Spline51Classes);

void BM_CalcPop(benchmark::State& state)
{
    dunmor::SampleDoc doc = bench::ThreePopSample();
    // The argument picks the model: 1, 2 or 3, labelled lognormal, Dunfra and Dunmor below. Only
    // subpopulation 2's curve is recomputed.
    doc.fit.imodel = static_cast<int16_t>(state.range(0));
    doc.run.ipop = 2;
    // Subpopulation 2 is given a dispersion of 0.5 under the lognormal model and -0.6 under the
    // other two.
    doc.fit.pdisp[2] = doc.fit.imodel == dunmor::kModelLogNormal ? 0.5f : -0.6f;
    bench::SilentReporter rep;
    for (auto _ : state) {
        dunmor::CalcPop(doc, rep);
        benchmark::DoNotOptimize(doc.fit.gpop[250][2]);
    }
    state.SetLabel(doc.fit.imodel == 1 ? "lognormal" : doc.fit.imodel == 2 ? "Dunfra" : "Dunmor");
}
BENCHMARK(BM_CalcPop)->Arg(1)->Arg(2)->Arg(3);

void BM_LeastSquares6Pops(benchmark::State& state)
{
    dunmor::SampleDoc doc = bench::ThreePopSample();
    bench::SilentReporter rep;
    doc.fit.npop = 6;
    const float modes[7] = {0, -1, 0.5f, 1.5f, 2.2f, 3, 4};
    // Six curves are built once before the clock runs: each k gets its mode, dispersion 0.5 and
    // fraction 1, and CalcPop with ipop = k. The loop then times only the fraction fit on fixed
    // curves.
    for (int k = 1; k <= 6; ++k) {
        doc.fit.pmode[k] = modes[k];
        doc.fit.pdisp[k] = 0.5f;
        doc.fit.pfrac[k] = 1;
        doc.run.ipop = static_cast<int16_t>(k);
        dunmor::CalcPop(doc, rep);
    }
    for (auto _ : state) {
        dunmor::LeastSquares(doc, rep);
        benchmark::DoNotOptimize(doc.fit.sqres);
    }
}
BENCHMARK(BM_LeastSquares6Pops);

void BM_WholeFit(benchmark::State& state)
{
    dunmor::SampleDoc doc = bench::ThreePopSample();
    bench::SilentReporter rep;
    // The same document is refitted in each pass, so every pass after the first starts from the
    // previous fit's result.
    for (auto _ : state) {
        dunmor::FitCore(doc, rep);
        benchmark::DoNotOptimize(doc.fit.sqres);
    }
}
BENCHMARK(BM_WholeFit);

}  // namespace
