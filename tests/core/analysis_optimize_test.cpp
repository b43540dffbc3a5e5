#include <gtest/gtest.h>

#include <algorithm>
#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis/TrialStep.h"
#include "analysis_support.h"
#include "common/AppInfo.h"
#include "common/RunError.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// Records what the search shows, and presses Stop at a chosen yield.
class RecordingProgress : public OptimizeProgress {
public:
    explicit RecordingProgress(SampleDoc* doc = nullptr, int stopAtYield = 0)
        : doc_(doc), stopAt_(stopAtYield) {}
    std::vector<int> pops;
    std::vector<float> modes, disps, oldres, newres;
    std::vector<char> order;  // 'P', 'M', 'D', 'O', 'N', 'Y' in the order shown
    int yields = 0;

    void ShowPopulation(int ipop) override { pops.push_back(ipop), order.push_back('P'); }
    void ShowMode(float v) override { modes.push_back(v), order.push_back('M'); }
    void ShowDisp(float v) override { disps.push_back(v), order.push_back('D'); }
    void ShowOldRes(float v) override { oldres.push_back(v), order.push_back('O'); }
    void ShowNewRes(float v) override { newres.push_back(v), order.push_back('N'); }
    void Yield() override
    {
        order.push_back('Y');
        if (++yields == stopAt_ && doc_) doc_->run.bstopopt = 1;
    }

private:
    SampleDoc* doc_;
    int stopAt_;
};

struct Pop {
    float mode, disp, frac;
};

// A half-phi sample whose data are exactly the model curves of `truth` (class weights the
// curve at the class centres), then set to the start parameters and fitted, ready for a
// search: sqres is that of the start, boptsel is 1.
SampleDoc ModelSample(int model, std::initializer_list<Pop> truth, std::initializer_list<Pop> start,
                      float phiorg = 0)
{
    SampleDoc doc = GridDoc(51);
    doc.fit.imodel = static_cast<int16_t>(model);
    doc.show.phiorg = phiorg;
    doc.fit.npop = static_cast<int16_t>(truth.size());
    RecordingReporter rep;
    int k = 1;
    for (const Pop& p : truth) {
        doc.fit.pmode[k] = p.mode, doc.fit.pdisp[k] = p.disp, doc.fit.pfrac[k] = p.frac;
        doc.run.ipop = static_cast<int16_t>(k++);
        EXPECT_TRUE(CalcPop(doc, rep));
    }
    for (int j = 1; j <= kGridPoints; ++j) {
        doc.fit.gwt[j] = 0;
        for (int q = 1; q <= doc.fit.npop; ++q) doc.fit.gwt[j] += doc.fit.gpop[j][q];
    }
    for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = doc.fit.gwt[1 + (i - 1) * doc.data.nstep];
    k = 1;
    for (const Pop& p : start) {
        doc.fit.pmode[k] = p.mode, doc.fit.pdisp[k] = p.disp, doc.fit.pfrac[k] = p.frac;
        doc.run.ipop = static_cast<int16_t>(k++);
        EXPECT_TRUE(CalcPop(doc, rep));
    }
    EXPECT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_TRUE(rep.boxes.empty());
    doc.run.boptsel = 1;
    return doc;
}

// A sieved sample of 250 g from lognormal subpopulations: each class takes the weight of its
// phi interval (the half phi up to its label), then the usual analysis start and fit.
SampleDoc SievedSample(std::initializer_list<Pop> truth, std::initializer_list<Pop> start)
{
    SampleDoc doc = GridDoc(51);
    doc.data.wtot = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        double w = 0;
        for (const Pop& p : truth) {
            auto cdf = [&p](double x) { return 0.5 * std::erfc(-(x - p.mode) / (p.disp * std::sqrt(2.0))); };
            w += 250 * p.frac * (cdf(doc.data.phi[i]) - cdf(doc.data.phi[i] - 0.5));
        }
        doc.data.wt[i] = static_cast<float>(w);
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    doc.fit.imodel = kModelLogNormal;
    doc.fit.npop = static_cast<int16_t>(start.size());
    int k = 1;
    for (const Pop& p : start) doc.fit.pmode[k] = p.mode, doc.fit.pdisp[k++] = p.disp;
    RecordingReporter rep;
    CalculateCore(doc, rep);
    EXPECT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    EXPECT_TRUE(rep.boxes.empty());
    return doc;
}

