#include <gtest/gtest.h>

#include <numeric>

#include "analysis/Spline.h"
#include "common/RunError.h"
#include "TestDocs.h"

using namespace dunmor;

namespace {

SampleDoc FullPhi() { return test::GridDoc(26); }
SampleDoc HalfPhi() { return test::GridDoc(51); }

double Sum(const SampleDoc& doc)
{
    return std::accumulate(doc.fit.gwt.begin() + 1, doc.fit.gwt.end(), 0.0);
}

TEST(Spline, SingleHeavyClassAtFullPhi)
{
    SampleDoc doc = FullPhi();
    doc.data.wt[11] = 100;
    Spline(doc);
    // The peak is the centre of class 11, 100 before scaling.
    int peak = 201;
    for (int j = 1; j <= 521; ++j)
        if (doc.fit.gwt[j] > doc.fit.gwt[peak]) peak = j;
    EXPECT_EQ(peak, 201);
    EXPECT_FLOAT_EQ(doc.fit.gphi[201], -0.5f);
    EXPECT_NEAR(doc.fit.gwt[201], 92.325, 0.001);
    EXPECT_NEAR(Sum(doc), 2000.0, 0.01);
    EXPECT_EQ(doc.fit.gwt[180], 0.0f);   // beyond the centre of class 10 (phi -1.5)
    EXPECT_EQ(doc.fit.gwt[222], 0.0f);   // beyond the centre of class 12 (phi 0.5)
    // Rising cubic 50t + 200t^2 - 150t^3 from the centre of class 10: 56.25 at t = 0.5.
    EXPECT_NEAR(doc.fit.gwt[191], 56.25 * doc.fit.gwt[201] / 100, 1e-3);
}

TEST(Spline, CurveMeetsEveryClassCentre)
{
    for (SampleDoc doc : {FullPhi(), HalfPhi()}) {
        for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = static_cast<float>(10 + (i * 7) % 13);
        Spline(doc);
        double f = doc.data.ndat == 51 ? 1000 : 2000;
        double s = 0;
        // Unscaled curve = class weight at the centres, so scaled = wt F / S for one S.
        int j1 = 1 + (2 - 1) * doc.data.nstep;
        s = doc.data.wt[2] * f / doc.fit.gwt[j1];
        for (int i = 1; i <= doc.data.ndat; ++i) {
            int j = 1 + (i - 1) * doc.data.nstep;
            EXPECT_NEAR(doc.fit.gwt[j], doc.data.wt[i] * f / s, 1e-3) << "class " << i;
        }
        EXPECT_NEAR(Sum(doc), f, 0.05);
    }
}

TEST(Spline, GridEnds)
{
    SampleDoc full = FullPhi();
    full.data.wt[5] = 1;
    Spline(full);
    EXPECT_FLOAT_EQ(full.fit.gphi[1], -10.5f);
    EXPECT_FLOAT_EQ(full.fit.gphi[501], 14.5f);
    EXPECT_FLOAT_EQ(full.fit.gphi[521], 15.5f);
    SampleDoc half = HalfPhi();
    half.data.wt[5] = 1;
    Spline(half);
    EXPECT_FLOAT_EQ(half.fit.gphi[1], -10.25f);
    EXPECT_FLOAT_EQ(half.fit.gphi[501], 14.75f);
    EXPECT_FLOAT_EQ(half.fit.gphi[521], 15.75f);
}

TEST(Spline, RisingFineEndKeepsRisingPastLastCentre)
{
    SampleDoc doc = FullPhi();
    for (int i = 20; i <= 26; ++i) doc.data.wt[i] = static_cast<float>(i - 19);
    Spline(doc);
    EXPECT_GT(doc.fit.gwt[521], doc.fit.gwt[501]);
}

// Weights on a parabola (i squared for class i): the end slopes come from the parabolas through
// the first and the last three classes, so the curve is that parabola up to the grid's end.
TEST(Spline, ParabolaIsKeptUpToTheFineEnd)
{
    SampleDoc doc = FullPhi();
    for (int i = 1; i <= 26; ++i) doc.data.wt[i] = static_cast<float>(i * i);
    Spline(doc);
    const double scale = doc.fit.gwt[1] / doc.data.wt[1];
    for (int j = 461; j <= 521; ++j) {
        const double i = 1 + (j - 1) / 20.0;  // the class number at this point
        EXPECT_NEAR(doc.fit.gwt[j] / scale, i * i, 1e-4 * i * i) << "point " << j;
    }
}

TEST(Spline, NoPositiveWeightCannotBeScaled)
{
    SampleDoc doc = FullPhi();
    doc.fit.gsub[3] = 5;
    EXPECT_THROW(Spline(doc), RunError);
    EXPECT_EQ(doc.fit.gsub[3], 0.0f);  // the grid keeps what was written
    EXPECT_FLOAT_EQ(doc.fit.gphi[521], 15.5f);
}

}  // namespace
