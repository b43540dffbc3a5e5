/*
 * These tests cover how a SampleDoc's class table and analysis grid are built, reset and
 * converted. SetUpFullPhi and SetUpHalfPhi lay out 26 or 51 classes whose centres fall on the
 * 521-point grid in gphi, the same grid Spline builds. CoarseBinFor reads weights, ClearDocument
 * empties the table and fit results but keeps chosen settings, and ConvertToFullPhi and
 * HalfPhiPercent rewrite weights. Weights are indexed from 1, and RebuildTotals is called after
 * hand-set weights so the totals agree with them.
 */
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
    // Worked case: a first weight at phi 0.5 gives 0.5 - 2 = -1.5, cut towards zero to -1; phi -10
    // on the full grid gives -12, held at -10.
    const Case cases[] = {
        {51, -3.5f, -5},  // -5.5 cut towards zero, not rounded away
        {51, -1.5f, -3},  {51, 0.5f, -1},   {51, 1.5f, 0},  // -0.5 is cut to 0
        {51, 2.5f, 0},    {51, 3.0f, 0},    {51, 7.5f, 0},  // beyond 0: held at 0
        {26, -10.0f, -10}, {26, -8.0f, -10}, {26, -7.0f, -9}, {26, 0.0f, -2},
        {26, 3.0f, 0},    {26, 15.0f, 0},   {26, NAN, -5},
    };
    for (const Case& c : cases) {
        SampleDoc doc;
        // Only the 26-class cases use the full-phi grid; every other case runs on the 51-class
        // half-phi grid.
        if (c.ndat == 26) SetUpFullPhi(doc);
        else SetUpHalfPhi(doc);
        // Classes below c.phi keep weight 0, so the class at c.phi is the first one weighed. With
        // NAN no comparison holds, every weight stays 0 and the bin is -5.
        for (int i = 1; i <= doc.data.ndat; ++i) {
            if (doc.data.phi[i] == c.phi) doc.data.wt[i] = 1;
            if (doc.data.phi[i] > c.phi) doc.data.wt[i] = 2;  // later classes never count
        }
        EXPECT_EQ(CoarseBinFor(doc), c.bin) << c.ndat << " classes, first weight at " << c.phi;
    }
}