PopChoice AllBoth()
{
    PopChoice c;
    c.all = c.mode = c.disp = true;
    for (int k = 1; k <= kMaxPops; ++k) c.sub[k] = true;
    return c;
}

// ---- The chooser ----

struct ClickCase {
    const char* name;
    std::vector<std::pair<int, bool>> clicks;  // box 1..6, or 0 for "All"
    std::vector<int> ticked;                   // boxes ticked afterwards
    bool all;
};

TEST(OptimizeChooser, BoxRulesChainAsClicks)
{
    const ClickCase cases[] = {
        {"All ticks the enabled boxes", {{0, true}}, {1, 2, 3}, true},
        {"unticking a box while All is ticked clears every box", {{0, true}, {2, false}}, {}, false},
        {"unticking All unticks all six, disabled ones too", {{5, true}, {1, true}, {0, true}, {0, false}},
         {}, false},
        {"ticking a box leaves All alone", {{1, true}, {2, true}, {3, true}}, {1, 2, 3}, false},
        {"a box set to its own tick is no click", {{0, true}, {1, true}}, {1, 2, 3}, true},
        {"unticking an unticked box is no click", {{0, true}, {4, false}}, {1, 2, 3}, true},
    };
    for (const ClickCase& c : cases) {
        PopChooser ch;
        ch.EnableFor(3);
        for (auto [box, tick] : c.clicks) {
            if (box == 0) ch.SetAll(tick);
            else ch.SetSub(box, tick);
        }
        std::vector<int> got;
        for (int k = 1; k <= kMaxPops; ++k)
            if (ch.ticks.sub[k]) got.push_back(k);
        EXPECT_EQ(got, c.ticked) << c.name;
        EXPECT_EQ(ch.ticks.all, c.all) << c.name;
        EXPECT_EQ(ch.AnyTicked(), c.all || !got.empty()) << c.name;
    }
}

TEST(OptimizeChooser, OpeningForOptimizeAndSubtract)
{
    // No subpopulation: only box 1 is unticked, and its chain clears "All" and the others.
    {
        SampleDoc doc;
        doc.run.bstopopt = 1;
        PopChooser ch;
        ch.EnableFor(6);
        ch.SetAll(true);
        EXPECT_FALSE(OpenChooserForOptimize(doc, ch));
        EXPECT_FALSE(ch.AnyTicked());
        EXPECT_EQ(doc.run.boptsel, 0);
        EXPECT_EQ(doc.run.bstopopt, 1);
        EXPECT_FALSE(ch.modeDispShown);
    }
    // Six subpopulations keep "All"; fewer clear every box through the chain.
    for (int npop : {6, 4}) {
        SampleDoc doc;
        doc.fit.npop = static_cast<int16_t>(npop);
        doc.run.bsubsel = 1;
        doc.run.bstopopt = 1;
        PopChooser ch;
        ch.EnableFor(6);
        ch.SetAll(true);
        ASSERT_TRUE(OpenChooserForOptimize(doc, ch));
        EXPECT_EQ(ch.ticks.all, npop == 6);
        EXPECT_EQ(ch.AnyTicked(), npop == 6);
        EXPECT_EQ(doc.run.bsubsel, 0);
        EXPECT_EQ(doc.run.boptsel, 1);
        EXPECT_EQ(doc.run.bstopopt, 0);
        EXPECT_TRUE(ch.ticks.mode && ch.ticks.disp && ch.modeDispShown);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(ch.enabled[k], k <= npop);
        EXPECT_TRUE(ch.allEnabled);
    }
    // Subtract keeps the ticks, "Mode" and "Disp." as they are; Cancel clears both flags only.
    {
        SampleDoc doc;
        doc.fit.npop = 3;
        doc.run.boptsel = 1;
        PopChooser ch;
        ch.ticks.sub[2] = ch.ticks.sub[5] = true;
        OpenChooserForSubtract(doc, ch);
        EXPECT_EQ(doc.run.bsubsel, 1);
        EXPECT_EQ(doc.run.boptsel, 0);
        EXPECT_TRUE(ch.ticks.sub[2] && ch.ticks.sub[5]);
        EXPECT_FALSE(ch.ticks.mode || ch.ticks.disp || ch.modeDispShown);
        EXPECT_TRUE(ch.enabled[3] && !ch.enabled[4]);
        CloseChooser(doc);
        EXPECT_EQ(doc.run.bsubsel, 0);
        EXPECT_EQ(doc.run.boptsel, 0);
    }
    // "All" is enabled by two subpopulations and never disabled by the program.
    PopChooser ch;
    ch.EnableFor(1);
    EXPECT_FALSE(ch.allEnabled);
    ch.EnableFor(2);
    ch.EnableFor(1);
    EXPECT_TRUE(ch.allEnabled);
}

