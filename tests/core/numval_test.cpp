#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "DecimalSeparator.h"
#include "common/NumVal.h"

using namespace dunmor;

namespace {
struct NumValCase {
    const char* name;  // the case's name in the test list
    const char* text;
    char separator;
    float expected;
};

// A case prints as its name, so that the test list (and the test names read from it) stays
// the same from build to build.
void PrintTo(const NumValCase& c, std::ostream* out) { *out << c.name; }

class NumValTable : public ::testing::TestWithParam<NumValCase> {};

TEST_P(NumValTable, ReadsLongestLeadingNumber)
{
    const NumValCase& c = GetParam();
    test::UseDecimalSeparator separator(c.separator);
    EXPECT_EQ(NumVal(c.text), c.expected) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumValTable,
    ::testing::Values(NumValCase{"Empty", "", '.', 0.0f}, NumValCase{"False", "False", '.', 0.0f},
                      NumValCase{"True", "True", '.', 1.0f}, NumValCase{"NumberAndUnit", "12.5 g", '.', 12.5f},
                      NumValCase{"Negative", "-0.25", '.', -0.25f},
                      NumValCase{"LetterFirst", "g12", '.', 0.0f},
                      // beyond single precision: no number
                      NumValCase{"BeyondSingle", "1e39", '.', 0.0f},
                      NumValCase{"BeyondSingleNegative", "-1e39", '.', 0.0f},
                      NumValCase{"LargestSingleRange", "1e38", '.', 1e38f},
                      NumValCase{"Inf", "inf", '.', 0.0f}, NumValCase{"Nan", "nan", '.', 0.0f},
                      NumValCase{"Hexadecimal", "0x10", '.', 0.0f},  // the leading 0 only
                      NumValCase{"BlanksAround", " 12 ", '.', 12.0f}, NumValCase{"SignOnly", "-", '.', 0.0f},
                      NumValCase{"PlusPointExponent", "+.5e1", '.', 5.0f},
                      NumValCase{"CommaSeparator", "1,5", ',', 1.5f},
                      NumValCase{"CommaUnderPoint", "1,5", '.', 1.0f},
                      NumValCase{"PointUnderComma", "1.5", ',', 1.0f},
                      NumValCase{"ExponentWithoutDigits", "1e", '.', 1.0f},
                      NumValCase{"ExponentThenLetter", "2E-3x", '.', 0.002f},
                      NumValCase{"TwoPoints", "1.5.3", '.', 1.5f}, NumValCase{"PointOnly", ".", '.', 0.0f},
                      NumValCase{"TrailingPoint", "5.", '.', 5.0f}, NumValCase{"TwoSigns", "--1", '.', 0.0f},
                      NumValCase{"LowerCaseTrue", "true", '.', 0.0f},
                      NumValCase{"BelowSingle", "1e-50", '.', 0.0f},
                      NumValCase{"BeyondDouble", "1e400", '.', 0.0f},
                      NumValCase{"TwoNumbers", "7 8", '.', 7.0f}),
    [](const ::testing::TestParamInfo<NumValCase>& info) { return std::string(info.param.name); });

// A whole number is a number to its last character: an exponent mark needs digits to be part
// of it, so a text that ends in a bare mark is not a whole number, and the scan stops before
// the mark.
TEST(NumValOther, ExponentMarkWithoutDigits)
{
    struct Case {
        const char* text;
        size_t scanned;  // the length of the leading number
        std::optional<double> whole;
    };
    const Case cases[] = {
        {"1e", 1, std::nullopt},  {"1E", 1, std::nullopt},   {"2e+", 1, std::nullopt},
        {"2.5e-", 3, std::nullopt}, {"1e5", 3, 100000.0},    {" 2E-1 ", 6, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(ScanNumber(c.text, '.', value), c.scanned);
        EXPECT_EQ(ParseWholeNumber(c.text, '.'), c.whole);
    }
}

TEST(NumValOther, BooleanAndNumbers)
{
    EXPECT_EQ(NumVal(true), 1.0f);
    EXPECT_EQ(NumVal(false), 0.0f);
    EXPECT_EQ(NumVal(0.1), 0.1f);
    EXPECT_EQ(NumVal(1e300), 0.0f);
}
}  // namespace
