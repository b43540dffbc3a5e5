#include <gtest/gtest.h>

#include "TestDocs.h"
#include "common/RunError.h"
#include "sample/WeightEntry.h"

using namespace dunmor;

namespace {

TEST(WeightEntry, NonStandardClasses)
{
    struct Case {
        float mm;
        int cls;
    } cases[] = {{22, 13}, {22.667f, 12}, {16, 13}, {15.99f, 14}, {0.00004f, 51}, {0, 51},
                 {-3, 51}, {1024, 1},     {5000, 1}, {1, 21},     {0.0000432f, 50}};
    for (const Case& c : cases) EXPECT_EQ(NonStandardClass(c.mm), c.cls) << c.mm;
}

TEST(WeightEntry, NonStandardWeightsAddUpAndCarryTheTotal)
{
    SampleDoc doc = test::GridDoc(51);
    EXPECT_EQ(AddNonStandardWeight(doc, 16, 2.5f), 13);
    EXPECT_EQ(AddNonStandardWeight(doc, 20, 1.5f), 13);
    AddNonStandardWeight(doc, 0.5f, -1);
    EXPECT_FLOAT_EQ(doc.data.wt[13], 4.0f);
    EXPECT_FLOAT_EQ(doc.data.wtot, 3.0f);
    EXPECT_FLOAT_EQ(doc.data.cumwt[51], 3.0f);
    EXPECT_EQ(TotalCaption(doc.data.wtot, true), "Total: 3.00 Wt%");
}

TEST(WeightEntry, StoreWithTareAndTotals)
{
    SampleDoc doc = test::GridDoc(26);
    doc.data.taretab.assign(27, {0, 0, 0});
    doc.data.taretab[3] = {0, 1, 10};
    doc.data.taretab[5] = {0, 1, 12};  // the later row of the same phi wins
    EXPECT_EQ(TareFor(doc, 1), 12.0f);
    EXPECT_EQ(TareFor(doc, 2), 0.0f);
    EXPECT_FALSE(StoreWeight(doc, 12, 11 - TareFor(doc, 1)));
    EXPECT_EQ(doc.data.wt[12], 0.0f);
    EXPECT_TRUE(StoreWeight(doc, 12, 20 - TareFor(doc, 1)));
    EXPECT_TRUE(StoreWeight(doc, 26, 0));
    EXPECT_FLOAT_EQ(doc.data.wtot, 8.0f);
    EXPECT_FLOAT_EQ(doc.data.cumwt[26], 8.0f);
    EXPECT_EQ(TotalCaption(doc.data.wtot), "Total: 8.000 Wt%");
}

TEST(WeightEntry, Normalising)
{
    SampleDoc doc = test::GridDoc(26);
    doc.data.wt[3] = 20;
    doc.data.wt[4] = 30;
    doc.data.wtot = 50;
    Normalise(doc);
    EXPECT_FLOAT_EQ(doc.data.wt[3], 40.0f);
    EXPECT_FLOAT_EQ(doc.data.cumwt[3], 40.0f);
    EXPECT_FLOAT_EQ(doc.data.cumwt[4], 100.0f);
    EXPECT_EQ(doc.data.wtot, 100.0f);
    EXPECT_EQ(TotalCaption(doc.data.wtot), "Total: 100.000 Wt%");

    // Six equal weights: the percentages add to a little more than 100 in single precision,
    // and the total is 100 all the same.
    SampleDoc six = test::GridDoc(26);
    for (int i = 1; i <= 6; ++i) six.data.wt[i] = 1;
    six.data.wtot = 6;
    Normalise(six);
    EXPECT_NE(six.data.cumwt[6], 100.0f);
    EXPECT_EQ(six.data.wtot, 100.0f);

    SampleDoc empty = test::GridDoc(26);
    empty.data.wt[2] = 0;
    EXPECT_THROW(Normalise(empty), RunError);

    EXPECT_FALSE(OffersNormalising(99.9f));
    EXPECT_FALSE(OffersNormalising(100.1f));
    EXPECT_TRUE(OffersNormalising(99.89f));
    EXPECT_TRUE(OffersNormalising(100.11f));
}

TEST(WeightEntry, ClearDataZeroesTotals)
{
    SampleDoc doc = test::GridDoc(26);
    StoreWeight(doc, 5, 3);
    ClearWeights(doc);
    EXPECT_EQ(doc.data.wt[5], 0.0f);
    EXPECT_EQ(doc.data.wtot, 0.0f);
    EXPECT_EQ(doc.data.cumwt[26], 0.0f);
}

// Weights beyond the single-precision range are refused whole: nothing is stored, so no
// infinite total or weight reaches the view, the normalising or a file.
TEST(WeightEntry, OverflowChangesNothing)
{
    SampleDoc doc = test::GridDoc(51);
    ASSERT_TRUE(StoreWeight(doc, 10, 3e38f));
    EXPECT_THROW(StoreWeight(doc, 11, 3e38f), RunError);
    EXPECT_EQ(doc.data.wt[11], 0.0f);
    EXPECT_EQ(doc.data.wtot, 3e38f);
    EXPECT_EQ(doc.data.cumwt[51], 3e38f);
    EXPECT_TRUE(StoreWeight(doc, 10, 1e38f));  // replacing the weight keeps the total in range

    SampleDoc non = test::GridDoc(51);
    AddNonStandardWeight(non, 1, 3e38f);
    for (float mm : {1.0f, 2.0f}) {  // the same class, then another one
        EXPECT_THROW(AddNonStandardWeight(non, mm, 3e38f), RunError) << mm;
        EXPECT_EQ(non.data.wt[21], 3e38f);
        EXPECT_EQ(non.data.wt[19], 0.0f);
        EXPECT_EQ(non.data.wtot, 3e38f);
    }

    // 3e38 x 100 lies beyond the range: the weights stay as they were.
    SampleDoc big = test::GridDoc(26);
    StoreWeight(big, 4, 3e38f);
    try {
        Normalise(big);
        ADD_FAILURE() << "no overflow";
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
    EXPECT_EQ(big.data.wt[4], 3e38f);
    EXPECT_EQ(big.data.wtot, 3e38f);
}

}  // namespace
