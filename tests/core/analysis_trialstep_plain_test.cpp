// Every trial of a generated set of searches, once through the search's trial step and once
// through CalcPop and LeastSquares themselves from the same document, compared to the last
// bit: the curves, class values, normal equations, solution, fractions, residuals, flags and
// messages each trial leaves.
//
// The search runs as the program runs it (Optimize with its own trial step); the progress
// observer sees the document after every trial. The document a trial started from is the one
// the trial before left (kept by the observer) with what the search itself sets between two
// trials: the modes, dispersions, fixed fractions, ipop, sqres (put back at a reversal),
// ierropt and bstopopt, read after the trial. CalcPop writes its clamped dispersion back, and
// clamping the clamped value gives it again, so the dispersion read after the trial starts the
// plain path where the search's trial started. A trial that fails ends the search without an
// observer call; it is replayed once the search has returned.
//
// The set: the three models, one to six subpopulations, both grids, and searches with "All",
// with single boxes and fixed fractions, truncated, started at or beyond the clamps, stopped,
// over modes or dispersions alone, and starting from fractions read from a file; then a
// singular system and failed curves. Stop is also pressed after 250 trials of a search, so
// that the set runs in well under a second (a few seconds under the sanitizers).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "optimize_support.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// The first field in which two documents differ, bit for bit, or "".
class Differ {
public:
    std::string first;

    void Value(const char* name, float a, float b, int i = -1, int j = -1)
    {
        if (!first.empty() || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b)) return;
        char buf[160];
        std::snprintf(buf, sizeof buf, ": %a against %a", static_cast<double>(a), static_cast<double>(b));
        first = name;
        if (i >= 0) first += "(" + std::to_string(i) + (j >= 0 ? ", " + std::to_string(j) : "") + ")";
        first += buf;
    }
    void Value(const char* name, int a, int b)
    {
        if (first.empty() && a != b) first = std::string(name) + ": " + std::to_string(a) + " against " + std::to_string(b);
    }
    template <size_t N>
    void Values(const char* name, const std::array<float, N>& a, const std::array<float, N>& b)
    {
        for (size_t i = 0; i < N; ++i) Value(name, a[i], b[i], static_cast<int>(i));
    }
    template <size_t R, size_t C>
    void Values(const char* name, const std::array<std::array<float, C>, R>& a,
                const std::array<std::array<float, C>, R>& b)
    {
        for (size_t i = 0; i < R; ++i)
            for (size_t j = 0; j < C; ++j) Value(name, a[i][j], b[i][j], static_cast<int>(i), static_cast<int>(j));
    }
};

// Everything a trial reads or writes.
std::string FirstDifference(const SampleDoc& fast, const SampleDoc& plain)
{
    Differ d;
    d.Value("ipop", fast.run.ipop, plain.run.ipop);
    d.Value("ierrls", fast.run.ierrls, plain.run.ierrls);
    d.Value("ierropt", fast.run.ierropt, plain.run.ierropt);
    d.Value("bCPerr", fast.run.bCPerr, plain.run.bCPerr);
    d.Value("bskipls", fast.fit.bskipls, plain.fit.bskipls);
    d.Value("sqres", fast.fit.sqres, plain.fit.sqres);
    d.Value("absres", fast.fit.absres, plain.fit.absres);
    d.Value("fsum", fast.fit.fsum, plain.fit.fsum);
    d.Values("pfrac", fast.fit.pfrac, plain.fit.pfrac);
    d.Values("pmode", fast.fit.pmode, plain.fit.pmode);
    d.Values("pdisp", fast.fit.pdisp, plain.fit.pdisp);
    d.Values("pshift", fast.fit.pshift, plain.fit.pshift);
    d.Values("pfix", fast.fit.pfix, plain.fit.pfix);
    d.Values("gpop", fast.fit.gpop, plain.fit.gpop);
    d.Values("gcomp", fast.fit.gcomp, plain.fit.gcomp);
    d.Values("gsub", fast.fit.gsub, plain.fit.gsub);
    d.Values("pbasis", fast.work.pbasis, plain.work.pbasis);
    d.Values("xdes", fast.work.xdes, plain.work.xdes);
    d.Values("anorm", fast.work.anorm, plain.work.anorm);
    d.Values("brhs", fast.work.brhs, plain.work.brhs);
    d.Values("bsol", fast.work.bsol, plain.work.bsol);
    return d.first;
}

// Watches a search on `doc` and puts every trial through the plain path beside it; presses
// Stop at a chosen yield (0 for never).
class PlainTwin : public OptimizeProgress {
public:
    PlainTwin(SampleDoc& doc, const RecordingReporter& reporter, int stopAtYield)
        : doc_(doc), reporter_(reporter), before_(doc), stopAt_(stopAtYield)
    {
    }

