/*
 * Builds the subpopulation table's texts and its button enabling from the fit parameters, and
 * turns cell entries into edits, additions or deletions of subpopulations. SubPops combines
 * SubPopsContent and SubPopsEnablingFor and sets bshowpop to match npop. ApplyEntry changes pmode,
 * pdisp, pfrac, pfix and npop. For a new column it fills the missing parameter with
 * EstimateDispersion or EstimateMode, and it puts the column back when those throw RunError.
 * AddAtPointer and DeleteAtPointer turn the pointer position phicur into such an entry. All
 * parameter arrays are indexed 1..kMaxPops.
 */
#include "analysis/SubPops.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisGraph.h"
#include "analysis/Models.h"
#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

std::string ModelParametersCaption(int imodel)
{
    switch (imodel) {
    case kModelLogNormal: return "Log Normal Parameters";
    case kModelDunfra: return "Dunfra Parameters";
    case kModelDunmor: return "Dunmor Parameters";
    // The empty caption tells the window to leave Label4 as it is.
    default: return "";
    }
}

SubPopsTable SubPopsContent(const SampleDoc& doc)
{
    SubPopsTable t;
    t.label4 = ModelParametersCaption(doc.fit.imodel);
    auto& c = t.cells;
    c[0][0] = "Subpop.";
    c[kRowMode][0] = "Mode (phi)";
    c[kRowDisp][0] = "Dispersion";
    c[kRowShift][0] = "Shift";
    c[kRowFrac][0] = "Fraction";
    for (int k = 1; k <= kMaxPops; ++k) c[0][k] = Format(static_cast<float>(k), "0");
    c[0][kAveCol] = "Ave.";

    // The clamp keeps an out-of-range npop from indexing past the arrays; a negative npop gives no
    // columns.
    const int n = std::clamp<int>(doc.fit.npop, 0, kMaxPops);
    // The averages are weighted by fraction. For example, modes 2 and 4 with fractions 0.25 and
    // 0.75 give sm = 0.5 + 3 = 3.5 and f = 1, so the average mode is 3.5.
    float sm = 0, sd = 0, ss = 0, f = 0;
    for (int k = 1; k <= n; ++k) {
        sm += doc.fit.pmode[k] * doc.fit.pfrac[k];
        sd += doc.fit.pdisp[k] * doc.fit.pfrac[k];
        ss += doc.fit.pshift[k] * doc.fit.pfrac[k];
        f += doc.fit.pfrac[k];
    }
    // When the fractions sum to 0, the weighted sums are shown undivided rather than divided by
    // zero.
    if (f != 0 && n > 0) {
        sm /= f;
        sd /= f;
        ss /= f;
    }
    for (int k = 1; k <= kMaxPops; ++k) {
        if (k > n) continue;  // empty column: empty texts
        c[kRowMode][k] = Format(doc.fit.pmode[k], "0.00");
        c[kRowDisp][k] = Format(doc.fit.pdisp[k], "0.00");
        c[kRowShift][k] = Format(doc.fit.pshift[k], "0.00");
        c[kRowFrac][k] = Format(doc.fit.pfrac[k], "0.00");
    }
    c[kRowMode][kAveCol] = Format(sm, "0.00");
    c[kRowDisp][kAveCol] = Format(sd, "0.00");
    c[kRowShift][kAveCol] = Format(ss, "0.00");
    // The fraction column shows the total of the fractions, not their mean.
    c[kRowFrac][kAveCol] = Format(f, "0.00");
    return t;
}

SubPopsEnabling SubPopsEnablingFor(int npop)
{
    SubPopsEnabling e;
    for (int k = 1; k <= kMaxPops; ++k) e.popButton[k] = CurveButtonEnabled(static_cast<CurveButton>(k), npop);
    e.subtraction = CurveButtonEnabled(CurveButton::Subtraction, npop);
    // Enabled once any subpopulation exists; the window leaves it unchanged when false.
    e.saveAsParameters = npop > 0;
    e.composite = CurveButtonEnabled(CurveButton::Composite, npop);
    return e;
}

SubPopsResult SubPops(SampleDoc& doc)
{
    SubPopsResult r{SubPopsContent(doc), SubPopsEnablingFor(doc.fit.npop)};
    for (int k = 1; k <= kMaxPops; ++k) doc.show.bshowpop[k] = k <= doc.fit.npop ? 1 : 0;
    return r;
}

namespace {

float Sub(const SampleDoc& doc, int j)
{
    // Indices off the grid read as 0, so neighbours such as d - 1 or k ± nstep never leave the
    // arrays.
    return j >= 1 && j <= kGridPoints ? doc.fit.gsub[j] : 0.0f;
}

}  // namespace