TEST(OptimizeProgressCaptions, Formats)
{
    EXPECT_EQ(OptPopCaption(3), "3");
    EXPECT_EQ(OptValueCaption(1.23456f), "1.2346");
    EXPECT_EQ(OptValueCaption(-0.5f), "-0.5000");
    EXPECT_EQ(OptValueCaption(12.0f), "12.0000");
}

// ---- Runs that do nothing ----

TEST(Optimize, NoSubpopulationOrNoBoxTickedChangesNothing)
{
    struct Case {
        const char* name;
        int npop;
        std::vector<int> ticks;
    } cases[] = {
        {"no subpopulation, box 1 ticked", 0, {1}},
        {"nothing ticked", 2, {}},
        {"only a box beyond npop", 2, {5}},
    };
    for (const Case& c : cases) {
        SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.5f, 0.5f}},
                                    {{1.2f, 0.6f, 1}, {2.8f, 0.4f, 1}});
        doc.fit.pfix[1] = 0.3f;
        doc.fit.npop = static_cast<int16_t>(c.npop);
        const SampleDoc before = doc;
        PopChoice choice;
        choice.mode = choice.disp = true;
        for (int k : c.ticks) choice.sub[k] = true;
        RecordingProgress prog;
        RecordingReporter rep;
        Optimize(doc, choice, prog, rep);
        EXPECT_TRUE(prog.order.empty()) << c.name;
        EXPECT_TRUE(rep.boxes.empty()) << c.name;
        EXPECT_EQ(doc.fit.pmode, before.fit.pmode) << c.name;
        EXPECT_EQ(doc.fit.pdisp, before.fit.pdisp) << c.name;
        EXPECT_EQ(doc.fit.pfix, before.fit.pfix) << c.name;
        EXPECT_EQ(doc.fit.sqres, before.fit.sqres) << c.name;
    }
}

TEST(Optimize, NeitherModeNorDispersionCompletesUnlessAnEarlierSearchFailed)
{
    for (int stale : {0, 1}) {
        SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.5f, 0.5f}},
                                    {{1.2f, 0.6f, 1}, {2.8f, 0.4f, 1}});
        doc.run.ierropt = static_cast<int16_t>(stale);
        const SampleDoc before = doc;
        PopChoice choice = AllBoth();
        choice.mode = choice.disp = false;
        RecordingProgress prog;
        RecordingReporter rep;
        Optimize(doc, choice, prog, rep);
        EXPECT_EQ(prog.pops, (std::vector<int>{1, 2}));
        EXPECT_EQ(doc.fit.pmode, before.fit.pmode);
        EXPECT_EQ(doc.fit.pdisp, before.fit.pdisp);
        EXPECT_EQ(doc.fit.sqres, before.fit.sqres);
        EXPECT_TRUE(rep.boxes.empty());

        EXPECT_EQ(FinishOptimize(doc, rep), stale == 0);
        ASSERT_EQ(rep.boxes.size(), 1u);
        EXPECT_EQ(rep.boxes[0].text, stale ? "Optimization problem" : "Optimization complete!");
        EXPECT_EQ(rep.boxes[0].title, kProgramTitle);
        EXPECT_EQ(rep.boxes[0].icon, MsgIcon::None);
        EXPECT_EQ(rep.boxes[0].buttons, MsgButtons::OK);
        EXPECT_EQ(doc.run.boptsel, 0);
        EXPECT_EQ(doc.run.ierropt, stale);  // only a search clears it
    }
}

// ---- The limits of the searches ----