    int trials = 0;
    std::string mismatch;  // the first trial that differs

    void Yield() override
    {
        if (++yields_ == stopAt_) doc_.run.bstopopt = 1;
    }
    // Beyond kMaxTrials Stop is pressed as well, so that the long searches end soon after.
    static constexpr int kMaxTrials = 250;

    bool ReadsEveryTrial() const override { return true; }
    void TrialDone() override
    {
        if (++trials == kMaxTrials) doc_.run.bstopopt = 1;
        SampleDoc plain = Started();
        const std::vector<std::string> texts = Plain(plain);
        if (mismatch.empty()) {
            std::string diff = FirstDifference(doc_, plain);
            if (diff.empty() && texts != NewTexts()) diff = "the messages";
            if (!diff.empty()) mismatch = "trial " + std::to_string(trials) + ", " + diff;
        }
        Kept();
    }

    // After the search: a trial that failed, replayed. The search's own report of it, with an
    // empty description, follows the messages of CalcPop or LeastSquares.
    void Finished()
    {
        const std::vector<std::string> fastTexts = NewTexts();
        if (fastTexts.empty() || !mismatch.empty()) return;
        SampleDoc plain = Started();
        std::vector<std::string> texts = Plain(plain);
        plain.run.bCPerr = false;
        plain.run.ierropt = 1;
        std::string diff = FirstDifference(doc_, plain);
        const std::string search = fastTexts.back();
        texts.push_back(search == "OptiDisper error:\r\n\r\n" ? search : "OptiMode error:\r\n\r\n");
        if (diff.empty() && texts != fastTexts) diff = "the messages";
        if (!diff.empty()) mismatch = "the failed trial after trial " + std::to_string(trials) + ", " + diff;
    }

private:
    // The document the last trial started from.
    SampleDoc Started() const
    {
        SampleDoc d = before_;
        d.fit.pmode = doc_.fit.pmode;
        d.fit.pdisp = doc_.fit.pdisp;
        d.fit.pfix = doc_.fit.pfix;
        d.run.ipop = doc_.run.ipop;
        d.fit.sqres = doc_.fit.sqres;
        d.run.ierropt = doc_.run.ierropt;
        d.run.bstopopt = doc_.run.bstopopt;
        return d;
    }

    // The trial as CalcPop and LeastSquares make it, with their messages.
    static std::vector<std::string> Plain(SampleDoc& d)
    {
        RecordingReporter rep;
        const int k = d.run.ipop;
        if (CalcPop(d, rep)) LeastSquares(d, rep);
        d.run.ipop = static_cast<int16_t>(k);
        return rep.Texts();
    }

    std::vector<std::string> NewTexts() const
    {
        const std::vector<std::string> all = reporter_.Texts();
        return {all.begin() + static_cast<long>(seen_), all.end()};
    }

    void Kept()
    {
        before_ = doc_;
        seen_ = reporter_.boxes.size();
    }

    SampleDoc& doc_;
    const RecordingReporter& reporter_;
    SampleDoc before_;
    int stopAt_;
    int yields_ = 0;
    size_t seen_ = 0;
};

// A fixed sequence of numbers in [0, 1), the same on every platform.
class Numbers {
public:
    float Next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
    }
    float In(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Below(int n) { return static_cast<int>(Next() * static_cast<float>(n)); }

private:
    uint64_t state_ = 0x5DEECE66Dull;
};

struct Search {
    std::string name;
    SampleDoc doc;
    PopChoice choice;
    int stopAtYield = 0;
};

enum Variant { kAll, kFixed, kTruncated, kClamped, kStopped, kModesOnly, kDispsOnly, kAsRead, kVariants };
const char* const kVariantNames[kVariants] = {"All", "fixed fractions", "truncated", "clamped",
                                              "stopped", "modes only", "dispersions only", "fractions as read"};

