// The search's course and its end, bit for bit, over a table of cases of the three models:
// every evaluation of a trial leaves the whole analysis state of the document (curves, class
// values, normal equations, fractions, residuals, flags) in a digest, together with every
// value the progress is shown and every message; the end state is compared as a digest and
// as the modes, dispersions, fractions and residuals themselves. The recorded values come
// from the search as it stood before its trial step was made cheaper; any change to the
// arithmetic of the curves, the fraction fit or the residuals shows here.
//
// The recorded values are kept in analysis_optimize_bitexact_table.inc, one row a case by
// name. When the search is meant to change its course, write the table again from the search
// as it now stands, from the top of the tree, then review the difference and build again:
//     DUNMOR_WRITE_OPTIMIZE_TABLE=tests/core/analysis_optimize_bitexact_table.inc
//         build/bin/core_tests --gtest_filter=OptimizeBitExact.*
// (one command line; the run writes the file and compares nothing). A case added to Cases()
// fails until the table is written again.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Mixes 32-bit words into a 64-bit value by xor, multiply and xor-shift. The result depends on the
// order in which values arrive, so reordering the Adds, or reordering the events of a search,
// changes it.
class Digest {
public:
    void Add(uint32_t w)
    {
        h_ ^= w;
        h_ *= 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    // Floats go in by bit pattern, so 0 and -0, or two NaNs with different bits, give different
    // digests.
    void Add(float v) { Add(std::bit_cast<uint32_t>(v)); }
    // A negative int wraps to its two's-complement uint32.
    void Add(int v) { Add(static_cast<uint32_t>(v)); }
    // Arrays go in in index order, slot 0 included.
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
    // The length goes in first, so splitting the same characters between two strings in a
    // different way changes the digest.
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
    d.Add(static_cast<int>(doc.run.ipop));
    d.Add(static_cast<int>(doc.run.ierrls));
    d.Add(static_cast<int>(doc.run.ierropt));
    d.Add(doc.run.bCPerr ? 1 : 0);
    d.Add(doc.fit.fsum);
    d.Add(doc.fit.sqres);
    d.Add(doc.fit.absres);
    d.Add(doc.fit.pmode);
    d.Add(doc.fit.pdisp);
    d.Add(doc.fit.pshift);
    d.Add(doc.fit.pfrac);
    d.Add(doc.fit.pfix);
    d.Add(doc.fit.gpop);
    d.Add(doc.fit.gcomp);
    d.Add(doc.fit.gsub);
    d.Add(doc.work.pbasis);
    d.Add(doc.work.xdes);
    d.Add(doc.work.anorm);
    d.Add(doc.work.brhs);
    d.Add(doc.work.bsol);
    return d.Value();
}

// Follows the course: the state after every evaluation, every shown value and yield; presses
// Stop at a chosen yield.
class CourseRecorder : public OptimizeProgress {
public:
    // doc_ is a const reference, so the recorder must not outlive the document. Setting Stop needs
    // the separate non-const stopDoc, which stays null until RunCase sets it.
    CourseRecorder(const SampleDoc& doc, int stopAtYield) : doc_(doc), stopAt_(stopAtYield) {}
    SampleDoc* stopDoc = nullptr;
    int trials = 0;
    Digest course;

