#pragma once
// The three distribution models: the curve of one subpopulation on the analysis grid and the
// conversion of the dispersions when the model changes.
//
// Error reporting in the analysis procedures follows one rule: a message that a procedure
// shows from inside itself and after which its caller goes on ("CalcPop error: ...",
// "LeastSquares error:", "GetSolution error:", "Matrix singularity problem") is shown through
// the Reporter passed in; a failure that ends the caller's own procedure is thrown as
// RunError, for the caller's report ("Fit error:", "Calculate error:", "opLN error:" ...).
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

inline constexpr int kModelNone = 0;
inline constexpr int kModelLogNormal = 1;
inline constexpr int kModelDunfra = 2;
inline constexpr int kModelDunmor = 3;

// Computes the curve of subpopulation doc.run.ipop under doc.fit.imodel from its mode, dispersion and
// fraction: clamps and writes back pdisp(ipop), writes pshift(ipop), gpop(1..521, ipop) (summing
// to pfrac 100 nstep) and pbasis(1..ndat, ipop) (the curve at the class centres for a fraction
// of 1, at least 1e-10). Other subpopulations are not touched. Throws RunError: "Division by
// zero" for a fraction of 0, an unknown model or a curve that is 0 everywhere; "Overflow" for
// a power beyond the double range (a very large gamma) or a value beyond the single range.
// What was written before the failure stays.
void CalcPopCurve(SampleDoc& doc);

// CalcPopCurve with its own report: on failure shows "CalcPop error: " + description
// (information icon, program title) and sets bCPerr. Returns false on failure; the caller
// makes its own report and resets bCPerr.
bool CalcPop(SampleDoc& doc, Reporter& reporter);

// Lognormal sigma to the fragmentation exponent gamma: -1 + 0.1 / (sigma - 0.01)^2, kept
// within -0.9999..5.
float SigmaToGamma(float sigma);
// Gamma to sigma: sqrt(0.1 / (gamma + 1)) + 0.01. Throws RunError for gamma -1 ("Division by
// zero") or below ("Invalid procedure call or argument").
float GammaToSigma(float gamma);

// Switches the sample to model `model` (1..3): from a fragmentation model to lognormal every
// dispersion 1..npop is converted gamma -> sigma, from lognormal to a fragmentation model
// sigma -> gamma; between the two fragmentation models and from model 0 nothing is converted.
// Modes, fractions and shifts stay. A conversion that fails throws RunError and leaves every
// dispersion and imodel as they were.
void SwitchModel(SampleDoc& doc, int model);

}  // namespace dunmor