// Search i: model, number of subpopulations, grid and variant cycle at different rates, so
// that each model meets each number, both grids and each variant; the sample and the start
// are drawn from the numbers.
Search Generated(int i, Numbers& r)
{
    const int model = kModelLogNormal + i % 3;
    const int n = 1 + (i / 3) % 6;
    const bool half = (i / 18) % 2 == 0;
    const int variant = i % kVariants;
    auto sigmaAsModel = [model](float sigma) { return model == kModelLogNormal ? sigma : SigmaToGamma(sigma); };

    Setup s;
    s.half = half;
    s.model = model;
    s.phiorg = -4;
    for (int k = 0; k < n; ++k) {
        const float mode = (n == 1 ? 1.5f : -3 + 9.0f * k / (n - 1)) + r.In(-0.4f, 0.4f);
        const float sigma = r.In(0.3f, 0.9f);
        s.truth.push_back({mode, sigma, r.In(0.5f, 1.5f) / n});
        s.start.push_back({mode + r.In(-0.5f, 0.5f), sigmaAsModel(sigma * r.In(0.7f, 1.5f)), 1});
    }
    PopChoice choice = All();
    int stopAt = 0;
    switch (variant) {
    case kFixed: {
        choice = Boxes({});
        for (int k = 1; k <= kMaxPops; ++k) choice.sub[k] = r.Next() < 0.5f;
        choice.sub[1 + r.Below(n)] = true;
        for (int k = 0; k < n; ++k) s.pfix.push_back(r.Next() < 0.5f ? r.In(0.05f, 0.9f / n) : 0);
        break;
    }
    case kTruncated:
        s.trcoarse = r.In(-3, 1);
        s.trfine = s.trcoarse + r.In(3, 7);
        break;
    case kClamped:
        // The coarsest mode lies beyond the search's limit phiorg - 0.5; a dispersion starts
        // by the lower limit (lognormal), or the dispersions about 0 and beyond the upper
        // limit 1 (the fragmentation models, whose curves clamp the exponent about 0).
        s.phiorg = std::floor(s.truth[0].mode) + 1;
        for (size_t k = 0; k < s.start.size(); ++k) {
            if (model == kModelLogNormal) {
                if (k == 1) s.start[k].disp = 0.015f;
            } else {
                s.start[k].disp = k % 2 ? 1.2f : 0.004f;
            }
        }
        break;
    case kStopped: stopAt = 2 + r.Below(30); break;
    case kModesOnly: choice = All(true, false); break;
    case kDispsOnly: choice = n > 1 ? Boxes({n, 1}, false, true) : All(false, true); break;
    default: break;
    }

    Search search;
    search.doc = Sieved(s);
    if (variant == kAsRead) {
        // Fractions read from a file: the first fit keeps them.
        for (int k = 1; k <= n; ++k) search.doc.fit.pfrac[k] = r.In(0.1f, 1.0f) / n;
        search.doc.fit.bskipls = 1;
    }
    search.choice = choice;
    search.stopAtYield = stopAt;
    static const char* const models[] = {"", "lognormal", "Dunfra", "Dunmor"};
    search.name = std::string(models[model]) + ", " + std::to_string(n) + " subpopulations, " +
                  (half ? "half" : "full") + " phi, " + kVariantNames[variant];
    return search;
}

// Searches that end at a singular system or a failed curve.
std::vector<Search> Ending()
{
    std::vector<Search> searches;
    {
        Setup s;
        s.truth = {{1, 0.5f, 1}};
        s.start = {{1, 0.5f, 1}};
        Search singular{"singular system", Sieved(s), All()};
        SampleDoc& doc = singular.doc;
        doc.fit.npop = 2;
        doc.fit.pmode[1] = 5, doc.fit.pdisp[1] = 0.01f, doc.fit.pfrac[1] = 0.5f;
        doc.fit.pmode[2] = 6, doc.fit.pdisp[2] = 0.01f, doc.fit.pfrac[2] = 0.5f;
        searches.push_back(singular);
    }
    Search zero{"fraction 0", Sieved(Spread(3, kModelDunmor)), Boxes({2})};
    zero.doc.fit.pfrac[2] = 0;
    searches.push_back(zero);
    Search overflow{"Dunfra curve overflowing", Sieved(Spread(2, kModelDunfra)), All(true, false)};
    overflow.doc.fit.pdisp[2] = 40;
    searches.push_back(overflow);
    Search disp{"lognormal dispersion search failing", Sieved(Spread(2, kModelLogNormal)), Boxes({1}, false, true)};
    disp.doc.fit.pfrac[1] = 0;
    searches.push_back(disp);
    return searches;
}

TEST(TrialStepAgainstPlainPath, EveryTrialOfGeneratedSearches)
{
    Numbers numbers;
    std::vector<Search> searches;
    for (int i = 0; i < 48; ++i) searches.push_back(Generated(i, numbers));
    for (Search& s : Ending()) searches.push_back(std::move(s));
    int trials = 0, failed = 0, singular = 0, stopped = 0;
    for (Search& search : searches) {
        SampleDoc& doc = search.doc;
        RecordingReporter rep;
        PlainTwin twin(doc, rep, search.stopAtYield);
        Optimize(doc, search.choice, twin, rep);
        twin.Finished();
        EXPECT_EQ(twin.mismatch, "") << search.name;
        trials += twin.trials;
        failed += doc.run.ierropt == 1;
        singular += doc.run.ierrls == 1;
        stopped += doc.run.bstopopt == 1;
    }
    // The set reaches every way a search ends.
    EXPECT_GT(trials, 5000);
    EXPECT_GT(failed, 0);
    EXPECT_GT(singular, 0);
    EXPECT_GT(stopped, 0);
}

}  // namespace
