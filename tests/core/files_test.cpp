#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "NotRegularFiles.h"
#include "TestDocs.h"
#include "common/FieldReader.h"
#include "common/FileText.h"
#include "common/Format.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/Composite.h"
#include "sample/DataFile.h"
#include "sample/SplineFile.h"
#include "sample/TareFile.h"

using namespace dunmor;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = test::TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        WriteWholeFile(Path(name), text);
        return Path(name);
    }
    std::filesystem::path dir_;
};

TEST_F(FilesTest, DataFileTextAndRoundTrip)
{
    SampleDoc doc = test::GridDoc(26);
    doc.data.title = "Beach, north";
    doc.data.sample = "S1";
    doc.data.wt[10] = 12.5f;
    doc.data.wt[11] = .25f;
    doc.fit.imodel = 1;
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 1.5f; doc.fit.pdisp[1] = .5f; doc.fit.pfrac[1] = .3f;
    doc.fit.pmode[2] = 3; doc.fit.pdisp[2] = -.58351f; doc.fit.pfrac[2] = .7f;
    doc.fit.trcoarse = -2; doc.fit.trfine = 6;
    std::string text = DataFileText(doc);
    EXPECT_EQ(text.substr(0, 30), "\"Beach, north\",\"S1\"\r\n-10,0\r\n-9");
    EXPECT_NE(text.find("\r\n-1,12.5\r\n0,.25\r\n1,0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n15,0\r\n1,2\r\n1.5,.5\r\n3,-.58351\r\n.3\r\n.7\r\n-2,6\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "-2,6\r\n");

    WriteDataFile(doc, Path("a.sdf"));
    SampleDoc back = test::GridDoc(26);
    ReadDataFileInto(back, Path("a.sdf"));
    EXPECT_EQ(back.data.title, "Beach, north");
    EXPECT_EQ(back.data.wt, doc.data.wt);
    EXPECT_FLOAT_EQ(back.data.wtot, 12.75f);
    EXPECT_FLOAT_EQ(back.data.cumwt[11], 12.75f);
    EXPECT_EQ(back.fit.npop, 2);
    EXPECT_EQ(back.fit.pdisp[2], -.58351f);
    EXPECT_EQ(back.fit.pfrac[2], .7f);
    EXPECT_EQ(back.fit.bskipls, 1);
    EXPECT_EQ(back.fit.trfine, 6.0f);
    EXPECT_EQ(CoarseBinFor(back), -3.0f);
}

TEST_F(FilesTest, NoSubpopulationsEndsWithModelAndLimits)
{
    SampleDoc doc = test::GridDoc(51);
    std::string text = DataFileText(doc);
    EXPECT_EQ(text.substr(text.size() - 21), "\r\n15,0\r\n0,0\r\n-10,15\r\n");
}

TEST_F(FilesTest, EarlierLayoutRunOfClasses)
{
    SampleDoc doc = test::GridDoc(26);
    std::string text = "\"Old\",\"x\"\r\n";
    for (int p = -3; p <= 4; ++p) text += std::to_string(p) + "," + std::to_string(p + 4) + "\r\n";
    text += "3,1\r\n2,.5\r\n.5\r\n-5,10\r\n";
    ReadDataFileInto(doc, Write("old.sdf", text));
    for (int i = 1; i <= 26; ++i) {
        float p = doc.data.phi[i];
        EXPECT_EQ(doc.data.wt[i], p >= -3 && p <= 4 ? p + 4 : 0.0f) << p;
    }
    EXPECT_EQ(doc.fit.imodel, 3);
    EXPECT_EQ(doc.fit.npop, 1);
    EXPECT_EQ(doc.fit.pmode[1], 2.0f);
    EXPECT_EQ(doc.fit.pfrac[1], .5f);
    EXPECT_EQ(doc.fit.trcoarse, -5.0f);
    EXPECT_EQ(CoarseBinFor(doc), -5.0f);
}

TEST_F(FilesTest, ModelRecordContinuingTheRunIsOneMoreClass)
{
    SampleDoc doc = test::GridDoc(26);
    ReadDataFileInto(doc, Write("run.sdf", "\"t\",\"s\"\r\n1,5\r\n2,6\r\n3,1\r\n1,0\r\n"));
    EXPECT_EQ(doc.data.wt[14], 1.0f);  // phi 3
    EXPECT_EQ(doc.fit.imodel, 1);
    EXPECT_EQ(doc.fit.npop, 0);
}

TEST_F(FilesTest, ShortAndBrokenDataFiles)
{
    SampleDoc afterClasses = test::GridDoc(26);
    std::string classes = "\"t\",\"s\"\r\n";
    for (int p = -10; p <= 15; ++p) classes += std::to_string(p) + ",1\r\n";
    ReadDataFileInto(afterClasses, Write("c.sdf", classes));
    EXPECT_EQ(afterClasses.fit.imodel, 0);
    EXPECT_EQ(afterClasses.fit.npop, 0);
    EXPECT_EQ(afterClasses.fit.trcoarse, -10.0f);
    EXPECT_EQ(afterClasses.fit.trfine, 15.0f);
    EXPECT_FLOAT_EQ(afterClasses.data.wtot, 26.0f);

    SampleDoc afterModes = test::GridDoc(26);
    ReadDataFileInto(afterModes, Write("m.sdf", classes + "3,2\r\n1,1\r\n2,1\r\n"));
    EXPECT_EQ(afterModes.fit.npop, 2);
    EXPECT_EQ(afterModes.fit.bskipls, 0);

    SampleDoc empty = test::GridDoc(26);
    ReadDataFileInto(empty, Write("e.sdf", ""));
    EXPECT_EQ(empty.data.wtot, 0.0f);
    EXPECT_EQ(empty.data.title, "");

    SampleDoc missing = test::GridDoc(26);
    ReadDataFileInto(missing, Path("none.sdf"));
    EXPECT_EQ(missing.data.wtot, 0.0f);

    // A count no sample can hold, and an integer field out of range, are not taken.
    SampleDoc bad = test::GridDoc(26);
    ReadDataFileInto(bad, Write("b.sdf", classes + "99999,9\r\n1,1\r\n"));
    EXPECT_EQ(bad.fit.imodel, 0);
    EXPECT_EQ(bad.fit.npop, 0);
}

TEST_F(FilesTest, ParameterFileLayouts)
{
    SampleDoc doc = test::GridDoc(51);
    doc.fit.imodel = 2;
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 1; doc.fit.pdisp[1] = -2; doc.fit.pfrac[1] = .25f;
    doc.fit.pmode[2] = 3.5f; doc.fit.pdisp[2] = -1; doc.fit.pfrac[2] = .75f;
    EXPECT_EQ(ParameterFileText(doc), "2,2\r\n1,-2\r\n3.5,-1\r\n.25\r\n.75\r\n");
    WriteParameterFile(doc, Path("p.par"));
    SampleDoc back = test::GridDoc(51);
    ReadParameterFileInto(back, Path("p.par"));
    EXPECT_EQ(back.fit.imodel, 2);
    EXPECT_EQ(back.fit.npop, 2);
    EXPECT_EQ(back.fit.pmode[2], 3.5f);
    EXPECT_EQ(back.fit.pfrac[2], .75f);
    EXPECT_EQ(back.fit.bskipls, 1);

    SampleDoc old = test::GridDoc(51);
    ReadParameterFileInto(old, Write("old.par", "2\r\n1,-2\r\n3,-1\r\n"));
    EXPECT_EQ(old.fit.imodel, 3);
    EXPECT_EQ(old.fit.npop, 2);
    EXPECT_EQ(old.fit.pmode[2], 3.0f);
    EXPECT_EQ(old.fit.pfrac[2], 1.0f);
    EXPECT_EQ(old.fit.bskipls, 0);

    // Model 3 with no subpopulations, as the writer writes it, reads back as such.
    SampleDoc none = test::GridDoc(51);
    none.fit.imodel = 3;
    ReadParameterFileInto(none, Write("none.par", ParameterFileText(none)));
    EXPECT_EQ(none.fit.imodel, 3);
    EXPECT_EQ(none.fit.npop, 0);

    SampleDoc cut = test::GridDoc(51);
    EXPECT_THROW(ReadParameterFileInto(cut, Write("cut.par", "1,3\r\n1,.5\r\n2,.5\r\n")), RunError);
    EXPECT_EQ(cut.fit.pmode[2], 2.0f);  // read before the failure
    EXPECT_EQ(cut.fit.bskipls, 0);

    SampleDoc many = test::GridDoc(51);
    EXPECT_THROW(ReadParameterFileInto(many, Write("many.par", "1,9\r\n")), RunError);
    EXPECT_THROW(ReadParameterFileInto(many, Path("absent.par")), RunError);
}

TEST_F(FilesTest, SplineFileRoundTripAndCurveChoice)
{
    SampleDoc doc = test::GridDoc(51);
    for (int j = 1; j <= kGridPoints; ++j) {
        doc.fit.gwt[j] = 0.01f * j;
        doc.fit.gsub[j] = j % 2 ? -1.0f : 2.0f;
        doc.fit.gpop[j][2] = 0.5f * j;
    }
    doc.data.title = "T";
    doc.fit.imodel = 1;
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 1; doc.fit.pdisp[1] = .5f; doc.fit.pfrac[1] = .4f;
    doc.fit.pmode[2] = 3; doc.fit.pdisp[2] = .7f; doc.fit.pfrac[2] = .6f;

    // Nothing shown: empty value fields and no parameter sets.
    std::string none = SplineFileText(doc);
    EXPECT_NE(none.find("\r\n-10.25,\r\n-10.2,\r\n"), std::string::npos);
    EXPECT_NE(none.find("\r\n15.75,\r\n1,0\r\n-10,15\r\n"), std::string::npos);

    doc.show.bshowpop[2] = 1;
    EXPECT_EQ(ShownCurveCount(doc), 1);
    WriteSplineFile(doc, Path("p.ssh"));
    SampleDoc pop = test::GridDoc(51);
    ReadSplineFileInto(pop, Path("p.ssh"));
    EXPECT_EQ(pop.fit.npop, 1);
    EXPECT_EQ(pop.fit.pmode[1], 3.0f);
    EXPECT_EQ(pop.fit.pfrac[1], .6f);
    for (int j = 1; j <= kGridPoints; ++j) ASSERT_EQ(pop.fit.gwt[j], 0.5f * j) << j;
    for (int v = 1; v <= 51; ++v) {
        EXPECT_EQ(pop.data.wt[v], pop.fit.gwt[1 + (v - 1) * 10]);
        EXPECT_EQ(pop.data.phi[v], doc.data.phi[v]);
    }

    doc.show.bshowpop[2] = 0;
    doc.show.bshowsub = 1;
    WriteSplineFile(doc, Path("s.ssh"));
    SampleDoc sub = test::GridDoc(51);
    ReadSplineFileInto(sub, Path("s.ssh"));
    EXPECT_EQ(sub.fit.npop, 0);
    EXPECT_EQ(sub.fit.gwt[1], 0.0f);  // negative values load as 0
    EXPECT_EQ(sub.fit.gwt[2], 2.0f);
    EXPECT_EQ(sub.fit.bskipls, 1);

    doc.show.bshowdat = 1;
    EXPECT_EQ(ShownCurveCount(doc), 2);
}

TEST_F(FilesTest, ShortSplineFileAndFullPhiGrid)
{
    SampleDoc doc = test::GridDoc(26);
    std::string text = "\"a\",\"b\"\r\n";
    for (int j = 1; j <= 30; ++j) text += std::to_string(-10.5 + 0.05 * (j - 1)) + ",7\r\n";
    text += "2,1\r\n1,-1\r\n.5\r\n-3,4\r\n";
    ReadSplineFileInto(doc, Write("short.ssf", text));
    EXPECT_EQ(doc.fit.imodel, 2);
    EXPECT_EQ(doc.fit.npop, 1);
    EXPECT_EQ(doc.fit.gwt[30], 7.0f);
    EXPECT_EQ(doc.fit.gwt[31], 0.0f);
    EXPECT_EQ(doc.data.wt[1], 7.0f);
    EXPECT_EQ(doc.data.wt[2], 7.0f);  // grid point 21
    EXPECT_EQ(doc.fit.trfine, 4.0f);
    EXPECT_THROW(ReadSplineFileInto(doc, Path("absent.ssf")), RunError);
}

// Small damaged or unusual data files: each opens as far as it reads, without a failure.
TEST_F(FilesTest, DataFileEdgeCases)
{
    std::string classes;  // full-phi class records, weight 1 each, LF ends
    for (int p = -10; p <= 15; ++p) classes += std::to_string(p) + ",1\n";
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const SampleDoc&)> check;
    };
    const Case cases[] = {
        {"lf", "\"A, b\",\"s\"\n" + classes + "3,1\n1.5,.5\n.25\n-4,9\n",
         [](const SampleDoc& d) {
             EXPECT_EQ(d.data.title, "A, b");
             EXPECT_FLOAT_EQ(d.data.wtot, 26);
             EXPECT_EQ(d.fit.imodel, 3);
             EXPECT_EQ(d.fit.npop, 1);
             EXPECT_EQ(d.fit.pdisp[1], .5f);
             EXPECT_EQ(d.fit.pfrac[1], .25f);
             EXPECT_EQ(d.fit.bskipls, 1);
             EXPECT_EQ(d.fit.trcoarse, -4.0f);
             EXPECT_EQ(d.fit.trfine, 9.0f);
         }},
        // A weight beyond the single range is passed over; the next records read as usual.
        {"huge", "\"t\",\"s\"\r\n-10,2\r\n-9,1e39\r\n-8,3\r\n1,0\r\n",
         [](const SampleDoc& d) {
             EXPECT_EQ(d.data.wt[1], 2.0f);
             EXPECT_EQ(d.data.wt[2], 0.0f);
             EXPECT_EQ(d.data.wt[3], 3.0f);
             EXPECT_FLOAT_EQ(d.data.wtot, 5);
             EXPECT_EQ(d.fit.imodel, 1);
         }},
        {"text", "\"t\",\"s\"\r\n-10,heavy\r\n-9,4\r\n2,1\r\n.5,x\r\n",
         [](const SampleDoc& d) {
             EXPECT_EQ(d.data.wt[1], 0.0f);
             EXPECT_EQ(d.data.wt[2], 4.0f);
             EXPECT_EQ(d.fit.imodel, 2);
             EXPECT_EQ(d.fit.npop, 1);
             EXPECT_EQ(d.fit.pmode[1], .5f);
             EXPECT_EQ(d.fit.pdisp[1], 0.0f);
         }},
        // Cut in the middle of a class record, and in the middle of a mode record.
        {"cutclass", "\"t\",\"s\"\r\n-10,2\r\n-9,", [](const SampleDoc& d) {
             EXPECT_EQ(d.data.wt[1], 2.0f);
             EXPECT_FLOAT_EQ(d.data.wtot, 2);
             EXPECT_EQ(d.fit.npop, 0);
             EXPECT_EQ(d.fit.trfine, 15.0f);
         }},
        {"cutmode", "\"t\",\"s\"\r\n" + classes + "3,2\r\n1.5", [](const SampleDoc& d) {
             EXPECT_EQ(d.fit.npop, 2);
             EXPECT_EQ(d.fit.pmode[1], 1.5f);
             EXPECT_EQ(d.fit.pmode[2], 0.0f);
             EXPECT_EQ(d.fit.bskipls, 0);
             EXPECT_EQ(d.fit.trcoarse, -10.0f);
         }},
        // Only a title: an empty sample with its texts.
        {"title", "\"Only\",\"title\"\r\n", [](const SampleDoc& d) {
             EXPECT_EQ(d.data.sample, "title");
             EXPECT_EQ(d.data.wtot, 0.0f);
             EXPECT_EQ(d.fit.imodel, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDoc doc = test::GridDoc(26);
        ReadDataFileInto(doc, Write(std::string(c.name) + ".sdf", c.text));
        c.check(doc);
    }
}

TEST_F(FilesTest, ParameterFileFirstLines)
{
    struct Case {
        const char* text;
        int imodel, npop;
        float mode1;
    };
    // "3,0" is the current layout with no subpopulations, as the writer writes it: a
    // parameter file saved without subpopulations reads back so, not as three of them.
    const Case cases[] = {{"3,0\r\n", 3, 0, 9}, {"1,2\r\n1,2\r\n3,4\r\n", 1, 2, 1},
                          {"2\r\n1.5,-1\r\n2.5,-1\r\n", 3, 2, 1.5f}, {"1\n4,-1\n", 3, 1, 4},
                          {"2,1\n.75,-2\n.5\n", 2, 1, .75f},
                          // A byte-order mark before the first line is no part of it.
                          {"\xEF\xBB\xBF" "2,1\r\n.75,-2\r\n.5\r\n", 2, 1, .75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SampleDoc doc = test::GridDoc(51);
        doc.fit.pmode[1] = 9;
        ReadParameterFileInto(doc, Write("p.par", c.text));
        EXPECT_EQ(doc.fit.imodel, c.imodel);
        EXPECT_EQ(doc.fit.npop, c.npop);
        EXPECT_EQ(doc.fit.pmode[1], c.mode1);
    }
    SampleDoc kept = test::GridDoc(51);
    kept.fit.imodel = 1;
    kept.fit.npop = 2;
    EXPECT_THROW(ReadParameterFileInto(kept, Write("empty.par", "\r\n")), RunError);
    EXPECT_EQ(kept.fit.imodel, 1);
    EXPECT_EQ(kept.fit.npop, 2);
}

// Every kind of curve on both grids: written, read back at the same grid points, with the
// parameter sets that go with the curve.
TEST_F(FilesTest, SplineRoundTripForEachCurve)
{
    enum Kind { Pop, PopAlone, Comp, Sub, Dat, None };
    for (int ndat : {26, 51}) {
        for (Kind kind : {Pop, PopAlone, Comp, Sub, Dat, None}) {
            SCOPED_TRACE(testing::Message() << ndat << " kind " << kind);
            SampleDoc doc = test::GridDoc(ndat);
            doc.data.title = "Dune, crest";
            doc.data.sample = "D7";
            doc.fit.imodel = 2;
            doc.fit.npop = kind == PopAlone ? 1 : 3;
            for (int k = 1; k <= 3; ++k) {
                doc.fit.pmode[k] = 0.5f * k;
                doc.fit.pdisp[k] = -0.25f * k;
                doc.fit.pfrac[k] = 0.1f * k;
            }
            doc.fit.trcoarse = -3.5f;
            doc.fit.trfine = 7.25f;
            std::array<float, 522> expected{};
            for (int j = 1; j <= kGridPoints; ++j) {
                doc.fit.gwt[j] = 0.013f * j;
                doc.fit.gcomp[j] = 0.007f * j + 1;
                doc.fit.gsub[j] = 0.01f * j - 2.6f;  // negative over the coarse half
                for (int k = 1; k <= 3; ++k) doc.fit.gpop[j][k] = 0.001f * j * k;
            }
            int n = 0, first = 1;
            switch (kind) {
            case Pop: doc.show.bshowpop[2] = 1; n = 1; first = 2; break;
            case PopAlone: doc.show.bshowpop[1] = 1; n = 1; break;
            case Comp: doc.show.bshowcomp = 1; n = doc.fit.npop; break;
            case Sub: doc.show.bshowsub = 1; break;
            case Dat: doc.show.bshowdat = 1; n = doc.fit.npop; break;
            case None: break;
            }
            for (int j = 1; j <= kGridPoints; ++j) {
                switch (kind) {
                case Pop: expected[j] = doc.fit.gpop[j][2]; break;
                case PopAlone: expected[j] = doc.fit.gpop[j][1]; break;
                case Comp: expected[j] = doc.fit.gcomp[j]; break;
                case Sub: expected[j] = std::max(0.0f, doc.fit.gsub[j]); break;
                case Dat: expected[j] = doc.fit.gwt[j]; break;
                case None: expected[j] = 0; break;
                }
            }
            const std::string path = Path(ndat == 26 ? "c.ssf" : "c.ssh");
            WriteSplineFile(doc, path);
            SampleDoc back = test::GridDoc(ndat);
            ReadSplineFileInto(back, path);
            EXPECT_EQ(back.data.title, "Dune, crest");
            EXPECT_EQ(back.data.sample, "D7");
            int wrong = 0;
            for (int j = 1; j <= kGridPoints; ++j) wrong += back.fit.gwt[j] != expected[j];
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(back.fit.imodel, 2);
            ASSERT_EQ(back.fit.npop, n);
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(back.fit.pmode[k], doc.fit.pmode[first + k - 1]);
                EXPECT_EQ(back.fit.pdisp[k], doc.fit.pdisp[first + k - 1]);
                EXPECT_EQ(back.fit.pfrac[k], doc.fit.pfrac[first + k - 1]);
            }
            EXPECT_EQ(back.fit.bskipls, 1);
            EXPECT_EQ(back.fit.trcoarse, -3.5f);
            EXPECT_EQ(back.fit.trfine, 7.25f);
            for (int v = 1; v <= ndat; ++v) {
                ASSERT_EQ(back.data.wt[v], expected[1 + (v - 1) * doc.data.nstep]) << v;
                ASSERT_EQ(back.data.phi[v], doc.data.phi[v]) << v;
            }
            EXPECT_FLOAT_EQ(back.data.cumwt[ndat], back.data.wtot);
        }
    }
}

TEST_F(FilesTest, SplineRecordsOffTheGridAreDropped)
{
    // A half-phi file read on the full-phi grid: its points from -10.25 to 15.5 are grid
    // points there, the last five lie beyond the grid.
    SampleDoc half = test::GridDoc(51);
    for (int j = 1; j <= kGridPoints; ++j) half.fit.gwt[j] = static_cast<float>(j);
    half.show.bshowdat = 1;
    SampleDoc full = test::GridDoc(26);
    ReadSplineFileInto(full, Write("h.ssh", SplineFileText(half)));
    EXPECT_EQ(full.fit.gwt[5], 0.0f);
    EXPECT_EQ(full.fit.gwt[6], 1.0f);   // phi -10.25
    EXPECT_EQ(full.fit.gwt[521], 516.0f);
    EXPECT_EQ(full.data.wt[1], 0.0f);
    EXPECT_EQ(full.data.wt[2], 16.0f);   // grid point 21, phi -9.5

    // A run on a step of 0.05 that lies halfway between grid points: nothing placed, the
    // model record still found.
    std::string text = "\"t\",\"s\"\r\n";
    for (int j = 0; j < 40; ++j) text += FileNumber(-10.525f + 0.05f * j) + ",5\r\n";
    text += "1,1\r\n2,-1\r\n";
    SampleDoc off = test::GridDoc(26);
    ReadSplineFileInto(off, Write("off.ssf", text));
    EXPECT_EQ(std::count(off.fit.gwt.begin(), off.fit.gwt.end(), 0.0f), 522);
    EXPECT_EQ(off.fit.imodel, 1);
    EXPECT_EQ(off.fit.npop, 1);
    EXPECT_EQ(off.fit.pmode[1], 2.0f);
}

// A record goes to the grid point within 0.005 phi of its phi, at both ends of the grid and on
// both grids, and to none where no point lies that close.
TEST_F(FilesTest, SplineRecordTakesTheGridPointWithinTheTolerance)
{
    struct Case {
        int ndat;
        const char* phi;
        int point;  // 0: dropped
    } const cases[] = {
        {26, "-10.5", 1},   {26, "-10.5049", 1}, {26, "-10.4951", 1}, {26, "-10.506", 0},
        {26, "-10.6", 0},   {26, "2", 251},      {26, "2.004", 251},  {26, "2.025", 0},
        {26, "15.5", 521},  {26, "15.504", 521}, {26, "15.55", 0},    {26, "1E+30", 0},
        {26, "-1E+30", 0},  {51, "-10.25", 1},   {51, "0", 206},      {51, "15.75", 521},
        {51, "15.8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phi) + " on " + std::to_string(c.ndat));
        SampleDoc doc = test::GridDoc(c.ndat);
        ReadSplineText(doc, std::string("\"t\",\"s\"\r\n") + c.phi + ",7\r\n3,0\r\n");
        for (int k = 1; k <= kGridPoints; ++k) EXPECT_EQ(doc.fit.gwt[k], k == c.point ? 7.0f : 0.0f) << k;
    }
}

TEST_F(FilesTest, TareFiles)
{
    std::string half = DefaultTareFileText(51);
    EXPECT_EQ(half.substr(0, 38), "Sieve         Tare Wt\r\n\r\n-10  0 \r\n-9.5");
    EXPECT_NE(half.find("\r\n 15  0 \r\n"), std::string::npos);
    TareReadResult r = ReadTareFile(Write("TARE.sth", half));
    ASSERT_EQ(r.rows.size(), 51u);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.rows[0].phi, -10.0f);
    EXPECT_EQ(r.rows[50].phi, 15.0f);

    EXPECT_EQ(TareFileText({{-1, 12.5f}, {0, -0.25f}}), "Sieve         Tare Wt\r\n\r\n-1  12.5 \r\n 0 -.25 \r\n");
    TareReadResult mixed = ReadTareFile(Write("m.stf", "h\r\n\r\n1,2 3\r\n4\r\n5"));
    ASSERT_EQ(mixed.rows.size(), 2u);
    EXPECT_EQ(mixed.rows[1].phi, 3.0f);
    EXPECT_EQ(mixed.rows[1].tare, 4.0f);
    EXPECT_TRUE(mixed.failed);
    EXPECT_EQ(ReadTareFile(Write("TARE.stf", DefaultTareFileText(26)), 10).rows.size(), 10u);
    EXPECT_TRUE(ReadTareFile(Path("absent.stf")).failed);
}

// Any text the boxes take, quotes and line ends too, reads back whole from the data and the
// spline file; files written earlier (no quote inside a text) read as they always did.
TEST_F(FilesTest, TextsReadBackWhole)
{
    const std::string texts[] = {"Core 3, \"upper\" 5\" unit", "\"", "\"\"", "a\"", "\"a", "",
                                 "two\r\nlines", "tab\tand\x01, \"q\"\n", std::string("nul\0in", 6)};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        SampleDoc doc = test::GridDoc(51);
        doc.data.title = t;
        doc.data.sample = t + "s";
        doc.data.wt[3] = 2;
        doc.fit.gwt[21] = 2;  // the curve at class 3's centre
        doc.show.bshowdat = 1;
        SampleDoc data = test::GridDoc(51), spline = test::GridDoc(51);
        ReadDataText(data, DataFileText(doc));
        ReadSplineText(spline, SplineFileText(doc));
        for (const SampleDoc* back : {&data, &spline}) {
            EXPECT_EQ(back->data.title, t);
            EXPECT_EQ(back->data.sample, t + "s");
            EXPECT_EQ(back->data.wt[3], 2.0f);
        }
    }
    EXPECT_EQ(QuotedPair("say \"hi\"", ""), "\"say \"\"hi\"\"\",\"\"\r\n");

    struct Earlier {
        const char* text;
        const char *title, *sample;
    };
    const Earlier earlier[] = {
        {"\"Beach, north\",\"S1\"\r\n-10,1\r\n", "Beach, north", "S1"},
        {"\"\",\"\"\r\n-10,1\r\n", "", ""},
        {"Plain , bare \r\n-10,1\r\n", "Plain", "bare"},
        // Written from a text with quotes before they were doubled: as it always read.
        {"\"Core 3, \"upper\" 5\" unit\",\"S\"\r\n-10,1\r\n", "Core 3, ", "S"},
    };
    for (const Earlier& e : earlier) {
        SCOPED_TRACE(e.text);
        SampleDoc doc = test::GridDoc(51);
        ReadDataText(doc, e.text);
        EXPECT_EQ(doc.data.title, e.title);
        EXPECT_EQ(doc.data.sample, e.sample);
    }
}

// Texts as files of earlier versions hold them (Windows-1252) and as a UTF-8 file holds them:
// each shows as written, is saved in the bytes chosen (Windows-1252 where it fits and cannot be
// taken for UTF-8, else UTF-8) and reads back whole, from the data and the spline file.
TEST_F(FilesTest, TextsOfEveryEncodingReadAndWriteBackWhole)
{
    struct Case {
        const char* name;
        std::string onDisk, shown, written;
    };
    const Case cases[] = {
        {"windows-1252", "K\xF6rnung", "Körnung", "K\xF6rnung"},
        {"micro sign", "Probe \xB5m", "Probe µm", "Probe \xB5m"},
        // The bytes the code page leaves open keep their own number.
        {"open bytes", "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF", "€\u0081\u008D\u008F\u0090\u009DŸ\u00A0ÿ",
         "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF"},
        {"utf-8 that fits windows-1252", "K\xC3\xB6rnung", "Körnung", "K\xF6rnung"},
        {"beyond windows-1252", "Ø 2 µm – 漢", "Ø 2 µm – 漢", "Ø 2 µm – 漢"},
        // Its Windows-1252 bytes C3 B6 would read as UTF-8 "ö": kept in UTF-8.
        {"windows-1252 bytes that read as utf-8", "Ã¶", "Ã¶", "Ã¶"},
        {"both in one text", "\xC3\xB6\xF6", "Ã¶ö", "\xC3\xB6\xF6"},
        {"ascii", "Beach, \"north\"", "Beach, \"north\"", "Beach, \"north\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string quoted;
        for (char ch : c.onDisk) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        const std::string title = "\"" + quoted + "\",\"" + quoted + "\"\r\n";
        std::string written;
        for (char ch : c.written) written += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        const std::string writtenTitle = "\"" + written + "\",\"" + written + "\"\r\n";

        SampleDoc data = test::GridDoc(26);
        ReadDataFileInto(data, Write("old.sdf", title + "-10,1\r\n"));
        EXPECT_EQ(data.data.title, c.shown);
        EXPECT_EQ(data.data.sample, c.shown);
        EXPECT_EQ(data.data.wt[1], 1.0f);
        WriteDataFile(data, Path("new.sdf"));
        EXPECT_EQ(ReadWholeFile(Path("new.sdf")).substr(0, writtenTitle.size()), writtenTitle);
        SampleDoc again = test::GridDoc(26);
        ReadDataFileInto(again, Path("new.sdf"));
        EXPECT_EQ(again.data.title, c.shown);
        EXPECT_EQ(again.data.sample, c.shown);

        SampleDoc spline = test::GridDoc(26);
        ReadSplineText(spline, title + "-10.5,2\r\n");
        EXPECT_EQ(spline.data.title, c.shown);
        EXPECT_EQ(SplineFileText(spline).substr(0, writtenTitle.size()), writtenTitle);
    }
}

// A file that opens with a UTF-8 byte-order mark: the mark is no part of the first text or the
// first number, and is not written back.
TEST_F(FilesTest, ByteOrderMarkIsNoPartOfTheText)
{
    const std::string bom = "\xEF\xBB\xBF";
    SampleDoc data = test::GridDoc(26);
    ReadDataText(data, bom + "\"T\",\"K\xF6rnung\"\r\n-10,1\r\n");
    EXPECT_EQ(data.data.title, "T");
    EXPECT_EQ(data.data.sample, "Körnung");
    const std::string written = "\"T\",\"K\xF6rnung\"\r\n-10,1\r\n";
    EXPECT_EQ(DataFileText(data).substr(0, written.size()), written);

    SampleDoc bare = test::GridDoc(26);
    ReadDataText(bare, bom + "T,S\r\n-10,1\r\n");
    EXPECT_EQ(bare.data.title, "T");

    SampleDoc spline = test::GridDoc(26);
    ReadSplineText(spline, bom + "\"T\",\"S\"\r\n-10.5,2\r\n");
    EXPECT_EQ(spline.data.title, "T");
    EXPECT_EQ(spline.fit.gwt[1], 2.0f);

    EXPECT_EQ(ReadTareText(bom + DefaultTareFileText(26)).rows.size(), 26u);
}

// The conversion on its own: every byte and every pair of bytes reads as a UTF-8 text that
// reads back whole from what is written for it; bytes that are no UTF-8 are written back
// unchanged.
TEST(FileTexts, EveryByteSequenceReadsBackWhole)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = -1; b < 256; ++b) {
            std::string bytes(1, static_cast<char>(a));
            if (b >= 0) bytes += static_cast<char>(b);
            const std::string text = TextFromFile(bytes);
            ASSERT_TRUE(IsUtf8(text)) << a << " " << b;
            ASSERT_EQ(TextFromFile(TextForFile(text)), text) << a << " " << b;
            if (!IsUtf8(bytes)) {
                ASSERT_EQ(TextForFile(text), bytes) << a << " " << b;
            }
        }
    }
    EXPECT_FALSE(IsUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_TRUE(IsUtf8("\xF0\x9F\x98\x80"));
}

// A named pipe and links to devices are not read as files: every reader that takes a path tells
// "Not a regular file" and reads nothing. (The link to /dev/zero is tried only once the link to
// /dev/null was refused, see NotRegularFiles.h.)
TEST_F(FilesTest, ReadersReadRegularFilesOnly)
{
    using Reader = std::function<std::string(const std::string&)>;
    auto told = [](std::function<void(const std::string&)> read) -> Reader {
        return [read](const std::string& path) {
            try {
                read(path);
                return std::string("read as a file");
            } catch (const RunError& e) {
                return e.Description();
            }
        };
    };
    const std::pair<const char*, Reader> readers[] = {
        {"whole file", told([](const std::string& p) { ReadWholeFile(p); })},
        {"data", told([](const std::string& p) { SampleDoc d = test::GridDoc(26); ReadDataFileInto(d, p); })},
        {"spline", told([](const std::string& p) { SampleDoc d = test::GridDoc(26); ReadSplineFileInto(d, p); })},
        {"parameter", told([](const std::string& p) { SampleDoc d = test::GridDoc(26); ReadParameterFileInto(d, p); })},
        {"composite", told([](const std::string& p) { SampleDoc d = test::GridDoc(26); AddCompositeFile(d, p, 1); })},
        {"tare", [](const std::string& p) {
             const TareReadResult r = ReadTareFile(p);
             EXPECT_TRUE(r.rows.empty());
             EXPECT_TRUE(r.failed);
             return r.regular ? std::string("read as a file") : std::string(kNotRegularFile);
         }},
    };
    for (const char* kind : test::kNotRegularKinds) {
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " " + kind);
            const test::NotRegularFile thing(Path("thing.sdf"), kind);
            ASSERT_TRUE(thing.made());
            ASSERT_EQ(read(Path("thing.sdf")), "Not a regular file");
        }
    }
    // A link to a regular file is followed as before.
    std::filesystem::create_symlink(Write("real.sdf", "\"T\",\"S\"\r\n-10,4\r\n"), Path("link.sdf"));
    SampleDoc linked = test::GridDoc(26);
    ReadDataFileInto(linked, Path("link.sdf"));
    EXPECT_EQ(linked.data.wt[1], 4.0f);
}

