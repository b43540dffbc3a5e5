// Times one complete fit of a 51-class (half-phi) sample with three lognormal subpopulations:
// the mode sort, the three curves, the least-squares fit and the statistics of the range.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace {

// Answers every message with kAnswerOK, so no message waits for a user during a fit.
class SilentReporter : public dunmor::Reporter {
public:
    int Message(const std::string&, const std::string&, dunmor::MsgIcon, dunmor::MsgButtons) override
    {
        return dunmor::kAnswerOK;
    }
};

// Builds a half-phi sample (phi -10 to 15 in 0.5 steps) whose weights sum three Gaussian bumps
// near -1, 2 and 5 phi. It is calculated but not yet fitted.
dunmor::SampleDoc HalfPhiSample()
{
    dunmor::SampleDoc doc;
    doc.data.ndat = 51;
    doc.data.nstep = 10;
    doc.data.phioff = -0.25f;
    doc.data.wtot = 0;
    for (int i = 1; i <= 51; ++i) {
        doc.data.phi[i] = -10 + 0.5f * (i - 1);
        const double p = doc.data.phi[i];
        // The heights are 20, 45 and 10, and the widths in phi are 0.8, 0.6 and 1.2. For example,
        // phi 2 gets about 45 from the middle bump.
        doc.data.wt[i] = static_cast<float>(20 * std::exp(-0.5 * std::pow((p + 1) / 0.8, 2)) +
                                       45 * std::exp(-0.5 * std::pow((p - 2) / 0.6, 2)) +
                                       10 * std::exp(-0.5 * std::pow((p - 5) / 1.2, 2)));
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    doc.fit.imodel = dunmor::kModelLogNormal;
    doc.fit.npop = 3;
    const float modes[4] = {0, 2.1f, -0.8f, 5.2f};  // out of order: the sort has work to do
    const float sigmas[4] = {0, 0.5f, 0.9f, 1.0f};
    for (int k = 1; k <= 3; ++k) {
        doc.fit.pmode[k] = modes[k];
        doc.fit.pdisp[k] = sigmas[k];
    }
    SilentReporter rep;
    // Calculation runs once here, so the timed loop sees only FitCore.
    dunmor::CalculateCore(doc, rep);
    return doc;
}

void BM_Fit51Classes3Pops(benchmark::State& state)
{
    const dunmor::SampleDoc prepared = HalfPhiSample();
    SilentReporter rep;
    {
        dunmor::SampleDoc doc = prepared;
        if (dunmor::FitCore(doc, rep).status != dunmor::FitStatus::Ok) {
            state.SkipWithError("the sample does not fit");
            return;
        }
    }
    for (auto _ : state) {
        // The copy is made with the clock paused, so each timed fit starts from the same unfitted
        // sample and the copy's cost is left out.
        state.PauseTiming();
        dunmor::SampleDoc doc = prepared;
        state.ResumeTiming();
        dunmor::FitResult r = dunmor::FitCore(doc, rep);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(doc.fit.sqres);
    }
}
BENCHMARK(BM_Fit51Classes3Pops);

}  // namespace
