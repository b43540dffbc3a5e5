#include <gtest/gtest.h>

#include "DecimalSeparator.h"
#include "common/NumVal.h"

using namespace dunmor;

namespace {
struct NumValCase {
    const char* text;
    char separator;
    float expected;
};

class NumValTable : public ::testing::TestWithParam<NumValCase> {};

TEST_P(NumValTable, ReadsLongestLeadingNumber)
{
    const NumValCase& c = GetParam();
    test::UseDecimalSeparator separator(c.separator);
    EXPECT_EQ(NumVal(c.text), c.expected) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumValTable,
    ::testing::Values(NumValCase{"", '.', 0.0f}, NumValCase{"False", '.', 0.0f},
                      NumValCase{"True", '.', 1.0f}, NumValCase{"12.5 g", '.', 12.5f},
                      NumValCase{"-0.25", '.', -0.25f}, NumValCase{"g12", '.', 0.0f},
                      NumValCase{"1e39", '.', 0.0f},  // beyond single precision: no number
                      NumValCase{"-1e39", '.', 0.0f}, NumValCase{"1e38", '.', 1e38f},
                      NumValCase{"inf", '.', 0.0f}, NumValCase{"nan", '.', 0.0f},
                      NumValCase{"0x10", '.', 0.0f},  // the leading 0 only
                      NumValCase{" 12 ", '.', 12.0f}, NumValCase{"-", '.', 0.0f},
                      NumValCase{"+.5e1", '.', 5.0f}, NumValCase{"1,5", ',', 1.5f},
                      NumValCase{"1,5", '.', 1.0f}, NumValCase{"1.5", ',', 1.0f},
                      NumValCase{"1e", '.', 1.0f}, NumValCase{"2E-3x", '.', 0.002f},
                      NumValCase{"1.5.3", '.', 1.5f}, NumValCase{".", '.', 0.0f},
                      NumValCase{"5.", '.', 5.0f}, NumValCase{"--1", '.', 0.0f},
                      NumValCase{"true", '.', 0.0f}, NumValCase{"1e-50", '.', 0.0f},
                      NumValCase{"1e400", '.', 0.0f}, NumValCase{"7 8", '.', 7.0f}));

TEST(NumValOther, BooleanAndNumbers)
{
    EXPECT_EQ(NumVal(true), 1.0f);
    EXPECT_EQ(NumVal(false), 0.0f);
    EXPECT_EQ(NumVal(0.1), 0.1f);
    EXPECT_EQ(NumVal(1e300), 0.0f);
}
}  // namespace