float EstimateDispersion(const SampleDoc& doc, float mode)
{
    const float lo = mode - 0.1f, hi = mode + 0.1f;
    // If no grid point lies strictly within 0.1 of the mode, d stays 0 and is then raised to 180.
    int d = 0;
    for (int k = 1; k <= kGridPoints; ++k) {
        if (lo < doc.fit.gphi[k] && doc.fit.gphi[k] < hi) {
            d = k;
            break;
        }
    }
    if (d < 180) d = 180;

    // Coarser, then finer, as long as the residual does not rise.
    float prev = Sub(doc, d - 1);
    int klo = d - 1;
    for (int e = d - 1; e >= 1; --e) {
        if (doc.fit.gsub[e] > prev) break;
        prev = doc.fit.gsub[e];
        klo = e;
    }
    const int e0 = std::min(d + 1, kGridPoints);
    prev = doc.fit.gsub[e0];
    int khi = e0;
    for (int e = e0; e <= kGridPoints; ++e) {
        if (doc.fit.gsub[e] > prev) break;
        prev = doc.fit.gsub[e];
        khi = e;
    }

    // These are residual-weighted moments, with negative residuals counted as 0. For weights 1 at
    // phi 1 and 1 at phi 3: s0 = 2, s1 = 4, s2 = 10, q = 20 - 16 = 4, s = sqrt(4/4) = 1.
    float s0 = 0, s1 = 0;
    double s2 = 0;
    for (int k = klo; k <= khi; ++k) {
        const float g = doc.fit.gsub[k] < 0 ? 0.0f : doc.fit.gsub[k];
        const float x = doc.fit.gphi[k];
        s0 += g;
        s1 += g * x;
        s2 += static_cast<double>(g) * x * x;
    }
    if (s0 == 0) throw RunError(kDivisionByZero);
    double q = s2 * s0 - static_cast<double>(s1) * s1;
    // Rounding can leave q slightly below 0, which would make sqrt return NaN.
    if (q < 0) q = 0;
    const double s = std::sqrt(q / (static_cast<double>(s0) * s0));

    if (doc.fit.imodel == kModelDunfra || doc.fit.imodel == kModelDunmor) {
        const double w = s - 0.01;
        if (w == 0) throw RunError(kDivisionByZero);
        // For example, s = 0.11 gives w = 0.1 and gamma = -1 + 10 = 9, which is clamped to 5. A
        // smaller spread gives a larger gamma.
        double gamma = -1 + 0.1 / (w * w);
        if (gamma < -0.9999) gamma = -0.9999;
        if (gamma > 5) gamma = 5;
        return static_cast<float>(gamma);
    }
    return static_cast<float>(s);
}

float EstimateMode(const SampleDoc& doc)
{
    float best = 0, mode = 0;
    const int n = doc.data.nstep;
    // The range keeps k - n and k + n on the grid. Because of the strict comparison, the first
    // maximum wins, and since best starts at 0, a sum that is not positive is never chosen.
    for (int k = n; k <= kGridPoints - n; ++k) {
        const float t = Sub(doc, k - n) + Sub(doc, k) + Sub(doc, k + n);
        if (t > best) {
            best = t;
            mode = doc.fit.gphi[k];
        }
    }
    return mode;
}

namespace {

// The parameters of one column, to put back when adding there fails.
struct Slot {
    float mode, disp, frac, fix;
};
Slot Take(const SampleDoc& doc, int k)
{
    return {doc.fit.pmode[k], doc.fit.pdisp[k], doc.fit.pfrac[k], doc.fit.pfix[k]};
}
void Put(SampleDoc& doc, int k, const Slot& s)
{
    doc.fit.pmode[k] = s.mode;
    doc.fit.pdisp[k] = s.disp;
    doc.fit.pfrac[k] = s.frac;
    doc.fit.pfix[k] = s.fix;
}

// Removes subpopulation c: the later columns' modes, dispersions and fractions move down one;
// the fixed fractions stay with their columns.
void DeletePop(SampleDoc& doc, int c)
{
    // Expects 1 <= c <= npop. pfix is not shifted, so a fixed fraction stays with its column
    // number.
    doc.fit.npop = static_cast<int16_t>(doc.fit.npop - 1);
    for (int e = c; e <= doc.fit.npop; ++e) {
        doc.fit.pmode[e] = doc.fit.pmode[e + 1];
        doc.fit.pdisp[e] = doc.fit.pdisp[e + 1];
        doc.fit.pfrac[e] = doc.fit.pfrac[e + 1];
    }
    // Clears the freed last column so the table shows it empty.
    const int last = doc.fit.npop + 1;
    doc.fit.pmode[last] = 0;
    doc.fit.pdisp[last] = 0;
    doc.fit.pfrac[last] = 0;
}

SubNotice ProgramNotice(const char* text, MsgIcon icon = MsgIcon::None)
{
    return {text, kProgramTitle, icon};
}

}  // namespace

