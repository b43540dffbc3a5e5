/*
 * Checks ComputeMeasures, which turns seven percentiles into nine graphical measures, each with a
 * defined flag. One test matches a worked example to four decimals; the other checks symmetry and
 * zero spread.
 */
#include <gtest/gtest.h>

#include "output/GraphicalMeasures.h"

using namespace dunmor;

namespace {

TEST(GraphicalMeasures, WorkedExampleToFourDecimals)
{
    Percentiles p{1.125f, 1.4f, 1.625f, 2 + 1.0f / 6, 2 + 7.0f / 12, 2 + 11.0f / 15, 2 + 11.0f / 12};
    GraphicalMeasures m = ComputeMeasures(p);
    const double expected[9] = {2.1667, 0.6667, -0.1500, 2.1000, 0.4792, 0.6048, -0.0625, -0.1564, 0.7662};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(m.value[i], expected[i], 0.00005) << "measure " << i + 1;
        EXPECT_TRUE(m.defined[i]);
    }
}

TEST(GraphicalMeasures, SymmetricHasNoSkewnessAndZeroSpreadIsUndefined)
{
    GraphicalMeasures sym = ComputeMeasures({-1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f});
    EXPECT_EQ(sym.skg(), 0.0f);
    EXPECT_EQ(sym.skqphi(), 0.0f);
    EXPECT_EQ(sym.ski(), 0.0f);

    // Equal percentiles give zero spread, so measures 3, 8 and 9 are undefined, while the first
    // stays defined and md() is the shared value 2.
    GraphicalMeasures flat = ComputeMeasures({2, 2, 2, 2, 2, 2, 2});
    EXPECT_FALSE(flat.defined[2]);
    EXPECT_FALSE(flat.defined[7]);
    EXPECT_FALSE(flat.defined[8]);
    EXPECT_TRUE(flat.defined[0]);
    EXPECT_EQ(flat.md(), 2.0f);
}

}  // namespace