// A model record whose count no sample can hold: the classes before it stay, the model, the
// modes, fractions and limits after it are not taken, and the failure is told.
TEST_F(FilesTest, CountOutsideZeroToSixIsToldAndNotTaken)
{
    std::string classes = "\"t\",\"s\"\r\n";
    for (int p = -10; p <= 15; ++p) classes += std::to_string(p) + ",2\r\n";
    std::string grid = "\"t\",\"s\"\r\n";
    for (int j = 1; j <= 30; ++j) grid += FileNumber(static_cast<float>(-10.5 + 0.05 * (j - 1))) + ",3\r\n";
    const std::string after = "1,.5\r\n2,.5\r\n.4\r\n.6\r\n-2,6\r\n";
    const std::pair<const char*, const char*> models[] = {{"3,9", "9"}, {"3,7", "7"}, {"3,-1", "-1"}, {"2,99", "99"}};
    for (const auto& [model, count] : models) {
        SCOPED_TRACE(model);
        const std::string told = std::string("The number of subpopulations in this file (") + count + ") is not 0 to 6.";
        SampleDoc data = test::GridDoc(26);
        const FileReading d = ReadDataText(data, classes + model + "\r\n" + after);
        SampleDoc spline = test::GridDoc(26);
        const FileReading s = ReadSplineText(spline, grid + model + "\r\n" + after);
        for (const auto& [doc, reading] : {std::pair{&data, d}, std::pair{&spline, s}}) {
            EXPECT_EQ(reading.failure, told);
            EXPECT_TRUE(reading.Recognised());
            EXPECT_EQ(doc->fit.imodel, 0);
            EXPECT_EQ(doc->fit.npop, 0);
            EXPECT_EQ(doc->fit.pmode[1], 0.0f);
            EXPECT_EQ(doc->fit.bskipls, 0);
            EXPECT_EQ(doc->fit.trcoarse, -10.0f);
            EXPECT_EQ(doc->fit.trfine, 15.0f);
        }
        EXPECT_FLOAT_EQ(data.data.wtot, 52);
        EXPECT_EQ(spline.fit.gwt[30], 3.0f);
    }
    // In the earlier layout the count stands in the record that breaks the run.
    SampleDoc old = test::GridDoc(26);
    EXPECT_EQ(ReadDataText(old, "\"t\",\"s\"\r\n1,5\r\n2,6\r\n0,8\r\n" + after).failure,
              "The number of subpopulations in this file (8) is not 0 to 6.");
    EXPECT_EQ(old.data.wt[13], 6.0f);
    EXPECT_EQ(old.fit.trfine, 15.0f);
    SampleDoc six = test::GridDoc(26);
    EXPECT_EQ(ReadDataText(six, classes + "3,6\r\n").failure, "");
    EXPECT_EQ(six.fit.npop, 6);
    // The parameter reader tells the same and takes nothing.
    SampleDoc par = test::GridDoc(26);
    try {
        ReadParameterText(par, "1,9\r\n1,.5\r\n");
        ADD_FAILURE() << "nine subpopulations taken";
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), "The number of subpopulations in this file (9) is not 0 to 6.");
    }
    EXPECT_EQ(par.fit.npop, 0);
}

