#pragma once
// Samples for the search tests: class weights sieved from lognormal subpopulations, analysed
// and fitted at chosen start parameters, and the chooser's ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis_support.h"

namespace dunmor::testing {

struct Pop {
    float mode, disp, frac;
};

struct Setup {
    bool half = true;
    std::vector<Pop> truth;   // lognormal subpopulations the class weights are sieved from
    int model = kModelLogNormal;
    std::vector<Pop> start;   // modes and dispersions (in the model's meaning) to start from
    float trcoarse = -10, trfine = 15, phiorg = 0;
    std::vector<float> pfix;  // fixed fractions 1..n, empty for none
};

// A sieved sample of 250 g (each class the weight of its phi interval) analysed and fitted at
// the start parameters, ready for a search.
inline SampleDoc Sieved(const Setup& s)
{
    SampleDoc doc = GridDoc(s.half ? 51 : 26);
    const double width = s.half ? 0.5 : 1.0;
    doc.data.wtot = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        double w = 0;
        for (const Pop& p : s.truth) {
            auto cdf = [&p](double x) { return 0.5 * std::erfc(-(x - p.mode) / (p.disp * std::sqrt(2.0))); };
            w += 250 * p.frac * (cdf(doc.data.phi[i]) - cdf(doc.data.phi[i] - width));
        }
        doc.data.wt[i] = static_cast<float>(w);
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    doc.fit.imodel = static_cast<int16_t>(s.model);
    doc.fit.npop = static_cast<int16_t>(s.start.size());
    for (size_t k = 0; k < s.start.size(); ++k) {
        doc.fit.pmode[k + 1] = s.start[k].mode;
        doc.fit.pdisp[k + 1] = s.start[k].disp;
    }
    doc.fit.trcoarse = s.trcoarse;
    doc.fit.trfine = s.trfine;
    doc.show.phiorg = s.phiorg;
    for (size_t k = 0; k < s.pfix.size(); ++k) doc.fit.pfix[k + 1] = s.pfix[k];
    RecordingReporter rep;
    CalculateCore(doc, rep);
    EXPECT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    EXPECT_TRUE(rep.boxes.empty());
    doc.run.boptsel = 1;
    return doc;
}

// n lognormal subpopulations spread over -3..6 phi, and a start beside them, dispersions in
// the model's meaning.
inline Setup Spread(int n, int model, bool half = true)
{
    Setup s;
    s.half = half;
    s.model = model;
    s.phiorg = -4;  // the coarsest mode may move to -4.5
    for (int k = 0; k < n; ++k) {
        const float mode = n == 1 ? 1.5f : -3 + 9.0f * k / (n - 1);
        const float sigma = 0.4f + 0.1f * (k % 3);
        s.truth.push_back({mode, sigma, 1.0f / n});
        const float startSigma = sigma * 1.3f;
        s.start.push_back({mode + (k % 2 ? 0.3f : -0.25f),
                           model == kModelLogNormal ? startSigma : SigmaToGamma(startSigma), 1});
    }
    return s;
}

inline PopChoice All(bool mode = true, bool disp = true)
{
    PopChoice c;
    c.all = true;
    c.mode = mode;
    c.disp = disp;
    for (int k = 1; k <= kMaxPops; ++k) c.sub[k] = true;
    return c;
}

inline PopChoice Boxes(std::initializer_list<int> boxes, bool mode = true, bool disp = true)
{
    PopChoice c;
    c.mode = mode;
    c.disp = disp;
    for (int k : boxes) c.sub[k] = true;
    return c;
}

}  // namespace dunmor::testing