TEST(ClearDocument, ResetsTheTableAndKeepsTheRest)
{
    SampleDoc doc;
    SetUpHalfPhi(doc);
    for (int i = 1; i <= 51; ++i) doc.data.wt[i] = 1;
    RebuildTotals(doc);
    // The chained assignment puts 7 in one cell of each work and fit array, so a reset of each
    // array shows.
    doc.work.xdes[3][2] = doc.fit.gpop[500][6] = doc.fit.pshift[6] = doc.work.bsol[51][1] = 7;
    doc.run.bCPerr = true;
    doc.fit.sqres = doc.fit.absres = doc.fit.fsum = doc.fit.wtcoarse = doc.fit.wtfine = 2;
    doc.fit.trcoarse = -2;
    doc.fit.trfine = 4;
    doc.show.bshowdat = doc.show.bshowcomp = doc.show.bshowsub = doc.run.bstopopt = doc.fit.bskipls = 1;
    doc.show.bshowpop.fill(1);
    doc.data.taretab.assign(52, {0, 1, 2});
    doc.data.tarefile = "/x/t.tar";
    doc.fit.npop = 3;
    doc.fit.imodel = 3;
    doc.run.ipop = doc.run.bsubsel = doc.run.boptsel = doc.run.ierrls = doc.run.icomp = doc.run.ncomp = 1;
    doc.data.datafile = "/x/a.sdh";
    doc.data.title = "t";
    doc.data.sample = "s";
    doc.run.complist = "a.sdh   ";
    // Left alone by the reset.
    doc.show.phiorg = -3;
    doc.fit.md = 1, doc.fit.sigphi = 2, doc.fit.skg = 3, doc.fit.mz = 4, doc.fit.qdphi = 5, doc.fit.sigi = 6;
    doc.fit.skqphi = 7, doc.fit.ski = 8, doc.fit.kg = 9;
    doc.show.bCum = true;
    doc.show.phicur = 2.5f;
    doc.show.icur = 4;
    doc.run.ierropt = 1;

    ClearDocument(doc);

    SampleDoc fresh;
    EXPECT_EQ(doc.data.ndat, 0);
    EXPECT_EQ(doc.data.nstep, 0);
    EXPECT_EQ(doc.data.phioff, 0);
    EXPECT_EQ(doc.data.wtot, 0);
    EXPECT_EQ(doc.data.phi, fresh.data.phi);
    EXPECT_EQ(doc.data.wt, fresh.data.wt);
    EXPECT_EQ(doc.data.cumwt, fresh.data.cumwt);
    EXPECT_EQ(doc.fit.gphi, fresh.fit.gphi);
    EXPECT_EQ(doc.work.xdes, fresh.work.xdes);
    EXPECT_EQ(doc.fit.gpop, fresh.fit.gpop);
    EXPECT_EQ(doc.work.bsol, fresh.work.bsol);
    EXPECT_EQ(doc.fit.pshift, fresh.fit.pshift);
    EXPECT_FALSE(doc.run.bCPerr);
    // Summing the results checks they were all zeroed with one comparison.
    EXPECT_EQ(doc.fit.sqres + doc.fit.absres + doc.fit.fsum + doc.fit.wtcoarse + doc.fit.wtfine, 0);
    // The trim limits go back to the grid's end classes, -10 and 15, not to 0.
    EXPECT_EQ(doc.fit.trcoarse, -10);
    EXPECT_EQ(doc.fit.trfine, 15);
    EXPECT_EQ(doc.show.bshowdat + doc.show.bshowcomp + doc.show.bshowsub + doc.run.bstopopt + doc.fit.bskipls, 0);
    EXPECT_EQ(doc.show.bshowpop, fresh.show.bshowpop);
    EXPECT_TRUE(doc.data.taretab.empty());
    EXPECT_EQ(doc.data.tarefile, "");
    EXPECT_EQ(doc.fit.npop + doc.fit.imodel + doc.run.ipop + doc.run.bsubsel + doc.run.boptsel + doc.run.ierrls, 0);
    EXPECT_EQ(doc.run.icomp + doc.run.ncomp, 0);
    EXPECT_EQ(doc.data.datafile + doc.data.title + doc.data.sample + doc.run.complist, "");

    EXPECT_EQ(doc.show.phiorg, -3);
    // The nine fit settings were set to 1 through 9, which sum to 45, so an unchanged set gives
    // 45.
    EXPECT_EQ(doc.fit.md + doc.fit.sigphi + doc.fit.skg + doc.fit.mz + doc.fit.qdphi + doc.fit.sigi + doc.fit.skqphi +
                  doc.fit.ski + doc.fit.kg,
              45);
    EXPECT_TRUE(doc.show.bCum);
    EXPECT_EQ(doc.show.phicur, 2.5f);
    EXPECT_EQ(doc.show.icur, 4);
    EXPECT_EQ(doc.run.ierropt, 1);
}

TEST(ClassGrid, EmptyGridsMatchTheSplineGrid)
{
    struct Case {
        void (*setUp)(SampleDoc&);
        int ndat, nstep;
        float phioff, first, last, lastLabel;
    };
    // Both grids span 26 phi in 520 steps of 0.05. On the full grid class -9 (i = 2) has centre
    // -9.5, which is grid point 1 + 20 = 21 at -10.5 + 20 × 0.05.
    for (const Case& c : {Case{SetUpFullPhi, 26, 20, -0.5f, -10.5f, 15.5f, 15},
                          Case{SetUpHalfPhi, 51, 10, -0.25f, -10.25f, 15.75f, 15}}) {
        SampleDoc doc;
        c.setUp(doc);
        EXPECT_EQ(doc.data.ndat, c.ndat);
        EXPECT_EQ(doc.data.nstep, c.nstep);
        EXPECT_EQ(doc.data.phioff, c.phioff);
        EXPECT_EQ(doc.data.phi[1], -10);
        EXPECT_EQ(doc.data.phi[doc.data.ndat], c.lastLabel);
        EXPECT_FLOAT_EQ(doc.fit.gphi[1], c.first);
        EXPECT_FLOAT_EQ(doc.fit.gphi[521], c.last);
        // Class i's centre lies on grid point 1 + (i - 1) nstep.
        for (int i = 1; i <= doc.data.ndat; ++i)
            EXPECT_FLOAT_EQ(doc.fit.gphi[1 + (i - 1) * doc.data.nstep], doc.data.phi[i] + doc.data.phioff);
        // Point for point the grid that Spline builds.
        SampleDoc splined = doc;
        // The nonzero weight gives Spline a sample to fit, so the comparison covers the grid it
        // builds while fitting.
        splined.data.wt[12] = 5;
        Spline(splined);
        EXPECT_EQ(splined.fit.gphi, doc.fit.gphi);
    }
}

