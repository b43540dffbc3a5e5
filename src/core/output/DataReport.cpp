/*
 * Builds a sample's data and parameter report two ways from one SampleDoc: as CR LF clipboard text
 * in DataCopyText and as ordered PageOp steps in DataReportPage. Both lay out the class table
 * through PairRows and list the selected model titles through ModelTitleLines. Both then end with
 * the subpopulations and the fraction-weighted averages from SummariseFractions. The printed table
 * adds a cumulative-weight column and uses its own padding. Class and subpopulation counts are
 * capped before any array is indexed.
 */
#include "output/DataReport.h"

#include <algorithm>

#include "common/Format.h"

namespace dunmor {

namespace {

constexpr const char* kNL = "\r\n";
const std::string kCopyRule(47, '_');

int ClampedClasses(int ndat) { return std::clamp(ndat, 0, kMaxClasses); }
// npop is only capped above, so a negative npop stays negative and every loop over subpopulations
// then runs zero times.
int ClampedPops(int npop) { return std::min(static_cast<int>(npop), kMaxPops); }

std::string F2(float v) { return Format(v, "0.00"); }
std::string F3(float v) { return Format(v, "0.000"); }
std::string W3(float v) { return Format(v, "00.000"); }

// Blanks before a class's phi in the printed report, left and right column.
std::string ReportPadLeft(float p)
{
    // Two blanks for -10 < p < 0, three for 0 <= p < 10, two for 10 and above, none at -10 or
    // below: -1.50 and 12.00 get two, 2.00 gets three.
    if (p <= -10) return "";
    if (p < 0) return "  ";
    if (p < 10) return "   ";
    return "  ";
}
std::string ReportPadRight(float q) { return (q >= 0 && q < 10) ? "  " : ""; }

std::string ReportEntry(const SampleDoc& doc, int i)
{
    return F2(doc.data.phi[i]) + "\t" + W3(doc.data.wt[i]) + "\t" + W3(doc.data.cumwt[i]);
}

std::string ReportPopLine(int k, float mode, float disp, float frac)
{
    // A mode that is not negative gets one extra blank and such a dispersion five blanks instead
    // of four, so a minus sign takes a blank's place.
    return "     " + std::to_string(k) + "\t" + (mode >= 0 ? " " : "") + F2(mode) + "\t" +
           (disp >= 0 ? "     " : "    ") + F2(disp) + "\t\t   " + F2(frac);
}

std::string ReportAverages(const FractionSummary& s)
{
    // With no averages, dashes stand in the same columns as the numbers would.
    if (!s.hasAverages) return "   Ave.\t  --.--\t     --.--\t\t    --.--";
    return "   Ave.\t" + std::string(s.aveMode >= 0 ? " " : "") + F2(s.aveMode) + "\t" +
           (s.aveDisp >= 0 ? "     " : "    ") + F2(s.aveDisp) + "\t\t   " + F2(s.total);
}

}  // namespace

std::vector<ClassRow> PairRows(int ndat)
{
    const int n = ClampedClasses(ndat);
    // Rounding up puts the odd class on the left: ndat 7 gives h 4 and rows (1,5), (2,6), (3,7),
    // (4,0); ndat 0 gives no rows.
    const int h = (n + 1) / 2;
    std::vector<ClassRow> rows;
    for (int r = 1; r <= h; ++r) rows.push_back({r, h + r <= n ? h + r : 0});
    return rows;
}

FractionSummary SummariseFractions(const SampleDoc& doc)
{
    FractionSummary s;
    float modeSum = 0, dispSum = 0;
    for (int k = 1; k <= ClampedPops(doc.fit.npop); ++k) {
        s.total += doc.fit.pfrac[k];
        modeSum += doc.fit.pfrac[k] * doc.fit.pmode[k];
        dispSum += doc.fit.pfrac[k] * doc.fit.pdisp[k];
    }
    // A total of 0 or below leaves hasAverages false and both averages 0, so nothing divides by
    // zero.
    if (s.total > 0) {
        s.hasAverages = true;
        s.aveMode = modeSum / s.total;
        s.aveDisp = dispSum / s.total;
    }
    return s;
}

std::vector<std::string> ModelTitleLines(const ModelOptions& options)
{
    std::vector<std::string> lines;
    // Each option is tested on its own, so several selected options give several titles.
    if (options.opLN) lines.push_back("Log Normal Parameters");
    if (options.opDunfra) lines.push_back("Dunfra Parameters");
    if (options.opDunmor) lines.push_back("Dunmor Parameters");
    return lines;
}

std::string DataCopyRow(const SampleDoc& doc, const ClassRow& row)
{
    const float p = doc.data.phi[row.left];
    // The left phi gets one blank and the right phi two when in 0..10; negative or two-digit phi
    // get none.
    std::string line = (p >= 0 && p < 10 ? " " : "") + F2(p) + "\t" + W3(doc.data.wt[row.left]);
    if (row.right > 0) {
        const float q = doc.data.phi[row.right];
        line += "\t\t" + std::string(q >= 0 && q < 10 ? "  " : "") + F2(q) + "\t" +
                W3(doc.data.wt[row.right]);
    }
    return line;
}

std::string DataReportRow(const SampleDoc& doc, const ClassRow& row)
{
    std::string line = ReportPadLeft(doc.data.phi[row.left]) + ReportEntry(doc, row.left);
    if (row.right > 0)
        line += "\t\t" + ReportPadRight(doc.data.phi[row.right]) + ReportEntry(doc, row.right);
    return line;
}

std::string DataCopyText(const SampleDoc& doc, const std::string& fileTitle,
                         const ModelOptions& options)
{
    const std::string U = kCopyRule;
    std::string t;
    t += doc.data.title + ": " + doc.data.sample + kNL;
    t += "File: " + fileTitle + kNL + kNL;
    t += U + kNL + kNL;
    t += std::string("  Phi \tWeight\t\t  Phi \tWeight") + kNL;
    t += U + kNL + kNL;
    for (const ClassRow& row : PairRows(doc.data.ndat)) t += DataCopyRow(doc, row) + kNL;
    t += U + kNL + kNL;
    t += "\t\t\tTotal  = " + F3(doc.data.wtot) + kNL + kNL;
    for (const std::string& title : ModelTitleLines(options)) t += title + kNL;
    t += U + kNL + kNL;
    t += std::string("Subpop\tMode\tDispersion\tFraction") + kNL;
    t += U + kNL + kNL;
    const int npop = ClampedPops(doc.fit.npop);
    // With no subpopulations the text says so and has no averages line; otherwise the
    // subpopulation lines are followed by a blank line, a rule and the averages.
    if (npop < 1) {
        t += std::string("None Calculated...") + kNL;
    } else {
        for (int k = 1; k <= npop; ++k) {
            const float mode = doc.fit.pmode[k], disp = doc.fit.pdisp[k];
            t += "  " + std::to_string(k) + "\t" + (mode >= 0 ? " " : "") + F2(mode) + "\t" +
                 (disp >= 0 ? " " : "") + F2(disp) + "\t\t   " + F2(doc.fit.pfrac[k]) + kNL;
        }
        t += kNL;
        t += U + kNL + kNL;
        const FractionSummary s = SummariseFractions(doc);
        if (s.hasAverages)
            t += " Ave.\t" + std::string(s.aveMode >= 0 ? " " : "") + F2(s.aveMode) + "\t" +
                 (s.aveDisp >= 0 ? " " : "") + F2(s.aveDisp) + "\t\t   " + F2(s.total) + kNL;
        else
            t += std::string(" Ave.\t  --.--\t     --.--\t\t    --.--") + kNL;
    }
    t += U + kNL + kNL;
    return t;
}

std::vector<PageOp> DataReportPage(const SampleDoc& doc, const std::string& fileTitle,
                                   const ModelOptions& options)
{
    using Op = PageOp;
    std::vector<PageOp> ops;
    // Steps are appended in page order; each MoveX(100) before a Line or RuleTo brings the next
    // item back to the left margin.
    auto add = [&ops](PageOp op) { ops.push_back(std::move(op)); };

    add(Op::SetFont(12, true, false));
    add(Op::MoveX(100));
    add(Op::Line(doc.data.title + ": " + doc.data.sample));
    add(Op::SetFont(10, false, true));
    add(Op::MoveX(100));
    add(Op::Line("File: " + fileTitle));
    add(Op::MoveX(100));
    add(Op::MoveDown(20));
    add(Op::SetFont(10, false, false));
    add(Op::RuleTo(100, 500));
    add(Op::MoveX(100));
    add(Op::Columns(500));  // the class table and its total, within their rules
    add(Op::Line("  Phi \tWeight\tCum. Wt\t\t  Phi \tWeight\tCum. Wt"));
    add(Op::RuleTo(100, 500));
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    for (const ClassRow& row : PairRows(doc.data.ndat)) {
        add(Op::MoveX(100));
        add(Op::Line(DataReportRow(doc, row)));
    }
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    add(Op::RuleTo(100, 500));
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    add(Op::Line("\t\t\t\t\tTotal  = " + F3(doc.data.wtot)));
    add(Op::MoveX(100));
    add(Op::MoveDown(40));
    add(Op::SetFont(10, true, false));
    for (const std::string& title : ModelTitleLines(options)) {
        add(Op::MoveX(100));
        add(Op::Line(title));
    }
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    add(Op::SetFont(10, false, false));
    add(Op::RuleTo(100, 450));
    add(Op::MoveX(100));
    add(Op::Columns(450));  // the subpopulations and their averages
    add(Op::Line("Subpop\tMode\tDispersion\tFraction"));
    add(Op::RuleTo(100, 450));
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    const int npop = ClampedPops(doc.fit.npop);
    // With no subpopulations only the message is printed. Otherwise each subpopulation line is
    // followed by its own rule, and the averages line comes after the last one.
    if (npop <= 0) {
        add(Op::Line("None calculated..."));
    } else {
        for (int k = 1; k <= npop; ++k) {
            add(Op::MoveX(100));
            add(Op::Line(ReportPopLine(k, doc.fit.pmode[k], doc.fit.pdisp[k], doc.fit.pfrac[k])));
            add(Op::MoveX(100));
            add(Op::MoveDown(10));
            add(Op::RuleTo(100, 450));
            add(Op::MoveX(100));
            add(Op::MoveDown(10));
        }
        add(Op::Line(ReportAverages(SummariseFractions(doc))));
    }
    add(Op::MoveX(100));
    add(Op::MoveDown(10));
    // This closing rule is added in both cases, after the message or after the averages.
    add(Op::RuleTo(100, 450));
    return ops;
}

}  // namespace dunmor