TEST(OptiMode, CoarseClampAtPhiorgMinusHalf)
{
    for (float phiorg : {0.0f, -2.0f}) {
        // The data lie far coarser than the coarse bin allows.
        SampleDoc doc = ModelSample(kModelLogNormal, {{-4, 1.5f, 1}}, {{1, 1.5f, 1}}, phiorg);
        doc.run.ipop = 1;
        RecordingProgress prog;
        RecordingReporter rep;
        OptiMode(doc, 0.01f, prog, rep);
        EXPECT_TRUE(rep.boxes.empty());
        EXPECT_EQ(doc.run.ierropt, 0);
        EXPECT_EQ(doc.fit.pmode[1], phiorg - 0.5f) << phiorg;
        ASSERT_FALSE(prog.modes.empty());
        EXPECT_EQ(*std::min_element(prog.modes.begin(), prog.modes.end()), phiorg - 0.5f);
    }
}

TEST(OptiMode, ImprovementsBeyondMinusFiveOrTenDoNotContinue)
{
    struct Case {
        float truth, start, phiorg, end;
    } cases[] = {
        // Coarser trials from -4.955: five steps of 0.01 reach -5.005, and the run ends there.
        {-8, -4.955f, -10, -5.005f},
        // The first (coarser) trial is worse and reverses; five finer steps reach 10.005.
        {12, 9.955f, 0, 10.005f},
    };
    for (const Case& c : cases) {
        SampleDoc doc = ModelSample(kModelLogNormal, {{c.truth, 1.5f, 1}}, {{c.start, 1.5f, 1}}, c.phiorg);
        doc.run.ipop = 1;
        RecordingProgress prog;
        RecordingReporter rep;
        OptiMode(doc, 0.01f, prog, rep);
        EXPECT_NEAR(doc.fit.pmode[1], c.end, 1e-4) << c.truth;
        EXPECT_EQ(prog.modes.size(), 6u) << c.truth;  // five improvements and the final one
        EXPECT_EQ(doc.run.ierropt, 0);
    }
}

TEST(OptiDisper, LognormalFloorAndFragmentationCap)
{
    // Lognormal: all data in one grid point at a class centre, so the narrower the better;
    // the fourth trial (0.045 - 0.04) is held at 0.01.
    {
        SampleDoc doc = ModelSample(kModelLogNormal, {{1.75f, 0.01f, 0.1f}}, {{1.75f, 0.045f, 1}});
        doc.run.ipop = 1;
        RecordingProgress prog;
        RecordingReporter rep;
        OptiDisper(doc, 0.01f, prog, rep);
        EXPECT_TRUE(rep.boxes.empty());
        EXPECT_EQ(doc.fit.pdisp[1], 0.01f);
        ASSERT_GE(prog.disps.size(), 4u);
        EXPECT_EQ(prog.disps[3], 0.01f);  // the trial at 0.005
        EXPECT_GE(*std::min_element(prog.disps.begin(), prog.disps.end()), 0.01f);
    }
    // Fragmentation models: a gamma of 3 is brought down to 1 and stays there, although the
    // data were made with 3.
    for (int model : {kModelDunfra, kModelDunmor}) {
        SampleDoc doc = ModelSample(model, {{2, 3.0f, 1}}, {{2, 3.0f, 1}});
        doc.run.ipop = 1;
        RecordingProgress prog;
        RecordingReporter rep;
        OptiDisper(doc, 0.01f, prog, rep);
        EXPECT_TRUE(rep.boxes.empty());
        EXPECT_EQ(doc.fit.pdisp[1], 1.0f) << model;
        for (float d : prog.disps) EXPECT_LE(d, 1.0f) << model;
    }
}