// A file of another kind: not one record reads as a record of the reader's file, which the
// readers tell (the parameter reader by failing before any change). Partly readable files,
// an empty one and every file the writers write are of their kind.
TEST_F(FilesTest, FilesOfAnotherKindAreTold)
{
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01,\0\0\0\xc8\x08\x06\0\0\0\xff\xfe";
    const std::string binary(png, sizeof png - 1);
    const std::string others[] = {binary, "Dear Ann,\r\nthe samples came today.\r\nBest, Tom\r\n", "x",
                                  "<html>\n<body>a, b</body>\n</html>\n"};
    for (const std::string& text : others) {
        SCOPED_TRACE(text);
        SampleDoc data = test::GridDoc(51), spline = test::GridDoc(51);
        EXPECT_FALSE(ReadDataText(data, text).Recognised());
        EXPECT_FALSE(ReadSplineText(spline, text).Recognised());
        EXPECT_FALSE(ReadTareText(text).recognised);
        SampleDoc par = test::GridDoc(51);
        par.fit.imodel = 2;
        par.fit.npop = 1;
        par.fit.pmode[1] = 4;
        const SampleDoc before = par;
        try {
            ReadParameterText(par, text);
            ADD_FAILURE() << "read as a parameter file";
        } catch (const RunError& e) {
            EXPECT_EQ(e.Description(), "This file is not a parameter file.");
        }
        EXPECT_EQ(par.fit.imodel, before.fit.imodel);
        EXPECT_EQ(par.fit.npop, before.fit.npop);
        EXPECT_EQ(par.fit.pmode, before.fit.pmode);
    }

    SampleDoc doc = test::GridDoc(51);
    doc.fit.npop = 1;
    doc.show.bshowdat = 1;
    const std::string ours[] = {"", "\r\n", "\"Only\",\"title\"\r\n", "t,s\r\n-10,heavy\r\n-9,4\r\n",
                                DataFileText(doc), SplineFileText(doc)};
    for (const std::string& text : ours) {
        SCOPED_TRACE(text.substr(0, 30));
        SampleDoc data = test::GridDoc(51), spline = test::GridDoc(51);
        EXPECT_TRUE(ReadDataText(data, text).Recognised());
        EXPECT_TRUE(ReadSplineText(spline, text).Recognised());
    }
    for (const char* par : {"3,0\r\n", "2\r\nx,y\r\n1.5,-1\r\n", "1,1x\r\n1,-1\r\n"}) {
        SampleDoc p = test::GridDoc(51);
        EXPECT_NO_THROW(ReadParameterText(p, par)) << par;
    }
    for (const std::string& tare : {std::string(), std::string("Sieve  Tare Wt\r\n\r\n"), DefaultTareFileText(26),
                                    std::string("h\r\n\r\n-10 x\r\n-9 .5\r\n")})
        EXPECT_TRUE(ReadTareText(tare).recognised) << tare;
    EXPECT_FALSE(ReadTareText("h\r\n\r\nten grams\r\n").recognised);
}

}  // namespace
