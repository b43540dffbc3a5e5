/*
 * Checks the graphical statistics drawn from a cumulative curve, and every text made from them.
 * CumulativePercentile interpolates the phi at a given percent, and CumulativeStats gives the
 * GraphicalMeasures. Those measures feed the screen report, the copy text, the page rows and the
 * laid-out printed page, while SortingClass and KurtosisClass supply the verbal classes. Most
 * cases start from FullPhi, a whole-phi curve of 26 classes built from a function of phi.
 * WorkedExample gives one curve whose percentiles and measures several tests check by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageTexts.h"
#include "output/StatsReport.h"

using namespace dunmor;

namespace {

// Full-phi classes with the given cumulative weight by phi.
template <typename F>
CumulativeData FullPhi(F cumAt)
{
    // Classes are indexed from 1, and slots 0 and 27 to 51 stay zero. Class i gets phi i − 11, so
    // the 26 classes run from phi −10 to phi 15 in whole steps.
    std::array<float, 52> phi{}, cum{};
    for (int i = 1; i <= 26; ++i) {
        phi[i] = static_cast<float>(i - 11);
        cum[i] = cumAt(phi[i]);
    }
    return LoadCumulative(26, phi, cum, -5);
}

// 0 % up to phi 1, 40 % at phi 2, 100 % from phi 3 on.
CumulativeData WorkedExample()
{
    return FullPhi([](float p) { return p <= 1 ? 0.0f : p == 2 ? 40.0f : 100.0f; });
}

TEST(CumulativeStats, WorkedExamplePercentiles)
{
    Percentiles p = CumulativePercentiles(WorkedExample());
    // 5, 16 and 25 % lie on the straight line from phi 1 at 0 % to phi 2 at 40 %: 1 + 5/40 =
    // 1.125, 1 + 16/40 = 1.4 and 1 + 25/40 = 1.625.
    EXPECT_FLOAT_EQ(p.p5, 1.125f);
    EXPECT_FLOAT_EQ(p.p16, 1.4f);
    EXPECT_FLOAT_EQ(p.p25, 1.625f);
    // From 50 % on, the line runs from phi 2 at 40 % to phi 3 at 100 %. So 50 % gives 2 + 10/60 ≈
    // 2.1667, and 75, 84 and 95 % give 2 + 35/60, 2 + 44/60 and 2 + 55/60.
    EXPECT_NEAR(p.p50, 2.1667, 5e-5);
    EXPECT_NEAR(p.p75, 2.5833, 5e-5);
    EXPECT_NEAR(p.p84, 2.7333, 5e-5);
    EXPECT_NEAR(p.p95, 2.9167, 5e-5);
}

TEST(CumulativeStats, PercentileRule)
{
    // An exact hit takes the class's own phi.
    CumulativeData exact = FullPhi([](float p) { return p < 0 ? 0.0f : p == 0 ? 50.0f : 100.0f; });
    EXPECT_EQ(CumulativePercentile(exact, 50), 0.0f);
    // 25 % lies halfway from phi −1 at 0 % to phi 0 at 50 %, giving −0.5.
    EXPECT_FLOAT_EQ(CumulativePercentile(exact, 25), -0.5f);

    // An unnormalised sample that never reaches 95 in its own unit: 0 for that percent.
    CumulativeData light = FullPhi([](float p) { return p < 0 ? 0.0f : 90.0f; });
    EXPECT_EQ(CumulativePercentile(light, 95), 0.0f);
    // The line is scaled to the sample's own top of 90, not to 100. 45 % is half of the 90 reached
    // at phi 0, so the line from phi −1 gives −0.5.
    EXPECT_FLOAT_EQ(CumulativePercentile(light, 45), -0.5f);

    // Class 1 already above the percent: the line from one step coarser at 0 % to class 1.
    CumulativeData coarse = FullPhi([](float p) { return p == -10 ? 20.0f : 100.0f; });
    // One step coarser than class 1 is phi −11, so 5 % lies at −11 + 5/20 = −10.75 and 16 % at −11
    // + 16/20 = −10.2.
    EXPECT_FLOAT_EQ(CumulativePercentile(coarse, 5), -10.75f);
    EXPECT_FLOAT_EQ(CumulativePercentile(coarse, 16), -10.2f);
    // 60 % lies past class 1 and takes the ordinary line from phi −10 at 20 % to phi −9 at 100 %:
    // −10 + 40/80 = −9.5.
    EXPECT_FLOAT_EQ(CumulativePercentile(coarse, 60), -9.5f);

    // Half phi: the step is 0.5.
    std::array<float, 52> phi{}, cum{};
    for (int i = 1; i <= 51; ++i) {
        phi[i] = -10 + 0.5f * (i - 1);
        cum[i] = phi[i] < 1 ? 0.0f : phi[i] == 1 ? 40.0f : 100.0f;
    }
    CumulativeData half = LoadCumulative(51, phi, cum, -5);
    // 5 % lies between phi 0.5 at 0 % and phi 1 at 40 %: 0.5 + 0.5 · 5/40 = 0.5625. 70 % gives 1 +
    // 0.5 · 30/60 = 1.25.
    EXPECT_FLOAT_EQ(CumulativePercentile(half, 5), 0.5625f);
    EXPECT_FLOAT_EQ(CumulativePercentile(half, 70), 1.25f);
    EXPECT_FLOAT_EQ(CumulativePercentile(half, 40), 1.0f);
    // With class 1 at 10 %, the coarser step is half a phi back, at phi −10.5: −10.5 + 0.5 · 5/10
    // = −10.25.
    cum[1] = 10;
    EXPECT_FLOAT_EQ(CumulativePercentile(LoadCumulative(51, phi, cum, -5), 5), -10.25f);
}

TEST(CumulativeStats, VerbalClassesAtTheirBoundaries)
{
    struct Case { float v; const char* text; };
    // Up to 1.00, each threshold opens the next class. From 2.00 on, the threshold still belongs
    // to the lower class, so 2.00 and 4.00 stay poorly and very poorly sorted.
    const Case sorting[] = {
        {0.0f, "  (very well sorted)"},       {0.3499f, "  (very well sorted)"},
        {0.35f, "  (well sorted)"},           {0.4999f, "  (well sorted)"},
        {0.50f, "  (moderately well sorted)"}, {0.7099f, "  (moderately well sorted)"},
        {0.71f, "  (moderately sorted)"},     {0.9999f, "  (moderately sorted)"},
        {1.00f, "  (poorly sorted)"},         {2.00f, "  (poorly sorted)"},
        {2.0001f, "  (very poorly sorted)"},  {4.00f, "  (very poorly sorted)"},
        {4.0001f, "  (extremely poorly sorted)"},
    };
    for (const Case& c : sorting) EXPECT_EQ(SortingClass(c.v), c.text) << c.v;
    // Kurtosis follows the same pattern: 0.67, 0.90, 1.11 and 1.50 each open a class, while 3.00
    // still closes very leptokurtic.
    const Case kurtosis[] = {
        {0.6699f, "  (very platykurtic)"}, {0.67f, "  (platykurtic)"},
        {0.8999f, "  (platykurtic)"},      {0.90f, "  (mesokurtic)"},
        {1.1099f, "  (mesokurtic)"},       {1.11f, "  (leptokurtic)"},
        {1.4999f, "  (leptokurtic)"},      {1.50f, "  (very leptokurtic)"},
        {3.00f, "  (very leptokurtic)"},   {3.0001f, "  (extremely leptokurtic)"},
        {50.0f, "  (extremely leptokurtic)"},
    };
    for (const Case& c : kurtosis) EXPECT_EQ(KurtosisClass(c.v), c.text) << c.v;
    // Single precision: a double 0.35 rounded to single falls on the threshold itself.
    EXPECT_EQ(SortingClass(static_cast<float>(0.35)), "  (well sorted)");
    EXPECT_EQ(KurtosisClass(static_cast<float>(1.11)), "  (leptokurtic)");
}

// One blank followed by 56 underscores; the report test pins its length at 57.
const std::string kRule = " ________________________________________________________";

// The screen report uses CRLF line ends, tabs before values and two decimals, and it adds a verbal
// class only after Sigma-I and KG.
TEST(StatsReport, WorkedExampleTextByteForByte)
{
    // Values follow from the percentiles above: Mz = (1.4 + 2.1667 + 2.7333)/3 = 2.10. SkG matches
    // (p16 + p84 − 2·p50)/(p84 − p16) = −0.2/1.3333 = −0.15.
    GraphicalMeasures m = CumulativeStats(WorkedExample());
    const std::string expected =
        "\r\n"
        " Inman Graphical Statistics:\r\n" +
        kRule + "\r\n"
        "\r\n"
        "   Median Diameter (Md-phi): \t\t\t2.17\r\n"
        "   Graphic Standard Deviation (Sigma-Phi): \t0.67\r\n"
        "   Graphic Skewness (SkG): \t\t\t-0.15\r\n" +
        kRule + "\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        " Folk Graphical Statistics:\r\n" +
        kRule + "\r\n"
        "\r\n"
        "   Graphic Mean (Mz): \t\t\t2.10\r\n"
        "   Inclusive Graphic Standard Deviation (Sigma-I): \t0.60  (moderately well sorted)\r\n"
        "   Phi Quartile Deviation (QD-phi): \t\t0.48\r\n"
        "   Inclusive Graphic Skewness (SkI): \t\t-0.16\r\n"
        "   Phi Quartile Skewness (Skq-phi): \t\t-0.06\r\n"
        "   Graphic Kurtosis (KG): \t\t\t0.77  (platykurtic)\r\n" +
        kRule + "\r\n";
    EXPECT_EQ(kRule.size(), 57u);
    EXPECT_EQ(StatsReportText(m), expected);
}

TEST(StatsReport, CopyTextAndLabels)
{
    const std::string report = StatsReportText(CumulativeStats(WorkedExample()));
    // The copy puts the sample line, the file line and one more CRLF before the report. The report
    // itself opens with CRLF, so two blank lines precede the Inman heading.
    const std::string copy = StatsCopyText("Beach", "B-12", "TESTFULL.sdf", report);
    EXPECT_TRUE(copy.starts_with(
        "Sample: Beach: B-12\r\nFile: TESTFULL.sdf\r\n\r\n\r\n Inman Graphical Statistics:\r\n"));
    EXPECT_EQ(copy, "Sample: Beach: B-12\r\nFile: TESTFULL.sdf\r\n\r\n" + report);
    StatsTexts t = MakeStatsTexts("Beach", "B-12", "TESTFULL.sdf", true, CumulativeStats(WorkedExample()));
    EXPECT_EQ(t.label2, "Sample: Beach: B-12");
    EXPECT_EQ(t.label3, "File: TESTFULL.sdf");
    EXPECT_EQ(t.label4, "Cumulative Curve Interpolation");
    EXPECT_EQ(t.sortclass, "  (moderately well sorted)");
    EXPECT_EQ(t.kurtclass, "  (platykurtic)");
    EXPECT_EQ(t.text1, report);
    EXPECT_EQ(t.copy, copy);
    // Empty title and sample still keep both separators.
    EXPECT_EQ(StatsSampleLabel("", ""), "Sample: : ");
    EXPECT_EQ(StatsFileLabel(""), "File: ");
    EXPECT_EQ(InterpolationLabel(true), "Cumulative Curve Interpolation");
    EXPECT_EQ(InterpolationLabel(false), "Cubic Spline Curve Interpolation");
}

TEST(StatsReport, MeasuresWithoutValueShowNoNumberNorClass)
{
    // An empty curve: every percentile 0, so skg, ski and kg divide by 0.
    GraphicalMeasures m = CumulativeStats(FullPhi([](float) { return 0.0f; }));
    const std::string text = StatsReportText(m);
    EXPECT_NE(text.find("   Graphic Skewness (SkG): \t\t\tnot defined\r\n"), std::string::npos);
    EXPECT_NE(text.find("   Inclusive Graphic Skewness (SkI): \t\tnot defined\r\n"), std::string::npos);
    EXPECT_NE(text.find("   Graphic Kurtosis (KG): \t\t\tnot defined\r\n"), std::string::npos);
    // A Sigma-I of 0 is still a value, so it gets a class (below 0.35). KG has none, so no
    // kurtosis class appears anywhere.
    EXPECT_NE(text.find("(Sigma-I): \t0.00  (very well sorted)\r\n"), std::string::npos);
    EXPECT_EQ(text.find("kurtic"), std::string::npos);
    const std::vector<std::string> folk = StatsFolkRows(m);
    EXPECT_EQ(folk[5], "Graphic Kurtosis (KG)\t\t\t\tnot defined");
    EXPECT_EQ(MakeStatsTexts("", "", "", true, m).kurtclass, "");
}

TEST(StatsReport, PageRowsToFourDecimals)
{
    GraphicalMeasures m = CumulativeStats(WorkedExample());
    // Page rows carry four decimals where the screen shows two, and only tabs separate label and
    // value, with no colon.
    const std::vector<std::string> inman{
        "Median Diameter (Md-phi)\t\t\t\t2.1667",
        "Graphic Standard Deviation (Sigma-Phi)\t\t0.6667",
        "Graphic Skewness (SkG)\t\t\t\t-0.1500",
    };
    // KG matches (p95 − p5)/(2.44 · (p75 − p25)) = 1.7917/2.3383 ≈ 0.7662, and QD matches (p75 −
    // p25)/2 = 0.4792.
    const std::vector<std::string> folk{
        "Graphic Mean (Mz)\t\t\t\t2.1000",
        "Inclusive Graphic Standard Deviation (Sigma-I)\t0.6048  (moderately well sorted)",
        "Phi Quartile Deviation (QD-phi)\t\t\t0.4792",
        "Inclusive Graphic Skewness (SkI)\t\t\t-0.1564",
        "Phi Quartile Skewness (Skq-phi)\t\t\t-0.0625",
        "Graphic Kurtosis (KG)\t\t\t\t0.7662  (platykurtic)",
    };
    EXPECT_EQ(StatsInmanRows(m), inman);
    EXPECT_EQ(StatsFolkRows(m), folk);
}

TEST(StatsReport, BlankBeforePrintedValuesWhenMedianOrMeanIsNegative)
{
    GraphicalMeasures m;
    // Values are held in the order md, Sigma-Phi, SkG, mz, QD, Sigma-I, Skq, SkI, KG, as the
    // expected rows below show.
    m.value = {-1.5f, 0.5f, 0.1f, 0.25f, 0.4f, 0.6f, 0.05f, 0.2f, 1.0f};   // md < 0 only
    GraphicalMeasures n = m;
    n.value[0] = 1.5f;
    n.value[3] = -0.25f;                                                  // mz < 0 only
    // A negative md alone, or a negative mz alone, puts one blank before every other printed
    // value; the rows of md and mz themselves get none.
    for (const GraphicalMeasures& g : {m, n}) {
        std::vector<std::string> inman = StatsInmanRows(g), folk = StatsFolkRows(g);
        EXPECT_EQ(inman[0].find("\t "), std::string::npos);   // md itself: no blank
        EXPECT_EQ(folk[0].find("\t "), std::string::npos);    // mz itself: no blank
        EXPECT_EQ(inman[1], "Graphic Standard Deviation (Sigma-Phi)\t\t 0.5000");
        EXPECT_EQ(inman[2], "Graphic Skewness (SkG)\t\t\t\t 0.1000");
        EXPECT_EQ(folk[1], "Inclusive Graphic Standard Deviation (Sigma-I)\t 0.6000  (moderately well sorted)");
        EXPECT_EQ(folk[2], "Phi Quartile Deviation (QD-phi)\t\t\t 0.4000");
        EXPECT_EQ(folk[3], "Inclusive Graphic Skewness (SkI)\t\t\t 0.2000");
        EXPECT_EQ(folk[4], "Phi Quartile Skewness (Skq-phi)\t\t\t 0.0500");
        EXPECT_EQ(folk[5], "Graphic Kurtosis (KG)\t\t\t\t 1.0000  (mesokurtic)");
    }
    EXPECT_EQ(StatsInmanRows(m)[0], "Median Diameter (Md-phi)\t\t\t\t-1.5000");
    EXPECT_EQ(StatsFolkRows(n)[0], "Graphic Mean (Mz)\t\t\t\t-0.2500");
    // The screen text has no such blank.
    EXPECT_NE(StatsReportText(m).find("(Sigma-Phi): \t0.50\r\n"), std::string::npos);
}

TEST(StatsReport, PageLinesFontsAndRules)
{
    GraphicalMeasures m = CumulativeStats(WorkedExample());
    std::vector<PageOp> ops = StatsPage(InterpolationLabel(true), "Beach", "B-12", "a.sdf", m);
    // The measure returns twice the font size, which sets the line heights counted below.
    std::vector<PagePlaced> placed = PlacePage(ops, test::EvenMeasure([](const PageFont& f) { return f.size * 2; }));

    std::vector<std::string> texts;
    for (const PagePlaced& p : placed) texts.push_back(p.isRule ? "RULE" : p.text);
    // The third line is blank, and the page's sample line lacks the "Sample: " prefix of the
    // screen label. Each heading is followed by a rule, and each block is closed by one.
    std::vector<std::string> expected{
        "Graphical (Log Normal) Statistics", "Cumulative Curve Interpolation", "", "Beach: B-12",
        "File: a.sdf", "Inman Graphical Statistics:", "RULE"};
    for (const std::string& r : StatsInmanRows(m)) expected.push_back(r);
    expected.insert(expected.end(), {"RULE", "Folk Graphical Statistics:", "RULE"});
    for (const std::string& r : StatsFolkRows(m)) expected.push_back(r);
    expected.push_back("RULE");
    EXPECT_EQ(texts, expected);

    // Fonts: title 16 bold; interpolation 12 regular; sample 12 bold; file 12 italic.
    EXPECT_EQ(placed[0].font, (PageFont{16, true, false}));
    EXPECT_EQ(placed[1].font, (PageFont{12, false, false}));
    EXPECT_EQ(placed[3].font, (PageFont{12, true, false}));
    EXPECT_EQ(placed[4].font, (PageFont{12, false, true}));
    EXPECT_EQ(placed[5].font, (PageFont{12, true, false}));
    EXPECT_EQ(placed[7].font, (PageFont{12, false, false}));
    // Positions with 32 px for size 16 and 24 px for size 12.
    EXPECT_EQ(placed[0].y, 0);
    // The title takes 32, then the interpolation, blank and sample lines take 24 each, so the file
    // line starts at 104.
    EXPECT_EQ(placed[4].y, 32 + 24 * 3);
    EXPECT_EQ(placed[5].y, 32 + 24 * 4 + 20);          // down 20 before the heading
    EXPECT_EQ(placed[6].y, placed[5].y + 24 + 10);     // rule 10 below it
    EXPECT_EQ(placed[6].x, 0);
    EXPECT_EQ(placed[6].x2, 590);
    EXPECT_EQ(placed[7].y, placed[6].y + 10);          // rows 10 below the rule
    EXPECT_EQ(placed[10].y, placed[9].y + 24 + 10);    // closing rule of Inman
    EXPECT_EQ(placed[11].y, placed[10].y + 20);        // Folk heading
    for (const PagePlaced& p : placed) EXPECT_EQ(p.x, 0) << p.text;
}

// The printed statistics in a wide and a narrow face: the nine values stand in one column, as
// in the window, apart from their labels; so they do with negative values and their blanks.
TEST(StatsReport, PrintedValuesStandInOneColumn)
{
    // Negative md and mz give the value rows their blanks. Sigma-I 2.6 and KG 3.5 bring the very
    // poorly sorted and extremely leptokurtic class texts.
    GraphicalMeasures negative = CumulativeStats(WorkedExample());
    negative.value = {-1.5f, 0.5f, 0.1f, -0.25f, 0.4f, 2.6f, 0.05f, 0.2f, 3.5f};
    for (test::SansFace face : {test::SansFace::Wide, test::SansFace::Narrow}) {
        const PageMeasure measure = test::SansMeasure(face);
        for (const GraphicalMeasures& m : {CumulativeStats(WorkedExample()), negative}) {
            SCOPED_TRACE(face == test::SansFace::Wide ? "wide face" : "narrow face");
            const std::vector<PagePlaced> placed = PlacePage(StatsPage("I", "T", "S", "F", m), measure);
            std::vector<const PagePlaced*> rows;
            for (const PagePlaced& p : placed)
                if (!p.isRule && p.text.find('\t') != std::string::npos) rows.push_back(&p);
            ASSERT_EQ(rows.size(), 9u);
            for (const PagePlaced* row : rows) {
                // Each row is placed as a label piece and a value piece. Every value piece shares
                // the first row's x and starts past its own label's measured width.
                ASSERT_EQ(row->pieces.size(), 2u) << row->text;
                EXPECT_EQ(row->pieces[0].x, 0) << row->text;
                EXPECT_EQ(row->pieces[1].x, rows[0]->pieces[1].x) << row->text;
                EXPECT_GT(row->pieces[1].x, measure.textWidth(row->font, row->pieces[0].text)) << row->text;
            }
        }
    }
}

}  // namespace