TEST(OptiMode, OneReversalThenRestartAtTheInitialStep)
{
    // Data at mode 2, start at 1.5: the first (coarser) trial is worse and turns the search
    // finer; steps grow 0.01 -> 0.05 -> 0.25; the overshoot to 2.30 restarts at 0.01 in the
    // starting (coarser) direction, compared with the rejected residual; 1.97 restarts again;
    // 1.99 is worse than 2.00 and ends the search.
    SampleDoc doc = ModelSample(kModelLogNormal, {{2, 0.5f, 1}}, {{1.5f, 0.5f, 1}});
    doc.run.ipop = 1;
    RecordingProgress prog;
    RecordingReporter rep;
    OptiMode(doc, 0.01f, prog, rep);
    const std::vector<float> want = {1.51f, 1.52f, 1.53f, 1.54f, 1.55f, 1.60f, 1.65f, 1.70f, 1.75f,
                                     1.80f, 2.05f, 2.04f, 2.03f, 2.02f, 2.01f, 2.00f, 2.00f};
    ASSERT_EQ(prog.modes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(prog.modes[i], want[i], 1e-4) << i;
    EXPECT_NEAR(doc.fit.pmode[1], 2.0f, 1e-4);
    // Each show is the mode, the residual, then a yield; the last residual is the final fit's.
    EXPECT_EQ(prog.yields, static_cast<int>(want.size()));
    EXPECT_EQ(prog.newres.back(), doc.fit.sqres);
    EXPECT_LT(doc.fit.sqres, 1e-3f);
}

// ---- Stop, failures, a singular system ----

TEST(Optimize, StopEndsAfterTheCurrentStep)
{
    SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.6f, 0.5f}},
                                {{1.2f, 0.7f, 1}, {2.7f, 0.4f, 1}});
    const SampleDoc before = doc;
    // The first yield is that of subpopulation 1's start.
    RecordingProgress prog(&doc, 1);
    RecordingReporter rep;
    Optimize(doc, AllBoth(), prog, rep);
    EXPECT_EQ(prog.pops, (std::vector<int>{1}));
    EXPECT_NE(doc.fit.pmode[1], before.fit.pmode[1]);
    EXPECT_NE(doc.fit.pdisp[1], before.fit.pdisp[1]);  // the dispersion search of that step still ran
    EXPECT_EQ(prog.order.back(), 'Y');
    EXPECT_EQ(prog.order[prog.order.size() - 3], 'D');
    EXPECT_EQ(doc.fit.pmode[2], before.fit.pmode[2]);
    EXPECT_EQ(doc.fit.pdisp[2], before.fit.pdisp[2]);
    EXPECT_LT(doc.fit.sqres, before.fit.sqres);
    EXPECT_TRUE(FinishOptimize(doc, rep));
    EXPECT_EQ(rep.Texts(), (std::vector<std::string>{"Optimization complete!"}));
}

TEST(Optimize, FailedCurveEndsTheRunWithAProblem)
{
    struct Case {
        bool mode;
        const char* text;
    } cases[] = {{true, "OptiMode error:\r\n\r\n"}, {false, "OptiDisper error:\r\n\r\n"}};
    for (const Case& c : cases) {
        SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.6f, 0.5f}},
                                    {{1.2f, 0.7f, 1}, {2.7f, 0.4f, 1}});
        doc.fit.pfrac[1] = 0;  // a curve of fraction 0 cannot be computed
        const SampleDoc before = doc;
        PopChoice choice = AllBoth();
        choice.mode = c.mode;
        RecordingProgress prog;
        RecordingReporter rep;
        Optimize(doc, choice, prog, rep);
        EXPECT_EQ(rep.Texts(), (std::vector<std::string>{"CalcPop error: Division by zero", c.text}));
        EXPECT_EQ(rep.boxes[1].icon, MsgIcon::Information);
        EXPECT_EQ(doc.run.ierropt, 1);
        EXPECT_FALSE(doc.run.bCPerr);
        EXPECT_EQ(prog.pops, (std::vector<int>{1}));
        EXPECT_EQ(doc.fit.pmode[2], before.fit.pmode[2]);
        EXPECT_FALSE(FinishOptimize(doc, rep));
        EXPECT_EQ(rep.boxes.back().text, "Optimization problem");
        EXPECT_EQ(doc.run.ierropt, 1);

        // The next search clears it.
        doc.fit.pfrac[1] = 0.5f;
        doc.run.ipop = 1;
        doc.run.boptsel = 1;
        RecordingProgress again;
        OptiMode(doc, 0.01f, again, rep);
        EXPECT_EQ(doc.run.ierropt, 0);
    }
    // A search on a subpopulation that does not exist fails the same way.
    SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 1}}, {{1.2f, 0.5f, 1}});
    doc.run.ipop = 2;
    RecordingProgress prog;
    RecordingReporter rep;
    OptiMode(doc, 0.01f, prog, rep);
    EXPECT_EQ(rep.Texts(),
              (std::vector<std::string>{"OptiMode error:\r\n\r\nInvalid procedure call or argument"}));
    EXPECT_EQ(doc.run.ierropt, 1);
}

