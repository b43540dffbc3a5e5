/*
 * Prepares a document for fitting: checks the class count, normalises weights, interpolates the
 * curve, resets fractions and shows the data.
 */
#include "analysis/Calculate.h"

#include "analysis/Spline.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"
#include "sample/WeightEntry.h"

namespace dunmor {

bool CalculateCore(SampleDoc& doc, Reporter& reporter)
{
    if (doc.data.ndat < 0 || doc.data.ndat > kMaxClasses) throw RunError(kInvalidCall);
    // The weights become percentages; the total and running sums say so too.
    Normalise(doc);

    bool interpolated = true;
    try {
        Spline(doc);
    } catch (const RunError& e) {
        interpolated = false;
        ShowError(reporter, "Spline", e.Description(), 2);
    }

    // Fractions start at 1 unless bskipls keeps those read from a file; LeastSquares later clears
    // that flag.
    if (doc.fit.bskipls != 1)
        for (int k = 1; k <= doc.fit.npop && k <= kMaxPops; ++k) doc.fit.pfrac[k] = 1;
    doc.show.bshowdat = 1;
    return interpolated;
}

}  // namespace dunmor
