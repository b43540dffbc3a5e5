/*
 * Builds the statistics window's outputs from nine graphical measures. Percentiles are
 * interpolated on the class cumulative weights, and ComputeMeasures turns them into measures;
 * otherwise the measures are taken from the fit kept in the document. Each measure is formatted,
 * or shown as kNotDefined, according to its defined flag. The same measures feed three outputs:
 * the window's report with CR LF lines and "0.00" values, the clipboard copy that puts the labels
 * before that report, and a printed page of PageOps whose tab-separated rows let PlacePage line
 * the values up.
 */
#include "output/StatsReport.h"

#include "common/Format.h"

namespace dunmor {

namespace {

constexpr const char* kNL = "\r\n";
// Indexes into value and defined, in the order FitMeasures fills value.
enum Measure { kMd, kSigphi, kSkg, kMz, kQdphi, kSigi, kSkqphi, kSki, kKg };

std::string Value(const GraphicalMeasures& m, int i, const char* pattern)
{
    return m.defined[i] ? Format(m.value[i], pattern) : std::string(kNotDefined);
}

std::string Screen(const GraphicalMeasures& m, int i) { return Value(m, i, "0.00"); }

}  // namespace

float CumulativePercentile(const CumulativeData& data, float percent)
{
    // Only exactly 51 classes counts as half-phi classes; any other count steps 1 phi.
    const double step = data.ncum == 51 ? 0.5 : 1.0;
    double prevPhi = 0, prevCum = 0;
    // Classes are read from index 1 to ncum; index 0 is not used here.
    for (int i = 1; i <= data.ncum; ++i) {
        const float cum = data.ccum[i];
        if (cum >= percent) {
            if (cum == percent) return data.cphi[i];
            if (i == 1) {
                // Nothing coarser than class 1 was weighed: start the line one step coarser.
                prevPhi = data.cphi[1] - step;
                prevCum = 0;
            }
            // Class phi 2 at 40 % then phi 3 at 60 % gives, for 50 %, 2 + 1 × 10/20 = 2.5; the
            // current class lies above the percent and the previous one below, so the span is
            // positive.
            return static_cast<float>(prevPhi + step * (percent - prevCum) / (cum - prevCum));
        }
        prevPhi = data.cphi[i];
        prevCum = cum;
    }
    return 0;
}

Percentiles CumulativePercentiles(const CumulativeData& data)
{
    Percentiles p;
    p.p5 = CumulativePercentile(data, 5);
    p.p16 = CumulativePercentile(data, 16);
    p.p25 = CumulativePercentile(data, 25);
    p.p50 = CumulativePercentile(data, 50);
    p.p75 = CumulativePercentile(data, 75);
    p.p84 = CumulativePercentile(data, 84);
    p.p95 = CumulativePercentile(data, 95);
    return p;
}

GraphicalMeasures CumulativeStats(const CumulativeData& data)
{
    return ComputeMeasures(CumulativePercentiles(data));
}

GraphicalMeasures FitMeasures(const SampleDoc& doc)
{
    GraphicalMeasures m;
    // Only value is filled here; defined keeps GraphicalMeasures' default.
    m.value = {doc.fit.md,   doc.fit.sigphi, doc.fit.skg, doc.fit.mz, doc.fit.qdphi,
               doc.fit.sigi, doc.fit.skqphi, doc.fit.ski, doc.fit.kg};
    return m;
}

std::string SortingClass(float sigi)
{
    // The bounds are strict up to 1.00 and inclusive from there: 2.00 is poorly sorted, 2.01 very
    // poorly sorted.
    if (sigi < 0.35f) return "  (very well sorted)";
    if (sigi < 0.50f) return "  (well sorted)";
    if (sigi < 0.71f) return "  (moderately well sorted)";
    if (sigi < 1.00f) return "  (moderately sorted)";
    if (sigi <= 2.00f) return "  (poorly sorted)";
    if (sigi <= 4.00f) return "  (very poorly sorted)";
    return "  (extremely poorly sorted)";
}

std::string KurtosisClass(float kg)
{
    // As with sorting, 3.00 still counts as very leptokurtic and only values above it as extremely
    // leptokurtic.
    if (kg < 0.67f) return "  (very platykurtic)";
    if (kg < 0.90f) return "  (platykurtic)";
    if (kg < 1.11f) return "  (mesokurtic)";
    if (kg < 1.50f) return "  (leptokurtic)";
    if (kg <= 3.00f) return "  (very leptokurtic)";
    return "  (extremely leptokurtic)";
}

std::string StatsSampleLabel(const std::string& title, const std::string& sample)
{
    return "Sample: " + title + ": " + sample;
}

std::string StatsFileLabel(const std::string& fileTitle) { return "File: " + fileTitle; }

std::string InterpolationLabel(bool bCum)
{
    return bCum ? "Cumulative Curve Interpolation" : "Cubic Spline Curve Interpolation";
}

std::string StatsReportText(const GraphicalMeasures& m)
{
    // A blank and 56 underscores.
    const std::string R = " " + std::string(56, '_');
    // A measure without a value shows kNotDefined and gets no class.
    const std::string sortclass = m.defined[kSigi] ? SortingClass(m.sigi()) : "";
    const std::string kurtclass = m.defined[kKg] ? KurtosisClass(m.kg()) : "";
    // Shorter labels carry more tabs than longer ones, so that the values can share one column in
    // the text box.
    const std::vector<std::string> lines = {
        "",
        " Inman Graphical Statistics:",
        R,
        "",
        "   Median Diameter (Md-phi): \t\t\t" + Screen(m, kMd),
        "   Graphic Standard Deviation (Sigma-Phi): \t" + Screen(m, kSigphi),
        "   Graphic Skewness (SkG): \t\t\t" + Screen(m, kSkg),
        R,
        "",
        "",
        "",
        " Folk Graphical Statistics:",
        R,
        "",
        "   Graphic Mean (Mz): \t\t\t" + Screen(m, kMz),
        "   Inclusive Graphic Standard Deviation (Sigma-I): \t" + Screen(m, kSigi) + sortclass,
        "   Phi Quartile Deviation (QD-phi): \t\t" + Screen(m, kQdphi),
        "   Inclusive Graphic Skewness (SkI): \t\t" + Screen(m, kSki),
        "   Phi Quartile Skewness (Skq-phi): \t\t" + Screen(m, kSkqphi),
        "   Graphic Kurtosis (KG): \t\t\t" + Screen(m, kKg) + kurtclass,
        R,
    };
    std::string text;
    // Every line, the last one included, ends in CR LF.
    for (const std::string& line : lines) text += line + kNL;
    return text;
}

std::string StatsCopyText(const std::string& title, const std::string& sample,
                          const std::string& fileTitle, const std::string& reportText)
{
    // The two line ends after the file label make the blank line before the report.
    return StatsSampleLabel(title, sample) + kNL + StatsFileLabel(fileTitle) + kNL + kNL +
           reportText;
}

StatsTexts MakeStatsTexts(const std::string& title, const std::string& sample,
                          const std::string& fileTitle, bool bCum, const GraphicalMeasures& m)
{
    StatsTexts t;
    t.label2 = StatsSampleLabel(title, sample);
    t.label3 = StatsFileLabel(fileTitle);
    t.label4 = InterpolationLabel(bCum);
    t.sortclass = m.defined[kSigi] ? SortingClass(m.sigi()) : "";
    t.kurtclass = m.defined[kKg] ? KurtosisClass(m.kg()) : "";
    t.text1 = StatsReportText(m);
    // The copy is built from text1, so it matches the shown report exactly.
    t.copy = StatsCopyText(title, sample, fileTitle, t.text1);
    return t;
}

namespace {

// When md or mz is negative, every other row gets one blank before its value; the md and mz rows
// never do.
std::string Blank(const GraphicalMeasures& m) { return m.md() < 0 || m.mz() < 0 ? " " : ""; }
// The printed page shows four decimals where the window shows two.
std::string Page(const GraphicalMeasures& m, int i) { return Value(m, i, "0.0000"); }

}  // namespace

std::vector<std::string> StatsInmanRows(const GraphicalMeasures& m)
{
    const std::string b = Blank(m);
    return {
        "Median Diameter (Md-phi)\t\t\t\t" + Page(m, kMd),
        "Graphic Standard Deviation (Sigma-Phi)\t\t" + b + Page(m, kSigphi),
        "Graphic Skewness (SkG)\t\t\t\t" + b + Page(m, kSkg),
    };
}

std::vector<std::string> StatsFolkRows(const GraphicalMeasures& m)
{
    const std::string b = Blank(m);
    const std::string sortclass = m.defined[kSigi] ? SortingClass(m.sigi()) : "";
    const std::string kurtclass = m.defined[kKg] ? KurtosisClass(m.kg()) : "";
    return {
        "Graphic Mean (Mz)\t\t\t\t" + Page(m, kMz),
        "Inclusive Graphic Standard Deviation (Sigma-I)\t" + b + Page(m, kSigi) + sortclass,
        "Phi Quartile Deviation (QD-phi)\t\t\t" + b + Page(m, kQdphi),
        "Inclusive Graphic Skewness (SkI)\t\t\t" + b + Page(m, kSki),
        "Phi Quartile Skewness (Skq-phi)\t\t\t" + b + Page(m, kSkqphi),
        "Graphic Kurtosis (KG)\t\t\t\t" + b + Page(m, kKg) + kurtclass,
    };
}

std::vector<PageOp> StatsPage(const std::string& interpolation, const std::string& title,
                              const std::string& sample, const std::string& fileTitle,
                              const GraphicalMeasures& m)
{
    using Op = PageOp;
    // Serves both as the end of each rule and as the table's right edge that PlacePage fits the
    // tab stops to.
    constexpr int kRuleEnd = 590;
    std::vector<PageOp> ops;
    auto add = [&ops](PageOp op) { ops.push_back(std::move(op)); };
    auto rows = [&](const std::vector<std::string>& texts) {
        // A rule leaves x at its end (590 here), so without this the first row would start at 590.
        add(Op::MoveX(0));
        for (const std::string& t : texts) add(Op::Line(t));
    };

    add(Op::SetFont(16, true, false));
    add(Op::Line("Graphical (Log Normal) Statistics"));
    add(Op::SetFont(12, false, false));
    add(Op::Line(interpolation));
    add(Op::SetFont(12, true, false));
    // The empty line only advances y by one line height of the bold 12-point font.
    add(Op::Line(""));
    add(Op::Line(title + ": " + sample));
    add(Op::SetFont(12, false, true));
    add(Op::Line("File: " + fileTitle));

    add(Op::MoveDown(20));
    add(Op::SetFont(12, true, false));
    add(Op::Line("Inman Graphical Statistics:"));
    add(Op::MoveDown(10));
    add(Op::SetFont(12, false, false));
    add(Op::RuleTo(0, kRuleEnd));
    add(Op::MoveDown(10));
    // No later Columns step follows, so the Folk rows join this table and PlacePage picks one stop
    // distance for all nine tabbed rows.
    add(Op::Columns(kRuleEnd));  // the values of both blocks in one column
    rows(StatsInmanRows(m));
    add(Op::MoveDown(10));
    add(Op::RuleTo(0, kRuleEnd));
    add(Op::MoveDown(20));

    // The rule above left x at 590, and MoveDown does not change x.
    add(Op::MoveX(0));
    add(Op::SetFont(12, true, false));
    add(Op::Line("Folk Graphical Statistics:"));
    add(Op::MoveDown(10));
    add(Op::SetFont(12, false, false));
    add(Op::RuleTo(0, kRuleEnd));
    add(Op::MoveDown(10));
    rows(StatsFolkRows(m));
    add(Op::MoveDown(10));
    add(Op::RuleTo(0, kRuleEnd));
    return ops;
}

}  // namespace dunmor