TEST(Optimize, OwnFailureIsReportedAndTheRunEndsAsNormal)
{
    struct Throwing : OptimizeProgress {
        void ShowPopulation(int) override { throw RunError(kOverflow); }
    } prog;
    SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 1}}, {{1.2f, 0.5f, 1}});
    RecordingReporter rep;
    Optimize(doc, AllBoth(), prog, rep);
    ASSERT_EQ(rep.boxes.size(), 1u);
    EXPECT_EQ(rep.boxes[0].text, "Optimize:\r\n\r\nOverflow");
    EXPECT_EQ(rep.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(rep.boxes[0].title, kProgramTitle);
    EXPECT_TRUE(FinishOptimize(doc, rep));
}

TEST(Optimize, SingularSystemEndsTheRunWithoutAFit)
{
    // Two needle-thin curves between the class centres: every class sees both at 1e-10, so the
    // normal equations have two equal rows.
    SampleDoc doc = SievedSample({{1, 0.5f, 1}}, {{1, 0.5f, 1}});
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 5, doc.fit.pdisp[1] = 0.01f, doc.fit.pfrac[1] = 0.5f;
    doc.fit.pmode[2] = 6, doc.fit.pdisp[2] = 0.01f, doc.fit.pfrac[2] = 0.5f;
    doc.run.boptsel = 1;
    RecordingProgress prog;
    RecordingReporter rep;
    Optimize(doc, AllBoth(), prog, rep);
    EXPECT_EQ(doc.run.ierrls, 1);
    EXPECT_TRUE(rep.boxes.empty());
    EXPECT_EQ(doc.fit.pmode[1], 5 - 0.01f);  // left at the trial value
    EXPECT_EQ(doc.fit.pmode[2], 6);
    EXPECT_EQ(prog.pops, (std::vector<int>{1}));
    EXPECT_FALSE(FinishOptimize(doc, rep));
    EXPECT_EQ(rep.Texts(), (std::vector<std::string>{"Matrix singularity problem"}));
    EXPECT_EQ(rep.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(doc.run.ierrls, 0);
}

// A reversal puts back the residual of before the trial: when the trial after it is
// singular, the search ends with that residual, not the rejected trial's.
TEST(OptiMode, SingularTrialAfterTheReversalKeepsTheResidualBefore)
{
    // Two needle-thin curves (no wider than 0.09 phi): the first 0.05 beside the class centre
    // 4.75, the second between centres. The coarser trial (4.75, on the centre) is worse; the finer one (4.85) leaves
    // both curves at 1e-10 in every class, a singular system.
    SampleDoc doc = ModelSample(kModelLogNormal, {{4.8f, 0.02f, 0.5f}, {6, 0.02f, 0.5f}},
                                {{4.8f, 0.02f, 1}, {6, 0.02f, 1}});
    const float before = doc.fit.sqres;
    doc.run.ipop = 1;
    RecordingProgress prog;
    RecordingReporter rep;
    OptiMode(doc, 0.05f, prog, rep);
    EXPECT_EQ(doc.run.ierrls, 1);
    EXPECT_TRUE(rep.boxes.empty());
    EXPECT_TRUE(prog.modes.empty());  // no trial improved
    EXPECT_NEAR(doc.fit.pmode[1], 4.85f, 1e-6);
    EXPECT_EQ(doc.fit.sqres, before);
}

// Fractions read from a file stand for the first fit after the reading: a trial with bskipls
// set keeps them, clears the flag, and the next trial fits them.
TEST(TrialStep, FractionsReadFromAFileStayForTheFirstTrial)
{
    SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.6f, 0.5f}},
                                {{1.2f, 0.5f, 1}, {3, 0.6f, 1}});
    doc.fit.pfrac[1] = 0.3f;
    doc.fit.pfrac[2] = 0.6f;
    doc.fit.bskipls = 1;
    TrialStep trial(doc);
    RecordingReporter rep;
    doc.fit.pmode[1] = 1.1f;
    ASSERT_TRUE(trial.Evaluate(1, rep));
    EXPECT_EQ(doc.fit.pfrac[1], 0.3f);
    EXPECT_EQ(doc.fit.pfrac[2], 0.6f);
    EXPECT_EQ(doc.fit.bskipls, 0);
    // The curve moved follows its mode at the fraction read.
    float sum = 0;
    int peak = 1;
    for (int j = 1; j <= kGridPoints; ++j) {
        sum += doc.fit.gpop[j][1];
        if (doc.fit.gpop[j][1] > doc.fit.gpop[peak][1]) peak = j;
    }
    EXPECT_NEAR(sum, 0.3f * 1000, 0.01);
    EXPECT_NEAR(doc.fit.gphi[peak], 1.1f, 1e-5);
    doc.fit.pmode[1] = 1.0f;
    ASSERT_TRUE(trial.Evaluate(1, rep));
    EXPECT_NEAR(doc.fit.pfrac[1], 0.5f, 1e-3);
    EXPECT_NEAR(doc.fit.pfrac[2], 0.5f, 1e-3);
    EXPECT_TRUE(rep.boxes.empty());
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// Bit 2 of the registers' in-use flags (xgetbv 1): the upper halves of ymm0..15 in use.
bool UpperHalvesInUse()
{
    unsigned lo, hi;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4) != 0;
}

