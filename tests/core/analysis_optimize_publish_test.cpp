// The search writes the document's curves only where the progress observer asks for them (its
// publish, run before it lets anything read them), where a message is shown and at its end,
// unless the observer reads the document after every trial. Either way the document must be
// the same wherever the program or the user can see it: at every yield whose observer asks, at
// every message and at the end.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/BenchSamples.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis_support.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

using Snapshot = std::vector<uint32_t>;

// Everything of the document that the curves, the fraction fit and the search write.
Snapshot Take(const SampleDoc& doc)
{
    Snapshot s;
    auto add = [&s](float v) { s.push_back(std::bit_cast<uint32_t>(v)); };
    auto addAll = [&add](const auto& a) {
        for (float v : a) add(v);
    };
    for (const auto& row : doc.fit.gpop) addAll(row);
    addAll(doc.fit.gcomp);
    addAll(doc.fit.gsub);
    for (const auto* m : {&doc.work.pbasis, &doc.work.xdes, &doc.work.anorm})
        for (const auto& row : *m) addAll(row);
    for (const auto& row : doc.work.bsol) addAll(row);
    addAll(doc.work.brhs);
    for (const auto* a : {&doc.fit.pmode, &doc.fit.pdisp, &doc.fit.pshift, &doc.fit.pfrac, &doc.fit.pfix}) addAll(*a);
    for (float v : {doc.fit.fsum, doc.fit.sqres, doc.fit.absres}) add(v);
    for (int v : {int(doc.run.ipop), int(doc.run.ierrls), int(doc.run.ierropt), int(doc.run.bCPerr)})
        s.push_back(static_cast<uint32_t>(v));
    return s;
}

struct Seen {
    std::vector<Snapshot> at;  // at every yield and message, then at the end
    std::vector<std::string> texts;
    int trials = 0;
};

class Watcher : public Reporter {
public:
    Watcher(const SampleDoc& doc, Seen& seen) : doc_(doc), seen_(seen) {}
    int Message(const std::string& text, const std::string&, MsgIcon, MsgButtons) override
    {
        seen_.at.push_back(Take(doc_));
        seen_.texts.push_back(text);
        return kAnswerOK;
    }

private:
    const SampleDoc& doc_;
    Seen& seen_;
};

// Looks at the document where the window does: at the yields. Presses Stop at a chosen yield.
class Shown : public OptimizeProgress {
public:
    Shown(SampleDoc& doc, Seen& seen, int stopAt) : doc_(doc), seen_(seen), stopAt_(stopAt) {}
    void Yield() override
    {
        publish();
        seen_.at.push_back(Take(doc_));
        if (++yields_ == stopAt_) doc_.run.bstopopt = 1;
    }

protected:
    SampleDoc& doc_;
    Seen& seen_;

private:
    int stopAt_;
    int yields_ = 0;
};

// The same, and it reads the document after every trial as well.
class EveryTrial : public Shown {
public:
    using Shown::Shown;
    void TrialDone() override { ++seen_.trials; }
    bool ReadsEveryTrial() const override { return true; }
};

template <class Observer>
Seen Search(const std::function<SampleDoc()>& make, const PopChoice& choice, int stopAt)
{
    SampleDoc doc = make();
    doc.run.boptsel = 1;
    Seen seen;
    Observer progress(doc, seen, stopAt);
    Watcher reporter(doc, seen);
    Optimize(doc, choice, progress, reporter);
    seen.at.push_back(Take(doc));
    return seen;
}

PopChoice All()
{
    PopChoice c;
    c.all = c.mode = c.disp = true;
    for (int k = 1; k <= kMaxPops; ++k) c.sub[k] = true;
    return c;
}

SampleDoc Truncated()
{
    SampleDoc doc = bench::SpreadSample(3);
    doc.fit.trcoarse = -1;
    doc.fit.trfine = 5;
    RecordingReporter rep;
    FitCore(doc, rep);
    return doc;
}

TEST(OptimizePublish, DocumentAtYieldsMessagesAndEndAsWhenReadAfterEveryTrial)
{
    PopChoice boxes;
    boxes.mode = boxes.disp = true;
    boxes.sub[3] = boxes.sub[1] = true;
    const struct {
        const char* name;
        std::function<SampleDoc()> make;
        PopChoice choice;
        int stopAt;
    } cases[] = {
        {"lognormal", [] { return bench::ThreePopSample(kModelLogNormal); }, All(), 0},
        {"Dunfra", [] { return bench::ThreePopSample(kModelDunfra); }, All(), 0},
        {"Dunmor", [] { return bench::ThreePopSample(kModelDunmor); }, All(), 0},
        {"six subpopulations", [] { return bench::SpreadSample(6); }, All(), 0},
        {"boxes 1 and 3", [] { return bench::SpreadSample(4); }, boxes, 0},
        {"truncated", Truncated, All(), 0},
        {"stopped", [] { return bench::SpreadSample(3); }, All(), 9},
        {"failed curve, fraction 0",
         [] { SampleDoc d = bench::SpreadSample(2); d.fit.pfrac[1] = 0; return d; }, All(), 0},
        {"failed curve, overflow",
         [] { SampleDoc d = bench::ThreePopSample(kModelDunfra); d.fit.pdisp[2] = 40; return d; }, All(), 0},
        {"singular system",
         [] {
             SampleDoc d = bench::SpreadSample(1);
             d.fit.npop = 2;
             d.fit.pmode[1] = 5, d.fit.pdisp[1] = 0.01f, d.fit.pfrac[1] = 0.5f;
             d.fit.pmode[2] = 6, d.fit.pdisp[2] = 0.01f, d.fit.pfrac[2] = 0.5f;
             return d;
         },
         All(), 0},
    };
    int trials = 0;
    for (const auto& c : cases) {
        const Seen every = Search<EveryTrial>(c.make, c.choice, c.stopAt);
        const Seen shown = Search<Shown>(c.make, c.choice, c.stopAt);
        trials += every.trials;
        EXPECT_EQ(shown.texts, every.texts) << c.name;
        ASSERT_EQ(shown.at.size(), every.at.size()) << c.name;
        for (size_t i = 0; i < every.at.size(); ++i)
            EXPECT_TRUE(shown.at[i] == every.at[i]) << c.name << ", view " << i << " of " << every.at.size();
    }
    EXPECT_GT(trials, 2000);  // the searches ran
}

}  // namespace