    // The comma operator adds the tag first, then the value.
    void ShowPopulation(int ipop) override { Tag(1), course.Add(ipop); }
    void ShowMode(float v) override { Tag(2), course.Add(v); }
    void ShowDisp(float v) override { Tag(3), course.Add(v); }
    void ShowOldRes(float v) override { Tag(4), course.Add(v); }
    void ShowNewRes(float v) override { Tag(5), course.Add(v); }
    void Yield() override
    {
        Tag(6);
        // Counting starts at 1, so a stopAtYield of 0 never presses Stop; a case with 12 sets
        // run.bstopopt at the twelfth yield.
        if (++yields_ == stopAt_ && stopDoc) stopDoc->run.bstopopt = 1;
    }
    // Returns true, which gives TrialDone the state after every trial for the course digest.
    bool ReadsEveryTrial() const override { return true; }
    void TrialDone() override
    {
        ++trials;
        Tag(7);
        const uint64_t s = StateDigest(doc_);
        // The 64-bit state digest goes in as its low half, then its high half.
        course.Add(static_cast<uint32_t>(s));
        course.Add(static_cast<uint32_t>(s >> 32));
    }

private:
    void Tag(int t) { course.Add(0x7A900000 + t); }
    const SampleDoc& doc_;
    int stopAt_;
    int yields_ = 0;
};

// The three-subpopulation benchmark sample. For a fragmentation model it is switched and fitted
// again, and that fit is expected to succeed; boptsel is set to 1 for every model.
SampleDoc BenchSample(int model)
{
    SampleDoc doc = bench::ThreePopSample();
    if (model != kModelLogNormal) {
        SwitchModel(doc, model);
        RecordingReporter rep;
        EXPECT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    }
    doc.run.boptsel = 1;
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
    // Slot 1 for the single searches comes from RunCase, which sets run.ipop to 1 and passes a
    // step of 0.01.
    PopChoice choice;  // Optimize: the ticks; the single searches: subpopulation 1, step 0.01
    int stopAtYield;
};

// %a writes the exact binary value, and the trailing f makes it a float literal, so the table
// reads back bit for bit.
std::string Hex(float v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(v));
    return buf;
}

// Writes the fields in Want's declaration order, so the text is a brace initializer for Want in
// the table file.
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

// Messages are added to the course digest only after the run has finished, in the reporter's
// order, so they count without being interleaved with the trials. Modes, dispersions and fractions
// are collected for slots 1 to npop as they stand at the end.
Want RunCase(const Case& c)
{
    SampleDoc doc = c.make();
    CourseRecorder rec(doc, c.stopAtYield);
    rec.stopDoc = &doc;
    RecordingReporter rep;
    switch (c.run) {
    case Run::Optimize: Optimize(doc, c.choice, rec, rep); break;
    // The comma operator sets run.ipop before the search starts.
    case Run::OptiMode: doc.run.ipop = 1, OptiMode(doc, 0.01f, rec, rep); break;
    case Run::OptiDisper: doc.run.ipop = 1, OptiDisper(doc, 0.01f, rec, rep); break;
    }
    for (const std::string& t : rep.Texts()) rec.course.Add(t);
    Want w;
    w.trials = rec.trials;
    w.course = rec.course.Value();
    w.end = StateDigest(doc);
    for (int k = 1; k <= doc.fit.npop; ++k) {
        w.mode.push_back(doc.fit.pmode[k]);
        w.disp.push_back(doc.fit.pdisp[k]);
        w.frac.push_back(doc.fit.pfrac[k]);
    }
    w.sqres = doc.fit.sqres;
    w.absres = doc.fit.absres;
    return w;
}

// Floats are compared by bit pattern, so NaN matches NaN and 0 does not match -0.
std::vector<uint32_t> Bits(const std::vector<float>& v)
{
    std::vector<uint32_t> b;
    for (float x : v) b.push_back(std::bit_cast<uint32_t>(x));
    return b;
}

