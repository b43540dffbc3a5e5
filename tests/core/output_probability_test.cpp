#include <gtest/gtest.h>

#include <cmath>

#include "output/Probability.h"

using namespace dunmor;

namespace {

TEST(Erf, RestsOnTheRationalApproximation)
{
    // The approximation is off by about -3e-8 at 0: the scale's 50 % depends on it.
    EXPECT_NEAR(Erf(0), -3.0e-8, 0.5e-8);
    EXPECT_LT(Erf(0), 0.0);
    const double xs[] = {0.1, 0.5, 1, 1.5, 2, 3};
    for (double x : xs) {
        EXPECT_NEAR(Erf(x), std::erf(x), 1.3e-7) << x;
        EXPECT_DOUBLE_EQ(Erf(-x), -Erf(x)) << x;
    }
    EXPECT_NEAR(Erf(0.5), 0.520499877, 2e-7);
}

TEST(Prob, ValuesOnTheScale)
{
    struct Case { float cum; float expected; float tolerance; };
    const Case cases[] = {
        {0, 0.01f, 0},       {-5, 0.01f, 0},      {100, 99.99f, 0},   {150, 99.99f, 0},
        {50, 50.08f, 0.005f}, {84, 66.10f, 0.005f}, {16, 33.90f, 0.005f},
        {99.95f, 100.16f, 0.005f}, {99.9f, 100.16f, 0.005f}, {99.999f, 100.16f, 0.005f},
        {0.05f, -0.16f, 0.005f}, {0.1f, -0.16f, 0.005f}, {0.001f, -0.16f, 0.005f},
        // Worked out once with the exact error function (Python's math.erf, the same stepwise
        // search, (z + 3.09) 100 / 6.18); each step lies at least 6e-5 from its percent.
        {0.5f, 8.333333f, 1e-4f},  {1, 12.378641f, 1e-4f},  {2, 16.747573f, 1e-4f},
        {5, 23.381877f, 1e-4f},    {10, 29.207120f, 1e-4f}, {25, 39.077670f, 1e-4f},
        {75, 60.922330f, 1e-4f},   {95, 76.618123f, 1e-4f}, {99, 87.621359f, 1e-4f},
        {99.5f, 91.666667f, 1e-4f},
    };
    for (const Case& c : cases) {
        if (c.tolerance == 0) EXPECT_EQ(Prob(c.cum), c.expected) << c.cum;
        else EXPECT_NEAR(Prob(c.cum), c.expected, c.tolerance) << c.cum;
    }
}

TEST(Prob, HalfStepBackAndSymmetry)
{
    // 84 % is between the quantiles 0.99 and 1.00: the search takes the middle, 0.995.
    EXPECT_NEAR(Prob(84), (0.995 + 3.09) * 100 / 6.18, 1e-4);
    // Below 50 the quantile is mirrored; both sides meet at the same step.
    for (float cum : {1.0f, 5.0f, 16.0f, 25.0f, 40.0f})
        EXPECT_NEAR(Prob(cum) + Prob(100 - cum), 100.0f, 1e-3) << cum;
    // The scale rises with the percent.
    float last = Prob(0.5f);
    for (float cum = 1; cum < 100; cum += 1) {
        EXPECT_GE(Prob(cum), last) << cum;
        last = Prob(cum);
    }
}

}  // namespace
