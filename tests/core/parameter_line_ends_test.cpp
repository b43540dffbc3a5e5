// A parameter file reads the same whatever its line ends: the earlier layout's count line
// ended by LF or CR alone must not take the first character of the first mode record.
#include <gtest/gtest.h>

#include "TestDocs.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {

std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

TEST(ParameterLineEnds, BothLayoutsReadTheSameWithCrLfLfOrCr)
{
    struct Case {
        const char* text;  // lines ended by \n here, turned into each kind of line end
        int imodel, npop;
        float mode1, disp1, frac2;
        int bskipls;
    };
    const Case cases[] = {
        {"2\n1.5,-.5\n3,-.9\n", 3, 2, 1.5f, -.5f, 1.0f, 0},        // earlier layout, no fractions
        {"2\n1.5,-.5\n3,-.9\n.4\n.6\n", 3, 2, 1.5f, -.5f, .6f, 1},  // earlier layout with fractions
        {"1,2\n.5,-.75\n3,-.85\n.35\n.65\n", 1, 2, .5f, -.75f, .65f, 1},
    };
    for (const Case& c : cases) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(std::string(c.text) + " ended by " + (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR"));
            SampleDoc doc = test::GridDoc(51);
            ReadParameterText(doc, WithLineEnds(c.text, end));
            EXPECT_EQ(doc.fit.imodel, c.imodel);
            EXPECT_EQ(doc.fit.npop, c.npop);
            EXPECT_EQ(doc.fit.pmode[1], c.mode1);
            EXPECT_EQ(doc.fit.pdisp[1], c.disp1);
            EXPECT_EQ(doc.fit.pmode[2], 3.0f);
            EXPECT_EQ(doc.fit.pfrac[2], c.frac2);
            EXPECT_EQ(doc.fit.bskipls, c.bskipls);
        }
    }
}

}  // namespace
