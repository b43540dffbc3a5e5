#include "analysis/Calculate.h"

#include "analysis/Spline.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"
#include "sample/WeightEntry.h"

namespace dunmor {

bool CalculateCore(SampleDoc& doc, Reporter& reporter)
{
    if (doc.ndat < 0 || doc.ndat > kMaxClasses) throw RunError(kInvalidCall);
    // The weights become percentages; the total and running sums say so too.
    Normalise(doc);

    bool interpolated = true;
    try {
        Spline(doc);
    } catch (const RunError& e) {
        interpolated = false;
        ShowError(reporter, "Spline", e.Description(), 2);
    }

    if (doc.bskipls != 1)
        for (int k = 1; k <= doc.npop && k <= kMaxPops; ++k) doc.pfrac[k] = 1;
    doc.bshowdat = 1;
    return interpolated;
}

}  // namespace dunmor