// Built once as a function-local static. A case's name is its key into the table, so renaming a
// case has the same effect as adding one.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // clang-format off
    {"benchmark sample, lognormal", [] { return BenchSample(kModelLogNormal); }, Run::Optimize, All(), 0},
    {"benchmark sample, Dunfra", [] { return BenchSample(kModelDunfra); }, Run::Optimize, All(), 0},
    {"benchmark sample, Dunmor", [] { return BenchSample(kModelDunmor); }, Run::Optimize, All(), 0},
    {"lognormal, 1 subpopulation", [] { return Sieved(Spread(1, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"lognormal, 2 subpopulations", [] { return Sieved(Spread(2, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"lognormal, 3 subpopulations", [] { return Sieved(Spread(3, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"lognormal, 4 subpopulations", [] { return Sieved(Spread(4, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"lognormal, 5 subpopulations", [] { return Sieved(Spread(5, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"lognormal, 6 subpopulations", [] { return Sieved(Spread(6, kModelLogNormal)); }, Run::Optimize, All(), 0},
    {"Dunfra, 1 subpopulation", [] { return Sieved(Spread(1, kModelDunfra)); }, Run::Optimize, All(), 0},
    {"Dunfra, 3 subpopulations", [] { return Sieved(Spread(3, kModelDunfra)); }, Run::Optimize, All(), 0},
    {"Dunfra, 6 subpopulations", [] { return Sieved(Spread(6, kModelDunfra)); }, Run::Optimize, All(), 0},
    {"Dunmor, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunmor)); }, Run::Optimize, All(), 0},
    {"Dunmor, 4 subpopulations", [] { return Sieved(Spread(4, kModelDunmor)); }, Run::Optimize, All(), 0},
    {"Dunmor, 6 subpopulations", [] { return Sieved(Spread(6, kModelDunmor)); }, Run::Optimize, All(), 0},
    {"full phi, lognormal, 3 subpopulations", [] { return Sieved(Spread(3, kModelLogNormal, false)); }, Run::Optimize, All(), 0},
    {"full phi, Dunfra, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunfra, false)); }, Run::Optimize, All(), 0},
    {"full phi, Dunmor, 2 subpopulations", [] { return Sieved(Spread(2, kModelDunmor, false)); }, Run::Optimize, All(), 0},
    {"fixed fractions, boxes 2 and 3, lognormal",
     [] { Setup s = Spread(3, kModelLogNormal); s.pfix = {0.3f, 0.5f, 0.2f}; return Sieved(s); },
     Run::Optimize, Boxes({3, 2, 6}), 0},
    {"fixed fractions released by All, Dunmor",
     [] { Setup s = Spread(3, kModelDunmor); s.pfix = {0.3f, 0.5f, 0.2f}; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"fixed fractions, box 1, Dunfra",
     [] { Setup s = Spread(2, kModelDunfra); s.pfix = {0, 0.6f}; return Sieved(s); },
     Run::Optimize, Boxes({1}), 0},
    {"truncated, lognormal",
     [] { Setup s = Spread(3, kModelLogNormal); s.trcoarse = -1; s.trfine = 5; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"truncated, full phi, Dunfra",
     [] { Setup s = Spread(3, kModelDunfra, false); s.trcoarse = 0; s.trfine = 6; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"truncated, Dunmor",
     [] { Setup s = Spread(2, kModelDunmor); s.trcoarse = -2.25f; s.trfine = 4.5f; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"modes only, lognormal", [] { return Sieved(Spread(4, kModelLogNormal)); }, Run::Optimize, All(true, false), 0},
    {"dispersions only, Dunmor", [] { return Sieved(Spread(3, kModelDunmor)); }, Run::Optimize, All(false, true), 0},
    {"mode held at phiorg - 0.5",
     [] { Setup s; s.truth = {{-4, 1.5f, 1}}; s.start = {{1, 1.5f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"mode held at phiorg - 0.5, phiorg -2",
     [] { Setup s; s.truth = {{-4, 1.5f, 1}}; s.start = {{1, 1.5f, 1}}; s.phiorg = -2; return Sieved(s); },
     Run::OptiMode, {}, 0},
    {"mode beyond 10",
     [] { Setup s; s.truth = {{12, 1.5f, 1}}; s.start = {{9.955f, 1.5f, 1}}; return Sieved(s); },
     Run::OptiMode, {}, 0},
    {"lognormal dispersion floor",
     [] { Setup s; s.truth = {{1.75f, 0.01f, 1}}; s.start = {{1.75f, 0.045f, 1}}; return Sieved(s); },
     Run::OptiDisper, {}, 0},
    {"Dunfra dispersion cap",
     [] { Setup s; s.truth = {{2, 0.2f, 1}}; s.model = kModelDunfra; s.start = {{2, 3, 1}}; return Sieved(s); },
     Run::OptiDisper, {}, 0},
    {"Dunmor dispersion cap",
     [] { Setup s; s.truth = {{2, 0.2f, 1}, {5, 0.5f, 1}}; s.model = kModelDunmor; s.start = {{2, 3, 1}, {5, 0.5f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"Dunmor gamma about 0",
     [] { Setup s; s.truth = {{1, 0.4f, 1}}; s.model = kModelDunmor; s.start = {{1, -0.005f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"Dunfra gamma at its floor",
     [] { Setup s; s.truth = {{1, 3, 1}}; s.model = kModelDunfra; s.start = {{1, -0.98f, 1}}; return Sieved(s); },
     Run::Optimize, All(), 0},
    {"singular system",
     [] {
         // The sample is sieved from a single subpopulation at mode 1; afterwards the document is
         // given two narrow subpopulations, at modes 5 and 6, with half of the fraction each.
         Setup s; s.truth = {{1, 0.5f, 1}}; s.start = {{1, 0.5f, 1}};
         SampleDoc doc = Sieved(s);
         doc.fit.npop = 2;
         doc.fit.pmode[1] = 5, doc.fit.pdisp[1] = 0.01f, doc.fit.pfrac[1] = 0.5f;
         doc.fit.pmode[2] = 6, doc.fit.pdisp[2] = 0.01f, doc.fit.pfrac[2] = 0.5f;
         return doc;
     },
     Run::Optimize, All(), 0},
    {"failed curve, fraction 0",
     [] { SampleDoc doc = Sieved(Spread(2, kModelLogNormal)); doc.fit.pfrac[1] = 0; return doc; },
     Run::Optimize, All(), 0},
    {"failed curve, overflow",
     [] { SampleDoc doc = Sieved(Spread(2, kModelDunfra)); doc.fit.pdisp[2] = 40; return doc; },
     Run::Optimize, All(true, false), 0},
    {"stopped",
     [] { return Sieved(Spread(3, kModelLogNormal)); }, Run::Optimize, All(), 12},
        // clang-format on
    };
    return cases;
}

// The counts and digests must be equal, and the floats equal bit for bit.
bool Same(const Want& a, const Want& b)
{
    return a.trials == b.trials && a.course == b.course && a.end == b.end &&
           Bits(a.mode) == Bits(b.mode) && Bits(a.disp) == Bits(b.disp) &&
           Bits(a.frac) == Bits(b.frac) && Bits({a.sqres, a.absres}) == Bits({b.sqres, b.absres});
}

struct Recorded {
    const char* name;
    Want want;
};

const char* const kTableHead =
    "// The recorded course and end of each case of analysis_optimize_bitexact_test.cpp, by name:\n"
    "// trials, course digest, end digest, modes, dispersions, fractions, sqres, absres. Written\n"
    "// by that test with DUNMOR_WRITE_OPTIMIZE_TABLE set (see the top of the test).\n"
    "// clang-format off\n";

// The rows are compiled in from the table file and built once.
const std::vector<Recorded>& Table()
{
    static const std::vector<Recorded> table = {
#include "analysis_optimize_bitexact_table.inc"
    };
    return table;
}

// With the variable set, every case runs and adds its row to the text, and nothing is compared.
// Without it, each case is looked up by name, and a case that has no row fails and prints its row
// so it can be pasted in.
TEST(OptimizeBitExact, CourseAndEndAsRecorded)
{
    const char* writeTo = std::getenv("DUNMOR_WRITE_OPTIMIZE_TABLE");
    std::string table = kTableHead;
    for (const Case& c : Cases()) {
        const Want got = RunCase(c);
        table += std::string("{\"") + c.name + "\",\n " + Row(got) + "},\n";
        if (writeTo) continue;
        const Recorded* recorded = nullptr;
        for (const Recorded& r : Table())
            if (std::string(r.name) == c.name) recorded = &r;
        if (!recorded) {
            ADD_FAILURE() << c.name << ": not in the table\n    now: " << Row(got);
            continue;
        }
        EXPECT_TRUE(Same(got, recorded->want)) << c.name << "\n    was: " << Row(recorded->want) << "\n    now: " << Row(got);
    }
    if (writeTo) {
        table += "// clang-format on\n";
        // Binary mode writes the text byte for byte; trunc replaces the old file.
        std::ofstream out(writeTo, std::ios::binary | std::ios::trunc);
        out << table;
        out.close();
        // The stream is checked after close, so a failure while writing or closing is caught.
        ASSERT_TRUE(out) << "the table could not be written to " << writeTo;
        std::printf("The table of %zu cases was written to %s\n", Cases().size(), writeTo);
    } else {
        // Equal counts, together with every case having found a row, show that no row is stale as
        // long as the names are distinct.
        EXPECT_EQ(Table().size(), Cases().size()) << "rows of the table that no case has";
    }
}

}  // namespace
