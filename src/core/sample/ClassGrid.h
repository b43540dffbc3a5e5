#pragma once
// The document side of the reset and of the three class grids: full phi (26 classes),
// half phi (51 classes) and millimetre sieves entered into half-phi classes. The window
// handlers call these and then set their controls.
#include "sample/SampleDoc.h"

namespace dunmor {

// Resets the document: every array to 0, the counters, flags, limits, texts and the tare
// table. Leaves the coarse bin phiorg (the window takes it from its label), the nine
// statistics, bCum, phicur, icur and ierropt as they are.
void ClearDocument(SampleDoc& doc);

// True when the sample holds weights (wtot not 0).
inline bool HasData(const SampleDoc& doc) { return doc.data.wtot != 0; }

// Class labels of the two grids, for classes 1..26 and 1..51.
void FullPhiLabels(SampleDoc& doc);
void HalfPhiLabels(SampleDoc& doc);

// The analysis grid of an empty sample: gphi(j) from the first class centre phi(1) + phioff,
// 0.05 apart, the same points Spline builds.
void EmptyAnalysisGrid(SampleDoc& doc);

// Full Phi for an empty sample: 26 classes, nstep 20, phioff -0.5, labels and empty grid.
void SetUpFullPhi(SampleDoc& doc);
// Half Phi for an empty sample: 51 classes, nstep 10, phioff -0.25, labels and empty grid.
void SetUpHalfPhi(SampleDoc& doc);
// Non Standard: 51 half-phi classes for millimetre sieves; the analysis grid is not touched.
void SetUpNonStandard(SampleDoc& doc);

// Full Phi on 51 half-phi classes: full class -10 keeps half class -10, every other full
// class i takes the two half classes i - 11.5 and i - 11; totals rebuilt. Nothing happens
// when the sample is already on 26 classes.
void ConvertToFullPhi(SampleDoc& doc);

// Half Phi on 26 full-phi classes, in three steps so the window can show the total and
// enable the spline command between them:
// 1. the weights become weight percent, wtot 100 (throws "Division by zero" when wtot is 0);
void HalfPhiPercent(SampleDoc& doc);
// 2. Spline(doc) interpolates the 26 classes onto the grid (called by the caller);
// 3. half class i takes half the curve at grid point 1 + 10 (i - 1); totals rebuilt, so the
//    new total comes near 100; ndat 51, nstep 10, phioff -0.25.
void HalfPhiFromCurve(SampleDoc& doc);

// wtot and cumwt(1..ndat) from the weights.
void RebuildTotals(SampleDoc& doc);

}  // namespace dunmor