// What a painting routine may leave behind: an upper half that is not 0.
void FillUpperHalf() { asm volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15"); }

}  // namespace

// Code between trials (the window system's painting during a yield) may leave the upper halves
// of the vector registers in use, which slows every later trial several times over: a trial
// clears them.
TEST(TrialStep, ClearsTheUpperHalvesOfTheVectorRegisters)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & 4))
        GTEST_SKIP() << "no AVX, or the processor does not tell whether the halves are in use";
    FillUpperHalf();
    const bool seen = UpperHalvesInUse();
    asm volatile("vzeroupper");
    if (!seen || UpperHalvesInUse()) GTEST_SKIP() << "the processor does not track the halves";

    SampleDoc doc = ModelSample(kModelLogNormal, {{1, 0.5f, 0.5f}, {3, 0.6f, 0.5f}},
                                {{1.2f, 0.5f, 1}, {3, 0.6f, 1}});
    doc.run.boptsel = 1;
    TrialStep trial(doc);
    RecordingReporter rep;
    for (const float mode : {1.1f, 1.0f}) {
        doc.fit.pmode[1] = mode;
        FillUpperHalf();
        ASSERT_TRUE(trial.Evaluate(1, rep, false));
        EXPECT_FALSE(UpperHalvesInUse()) << mode;
    }
}
#endif

// ---- Single boxes ----

TEST(Optimize, SingleBoxesInOrderReleaseOnlyTheFirstFixedFraction)
{
    SampleDoc doc = ModelSample(kModelLogNormal, {{0, 0.5f, 0.3f}, {2, 0.4f, 0.5f}, {4, 0.8f, 0.2f}},
                                {{0, 0.5f, 1}, {2.2f, 0.4f, 1}, {3.9f, 0.8f, 1}});
    doc.fit.pfix = {0, 0.3f, 0.5f, 0.2f, 0, 0, 0};
    const SampleDoc before = doc;
    PopChoice choice;
    choice.sub[3] = choice.sub[2] = choice.sub[6] = true;  // 6 lies beyond npop
    choice.mode = true;
    RecordingProgress prog;
    RecordingReporter rep;
    Optimize(doc, choice, prog, rep);
    EXPECT_TRUE(rep.boxes.empty());
    ASSERT_GE(prog.pops.size(), 2u);
    EXPECT_EQ(prog.pops[0], 2);
    EXPECT_EQ(prog.pops[1], 3);
    for (size_t i = 0; i < prog.pops.size(); ++i) EXPECT_EQ(prog.pops[i], i % 2 == 0 ? 2 : 3);
    // The first improving trial of subpopulation 2 is one single step of 0.001 coarser.
    ASSERT_GE(prog.modes.size(), 2u);
    EXPECT_NEAR(prog.modes[1], 2.2f - 0.001f, 1e-6);
    EXPECT_EQ(doc.fit.pfix[1], 0.3f);
    EXPECT_EQ(doc.fit.pfix[2], 0);
    EXPECT_EQ(doc.fit.pfix[3], 0.2f);
    EXPECT_EQ(doc.fit.pmode[1], before.fit.pmode[1]);
    EXPECT_EQ(doc.fit.pdisp, before.fit.pdisp);  // "Disp." unticked
    EXPECT_NEAR(doc.fit.pmode[2], 2, 0.02);
    EXPECT_LT(doc.fit.sqres, before.fit.sqres);
}

