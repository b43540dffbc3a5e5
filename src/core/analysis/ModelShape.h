#pragma once
// The unscaled curve of one subpopulation (the first step of CalcPop), shared by CalcPop and
// the search's trial step, which keeps it between the two curve computations of a trial.
#include <array>

#include "sample/SampleDoc.h"

namespace dunmor {

// Points stored past point 521, so that loops may run in whole blocks of eight points.
inline constexpr int kShapePad = 8;

// The least class value of a curve (pbasis): a class the curve does not reach has it.
inline constexpr float kClassFloor = 1e-10f;

struct CurveShape {
    // f(j) on [lo, hi]; every point outside is +0 (and not necessarily stored, except the
    // kShapePad points after hi, which hold +0). hi < lo for a curve that is 0 everywhere.
    std::array<float, 522 + kShapePad> f;
    int lo = 1, hi = 0;
    double sum = 0;   // f(1) + ... + f(521), in ascending order
    float peak = 0;   // the largest f(j)
};

// The dispersion that CalcPop writes back for `model`; any other model keeps it.
float ClampedDispersion(int model, float disp);

// The mode shift of a model for a clamped dispersion: 0 for lognormal.
float ModeShift(int model, float disp);

// The fragmentation models' mode-independent term of ln v at each grid point, -3 gphi(j) ln 2,
// computed once for a grid.
void GridLogSizes(const std::array<float, 522>& gphi, std::array<double, 522>& out);

// Whether gphi(1..521) never decreases.
bool GridAscends(const std::array<float, 522>& gphi);

// The curve of `model` at `mode` for the clamped dispersion `disp` and its shift on the grid
// gphi. `logSizes` (GridLogSizes of gphi, with `ascends` GridAscends) may be null; it only
// spares the work. Throws RunError as CalcPop does for a curve that cannot be computed; an
// unknown model gives a curve that is 0 everywhere.
void ComputeShape(int model, float mode, float disp, float shift, const std::array<float, 522>& gphi,
                  const std::array<double, 522>* logSizes, bool ascends, CurveShape& out);

// Sum of a curve on the grid: 1000 at half phi, 2000 at full phi.
inline double GridTotal(const SampleDoc& doc) { return doc.data.ndat == 51 ? 1000.0 : 2000.0; }

// Whether every f(j) times `scale` is a positive-or-zero value within the single range, so
// that the checked scaling cannot fail and every point outside the curve stays +0.
bool ScalesSafely(const CurveShape& shape, double scale);

// CalcPop's steps 2 and 3 for subpopulation k: gpop(1..521, k) scaled to pfrac(k) times
// GridTotal, then pbasis(1..ndat, k). Throws RunError as CalcPop does; what was written
// before a failure stays.
void ScaleIntoCurve(SampleDoc& doc, int k, const CurveShape& shape);

}  // namespace dunmor
