#pragma once
// The linear least-squares fit of the subpopulation fractions to the class weights, and the
// composite curve, subtraction curve and residual figures that follow from it. Reporting
// follows the rule in analysis/Models.h.
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Gauss-Jordan elimination with full pivoting of anorm x = brhs for the first npop unknowns,
// in single precision; the solution goes to bsol(1..npop, 1), anorm is left unchanged. Pivots
// are searched row by row, column by column, ties going to the element met last. Sets ierrls
// to 1 for a singular matrix (a zero pivot or a column chosen twice), else 0. Throws RunError
// ("Overflow") when the elimination leaves the single range.
void GaussJordan(SampleDoc& doc);

// GaussJordan with its own report: a failure shows "GetSolution error:", two line breaks and
// the description (information icon, program title), and then counts as a singular system
// (ierrls 1), so that no caller goes on with a half-eliminated solution.
void GetSolution(SampleDoc& doc, Reporter& reporter);

// The fractions from the solution bsol(1..n, 1): a fixed pfix replaces its solution, a
// solution that is not positive becomes 1e-10, and all are divided by fsum when fsum exceeds 1.
void FitFractions(SampleDoc& doc, int n);

enum class LsStatus {
    Done,      // fractions, curves, gcomp, gsub, absres and sqres are new
    Singular,  // ierrls is 1; nothing changed, no message shown (the caller reports it)
    Failed,    // "LeastSquares error:" was shown; bCPerr is False again
};

// Fits the fractions: normal equations over all classes from pbasis and wt, GetSolution, the
// fractions (a fixed pfix replaces its solution; a solution that is not positive becomes
// 1e-10; all are divided by fsum when fsum exceeds 1), the curves with the new fractions
// (only curve ipop while boptsel is set), then gcomp, gsub and the residuals absres and sqres
// over trcoarse <= gphi <= trfine. With bskipls 1 the fractions and curves stay as read, the
// flag becomes 0 and only gcomp, gsub and the residuals are rebuilt. A failure (a curve that
// cannot be computed, which CalcPop has reported, or any other run-time error) shows
// "LeastSquares error:", two line breaks and the description, and resets bCPerr.
LsStatus LeastSquares(SampleDoc& doc, Reporter& reporter);

}  // namespace dunmor
