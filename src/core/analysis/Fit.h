#pragma once
// The fit sequence (sort, curves, fractions, statistics of the analysed range), the captions
// of the goodness-of-fit labels, and the truncation of the tails. Reporting follows the rule
// in analysis/Models.h.
#include <string>

#include "common/Reporter.h"
#include "output/GraphicalMeasures.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Orders subpopulations 1..npop by ascending mode (Shell sort, stopping each inner pass at
// the first pair in order). Only pmode, pdisp and pfrac move; pfix, pshift and the display
// flags stay with their position.
void SortByMode(SampleDoc& doc);

// The weighted figures of the data curve over the grid points strictly inside
// trcoarse..trfine.
struct RangeStatistics {
    float weight = 0;   // W, the sum of gwt in the range
    double mean = 0;    // weighted mean phi
    double sd = 0;      // weighted standard deviation, W standing for the count
    Percentiles percentiles;  // phi of the last point whose running fraction is <= P; 0 if none
};

// Computes the range statistics and stores the nine graphical measures md .. kg. Throws
// RunError: "Division by zero" when W is 0 or 1 or a measure's divisor (phi84 - phi16,
// phi95 - phi5, phi75 - phi25) is 0, "Invalid procedure call or argument" for a negative
// variance. The measures before the failing one are stored, the later ones keep their values.
RangeStatistics FitStatistics(SampleDoc& doc);

enum class FitStatus {
    Ok,         // refresh the labels (FitLabelCaptions), the table and the graph
    Singular,   // "Matrix singularity problem" was shown, ierrls is 0 again; keep the screen
    Failed,     // LeastSquares has shown its error; keep the screen
};

struct FitResult {
    FitStatus status = FitStatus::Ok;
    RangeStatistics stats;  // valid when status is Ok
};

// The computing part of the window's Fit: SortByMode, CalcPop for ipop = 1..npop,
// LeastSquares, FitStatistics. A singular system shows "Matrix singularity problem" (OK
// button, no icon, program title) and returns Singular. Throws RunError for a failure that
// ends Fit, with bCPerr already reset: the description is empty after a failed curve (CalcPop
// has shown its own message), else that of the statistics' failure. The caller shows
// "Fit error:", two line breaks and the description.
FitResult FitCore(SampleDoc& doc, Reporter& reporter);

// The five captions of the goodness-of-fit frame.
struct FitLabels {
    std::string labC, labF, labP, labR, labG;
};
// Before the first fit.
FitLabels InitialFitLabels();
// After a fit: tails, range, residuals, and the mean and standard deviation of the range.
FitLabels FitLabelCaptions(const SampleDoc& doc, const RangeStatistics& stats);

// The analysed range from the typed limits, clamped in this order: coarse at least -10, fine
// at most 15, coarse at most fine - 1, fine at least coarse + 1.
struct TruncationLimits {
    float coarse, fine;
};
TruncationLimits ClampTruncation(float coarse, float fine);

// Sets trcoarse and trfine from the typed limits (ClampTruncation) and computes the tails:
// wtcoarse and wtfine, the weight per cent of the data curve strictly coarser than trcoarse
// and strictly finer than trfine. The caller shows the clamped limits and refits.
void Truncate(SampleDoc& doc, float coarse, float fine);

}  // namespace dunmor
