#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Spline.h"
#include "common/RunError.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {

// The coarse bin a read file gets: its first weighed class less 2, cut towards zero and kept
// within -10 .. 0; -5 for a sample without weight.
TEST(CoarseBin, FromTheFirstWeighedClass)
{
    struct Case {
        int ndat;
        float phi;  // the first class with weight, or NAN for none
        float bin;
    };
    const Case cases[] = {
        {51, -3.5f, -5},  // -5.5 cut towards zero, not rounded away
        {51, -1.5f, -3},  {51, 0.5f, -1},   {51, 1.5f, 0},  // -0.5 is cut to 0
        {51, 2.5f, 0},    {51, 3.0f, 0},    {51, 7.5f, 0},  // beyond 0: held at 0
        {26, -10.0f, -10}, {26, -8.0f, -10}, {26, -7.0f, -9}, {26, 0.0f, -2},
        {26, 3.0f, 0},    {26, 15.0f, 0},   {26, NAN, -5},
    };
    for (const Case& c : cases) {
        SampleDoc doc;
        if (c.ndat == 26) SetUpFullPhi(doc);
        else SetUpHalfPhi(doc);
        for (int i = 1; i <= doc.ndat; ++i) {
            if (doc.phi[i] == c.phi) doc.wt[i] = 1;
            if (doc.phi[i] > c.phi) doc.wt[i] = 2;  // later classes never count
        }
        EXPECT_EQ(CoarseBinFor(doc), c.bin) << c.ndat << " classes, first weight at " << c.phi;
    }
}

TEST(ClearDocument, ResetsTheTableAndKeepsTheRest)
{
    SampleDoc doc;
    SetUpHalfPhi(doc);
    for (int i = 1; i <= 51; ++i) doc.wt[i] = 1;
    RebuildTotals(doc);
    doc.xdes[3][2] = doc.gpop[500][6] = doc.pshift[6] = doc.bsol[51][1] = 7;
    doc.bCPerr = true;
    doc.sqres = doc.absres = doc.fsum = doc.wtcoarse = doc.wtfine = 2;
    doc.trcoarse = -2;
    doc.trfine = 4;
    doc.bshowdat = doc.bshowcomp = doc.bshowsub = doc.bstopopt = doc.bskipls = 1;
    doc.bshowpop.fill(1);
    doc.taretab.assign(52, {0, 1, 2});
    doc.tarefile = "/x/t.tar";
    doc.npop = 3;
    doc.imodel = 3;
    doc.ipop = doc.bsubsel = doc.boptsel = doc.ierrls = doc.icomp = doc.ncomp = 1;
    doc.datafile = "/x/a.sdh";
    doc.title = "t";
    doc.sample = "s";
    doc.complist = "a.sdh   ";
    // Left alone by the reset.
    doc.phiorg = -3;
    doc.md = 1, doc.sigphi = 2, doc.skg = 3, doc.mz = 4, doc.qdphi = 5, doc.sigi = 6;
    doc.skqphi = 7, doc.ski = 8, doc.kg = 9;
    doc.bCum = true;
    doc.phicur = 2.5f;
    doc.icur = 4;
    doc.ierropt = 1;

    ClearDocument(doc);

    SampleDoc fresh;
    EXPECT_EQ(doc.ndat, 0);
    EXPECT_EQ(doc.nstep, 0);
    EXPECT_EQ(doc.phioff, 0);
    EXPECT_EQ(doc.wtot, 0);
    EXPECT_EQ(doc.phi, fresh.phi);
    EXPECT_EQ(doc.wt, fresh.wt);
    EXPECT_EQ(doc.cumwt, fresh.cumwt);
    EXPECT_EQ(doc.gphi, fresh.gphi);
    EXPECT_EQ(doc.xdes, fresh.xdes);
    EXPECT_EQ(doc.gpop, fresh.gpop);
    EXPECT_EQ(doc.bsol, fresh.bsol);
    EXPECT_EQ(doc.pshift, fresh.pshift);
    EXPECT_FALSE(doc.bCPerr);
    EXPECT_EQ(doc.sqres + doc.absres + doc.fsum + doc.wtcoarse + doc.wtfine, 0);
    EXPECT_EQ(doc.trcoarse, -10);
    EXPECT_EQ(doc.trfine, 15);
    EXPECT_EQ(doc.bshowdat + doc.bshowcomp + doc.bshowsub + doc.bstopopt + doc.bskipls, 0);
    EXPECT_EQ(doc.bshowpop, fresh.bshowpop);
    EXPECT_TRUE(doc.taretab.empty());
    EXPECT_EQ(doc.tarefile, "");
    EXPECT_EQ(doc.npop + doc.imodel + doc.ipop + doc.bsubsel + doc.boptsel + doc.ierrls, 0);
    EXPECT_EQ(doc.icomp + doc.ncomp, 0);
    EXPECT_EQ(doc.datafile + doc.title + doc.sample + doc.complist, "");

    EXPECT_EQ(doc.phiorg, -3);
    EXPECT_EQ(doc.md + doc.sigphi + doc.skg + doc.mz + doc.qdphi + doc.sigi + doc.skqphi + doc.ski + doc.kg, 45);
    EXPECT_TRUE(doc.bCum);
    EXPECT_EQ(doc.phicur, 2.5f);
    EXPECT_EQ(doc.icur, 4);
    EXPECT_EQ(doc.ierropt, 1);
}

