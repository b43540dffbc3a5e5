#pragma once
// The benchmark sample: a 51-class (half-phi) sample of 250 g built from three lognormal
// subpopulations (modes 0.5, 2.2, 4.0 phi; sigmas 0.6, 0.4, 0.8; fractions 0.3, 0.5, 0.2; each
// class taking the weight of its phi interval), started at modes 0.0, 2.6, 4.5 with
// dispersions 0.9, 0.6, 1.1 and fitted once.
#include <cmath>
#include <string>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace bench {

class SilentReporter : public dunmor::Reporter {
public:
    int Message(const std::string&, const std::string&, dunmor::MsgIcon, dunmor::MsgButtons) override
    {
        return dunmor::kAnswerOK;
    }
};

inline dunmor::SampleDoc ThreePopSample()
{
    dunmor::SampleDoc doc;
    doc.data.ndat = 51;
    doc.data.nstep = 10;
    doc.data.phioff = -0.25f;
    for (int i = 1; i <= 51; ++i) doc.data.phi[i] = -10 + 0.5f * (i - 1);
    const double mode[3] = {0.5, 2.2, 4.0}, sigma[3] = {0.6, 0.4, 0.8}, frac[3] = {0.3, 0.5, 0.2};
    doc.data.wtot = 0;
    for (int i = 1; i <= 51; ++i) {
        double w = 0;
        for (int k = 0; k < 3; ++k) {
            auto cdf = [&](double x) { return 0.5 * std::erfc(-(x - mode[k]) / (sigma[k] * std::sqrt(2.0))); };
            w += 250 * frac[k] * (cdf(doc.data.phi[i]) - cdf(doc.data.phi[i] - 0.5));
        }
        doc.data.wt[i] = static_cast<float>(w);
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    doc.fit.imodel = dunmor::kModelLogNormal;
    doc.fit.npop = 3;
    const float startMode[4] = {0, 0.0f, 2.6f, 4.5f}, startDisp[4] = {0, 0.9f, 0.6f, 1.1f};
    for (int k = 1; k <= 3; ++k) {
        doc.fit.pmode[k] = startMode[k];
        doc.fit.pdisp[k] = startDisp[k];
    }
    SilentReporter rep;
    dunmor::CalculateCore(doc, rep);
    dunmor::FitCore(doc, rep);
    return doc;
}

// The benchmark sample under another model: the dispersions converted, then fitted once.
inline dunmor::SampleDoc ThreePopSample(int model)
{
    dunmor::SampleDoc doc = ThreePopSample();
    if (model != dunmor::kModelLogNormal) {
        dunmor::SwitchModel(doc, model);
        SilentReporter rep;
        dunmor::FitCore(doc, rep);
    }
    return doc;
}

// A half-phi sample of 250 g from n lognormal subpopulations spread evenly over -3..6 phi
// (sigmas 0.4, 0.5, 0.6 in turn, equal fractions), started a quarter phi beside each mode with
// sigmas 1.3 times too wide, and fitted once; the coarse bin lets modes move down to -4.5.
inline dunmor::SampleDoc SpreadSample(int n)
{
    dunmor::SampleDoc doc;
    doc.data.ndat = 51;
    doc.data.nstep = 10;
    doc.data.phioff = -0.25f;
    doc.show.phiorg = -4;
    for (int i = 1; i <= 51; ++i) doc.data.phi[i] = -10 + 0.5f * (i - 1);
    auto mode = [n](int k) { return n == 1 ? 1.5f : -3 + 9.0f * k / (n - 1); };
    auto sigma = [](int k) { return 0.4f + 0.1f * (k % 3); };
    doc.data.wtot = 0;
    for (int i = 1; i <= 51; ++i) {
        double w = 0;
        for (int k = 0; k < n; ++k) {
            auto cdf = [&](double x) { return 0.5 * std::erfc(-(x - mode(k)) / (sigma(k) * std::sqrt(2.0))); };
            w += 250.0 / n * (cdf(doc.data.phi[i]) - cdf(doc.data.phi[i] - 0.5));
        }
        doc.data.wt[i] = static_cast<float>(w);
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    doc.fit.imodel = dunmor::kModelLogNormal;
    doc.fit.npop = static_cast<int16_t>(n);
    for (int k = 0; k < n; ++k) {
        doc.fit.pmode[k + 1] = mode(k) + (k % 2 ? 0.3f : -0.25f);
        doc.fit.pdisp[k + 1] = sigma(k) * 1.3f;
    }
    SilentReporter rep;
    dunmor::CalculateCore(doc, rep);
    dunmor::FitCore(doc, rep);
    return doc;
}

}  // namespace bench
