// The search's course and its end, bit for bit, over a table of cases of the three models:
// every evaluation of a trial leaves the whole analysis state of the document (curves, class
// values, normal equations, fractions, residuals, flags) in a digest, together with every
// value the progress is shown and every message; the end state is compared as a digest and
// as the modes, dispersions, fractions and residuals themselves. The recorded values come
// from the search as it stood before its trial step was made cheaper; any change to the
// arithmetic of the curves, the fraction fit or the residuals shows here.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/BenchSamples.h"
#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "optimize_support.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

class Digest {
public:
    void Add(uint32_t w)
    {
        h_ ^= w;
        h_ *= 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Add(float v) { Add(std::bit_cast<uint32_t>(v)); }
    void Add(int v) { Add(static_cast<uint32_t>(v)); }
    template <size_t N>
    void Add(const std::array<float, N>& a)
    {
        for (float v : a) Add(v);
    }
    template <size_t R, size_t C>
    void Add(const std::array<std::array<float, C>, R>& m)
    {
        for (const auto& row : m) Add(row);
    }
    void Add(const std::string& s)
    {
        Add(static_cast<int>(s.size()));
        for (char c : s) Add(static_cast<int>(static_cast<unsigned char>(c)));
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// Everything of the document that the curves, the fraction fit and the search write.
uint64_t StateDigest(const SampleDoc& doc)
{
    Digest d;
    d.Add(static_cast<int>(doc.ipop));
    d.Add(static_cast<int>(doc.ierrls));
    d.Add(static_cast<int>(doc.ierropt));
    d.Add(doc.bCPerr ? 1 : 0);
    d.Add(doc.fsum);
    d.Add(doc.sqres);
    d.Add(doc.absres);
    d.Add(doc.pmode);
    d.Add(doc.pdisp);
    d.Add(doc.pshift);
    d.Add(doc.pfrac);
    d.Add(doc.pfix);
    d.Add(doc.gpop);
    d.Add(doc.gcomp);
    d.Add(doc.gsub);
    d.Add(doc.pbasis);
    d.Add(doc.xdes);
    d.Add(doc.anorm);
    d.Add(doc.brhs);
    d.Add(doc.bsol);
    return d.Value();
}

// Follows the course: the state after every evaluation, every shown value and yield; presses
// Stop at a chosen yield.
class CourseRecorder : public OptimizeProgress {
public:
    CourseRecorder(const SampleDoc& doc, int stopAtYield) : doc_(doc), stopAt_(stopAtYield) {}
    SampleDoc* stopDoc = nullptr;
    int trials = 0;
    Digest course;

    void ShowPopulation(int ipop) override { Tag(1), course.Add(ipop); }
    void ShowMode(float v) override { Tag(2), course.Add(v); }
    void ShowDisp(float v) override { Tag(3), course.Add(v); }
    void ShowOldRes(float v) override { Tag(4), course.Add(v); }
    void ShowNewRes(float v) override { Tag(5), course.Add(v); }
    void Yield() override
    {
        Tag(6);
        if (++yields_ == stopAt_ && stopDoc) stopDoc->bstopopt = 1;
    }
    void TrialDone() override
    {
        ++trials;
        Tag(7);
        const uint64_t s = StateDigest(doc_);
        course.Add(static_cast<uint32_t>(s));
        course.Add(static_cast<uint32_t>(s >> 32));
    }

private:
    void Tag(int t) { course.Add(0x7A900000 + t); }
    const SampleDoc& doc_;
    int stopAt_;
    int yields_ = 0;
};

SampleDoc BenchSample(int model)
{
    SampleDoc doc = bench::ThreePopSample();
    if (model != kModelLogNormal) {
        SwitchModel(doc, model);
        RecordingReporter rep;
        EXPECT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    }
    doc.boptsel = 1;
    return doc;
}

enum class Run { Optimize, OptiMode, OptiDisper };

struct Want {
    int trials;
    uint64_t course, end;
    std::vector<float> mode, disp, frac;
    float sqres, absres;
};

struct Case {
    const char* name;
    std::function<SampleDoc()> make;
    Run run;
    PopChoice choice;  // Optimize: the ticks; the single searches: subpopulation 1, step 0.01
    int stopAtYield;
    Want want;
};

std::string Hex(float v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(v));
    return buf;
}

std::string Row(const Want& w)
{
    auto list = [](const std::vector<float>& v) {
        std::string s = "{";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Hex(v[i]);
        return s + "}";
    };
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%d, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, ", w.trials,
                  w.course, w.end);
    return buf + list(w.mode) + ", " + list(w.disp) + ", " + list(w.frac) + ", " + Hex(w.sqres) +
           ", " + Hex(w.absres) + "}";
}

Want RunCase(const Case& c)
{
    SampleDoc doc = c.make();
    CourseRecorder rec(doc, c.stopAtYield);
    rec.stopDoc = &doc;
    RecordingReporter rep;
    switch (c.run) {
    case Run::Optimize: Optimize(doc, c.choice, rec, rep); break;
    case Run::OptiMode: doc.ipop = 1, OptiMode(doc, 0.01f, rec, rep); break;
    case Run::OptiDisper: doc.ipop = 1, OptiDisper(doc, 0.01f, rec, rep); break;
    }
    for (const std::string& t : rep.Texts()) rec.course.Add(t);
    Want w;
    w.trials = rec.trials;
    w.course = rec.course.Value();
    w.end = StateDigest(doc);
    for (int k = 1; k <= doc.npop; ++k) {
        w.mode.push_back(doc.pmode[k]);
        w.disp.push_back(doc.pdisp[k]);
        w.frac.push_back(doc.pfrac[k]);
    }
    w.sqres = doc.sqres;
    w.absres = doc.absres;
    return w;
}

std::vector<uint32_t> Bits(const std::vector<float>& v)
{
    std::vector<uint32_t> b;
    for (float x : v) b.push_back(std::bit_cast<uint32_t>(x));
    return b;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // clang-format off
    {"benchmark sample, lognormal", [] { return BenchSample(kModelLogNormal); }, Run::Optimize, All(), 0,
     {743, 0xc90d3688f9752c68ull, 0x07cd3584a8c04084ull, {0x1.f5c2ap-2f, 0x1.1ae14ap+1f, 0x1.03d6f8p+2f}, {0x1.428f64p-1f, 0x1.ccccccp-2f, 0x1.851ebap-1f}, {0x1.3112d8p-2f, 0x1.08f662p-1f, 0x1.7a00c2p-3f}, 0x1.fcef2ep-4f, 0x1.6b6538p+1f}},
    {"benchmark sample, Dunfra", [] { return BenchSample(kModelDunfra); }, Run::Optimize, All(), 0,
     {546, 0x7eb049e1d090d68full, 0x24184c92c29ba4aeull, {0x1.19999ep-1f, 0x1.19999cp+1f, 0x1.0b8514p+2f}, {-0x1.6333a6p-1f, -0x1.4a78c4p-2f, -0x1.0d39d8p-1f}, {0x1.6dd01ap-2f, 0x1.01a842p-1f, 0x1.1dbec6p-3f}, 0x1.34641p-2f, 0x1.256d14p+2f}},
    {"benchmark sample, Dunmor", [] { return BenchSample(kModelDunmor); }, Run::Optimize, All(), 0,
     {659, 0x11b2a490332cfb31ull, 0xb4ae57e19efc5183ull, {0x1.0f5c3p-1f, 0x1.19999cp+1f, 0x1.0b8514p+2f}, {-0x1.8c2968p-1f, -0x1.cf9774p-2f, -0x1.5a06a8p-1f}, {0x1.585eccp-2f, 0x1.09b296p-1f, 0x1.287816p-3f}, 0x1.03212ap-2f, 0x1.0b0ed8p+2f}},
    {"lognormal, 1 subpopulation", [] { return Sieved(Spread(1, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {44, 0x1c4d733c84a2c48bull, 0xe2596db070e6512full, {0x1.7ffffcp+0f}, {0x1.ccccdp-2f}, {0x1p+0f}, 0x1.357f3ap-1f, 0x1.3244eap+2f}},
    {"lognormal, 2 subpopulations", [] { return Sieved(Spread(2, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {106, 0xf06b8269acf83b09ull, 0x815f19a8ca10ae74ull, {-0x1.800002p+1f, 0x1.7ffff8p+2f}, {0x1.ccccdp-2f, 0x1.0f5c2ap-1f}, {0x1.024aa2p-1f, 0x1.fb6abep-2f}, 0x1.71607ep-3f, 0x1.d733f4p+1f}},
    {"lognormal, 3 subpopulations", [] { return Sieved(Spread(3, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {179, 0x0ab5fe2ffdc92715ull, 0x8709a3ee2b36bcc3ull, {-0x1.800002p+1f, 0x1.800004p+0f, 0x1.800008p+2f}, {0x1.ccccdp-2f, 0x1.0f5c2ap-1f, 0x1.3d70a6p-1f}, {0x1.5a2c9ep-2f, 0x1.540824p-2f, 0x1.51cb3ep-2f}, 0x1.58bdecp-4f, 0x1.7c712cp+1f}},
    {"lognormal, 4 subpopulations", [] { return Sieved(Spread(4, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {279, 0xfa3cd74f3ae3523aull, 0x749cb47c16c1bc2cull, {-0x1.800002p+1f, 0x1.4p-24f, 0x1.7ffffep+1f, 0x1.7ffff8p+2f}, {0x1.ccccdp-2f, 0x1.0f5c28p-1f, 0x1.3d70a6p-1f, 0x1.ccccdp-2f}, {0x1.02bcp-2f, 0x1.fc413ep-3f, 0x1.f8cf56p-3f, 0x1.02bbb2p-2f}, 0x1.620328p-4f, 0x1.bd71b6p+1f}},
    {"lognormal, 5 subpopulations", [] { return Sieved(Spread(5, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {630, 0x69f587fbea987715ull, 0x77826de0eb2a7333ull, {-0x1.800002p+1f, -0x1.800002p-1f, 0x1.7ffffcp+0f, 0x1.dffffcp+1f, 0x1.80000cp+2f}, {0x1.ccccdp-2f, 0x1.0f5c28p-1f, 0x1.3d70a8p-1f, 0x1.c28f58p-2f, 0x1.0f5c2ap-1f}, {0x1.9fbb7cp-3f, 0x1.97e18p-3f, 0x1.94ba6ep-3f, 0x1.9b6642p-3f, 0x1.98424ap-3f}, 0x1.9c3a3cp-5f, 0x1.62d086p+1f}},
    {"lognormal, 6 subpopulations", [] { return Sieved(Spread(6, kModelLogNormal)); }, Run::Optimize, All(), 0,
     {1662, 0xb01061310a9c6aa8ull, 0xfded5c0299d137d4ull, {-0x1.800002p+1f, -0x1.33333p+0f, 0x1.28f5c2p-1f, 0x1.333336p+1f, 0x1.0d70a8p+2f, 0x1.80a3c8p+2f}, {0x1.ccccdp-2f, 0x1.0a3d6ep-1f, 0x1.47ae2p-1f, 0x1.ccccc8p-2f, 0x1.147ae6p-1f, 0x1.3d70a4p-1f}, {0x1.5beb9ep-3f, 0x1.4c59eap-3f, 0x1.56a42ep-3f, 0x1.59a20ap-3f, 0x1.5769aap-3f, 0x1.500a9p-3f}, 0x1.70d908p-5f, 0x1.4ed8ap+1f}},
    {"Dunfra, 1 subpopulation", [] { return Sieved(Spread(1, kModelDunfra)); }, Run::Optimize, All(), 0,
     {52, 0x2c0aa49d1a6b51f5ull, 0x6ce18c10c53fdac1ull, {0x1.6e1478p+0f}, {-0x1.2462ap-2f}, {0x1p+0f}, 0x1.a8e31cp+1f, 0x1.9a2768p+3f}},
    {"Dunfra, 3 subpopulations", [] { return Sieved(Spread(3, kModelDunfra)); }, Run::Optimize, All(), 0,
     {236, 0xbbedd45a83d4814dull, 0x09d8ccb6dd4cfb75ull, {-0x1.88f5c4p+1f, 0x1.6b8524p+0f, 0x1.7a3d74p+2f}, {-0x1.2ea01p-2f, -0x1.d2ccccp-2f, -0x1.24865cp-1f}, {0x1.589a4ap-2f, 0x1.5522dp-2f, 0x1.5242eap-2f}, 0x1.8b3434p-1f, 0x1.67ca14p+3f}},
    {"Dunfra, 6 subpopulations", [] { return Sieved(Spread(6, kModelDunfra)); }, Run::Optimize, All(), 0,
     {1565, 0x0dcecb82a0fa5ddfull, 0x5fa20427bbd0bf7dull, {-0x1.851ebap+1f, -0x1.428f58p+0f, 0x1.5c28fp-1f, 0x1.30a3dap+1f, 0x1.0f5c3p+2f, 0x1.81eb8p+2f}, {-0x1.950678p-2f, -0x1.4dae18p-2f, -0x1.900b7ap-1f, 0x1.47ae14p-7f, -0x1.2bf5c6p-1f, -0x1.d868dcp-2f}, {0x1.7cd0f2p-3f, 0x1.1e9b9ap-3f, 0x1.c6bf18p-3f, 0x1.f11fbap-4f, 0x1.9012cap-3f, 0x1.1531b4p-3f}, 0x1.aea7e8p-3f, 0x1.6582acp+2f}},
    {"Dunmor, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunmor)); }, Run::Optimize, All(), 0,
     {127, 0x9ae577bde867f95aull, 0xd4f0c1ad092e4578ull, {-0x1.87ae16p+1f, 0x1.7c28e8p+2f}, {-0x1.a98158p-2f, -0x1.2bf5c4p-1f}, {0x1.0200cap-1f, 0x1.fbfe6cp-2f}, 0x1.f1af1ep-1f, 0x1.32a966p+3f}},
    {"Dunmor, 4 subpopulations", [] { return Sieved(Spread(4, kModelDunmor)); }, Run::Optimize, All(), 0,
     {320, 0x054d60f977c8e0eeull, 0xd975ff94b162352bull, {-0x1.87ae16p+1f, -0x1.eb84f8p-5f, 0x1.799998p+1f, 0x1.7c28e8p+2f}, {-0x1.a98158p-2f, -0x1.2bf5c2p-1f, -0x1.61f7p-1f, -0x1.9f43e8p-2f}, {0x1.0366dcp-2f, 0x1.ff048p-3f, 0x1.f67b2cp-3f, 0x1.01d94ap-2f}, 0x1.9a0288p-2f, 0x1.fdaa86p+2f}},
    {"Dunmor, 6 subpopulations", [] { return Sieved(Spread(6, kModelDunmor)); }, Run::Optimize, All(), 0,
     {1558, 0xab0df3a020cd1c3full, 0x38a75e507adcd4b1ull, {-0x1.83d70cp+1f, -0x1.30a3d4p+0f, 0x1.3d70a2p-1f, 0x1.30a3dap+1f, 0x1.100004p+2f, 0x1.8147a8p+2f}, {-0x1.02d52ap-1f, -0x1.177adcp-1f, -0x1.7671e2p-1f, -0x1.b3becp-2f, -0x1.4070a8p-1f, -0x1.433eacp-1f}, {0x1.74aa14p-3f, 0x1.4a2bb4p-3f, 0x1.571bap-3f, 0x1.54fe5p-3f, 0x1.68736p-3f, 0x1.2c9ce6p-3f}, 0x1.b67e2p-5f, 0x1.7e2feep+1f}},
    {"full phi, lognormal, 3 subpopulations", [] { return Sieved(Spread(3, kModelLogNormal, false)); }, Run::Optimize, All(), 0,
     {151, 0x3c73f0719cba2fafull, 0x366d50c461c69903ull, {-0x1.800002p+1f, 0x1.800004p+0f, 0x1.800008p+2f}, {0x1.6b851ep-1f, 0x1.2e147cp-1f, 0x1.851ebap-1f}, {0x1.65a3e8p-2f, 0x1.45206cp-2f, 0x1.553bbp-2f}, 0x1.ec255ap-2f, 0x1.2d4ffp+3f}},
    {"full phi, Dunfra, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunfra, false)); }, Run::Optimize, All(), 0,
     {110, 0xd15b8cac3c0ae592ull, 0x1e460bb3c0cca035ull, {-0x1.8ccccep+1f, 0x1.79998cp+2f}, {-0x1.4a833ap-1f, -0x1.54eb86p-1f}, {0x1.01d35ap-1f, 0x1.fc595p-2f}, 0x1.cf425p+0f, 0x1.e5d41cp+3f}},
    {"full phi, Dunmor, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunmor, false)); }, Run::Optimize, All(), 0,
     {107, 0xadbbe098fa261a44ull, 0xd877678cef18e365ull, {-0x1.88f5c4p+1f, 0x1.7b8514p+2f}, {-0x1.87f3dep-1f, -0x1.8d3d7p-1f}, {0x1.029f56p-1f, 0x1.fac154p-2f}, 0x1.788278p+0f, 0x1.b863c4p+3f}},
    {"fixed fractions, boxes 2 and 3, lognormal",
     [] { Setup s = Spread(3, kModelLogNormal); s.pfix = {0.3f, 0.5f, 0.2f}; return Sieved(s); },
     Run::Optimize, Boxes({3, 2, 6}), 0,
     {149, 0x13b566a80af65f79ull, 0xeeb218611e7f5f4aull, {-0x1.ap+1f, 0x1.7ffffap+0f, 0x1.800002p+2f}, {0x1.0a3d7p-1f, 0x1.10e566p-1f, 0x1.dc290cp-2f}, {0x1.333334p-2f, 0x1.59506ep-2f, 0x1.99999ap-3f}, 0x1.0cb914p+3f, 0x1.c9ad48p+4f}},
    {"fixed fractions released by All, Dunmor",
     [] { Setup s = Spread(3, kModelDunmor); s.pfix = {0.3f, 0.5f, 0.2f}; return Sieved(s); },
     Run::Optimize, All(), 0,
     {210, 0xbed15094815f9103ull, 0xd194bf5ce0721b3bull, {-0x1.87ae16p+1f, 0x1.70a3dcp+0f, 0x1.7c28fcp+2f}, {-0x1.a98158p-2f, -0x1.2bf5c2p-1f, -0x1.6715b8p-1f}, {0x1.599a4ap-2f, 0x1.543d04p-2f, 0x1.5228b2p-2f}, 0x1.0784fp-1f, 0x1.17cbe6p+3f}},
    {"fixed fractions, box 1, Dunfra",
     [] { Setup s = Spread(2, kModelDunfra); s.pfix = {0, 0.6f}; return Sieved(s); },
     Run::Optimize, Boxes({1}), 0,
     {92, 0x76c8d204c4fec085ull, 0xe7499ca06d30c711ull, {-0x1.899994p+1f, 0x1.933334p+2f}, {-0x1.0bcf32p-2f, -0x1.83p-1f}, {0x1.d5391ep-2f, 0x1.156372p-1f}, 0x1.0df69p+4f, 0x1.36b402p+5f}},
    {"truncated, lognormal",
     [] { Setup s = Spread(3, kModelLogNormal); s.trcoarse = -1; s.trfine = 5; return Sieved(s); },
     Run::Optimize, All(), 0,
     {180, 0xeaf604141b9f2221ull, 0xa79f02090608ce4aull, {-0x1.a66666p+1f, 0x1.800004p+0f, 0x1.88f5cp+2f}, {0x1.e147bp-2f, 0x1.0f5c2ap-1f, 0x1.6b8522p-1f}, {0x1.3fba8ep-2f, 0x1.582c4ap-2f, 0x1.68192ap-2f}, 0x1.3382c4p-6f, 0x1.16d6c2p+0f}},
    {"truncated, full phi, Dunfra",
     [] { Setup s = Spread(3, kModelDunfra, false); s.trcoarse = 0; s.trfine = 6; return Sieved(s); },
     Run::Optimize, All(), 0,
     {265, 0x6842d5919d189f4bull, 0x723a32f7359a9dd2ull, {0x1.a3d6f6p-1f, 0x1.8cccdp+0f, 0x1.7cccd8p+2f}, {-0x1.4d586cp-2f, -0x1.8b1eb8p-2f, -0x1.7671dcp-1f}, {0x1.3881bcp-4f, 0x1.001168p-2f, 0x1.7778b6p-2f}, 0x1.e0e662p-5f, 0x1.115e3p+1f}},
    {"truncated, Dunmor",
     [] { Setup s = Spread(2, kModelDunmor); s.trcoarse = -2.25f; s.trfine = 4.5f; return Sieved(s); },
     Run::Optimize, All(), 0,
     {308, 0x23a8de60032a3ebeull, 0x6b4a902e1d8e2f2eull, {-0x1.8b852p+1f, 0x1.8cccc8p+2f}, {-0x1.d938dap-4f, -0x1.83p-1f}, {0x1.d6566ep-2f, 0x1.14d4ccp-1f}, 0x1.44263ep-6f, 0x1.4056dep-1f}},
    {"modes only, lognormal", [] { return Sieved(Spread(4, kModelLogNormal)); }, Run::Optimize, All(true, false), 0,
     {114, 0x45587af9cb505fdfull, 0x95050580d93d3e68ull, {-0x1.800002p+1f, -0x1.eb84cep-6f, 0x1.828f5ap+1f, 0x1.80a3dp+2f}, {0x1.0a3d7p-1f, 0x1.4cccccp-1f, 0x1.8f5c2ap-1f, 0x1.0a3d7p-1f}, {0x1.ff7586p-3f, 0x1.001b06p-2f, 0x1.012d16p-2f, 0x1.fdfa46p-3f}, 0x1.e093f6p+0f, 0x1.3484f8p+4f}},
    {"dispersions only, Dunmor", [] { return Sieved(Spread(3, kModelDunmor)); }, Run::Optimize, All(false, true), 0,
     {78, 0x8ac856eb48ab8f43ull, 0x6c3e0f210c8dd40cull, {-0x1.ap+1f, 0x1.ccccccp+0f, 0x1.7p+2f}, {-0x1.bdfc38p-2f, -0x1.83p-1f, -0x1.6c347p-1f}, {0x1.506912p-2f, 0x1.6032bp-2f, 0x1.4f644p-2f}, 0x1.36a4f6p+3f, 0x1.19e08ep+5f}},
    {"mode held at phiorg - 0.5",
     [] { Setup s; s.truth = {{-4, 1.5f, 1}}; s.start = {{1, 1.5f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0,
     {1785, 0x5129e9acb14ce425ull, 0x2f15b7fd0a629739ull, {-0x1p-1f}, {0x1.3c2946p+2f}, {0x1p+0f}, 0x1.e46916p+5f, 0x1.db2ffap+6f}},
    {"mode held at phiorg - 0.5, phiorg -2",
     [] { Setup s; s.truth = {{-4, 1.5f, 1}}; s.start = {{1, 1.5f, 1}}; s.phiorg = -2; return Sieved(s); },
     Run::OptiMode, {}, 0,
     {21, 0x78c7dcd98d9eb47dull, 0x470a183df38d7234ull, {-0x1.4p+1f}, {0x1.8p+0f}, {0x1.8e4cdap-1f}, 0x1.256c68p+5f, 0x1.173ad6p+6f}},
    {"mode beyond 10",
     [] { Setup s; s.truth = {{12, 1.5f, 1}}; s.start = {{9.955f, 1.5f, 1}}; return Sieved(s); },
     Run::OptiMode, {}, 0,
     {7, 0x1bf1903d4c5279ccull, 0xb7e6aa6b396329e9ull, {0x1.4028f8p+3f}, {0x1.8p+0f}, {0x1.508daap-1f}, 0x1.bae7dep+5f, 0x1.4d3bfp+6f}},
    {"lognormal dispersion floor",
     [] { Setup s; s.truth = {{1.75f, 0.01f, 1}}; s.start = {{1.75f, 0.045f, 1}}; return Sieved(s); },
     Run::OptiDisper, {}, 0,
     {12, 0x536a39fd5dbc6515ull, 0x9cdcd36af083b656ull, {0x1.cp+0f}, {0x1.7ae144p-3f}, {0x1.da3d04p-1f}, 0x1.7c82e8p+3f, 0x1.bf31dp+3f}},
    {"Dunfra dispersion cap",
     [] { Setup s; s.truth = {{2, 0.2f, 1}}; s.model = kModelDunfra; s.start = {{2, 3, 1}}; return Sieved(s); },
     Run::OptiDisper, {}, 0,
     {2, 0x378de1168be31d45ull, 0xf7ada2f260a44376ull, {0x1p+1f}, {0x1p+0f}, {0x1p+0f}, 0x1.179d98p+7f, 0x1.a0b416p+5f}},
    {"Dunmor dispersion cap",
     [] { Setup s; s.truth = {{2, 0.2f, 1}, {5, 0.5f, 1}}; s.model = kModelDunmor; s.start = {{2, 3, 1}, {5, 0.5f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0,
     {173, 0x2f4f18ef92d78773ull, 0x800da29e429e7747ull, {0x1.ee147cp+0f, 0x1.3c28f4p+2f}, {-0x1.1eb84cp-4f, -0x1.23d708p-1f}, {0x1.0c4acp-1f, 0x1.e76a8p-2f}, 0x1.5a839ep+1f, 0x1.9388cep+3f}},
    {"Dunmor gamma about 0",
     [] { Setup s; s.truth = {{1, 0.4f, 1}}; s.model = kModelDunmor; s.start = {{1, -0.005f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0,
     {33, 0xe0b9af0934d41f24ull, 0x24d665d81c2a2083ull, {0x1.d70a3ep-1f}, {0x1.47ae14p-7f}, {0x1.caa542p-1f}, 0x1.b49abp+3f, 0x1.5e05e2p+4f}},
    {"Dunfra gamma at its floor",
     [] { Setup s; s.truth = {{1, 3, 1}}; s.model = kModelDunfra; s.start = {{1, -0.98f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0,
     {33, 0x76b54851d2db4531ull, 0x48fd23cebc03f515ull, {0x1.bd70a6p-1f}, {-0x1.f0a3d8p-1f}, {0x1.e8665cp-1f}, 0x1.ca9bf6p-3f, 0x1.f2cbfp+2f}},
    {"singular system",
     [] {
         Setup s; s.truth = {{1, 0.5f, 1}}; s.start = {{1, 0.5f, 1}};
         SampleDoc doc = Sieved(s);
         doc.npop = 2;
         doc.pmode[1] = 5, doc.pdisp[1] = 0.01f, doc.pfrac[1] = 0.5f;
         doc.pmode[2] = 6, doc.pdisp[2] = 0.01f, doc.pfrac[2] = 0.5f;
         return doc;
     },
     Run::Optimize, All(), 0,
     {1, 0xce3d6a1138a9163dull, 0xfb4fb54e196fec8bull, {0x1.3f5c28p+2f, 0x1.8p+2f}, {0x1.47ae14p-7f, 0x1.47ae14p-7f}, {0x1p-1f, 0x1p-1f}, 0x1.69843cp-1f, 0x1.61b404p+2f}},
    {"failed curve, fraction 0",
     [] { SampleDoc doc = Sieved(Spread(2, kModelLogNormal)); doc.pfrac[1] = 0; return doc; },
     Run::Optimize, All(), 0,
     {0, 0x86ec54f3a478967aull, 0x492b470cb2b0b034ull, {-0x1.a147aep+1f, 0x1.933334p+2f}, {0x1.0a3d7p-1f, 0x1.4cccccp-1f}, {0x0p+0f, 0x1.01aa38p-1f}, 0x1.436d78p+4f, 0x1.555aaap+5f}},
    {"failed curve, overflow",
     [] { SampleDoc doc = Sieved(Spread(2, kModelDunfra)); doc.pdisp[2] = 40; return doc; },
     Run::Optimize, All(true, false), 0,
     {23, 0x14e13eb9245ee06full, 0x30646c6c3ba611b6ull, {-0x1.866668p+1f, 0x1.928f5cp+2f}, {-0x1.3b2712p-1f, 0x1.4p+5f}, {0x1.057cap-1f, 0x1.f506bep-2f}, 0x1.7edccp+4f, 0x1.a027acp+5f}},
    {"stopped",
     [] { return Sieved(Spread(3, kModelLogNormal)); }, Run::Optimize, All(), 12,
     {26, 0x3fe155fb4d1c0747ull, 0x3e916057d03b0b84ull, {-0x1.8147bp+1f, 0x1.ccccccp+0f, 0x1.7p+2f}, {0x1.c28f6p-2f, 0x1.4cccccp-1f, 0x1.8f5c2ap-1f}, {0x1.4d0ae8p-2f, 0x1.52ed84p-2f, 0x1.600792p-2f}, 0x1.983534p+2f, 0x1.b4f9c4p+4f}},
        // clang-format on
    };
    return cases;
}

bool Same(const Want& a, const Want& b)
{
    return a.trials == b.trials && a.course == b.course && a.end == b.end &&
           Bits(a.mode) == Bits(b.mode) && Bits(a.disp) == Bits(b.disp) &&
           Bits(a.frac) == Bits(b.frac) && Bits({a.sqres, a.absres}) == Bits({b.sqres, b.absres});
}

TEST(OptimizeBitExact, CourseAndEndAsRecorded)
{
    for (const Case& c : Cases()) {
        const Want got = RunCase(c);
        EXPECT_TRUE(Same(got, c.want)) << c.name << "\n    was: " << Row(c.want) << "\n    now: " << Row(got);
    }
}

}  // namespace