TEST(ClassGrid, EmptyGridsMatchTheSplineGrid)
{
    struct Case {
        void (*setUp)(SampleDoc&);
        int ndat, nstep;
        float phioff, first, last, lastLabel;
    };
    for (const Case& c : {Case{SetUpFullPhi, 26, 20, -0.5f, -10.5f, 15.5f, 15},
                          Case{SetUpHalfPhi, 51, 10, -0.25f, -10.25f, 15.75f, 15}}) {
        SampleDoc doc;
        c.setUp(doc);
        EXPECT_EQ(doc.ndat, c.ndat);
        EXPECT_EQ(doc.nstep, c.nstep);
        EXPECT_EQ(doc.phioff, c.phioff);
        EXPECT_EQ(doc.phi[1], -10);
        EXPECT_EQ(doc.phi[doc.ndat], c.lastLabel);
        EXPECT_FLOAT_EQ(doc.gphi[1], c.first);
        EXPECT_FLOAT_EQ(doc.gphi[521], c.last);
        // Class i's centre lies on grid point 1 + (i - 1) nstep.
        for (int i = 1; i <= doc.ndat; ++i)
            EXPECT_FLOAT_EQ(doc.gphi[1 + (i - 1) * doc.nstep], doc.phi[i] + doc.phioff);
        // Point for point the grid that Spline builds.
        SampleDoc splined = doc;
        splined.wt[12] = 5;
        Spline(splined);
        EXPECT_EQ(splined.gphi, doc.gphi);
    }
}

TEST(ClassGrid, NonStandardLeavesTheAnalysisGrid)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    auto grid = doc.gphi;
    SetUpNonStandard(doc);
    EXPECT_EQ(doc.ndat, 51);
    EXPECT_EQ(doc.nstep, 10);
    EXPECT_EQ(doc.phioff, -0.25f);
    EXPECT_EQ(doc.phi[2], -9.5f);
    EXPECT_EQ(doc.gphi, grid);
}

TEST(ClassGrid, FullFromHalf)
{
    SampleDoc doc;
    SetUpHalfPhi(doc);
    for (int i = 1; i <= 51; ++i) doc.wt[i] = static_cast<float>(i);  // class -10 holds 1
    RebuildTotals(doc);
    const float total = doc.wtot;
    ConvertToFullPhi(doc);
    EXPECT_EQ(doc.ndat, 26);
    EXPECT_EQ(doc.nstep, 20);
    EXPECT_EQ(doc.phioff, -0.5f);
    EXPECT_EQ(doc.phi[1], -10);
    EXPECT_EQ(doc.phi[26], 15);
    EXPECT_EQ(doc.wt[1], 1);        // class -10 alone
    EXPECT_EQ(doc.wt[2], 2 + 3);    // -9.5 and -9
    EXPECT_EQ(doc.wt[26], 50 + 51); // 14.5 and 15
    EXPECT_EQ(doc.wtot, total);
    EXPECT_EQ(doc.cumwt[26], total);
    EXPECT_EQ(doc.cumwt[2], 6);

    SampleDoc again = doc;
    ConvertToFullPhi(again);        // already full phi: nothing changes
    EXPECT_EQ(again.wt, doc.wt);
    EXPECT_EQ(again.wtot, doc.wtot);
}

TEST(ClassGrid, HalfPhiPercentOfFullPhiWeights)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    const float grams[] = {0, 0, 0, 0, 0, 0, 0, 0, 0.4f, 2.1f, 8.7f, 21.3f, 30.2f, 17.5f, 6.1f, 2.0f, 0.9f};
    for (int i = 1; i <= 17; ++i) doc.wt[i] = grams[i - 1];
    RebuildTotals(doc);
    HalfPhiPercent(doc);
    EXPECT_EQ(doc.wtot, 100);
    double percent = 0;
    for (int i = 1; i <= 26; ++i) percent += doc.wt[i];
    EXPECT_NEAR(percent, 100, 1e-4);
}

TEST(ClassGrid, HalfPhiPercentOfAnEmptySampleFails)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    EXPECT_THROW(HalfPhiPercent(doc), RunError);
}

}  // namespace
