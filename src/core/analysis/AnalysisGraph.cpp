/*
 * Builds the analysis chart as plain data. Axes and PlotStart fix the y range and the first grid
 * index, and PlotSpline samples each shown curve from there through CurveValue. The curve buttons
 * flip show flags that ShowFlag finds, and FlagOf is a template so that one switch serves both the
 * writable and the read-only ShowFlag. PointerMove maps a pointer position to a phi, stores it in
 * phicur and builds the tip from PlainNumber and SizeText.
 */
#include "analysis/AnalysisGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Format.h"
#include "common/NumVal.h"

namespace dunmor {

int CurveColor(CurveId curve)
{
    switch (curve) {
    case CurveId::Labels: return 15;
    case CurveId::Pop1: return 13;
    case CurveId::Pop2: return 11;
    case CurveId::Pop3: return 10;
    case CurveId::Pop4: return 9;
    case CurveId::Pop5: return 6;
    case CurveId::Pop6: return 3;
    case CurveId::Composite: return 14;
    case CurveId::Subtraction: return 12;
    case CurveId::Data: return 15;
    }
    // A value outside the enumerators falls back to the label colour.
    return 15;
}

SeriesStyle CurveStyleOf(CurveId curve)
{
    return curve == CurveId::Data ? SeriesStyle::Data : SeriesStyle::BoldLine;
}

namespace {

template <typename Doc>
auto* FlagOf(Doc& doc, CurveId curve)
{
    switch (curve) {
    // The cast gives the null the pointer type of the other branches, so auto deduces int* for a
    // writable doc and const int* for a const one.
    case CurveId::Labels: return static_cast<decltype(&doc.show.bshowdat)>(nullptr);
    case CurveId::Composite: return &doc.show.bshowcomp;
    case CurveId::Subtraction: return &doc.show.bshowsub;
    case CurveId::Data: return &doc.show.bshowdat;
    // Pop1..Pop6 have the values 1..6, so the enumerator is the bshowpop index.
    default: return &doc.show.bshowpop[static_cast<int>(curve)];
    }
}

}  // namespace

int* ShowFlag(SampleDoc& doc, CurveId curve) { return FlagOf(doc, curve); }

int ShowFlag(const SampleDoc& doc, CurveId curve)
{
    const int* f = FlagOf(doc, curve);
    return f ? *f : 0;
}

AxisRange Axes(const SampleDoc& doc)
{
    // Both limits start at 0, so only a negative subtraction value lowers ymin, and an all-zero
    // grid still gets a top of 10.
    float ymin = 0, ymax = 0;
    // A count above kMaxPops, or below 0, cannot reach past the subpopulation columns.
    const int npop = std::clamp<int>(doc.fit.npop, 0, kMaxPops);
    for (int j = 1; j <= kGridPoints; ++j) {
        if (doc.fit.gsub[j] < ymin) ymin = doc.fit.gsub[j];
        if (doc.fit.gwt[j] > ymax) ymax = doc.fit.gwt[j];
        if (doc.fit.gcomp[j] > ymax) ymax = doc.fit.gcomp[j];
        for (int k = 1; k <= npop; ++k)
            if (doc.fit.gpop[j][k] > ymax) ymax = doc.fit.gpop[j][k];
    }
    float top = 100;
    // A ymax of 23.4 gives a top of 30; anything above 90 gives 100, even a value above 100.
    for (int t = 10; t <= 90; t += 10) {
        if (ymax <= static_cast<float>(t)) {
            top = static_cast<float>(t);
            break;
        }
    }
    return {ymin, top};
}

int PlotStart(const SampleDoc& doc)
{
    int k0 = 0;
    for (int k = 1; k <= kGridPoints; ++k) {
        if (doc.fit.gphi[k] == doc.show.phiorg) {
            k0 = k;
            break;
        }
    }
    // No exact match, or a match at an index such as 250, plots from 200 so that index 200 + 320
    // is still on the grid.
    if (k0 == 0 || k0 > kPlotStartCap) k0 = kPlotStartCap;
    return k0;
}

namespace {

float CurveValue(const SampleDoc& doc, CurveId curve, int j)
{
    switch (curve) {
    case CurveId::Labels: return 0;
    case CurveId::Composite: return doc.fit.gcomp[j];
    case CurveId::Subtraction: return doc.fit.gsub[j];
    case CurveId::Data: return doc.fit.gwt[j];
    default: return doc.fit.gpop[j][static_cast<int>(curve)];
    }
}

constexpr CurveId kChartOrder[] = {CurveId::Pop1, CurveId::Pop2, CurveId::Pop3,
                                   CurveId::Pop4, CurveId::Pop5, CurveId::Pop6,
                                   CurveId::Composite, CurveId::Subtraction, CurveId::Data};

}  // namespace

PlotDescription PlotSpline(const SampleDoc& doc, std::string_view text2, std::string_view text3)
{
    PlotDescription p;
    p.title = std::string(text2) + ": " + std::string(text3);
    p.markerEvery = 10;
    p.labelEvery = 20;  // one label a phi
    const AxisRange axes = Axes(doc);
    p.range = ValueRange{axes.yAxisMin, axes.yAxisMax};
    p.area = PlotAreaRule::Analysis;
    const int k0 = PlotStart(doc);

    p.labels.clear();
    p.labels.reserve(kPlotPoints);
    // Every point gets a label; labelEvery decides which ones the chart prints.
    for (int i = 0; i < kPlotPoints; ++i) p.labels.emplace_back(Format(doc.fit.gphi[k0 + i], "0"));
    p.sets.clear();
    // The zero label set goes first, so the curve sets follow it at index 1 onward.
    p.sets.push_back({std::vector<float>(kPlotPoints, 0.0f), CurveColor(CurveId::Labels),
                      CurveStyleOf(CurveId::Labels)});

    for (CurveId c : kChartOrder) {
        // Only a flag of exactly 1 draws its curve.
        if (ShowFlag(doc, c) != 1) continue;
        PlotSeries s;
        s.colour = CurveColor(c);
        s.style = CurveStyleOf(c);
        s.values.reserve(kPlotPoints);
        for (int i = 0; i < kPlotPoints; ++i) s.values.push_back(CurveValue(doc, c, k0 + i));
        p.sets.push_back(std::move(s));
    }
    return p;
}

const std::array<ControlTexts, kCurveButtons>& CurveButtonTexts()
{
    static const std::array<ControlTexts, kCurveButtons> texts{{
        {"cmdDat", "Data", "Press to display/remove data curve"},
        {"cmdP1", "Pop 1", "Press to display/remove subpopulation 1 curve"},
        {"cmdP2", "Pop 2", "Press to display/remove subpopulation 2 curve"},
        {"cmdP3", "Pop 3", "Press to display/remove subpopulation 3 curve"},
        {"cmdP4", "Pop 4", "Press to display/remove subpopulation 4 curve"},
        {"cmdP5", "Pop 5", "Press to display/remove subpopulation 5 curve"},
        {"cmdP6", "Pop 6", "Press to display/remove subpopulation 6 curve"},
        {"cmdPCom", "Composite", "Press to display/remove subpopulation composite curve"},
        {"cmdPSub", "Subtraction", "Press to display/remove subtraction (residual) curve"},
        {"cmdPClear", "Clear", "Clear plot"},
    }};
    return texts;
}

bool CurveButtonEnabled(CurveButton button, int npop)
{
    switch (button) {
    case CurveButton::Data:
    case CurveButton::Clear: return true;
    case CurveButton::Composite: return npop > 1;
    case CurveButton::Subtraction: return npop > 0;
    // Pop k has the value k, so Pop 3 is enabled from npop 3 upward.
    default: return static_cast<int>(button) <= npop;
    }
}

void ClearCurves(SampleDoc& doc)
{
    doc.show.bshowdat = 0;
    for (int k = 1; k <= kMaxPops; ++k) doc.show.bshowpop[k] = 0;
    doc.show.bshowcomp = 0;
    doc.show.bshowsub = 0;
}

void CurveButtonClick(SampleDoc& doc, CurveButton button)
{
    if (button == CurveButton::Clear) {
        ClearCurves(doc);
        return;
    }
    // CurveButton and CurveId share their order for the nine curves.
    const CurveId curve = button == CurveButton::Data ? CurveId::Data
                                                      : static_cast<CurveId>(static_cast<int>(button));
    // Clear has already returned, so the curve is never Labels and the flag is never null; Data
    // needs its own mapping because it is first among the buttons and last among the curves.
    int* flag = ShowFlag(doc, curve);
    *flag = *flag == 0 ? 1 : 0;
}

std::string PlainNumber(float value)
{
    if (value == 0) return "0";
    char buf[32];
    // %.7G keeps seven significant digits: 1234.5 stays 1234.5, 0.00001 becomes 1E-05 and 12345678
    // becomes 1.234568E+07.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string s = buf;
    // Exponent form as 1E-05 / 1E+07, the point as the user's separator.
    const size_t e = s.find('E');
    std::string mant = e == std::string::npos ? s : s.substr(0, e);
    std::string expo = e == std::string::npos ? "" : s.substr(e);
    for (char& c : mant)
        if (c == '.') c = DecimalSeparator();
    return mant + expo;
}

std::string SizeText(float phi)
{
    // Phi 2 gives 0.25 mm, shown as "0.250" in the third band.
    const double mm = std::pow(2.0, -static_cast<double>(phi));
    if (phi <= -3.32f) return " (" + Format(mm, "0.0") + " mm)";
    if (phi <= 0) return " (" + Format(mm, "0.00") + " mm)";
    if (phi <= 7.5f) return " (" + Format(mm, "0.000") + " mm)";
    // Phi 8 gives 0.00390625 mm, shown as 3906 nm.
    return " (" + Format(mm * 1000000.0, "0") + " nm)";
}

PointerReadout PointerMove(SampleDoc& doc, float X, double chartWidth, double yAxisMin)
{
    PointerReadout r;
    // The phi under the pointer depends on the width alone.
    const PlotArea e = PlotAreaTwips(PlotAreaRule::Analysis, chartWidth, 0, yAxisMin);
    const double span = e.right - e.left;
    // A chart too narrow for a plot area has no phi under the pointer.
    if (span == 0 || !std::isfinite(span)) return r;
    // The span stands for 16 phi: a pointer at the middle of the plot area reads phiorg + 8.
    const double phi = doc.show.phiorg + 16.0 * (X - e.left) / span;
    // A value beyond the float range would not fit into phicur, so it returns no read-out.
    if (!std::isfinite(phi) || std::fabs(phi) > 3.0e38) return r;
    doc.show.phicur = static_cast<float>(phi);
    // Half a phi of margin is allowed on each side; phicur keeps the value even when the tip is
    // not shown.
    if (doc.show.phicur < doc.show.phiorg - 0.5f || doc.show.phicur > doc.show.phiorg + 16.5f) return r;
    r.inside = true;
    r.toolTip = "Phi = " + Format(doc.show.phicur, "0.00") + " " + PlainNumber(X) + SizeText(doc.show.phicur);
    return r;
}

std::optional<int> CoarseBinScroll(int value, bool analysisViewShown)
{
    // A value of 0 and a hidden analysis view both give no scroll.
    if (value == 0 || !analysisViewShown) return std::nullopt;
    return value;
}

}  // namespace dunmor
