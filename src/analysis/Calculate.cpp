/*
 * Turns the weights into percentages with running cumulative sums, runs the spline and shows its
 * failure instead of passing it on, sets fractions 1..npop to 1 unless bskipls is 1, and shows the
 * data curve.
 */
#include "analysis/Calculate.h"

#include "analysis/Spline.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"

namespace dunmor {

void CalculateCore(SampleDoc& doc, Reporter& reporter)
{
    if (doc.wtot == 0) throw RunError(kDivisionByZero);
    if (doc.ndat < 0 || doc.ndat > kMaxClasses) throw RunError(kInvalidCall);
    const float total = doc.wtot;
    float running = 0;
    for (int i = 1; i <= doc.ndat; ++i) {
        // With wtot 20, a weight of 5 becomes 25 and adds 25 to the running sum.
        doc.wt[i] = doc.wt[i] * 100 / total;
        running += doc.wt[i];
        doc.cumwt[i] = running;
    }
    // The weights are percentages now; the total and running sums say so too.
    doc.wtot = 100;

    try {
        Spline(doc);
    } catch (const RunError& e) {
        ShowError(reporter, "Spline", e.Description(), 2);
    }

    if (doc.bskipls != 1)
        for (int k = 1; k <= doc.npop && k <= kMaxPops; ++k) doc.pfrac[k] = 1;
    doc.bshowdat = 1;
}

}  // namespace dunmor