// ---- The subtraction curve ----

TEST(SubtractionCurve, LeavesTheTickedSubpopulationsInTheData)
{
    SampleDoc doc = SievedSample({{0, 0.5f, 0.3f}, {2, 0.4f, 0.5f}, {4, 0.8f, 0.2f}},
                                 {{0.1f, 0.5f, 1}, {2, 0.5f, 1}, {4, 0.7f, 1}});
    doc.show.bshowdat = doc.show.bshowcomp = 1;
    doc.show.bshowpop = {0, 1, 1, 1, 1, 1, 1};
    const SampleDoc fitted = doc;
    std::array<bool, 7> ticked{};
    ticked[2] = true;
    ticked[5] = true;  // beyond npop: no effect
    SubtractionCurve(doc, ticked);
    EXPECT_EQ(doc.show.bshowsub, 1);
    EXPECT_EQ(doc.show.bshowdat, 0);
    EXPECT_EQ(doc.show.bshowcomp, 0);
    EXPECT_EQ(doc.show.bshowpop, (std::array<int, 7>{}));
    for (int j = 1; j <= kGridPoints; ++j) {
        const float others = doc.fit.gpop[j][1] + doc.fit.gpop[j][3];
        EXPECT_NEAR(doc.fit.gcomp[j], others, 1e-4) << j;
        EXPECT_EQ(doc.fit.gsub[j], doc.fit.gwt[j] - doc.fit.gcomp[j]) << j;
    }
    std::array<bool, 7> only2{};
    only2[2] = true;
    SampleDoc same = fitted;
    SubtractionCurve(same, only2);
    EXPECT_EQ(same.fit.gsub, doc.fit.gsub);

    // Every subpopulation ticked: the data curve; none: the ordinary residual.
    SampleDoc all = fitted, none = fitted;
    SubtractionCurve(all, {false, true, true, true, false, false, false});
    SubtractionCurve(none, {});
    EXPECT_EQ(all.fit.gsub, all.fit.gwt);
    EXPECT_EQ(none.fit.gsub, fitted.fit.gsub);
    EXPECT_EQ(none.fit.gcomp, fitted.fit.gcomp);
    EXPECT_EQ(all.fit.pfrac, fitted.fit.pfrac);
}

// ---- A realistic run ----

TEST(Optimize, TwoPopulationSampleRecoversItsModes)
{
    SampleDoc doc = SievedSample({{1.0f, 0.5f, 0.6f}, {3.0f, 0.6f, 0.4f}}, {{0.6f, 0.7f, 1}, {3.4f, 0.8f, 1}});
    const float start = doc.fit.sqres;
    PopChooser ch;
    ASSERT_TRUE(OpenChooserForOptimize(doc, ch));
    ch.SetAll(true);
    RecordingProgress prog;
    RecordingReporter rep;
    Optimize(doc, ch.ticks, prog, rep);
    EXPECT_TRUE(FinishOptimize(doc, rep));
    EXPECT_EQ(rep.Texts(), (std::vector<std::string>{"Optimization complete!"}));
    ASSERT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    EXPECT_LT(doc.fit.sqres, start);
    EXPECT_NEAR(doc.fit.pmode[1], 1.0, 0.05);
    EXPECT_NEAR(doc.fit.pmode[2], 3.0, 0.05);
    EXPECT_NEAR(doc.fit.pdisp[1], 0.5, 0.05);
    EXPECT_NEAR(doc.fit.pdisp[2], 0.6, 0.05);
    EXPECT_NEAR(doc.fit.pfrac[1], 0.6, 0.05);
    // The progress starts each subpopulation with its old and new residual alike.
    EXPECT_EQ(prog.pops.front(), 1);
    EXPECT_EQ(prog.oldres.front(), start);
    EXPECT_EQ(prog.newres.front(), start);
}

}  // namespace
