// Times the optimisation on the benchmark sample (bench/BenchSamples.h): one trial step of
// the search per model (the curve of one subpopulation at a moved mode and the fraction fit
// that recomputes it), the whole search with "All", "Mode" and "Disp." ticked per model, and
// the lognormal search with one to six subpopulations; the whole searches both in a loop and
// each in a process of its own, as the program meets its first search.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "BenchSamples.h"
#include "FreshProcess.h"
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
    prepared.run.boptsel = 1;
    SilentReporter rep;
    dunmor::OptimizeProgress quiet;
    {
        dunmor::SampleDoc doc = prepared;
        dunmor::Optimize(doc, AllBoth(), quiet, rep);
        if (doc.run.ierrls != 0 || doc.run.ierropt != 0 || !(doc.fit.sqres < prepared.fit.sqres)) {
            state.SkipWithError("the search does not improve the sample");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        dunmor::SampleDoc doc = prepared;
        state.ResumeTiming();
        dunmor::Optimize(doc, AllBoth(), quiet, rep);
        benchmark::DoNotOptimize(doc.fit.sqres);
    }
}

// The sample of a search: 1..3 the benchmark sample under that model, 11..16 the lognormal
// sample of 1..6 subpopulations.
dunmor::SampleDoc SearchSample(int which)
{
    return which <= 3 ? bench::ThreePopSample(which) : bench::SpreadSample(which - 10);
}

// The whole search, "All" with mode and dispersion, on the benchmark sample under each model.
void BM_OptimizeAll(benchmark::State& state)
{
    const int model = static_cast<int>(state.range(0));
    TimeSearch(state, SearchSample(model));
    state.SetLabel(ModelName(model));
}
BENCHMARK(BM_OptimizeAll)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The lognormal search with one to six subpopulations spread over the grid.
void BM_OptimizePops(benchmark::State& state)
{
    TimeSearch(state, SearchSample(10 + static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OptimizePops)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// `optimize_bench --one-search=N`: the sample of SearchSample(N) made, then one whole search
// timed; prints its time in nanoseconds.
int OneSearch(int which)
{
    dunmor::SampleDoc doc = SearchSample(which);
    doc.run.boptsel = 1;
    SilentReporter rep;
    dunmor::OptimizeProgress quiet;
    const auto start = std::chrono::steady_clock::now();
    dunmor::Optimize(doc, AllBoth(), quiet, rep);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(doc.fit.sqres);
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(end - start).count()));
    return 0;
}

// `optimize_bench --sample=N`: what a scripted fit of the same curves needs (bench/lsq_fit.py),
// as JSON: the sample of SearchSample(N) as the search starts from it (grid, data curve,
// truncation, start values, the sum of a curve of fraction 1) and where the search ends.
int DumpSample(int which)
{
    const dunmor::SampleDoc start = SearchSample(which);
    dunmor::SampleDoc end = start;
    end.run.boptsel = 1;
    SilentReporter rep;
    dunmor::OptimizeProgress quiet;
    dunmor::Optimize(end, AllBoth(), quiet, rep);
    auto list = [](auto first, auto last) {
        std::string s = "[";
        for (auto it = first; it != last; ++it) {
            char v[32];
            std::snprintf(v, sizeof v, "%s%.9g", it == first ? "" : ", ", static_cast<double>(*it));
            s += v;
        }
        return s + "]";
    };
    auto pops = [&](const std::array<float, 7>& a) { return list(a.begin() + 1, a.begin() + 1 + start.fit.npop); };
    std::printf("{\"which\": %d, \"model\": %d, \"npop\": %d, \"ndat\": %d, \"nstep\": %d,\n", which,
                start.fit.imodel, start.fit.npop, start.data.ndat, start.data.nstep);
    std::printf(" \"phiorg\": %.9g, \"trcoarse\": %.9g, \"trfine\": %.9g, \"total\": %.9g,\n",
                static_cast<double>(start.show.phiorg), static_cast<double>(start.fit.trcoarse),
                static_cast<double>(start.fit.trfine), start.data.ndat == 51 ? 1000.0 : 2000.0);
    std::printf(" \"gphi\": %s,\n", list(start.fit.gphi.begin() + 1, start.fit.gphi.end()).c_str());
    std::printf(" \"gwt\": %s,\n", list(start.fit.gwt.begin() + 1, start.fit.gwt.end()).c_str());
    std::printf(" \"start\": {\"mode\": %s, \"disp\": %s, \"frac\": %s, \"sqres\": %.9g},\n",
                pops(start.fit.pmode).c_str(), pops(start.fit.pdisp).c_str(), pops(start.fit.pfrac).c_str(),
                static_cast<double>(start.fit.sqres));
    std::printf(" \"end\": {\"mode\": %s, \"disp\": %s, \"frac\": %s, \"sqres\": %.9g}}\n",
                pops(end.fit.pmode).c_str(), pops(end.fit.pdisp).c_str(), pops(end.fit.pfrac).c_str(),
                static_cast<double>(end.fit.sqres));
    return 0;
}

// The same searches, each the first one of a process of its own (this program started again
// with --one-search, 41 times, the median); only the search is timed, not the start of the
// process.
void TimeFreshSearch(benchmark::State& state, int which)
{
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        state.SkipWithError("no path of this program");
        return;
    }
    self[len] = '\0';
    char command[4200];
    std::snprintf(command, sizeof command, "'%s' --one-search=%d", self, which);
    bench::TimeFreshRuns(state, command);
}

void BM_OptimizeAllFresh(benchmark::State& state)
{
    const int model = static_cast<int>(state.range(0));
    TimeFreshSearch(state, model);
    state.SetLabel(ModelName(model));
}
BENCHMARK(BM_OptimizeAllFresh)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OptimizePopsFresh(benchmark::State& state)
{
    TimeFreshSearch(state, 10 + static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OptimizePopsFresh)->DenseRange(1, 6)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One trial of the search on subpopulation 2 of the benchmark sample, its mode a thousandth of
// a phi from the last trial's: /0 cycles through 1024 values, so that every trial computes its
// curve's shape; /1 through 4 values, so that every trial finds its shape kept from an
// earlier one (the search meets both about equally often).
void BM_TrialStep(benchmark::State& state)
{
    const int model = static_cast<int>(state.range(0));
    const int values = state.range(1) == 0 ? 1024 : 4;
    dunmor::SampleDoc doc = bench::ThreePopSample(model);
    doc.run.boptsel = 1;
    SilentReporter rep;
    const float base = doc.fit.pmode[2];
#ifdef DUNMOR_BENCH_TRIAL_STEP
    dunmor::TrialStep trial(doc);
#endif
    int i = 0;
    for (auto _ : state) {
        doc.fit.pmode[2] = base + 0.001f * static_cast<float>(i++ % values);
#ifdef DUNMOR_BENCH_TRIAL_STEP
        benchmark::DoNotOptimize(trial.Evaluate(2, rep));
#else
        doc.run.ipop = 2;
        dunmor::CalcPop(doc, rep);
        benchmark::DoNotOptimize(dunmor::LeastSquares(doc, rep));
#endif
    }
    state.SetLabel(std::string(ModelName(model)) + (values == 4 ? ", shape kept" : ", shape computed"));
}
BENCHMARK(BM_TrialStep)->ArgsProduct({{1, 2, 3}, {0, 1}});

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strncmp(argv[1], "--one-search=", 13) == 0) return OneSearch(std::atoi(argv[1] + 13));
    if (argc == 2 && std::strncmp(argv[1], "--sample=", 9) == 0) return DumpSample(std::atoi(argv[1] + 9));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