TEST(ClassGrid, NonStandardLeavesTheAnalysisGrid)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    auto grid = doc.fit.gphi;
    // The class table becomes the 51-class half-phi layout while gphi stays the 26-class grid it
    // had.
    SetUpNonStandard(doc);
    EXPECT_EQ(doc.data.ndat, 51);
    EXPECT_EQ(doc.data.nstep, 10);
    EXPECT_EQ(doc.data.phioff, -0.25f);
    EXPECT_EQ(doc.data.phi[2], -9.5f);
    EXPECT_EQ(doc.fit.gphi, grid);
}

TEST(ClassGrid, FullFromHalf)
{
    SampleDoc doc;
    SetUpHalfPhi(doc);
    // Class i gets weight i, so each full-phi class after the first sums two consecutive half-phi
    // classes.
    for (int i = 1; i <= 51; ++i) doc.data.wt[i] = static_cast<float>(i);  // class -10 holds 1
    RebuildTotals(doc);
    const float total = doc.data.wtot;
    ConvertToFullPhi(doc);
    EXPECT_EQ(doc.data.ndat, 26);
    EXPECT_EQ(doc.data.nstep, 20);
    EXPECT_EQ(doc.data.phioff, -0.5f);
    EXPECT_EQ(doc.data.phi[1], -10);
    EXPECT_EQ(doc.data.phi[26], 15);
    EXPECT_EQ(doc.data.wt[1], 1);        // class -10 alone
    EXPECT_EQ(doc.data.wt[2], 2 + 3);    // -9.5 and -9
    EXPECT_EQ(doc.data.wt[26], 50 + 51); // 14.5 and 15
    EXPECT_EQ(doc.data.wtot, total);
    EXPECT_EQ(doc.data.cumwt[26], total);
    // cumwt[2] is class -10's 1 plus the 5 folded into class -9.
    EXPECT_EQ(doc.data.cumwt[2], 6);

    SampleDoc again = doc;
    ConvertToFullPhi(again);        // already full phi: nothing changes
    EXPECT_EQ(again.data.wt, doc.data.wt);
    EXPECT_EQ(again.data.wtot, doc.data.wtot);
}

TEST(ClassGrid, HalfPhiPercentOfFullPhiWeights)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    // The seventeen masses sum to 89.2 and fall on the classes from -10 to 6; after the call the
    // first 26 weights must sum to 100.
    const float grams[] = {0, 0, 0, 0, 0, 0, 0, 0, 0.4f, 2.1f, 8.7f, 21.3f, 30.2f, 17.5f, 6.1f, 2.0f, 0.9f};
    for (int i = 1; i <= 17; ++i) doc.data.wt[i] = grams[i - 1];
    RebuildTotals(doc);
    HalfPhiPercent(doc);
    EXPECT_EQ(doc.data.wtot, 100);
    double percent = 0;
    for (int i = 1; i <= 26; ++i) percent += doc.data.wt[i];
    EXPECT_NEAR(percent, 100, 1e-4);
}

TEST(ClassGrid, HalfPhiPercentOfAnEmptySampleFails)
{
    SampleDoc doc;
    SetUpFullPhi(doc);
    // With no weight set the total is 0, so no percentage can be formed and the call throws.
    EXPECT_THROW(HalfPhiPercent(doc), RunError);
}

}  // namespace