EntryResult ApplyEntry(SampleDoc& doc, int row, int col, std::string_view text)
{
    EntryResult r;
    // While boptsel is 1 the result keeps its defaults: Ignored, with no notice.
    if (doc.run.boptsel == 1) return r;
    if (col >= kAveCol) {
        r.status = EntryStatus::NoRefit;
        r.notice = ProgramNotice(kCannotChangeColumn);
        return r;
    }

    const float v = NumVal(text);
    const int npop = doc.fit.npop;
    // Column 0 holds the row headers: an entry there changes nothing.
    const bool existing = col >= 1 && col <= npop;
    // Any column past npop counts as empty, but the entry always fills column npop + 1. For
    // example, with npop = 2, typing in column 5 creates column 3.
    const bool empty = col > npop && npop < kMaxPops;
    const int n = npop + 1;
    // The column is saved so a failed estimate can put back exactly what was there.
    const Slot saved = empty ? Take(doc, n) : Slot{};

    try {
        if (row == kRowMode) {
            if (existing) {
                doc.fit.pmode[col] = v;
            } else if (empty) {
                // npop and created are set before the estimate runs, so the catch below knows to
                // undo them.
                doc.fit.npop = static_cast<int16_t>(n);
                r.created = true;
                doc.fit.pmode[n] = v;
                // The new subpopulation starts with fraction 1 and no fixed fraction.
                doc.fit.pfrac[n] = 1;
                doc.fit.pfix[n] = 0;
                doc.fit.pdisp[n] = EstimateDispersion(doc, v);
            }
        } else if (row == kRowDisp) {
            if (existing) {
                doc.fit.pdisp[col] = v;
                // Typing a dispersion releases the fixed fraction of that column.
                doc.fit.pfix[col] = 0;
            } else if (empty) {
                doc.fit.npop = static_cast<int16_t>(n);
                r.created = true;
                doc.fit.pdisp[n] = v;
                doc.fit.pfix[n] = 0;
                doc.fit.pfrac[n] = 1;
                doc.fit.pmode[n] = EstimateMode(doc);
            }
        } else if (row == kRowShift) {
            // Only a notice is given here; the status still becomes Refit below.
            r.notice = ProgramNotice(kCannotChangeShift);
        } else if (row == kRowFrac && existing) {
            if (v != 0) {
                doc.fit.pfrac[col] = v;
                // A nonzero fraction is also stored in pfix, which fixes it.
                doc.fit.pfix[col] = v;
            } else {
                DeletePop(doc, col);
                r.deleted = true;
                // After a deletion the table is rebuilt here, and its result goes back to the
                // window to apply before Fit.
                r.tableRefreshed = SubPops(doc);
            }
        }
    } catch (const RunError&) {
        if (r.created) {
            // Restores npop and column n to what they were before the entry.
            doc.fit.npop = static_cast<int16_t>(npop);
            Put(doc, n, saved);
            r.created = false;
        }
        r.status = EntryStatus::Failed;
        r.notice = SubNotice{kEntryFailedText, kEntryFailedTitle, MsgIcon::Exclamation};
        return r;
    }
    // Refit is returned even when nothing changed, for example for column 0 or a fraction typed
    // into an empty column.
    r.status = EntryStatus::Refit;
    return r;
}

PopupResult AddAtPointer(SampleDoc& doc)
{
    PopupResult p;
    p.entryText = Format(doc.show.phicur, "0.00");
    p.row = kRowMode;
    // When npop is kMaxPops this column is kAveCol, so the entry only gives the "Cannot change
    // this column" notice.
    p.col = doc.fit.npop + 1;
    p.entry = ApplyEntry(doc, *p.row, *p.col, p.entryText);
    return p;
}

PopupResult DeleteAtPointer(SampleDoc& doc, const std::array<std::string, kSubCols>& shownModes)
{
    PopupResult p;
    p.entryText = Format(doc.show.phicur, "0.00");
    const int n = std::clamp<int>(doc.fit.npop, 0, kMaxPops);
    for (int i = 1; i <= n; ++i) {
        // The match uses the modes as the table shows them, not the stored pmode values.
        const float a = NumVal(shownModes[i]);
        if (a - 0.1f < doc.show.phicur && doc.show.phicur < a + 0.1f) {
            p.entryText = "0";
            p.row = kRowFrac;
            p.col = i;
            p.entry = ApplyEntry(doc, kRowFrac, i, p.entryText);
            return p;
        }
    }
    // When no mode matches, no cell is selected and no entry is applied.
    p.notice = ProgramNotice(kNotFoundForDeletion, MsgIcon::Information);
    return p;
}

}  // namespace dunmor
