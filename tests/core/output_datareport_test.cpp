/*
 * Checks the data report of a sample's classes and fitted subpopulations in two forms. One is the
 * copy text with CRLF line ends, built by DataCopyText from DataCopyRow lines. The other is the
 * printed page from DataReportPage, placed by PlacePage with a font measure. Both pair classes
 * into two-column rows with PairRows and total the weights. Both then list each subpopulation's
 * mode, dispersion and fraction under a model title, with averages from SummariseFractions.
 * FullPhiSample and HalfPhiSample supply 26- and 51-class documents that each check alters; Placed
 * and Describe turn a placed page into comparable strings and positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageTexts.h"
#include "output/DataReport.h"

using namespace dunmor;

namespace {

// Forty-seven underscores: the rule line the copy text writes around its headings and tables.
const std::string U(47, '_');

// Full phi: 40 at phi 2 and 60 at phi 3; two log-normal subpopulations.
SampleDoc FullPhiSample()
{
    SampleDoc doc;
    doc.data.ndat = 26;
    // A running sum, so cumwt is 0 before phi 2, 40 at phi 2 (class 13) and 100 from phi 3 (class
    // 14) on.
    float cum = 0;
    for (int i = 1; i <= 26; ++i) {
        doc.data.phi[i] = static_cast<float>(i - 11);
        doc.data.wt[i] = doc.data.phi[i] == 2 ? 40.0f : doc.data.phi[i] == 3 ? 60.0f : 0.0f;
        cum += doc.data.wt[i];
        doc.data.cumwt[i] = cum;
    }
    doc.data.wtot = 100;
    doc.data.title = "T";
    doc.data.sample = "S";
    doc.fit.npop = 2;
    // The fractions sum to 1. The average mode is 0.75 × -0.5 + 0.25 × 1.234 = -0.0665, shown as
    // -0.07. The average dispersion is 0.75 × 1 + 0.25 × -0.5 = 0.625, shown as 0.63.
    doc.fit.pmode[1] = -0.5f; doc.fit.pdisp[1] = 1.0f;  doc.fit.pfrac[1] = 0.75f;
    doc.fit.pmode[2] = 1.234f; doc.fit.pdisp[2] = -0.5f; doc.fit.pfrac[2] = 0.25f;
    return doc;
}

// Half phi with row 1 of classes 1 and 27 as in the worked example.
SampleDoc HalfPhiSample()
{
    SampleDoc doc;
    doc.data.ndat = 51;
    for (int i = 1; i <= 51; ++i) doc.data.phi[i] = -10 + 0.5f * (i - 1);
    // Only classes 26 and 27 get weights. PairRows(51) puts class 27 beside class 1 in row 0 and
    // leaves class 26 alone in the last row.
    doc.data.wt[27] = 12.345f;
    doc.data.cumwt[27] = 80.1f;
    doc.data.wt[26] = 5.5f;
    doc.data.cumwt[26] = 67.755f;
    doc.data.wtot = 100;
    return doc;
}

TEST(DataReport, RowPairing)
{
    // A row pairs class i with class i plus half the count rounded up. 26 classes give 13 rows (1
    // with 14). 51 classes give 26 rows (1 with 27), and the last row holds class 26 alone, with
    // right 0.
    std::vector<ClassRow> full = PairRows(26);
    ASSERT_EQ(full.size(), 13u);
    EXPECT_EQ(full[0].left, 1);
    EXPECT_EQ(full[0].right, 14);
    EXPECT_EQ(full[12].left, 13);
    EXPECT_EQ(full[12].right, 26);
    std::vector<ClassRow> half = PairRows(51);
    ASSERT_EQ(half.size(), 26u);
    EXPECT_EQ(half[0].right, 27);
    EXPECT_EQ(half[24].right, 51);
    EXPECT_EQ(half[25].left, 26);
    EXPECT_EQ(half[25].right, 0);
    EXPECT_TRUE(PairRows(0).empty());
    ASSERT_EQ(PairRows(1).size(), 1u);
    EXPECT_EQ(PairRows(1)[0].right, 0);
}

TEST(DataReport, FractionTotalAndAverages)
{
    SampleDoc doc = FullPhiSample();
    FractionSummary s = SummariseFractions(doc);
    EXPECT_FLOAT_EQ(s.total, 1.0f);
    ASSERT_TRUE(s.hasAverages);
    EXPECT_FLOAT_EQ(s.aveMode, 0.75f * -0.5f + 0.25f * 1.234f);
    // 0.75 × 1.0 + 0.25 × -0.5 = 0.625.
    EXPECT_FLOAT_EQ(s.aveDisp, 0.625f);
    doc.fit.pfrac[1] = doc.fit.pfrac[2] = 0;
    EXPECT_FALSE(SummariseFractions(doc).hasAverages);
    doc.fit.pfrac[1] = 0.5f;
    doc.fit.pfrac[2] = -0.5f;   // a sum of 0 has no averages either
    EXPECT_FALSE(SummariseFractions(doc).hasAverages);
    doc.fit.npop = 0;
    EXPECT_EQ(SummariseFractions(doc).total, 0.0f);
}

// Fixed fractions may be typed negative: a negative fraction total gives no averages, in the
// summary, on the page and in the copy.
TEST(DataReport, NegativeFractionTotalHasNoAverages)
{
    SampleDoc doc = FullPhiSample();
    doc.fit.pfrac[1] = 0.25f;
    doc.fit.pfrac[2] = -0.75f;
    const FractionSummary s = SummariseFractions(doc);
    EXPECT_EQ(s.total, -0.5f);
    EXPECT_FALSE(s.hasAverages);
    EXPECT_EQ(test::PageTexts(DataReportPage(doc, "", {})).back(), "   Ave.\t  --.--\t     --.--\t\t    --.--");
    // The copy text indents Ave. by one space where the page uses three.
    const std::string text = DataCopyText(doc, "x.sdf", {true, false, false});
    EXPECT_NE(text.find("\r\n Ave.\t  --.--\t     --.--\t\t    --.--\r\n"), std::string::npos) << text;
}

TEST(DataReport, ModelTitleLine)
{
    // The flags stand for log normal, Dunfra and Dunmor in that order. Each one alone gives its
    // own title, and none set gives no title line.
    EXPECT_EQ(ModelTitleLines({true, false, false}), std::vector<std::string>{"Log Normal Parameters"});
    EXPECT_EQ(ModelTitleLines({false, true, false}), std::vector<std::string>{"Dunfra Parameters"});
    EXPECT_EQ(ModelTitleLines({false, false, true}), std::vector<std::string>{"Dunmor Parameters"});
    EXPECT_TRUE(ModelTitleLines({}).empty());
}

TEST(DataReport, CopyTextFullPhiByteForByte)
{
    // The copy has no cumulative column, and weights keep two integer digits (00.000). A
    // non-negative phi under 10 gets one leading space in the left column and two in the right; a
    // negative or two-digit phi gets none. The averages row carries the fractions-sum-to-1 values
    // -0.07 and 0.63.
    const std::string expected =
        "T: S\r\n"
        "File: TESTFULL.sdf\r\n\r\n" +
        U + "\r\n\r\n"
        "  Phi \tWeight\t\t  Phi \tWeight\r\n" +
        U + "\r\n\r\n"
        "-10.00\t00.000\t\t  3.00\t60.000\r\n"
        "-9.00\t00.000\t\t  4.00\t00.000\r\n"
        "-8.00\t00.000\t\t  5.00\t00.000\r\n"
        "-7.00\t00.000\t\t  6.00\t00.000\r\n"
        "-6.00\t00.000\t\t  7.00\t00.000\r\n"
        "-5.00\t00.000\t\t  8.00\t00.000\r\n"
        "-4.00\t00.000\t\t  9.00\t00.000\r\n"
        "-3.00\t00.000\t\t10.00\t00.000\r\n"
        "-2.00\t00.000\t\t11.00\t00.000\r\n"
        "-1.00\t00.000\t\t12.00\t00.000\r\n"
        " 0.00\t00.000\t\t13.00\t00.000\r\n"
        " 1.00\t00.000\t\t14.00\t00.000\r\n"
        " 2.00\t40.000\t\t15.00\t00.000\r\n" +
        U + "\r\n\r\n"
        "\t\t\tTotal  = 100.000\r\n\r\n"
        "Log Normal Parameters\r\n" +
        U + "\r\n\r\n"
        "Subpop\tMode\tDispersion\tFraction\r\n" +
        U + "\r\n\r\n"
        "  1\t-0.50\t 1.00\t\t   0.75\r\n"
        "  2\t 1.23\t-0.50\t\t   0.25\r\n"
        "\r\n" +
        U + "\r\n\r\n"
        " Ave.\t-0.07\t 0.63\t\t   1.00\r\n" +
        U + "\r\n\r\n";
    EXPECT_EQ(DataCopyText(FullPhiSample(), "TESTFULL.sdf", {true, false, false}), expected);
}

TEST(DataReport, CopyTextHalfPhiRowsAndPlaceholders)
{
    SampleDoc doc = HalfPhiSample();
    std::vector<ClassRow> rows = PairRows(51);
    // Row 0 pairs classes 1 and 27 (phi -10 and 3). Row 25 has class 26 (phi 2.5) alone, so
    // nothing follows its weight.
    EXPECT_EQ(DataCopyRow(doc, rows[0]), "-10.00\t00.000\t\t  3.00\t12.345");
    EXPECT_EQ(DataCopyRow(doc, rows[25]), " 2.50\t05.500");

    // Fractions summing to 0, no model selected, empty title and sample.
    doc.fit.npop = 1;
    // pfrac[1] is left unset and prints as 0.00, so the averages fall back to dashes.
    doc.fit.pmode[1] = -2;
    doc.fit.pdisp[1] = 0;
    const std::string text = DataCopyText(doc, "", {});
    // An empty title and sample still give the ': ' separator, and the file line stays empty after
    // 'File: '.
    EXPECT_TRUE(text.starts_with(": \r\nFile: \r\n\r\n" + U + "\r\n\r\n"));
    EXPECT_NE(text.find(" 2.50\t05.500\r\n" + U + "\r\n\r\n\t\t\tTotal  = 100.000\r\n\r\n" + U),
              std::string::npos);
    const std::string tail = "  1\t-2.00\t 0.00\t\t   0.00\r\n\r\n" + U + "\r\n\r\n" +
                             " Ave.\t  --.--\t     --.--\t\t    --.--\r\n" + U + "\r\n\r\n";
    EXPECT_TRUE(text.ends_with(tail)) << text;
}

TEST(DataReport, CopyTextWithoutSubpopulations)
{
    SampleDoc doc = FullPhiSample();
    doc.fit.npop = 0;
    // Only Dunfra is selected. With npop 0 the table body is 'None Calculated...' and no averages
    // row follows.
    const std::string text = DataCopyText(doc, "x.sdf", {false, true, false});
    EXPECT_TRUE(text.ends_with("Dunfra Parameters\r\n" + U + "\r\n\r\nSubpop\tMode\tDispersion\tFraction\r\n" +
                               U + "\r\n\r\nNone Calculated...\r\n" + U + "\r\n\r\n"))
        << text;
    EXPECT_EQ(text.find("Ave."), std::string::npos);
}

TEST(DataReport, ReportRowPadding)
{
    struct Case { float p; float q; const char* line; };
    // The left phi is padded to seven characters; -10 and -10.5 take six and get no pad. The right
    // phi gets two leading spaces only when it is non-negative and under 10.
    const Case cases[] = {
        {-10.5f, -1, "-10.50\t00.000\t00.000\t\t-1.00\t00.000\t00.000"},
        {-10, 0, "-10.00\t00.000\t00.000\t\t  0.00\t00.000\t00.000"},
        {-9.5f, 9.5f, "  -9.50\t00.000\t00.000\t\t  9.50\t00.000\t00.000"},
        {-0.5f, 10, "  -0.50\t00.000\t00.000\t\t10.00\t00.000\t00.000"},
        {0, 15, "   0.00\t00.000\t00.000\t\t15.00\t00.000\t00.000"},
        {9.5f, 3, "   9.50\t00.000\t00.000\t\t  3.00\t00.000\t00.000"},
        {10, -10, "  10.00\t00.000\t00.000\t\t-10.00\t00.000\t00.000"},
    };
    for (const Case& c : cases) {
        SampleDoc doc;
        doc.data.ndat = 2;
        doc.data.phi[1] = c.p;
        doc.data.phi[2] = c.q;
        EXPECT_EQ(DataReportRow(doc, {1, 2}), c.line) << c.p << " " << c.q;
    }
    SampleDoc half = HalfPhiSample();
    EXPECT_EQ(DataReportRow(half, {1, 27}), "-10.00\t00.000\t00.000\t\t  3.00\t12.345\t80.100");
    // A row without a partner ends after its own phi, weight and cumulative weight.
    EXPECT_EQ(DataReportRow(half, {26, 0}), "   2.50\t05.500\t67.755");
    half.data.wt[26] = 123.456f;
    // A weight of 100 or more widens its field rather than being cut.
    EXPECT_EQ(DataReportRow(half, {26, 0}), "   2.50\t123.456\t67.755");
}

// The page's steps with positions, a line 20 px high for every font.
std::vector<PagePlaced> Placed(const SampleDoc& doc, const ModelOptions& options)
{
    return PlacePage(DataReportPage(doc, "TESTFULL.sdf", options), test::EvenMeasure([](const PageFont&) { return 20; }));
}

std::string Describe(const PagePlaced& p)
{
    // Rules compare by their right end x2, texts by their text.
    return p.isRule ? "RULE " + std::to_string(p.x2) : p.text;
}

TEST(DataReport, ReportPageLinesInOrder)
{
    SampleDoc doc = FullPhiSample();
    std::vector<PagePlaced> placed = Placed(doc, {false, false, true});
    // The 30 steps are: title, file, rule, header, rule, 13 rows, rule, total, model title, then
    // rule, header, rule, each subpopulation followed by its rule, averages and a closing rule.
    // Unlike the copy, the page rules off every subpopulation line.
    ASSERT_EQ(placed.size(), 30u);
    std::vector<std::string> lines;
    for (const PagePlaced& p : placed) lines.push_back(Describe(p));

    std::vector<std::string> expected{"T: S", "File: TESTFULL.sdf", "RULE 500",
                                      "  Phi \tWeight\tCum. Wt\t\t  Phi \tWeight\tCum. Wt", "RULE 500"};
    for (const ClassRow& row : PairRows(26)) expected.push_back(DataReportRow(doc, row));
    expected.insert(expected.end(), {
        "RULE 500",
        "\t\t\t\t\tTotal  = 100.000",
        "Dunmor Parameters",
        "RULE 450",
        "Subpop\tMode\tDispersion\tFraction",
        "RULE 450",
        "     1\t-0.50\t     1.00\t\t   0.75",
        "RULE 450",
        "     2\t 1.23\t    -0.50\t\t   0.25",
        "RULE 450",
        "   Ave.\t-0.07\t     0.63\t\t   1.00",
        "RULE 450",
    });
    EXPECT_EQ(lines, expected);
    // The first row shows classes 1 and 14, phi -10 and 3, with cumulative weights 0 and 100.
    EXPECT_EQ(lines[5], "-10.00\t00.000\t00.000\t\t  3.00\t60.000\t100.000");
    // The last row shows classes 13 and 26, phi 2 and 15.
    EXPECT_EQ(lines[17], "   2.00\t40.000\t40.000\t\t15.00\t00.000\t100.000");

    // Every step, rules included, starts at x 100.
    for (const PagePlaced& p : placed) EXPECT_EQ(p.x, 100) << Describe(p);
    EXPECT_EQ(placed[0].font, (PageFont{12, true, false}));
    EXPECT_EQ(placed[1].font, (PageFont{10, false, true}));
    EXPECT_EQ(placed[3].font, (PageFont{10, false, false}));
    EXPECT_EQ(placed[20].font, (PageFont{10, true, false}));   // model title
    // placed[22] is the subpopulation heading, in the plain face.
    EXPECT_EQ(placed[22].font, (PageFont{10, false, false}));

    // Vertical steps: rule 20 below the file line; header on the rule; rule below the
    // header; rows from 10 further down; total 10 below the rule that closes the table.
    EXPECT_EQ(placed[2].y, 40 + 20);
    // A rule leaves the position on its own line, so the header that follows shares the rule's y.
    EXPECT_EQ(placed[3].y, placed[2].y);
    EXPECT_EQ(placed[4].y, placed[3].y + 20);
    EXPECT_EQ(placed[5].y, placed[4].y + 10);
    // placed[18] is the rule closing the class table: a line plus 10 below the last row.
    EXPECT_EQ(placed[18].y, placed[17].y + 20 + 10);
    EXPECT_EQ(placed[19].y, placed[18].y + 10);
    EXPECT_EQ(placed[20].y, placed[19].y + 20 + 40);   // model title 40 below the total
    EXPECT_EQ(placed[21].y, placed[20].y + 20 + 10);
    EXPECT_EQ(placed[29].y, placed[28].y + 20 + 10);   // closing rule
}

TEST(DataReport, ReportPageWithoutSubpopulationsOrFractions)
{
    SampleDoc doc = FullPhiSample();
    doc.fit.npop = 0;
    std::vector<PagePlaced> placed = Placed(doc, {});
    ASSERT_GE(placed.size(), 3u);
    const size_t n = placed.size();
    EXPECT_EQ(Describe(placed[n - 3]), "RULE 450");
    // The page spells this with a lower-case c; the copy text uses a capital.
    EXPECT_EQ(Describe(placed[n - 2]), "None calculated...");
    EXPECT_EQ(Describe(placed[n - 1]), "RULE 450");
    EXPECT_EQ(placed[n - 1].y, placed[n - 2].y + 20 + 10);
    for (const PagePlaced& p : placed) EXPECT_NE(p.text, "Dunmor Parameters");

    doc.fit.npop = 2;
    // Two subpopulations whose fractions sum to 0 give dashed averages. The empty file name leaves
    // just 'File: '.
    doc.fit.pfrac[1] = doc.fit.pfrac[2] = 0;
    std::vector<std::string> texts = test::PageTexts(DataReportPage(doc, "", {}));
    EXPECT_EQ(texts.back(), "   Ave.\t  --.--\t     --.--\t\t    --.--");
    EXPECT_EQ(texts[1], "File: ");
}

// The printed tables in a wide and a narrow face: every value under its heading, the averages
// in the columns of the rows, and every line inside the table's rules (x 100 to 500 for the
// classes, 100 to 450 for the subpopulations).
TEST(DataReport, PrintedColumnsStandUnderTheirHeadings)
{
    SampleDoc half = HalfPhiSample();
    // cumwt climbs by 2.5 to 65 at class 26 and is 100 from class 27.
    for (int i = 1; i <= 51; ++i) half.data.cumwt[i] = i < 27 ? 2.5f * i : 100;
    half.fit.npop = 3;
    half.fit.pmode[1] = 0.5f, half.fit.pdisp[1] = -0.75f, half.fit.pfrac[1] = 0.35f;
    half.fit.pmode[2] = 3, half.fit.pdisp[2] = -0.85f, half.fit.pfrac[2] = 0.6f;
    // Fractions 0.35 + 0.6 + 0.05 sum to 1. Negative dispersions and a two-digit 12.5 widen the
    // columns.
    half.fit.pmode[3] = -1.25f, half.fit.pdisp[3] = 12.5f, half.fit.pfrac[3] = 0.05f;
    SampleDoc heavy = FullPhiSample();
    heavy.data.wt[14] = 123.456f;
    SampleDoc noFractions = FullPhiSample();
    noFractions.fit.pfrac[1] = noFractions.fit.pfrac[2] = 0;
    const struct {
        const char* name;
        SampleDoc doc;
    } samples[] = {{"full phi", FullPhiSample()}, {"half phi", half}, {"a weight of 100 or more", heavy},
                   {"fractions summing to 0", noFractions}};
    for (test::SansFace face : {test::SansFace::Wide, test::SansFace::Narrow}) {
        const PageMeasure measure = test::SansMeasure(face);
        for (const auto& sample : samples) {
            SCOPED_TRACE(std::string(sample.name) + (face == test::SansFace::Wide ? ", wide face" : ", narrow face"));
            const std::vector<PagePlaced> placed = PlacePage(DataReportPage(sample.doc, "X.sdh", {}), measure);
            std::vector<const PagePlaced*> classes, pops;
            for (const PagePlaced& p : placed) {
                // Only lines holding a tab belong to a table. Once the Subpop heading is met,
                // every later such line belongs to the subpopulation table.
                if (p.isRule || p.text.find('\t') == std::string::npos) continue;
                if (p.text.starts_with("Subpop") || !pops.empty()) pops.push_back(&p);
                else classes.push_back(&p);
            }
            ASSERT_EQ(classes.size(), PairRows(sample.doc.data.ndat).size() + 2);  // heading, rows, total
            ASSERT_EQ(pops.size(), static_cast<size_t>(sample.doc.fit.npop) + 2);  // heading, rows, averages
            EXPECT_EQ(test::ColumnFaults(classes, measure, 500), std::vector<std::string>{});
            // The right edges passed here match the rules' ends, 500 for the classes and 450 for
            // the subpopulations.
            EXPECT_EQ(test::ColumnFaults(pops, measure, 450), std::vector<std::string>{});
            for (const PagePlaced* line : classes) EXPECT_GE(line->pieces.front().x, 100);
            // The averages and the fraction heading share the last column.
            EXPECT_EQ(pops.back()->pieces.size(), 4u);
        }
    }
}

}  // namespace
