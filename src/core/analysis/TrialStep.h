#pragma once
// One evaluation of the step search: the curve of the subpopulation being moved (CalcPop),
// then the fraction fit that recomputes that curve alone (LeastSquares while boptsel is set),
// done with less work and leaving the document exactly as those two calls would, to the last
// bit (its curves gpop, gcomp and gsub once Publish has written them). What a trial cannot
// change is kept between trials: the other subpopulations' curves and class values, the rows
// and columns of the normal equations of the curves that did not move, the composite and the
// residual terms and running sums away from the moved curve, and what the moved curve's
// classes off the curve (at the floor value) add to its column. The curve's unscaled shape is
// computed once per trial and only rescaled for the new fraction, recent shapes are kept for
// values the search returns to, and the sums run only where a curve is not zero (the points
// left out add exactly +0) and stop where nothing left to add could change them. The state
// and the kept shapes stay with the thread from one search to the next, so that a search
// reserves no memory of its own.
//
// The grid, the data curve, the class weights, the analysed range, the model and the number of
// subpopulations are read when the step is made; they stay as they are during a search (the
// chooser disables every command that changes them). Whatever the fast path cannot vouch for
// (a curve or a fit that fails, a scale that could leave the single range, fit settings other
// than the search's) goes through CalcPop and LeastSquares themselves, and the kept state is
// read again from the document afterwards.
#include <array>
#include <cstdint>
#include <memory>

#include "analysis/ModelShape.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

class TrialStep {
public:
    explicit TrialStep(SampleDoc& doc);
    ~TrialStep();
    TrialStep(const TrialStep&) = delete;
    TrialStep& operator=(const TrialStep&) = delete;

    // Curve k at its current mode and dispersion, then the fractions, with ipop k. False for a
    // singular system; throws RunError("") for a failure that CalcPop or LeastSquares has
    // already reported. With writeCurves false the document's curves gpop, gcomp and gsub wait
    // for Publish (every other value is written at once); the search writes them only where
    // its progress observer lets something read them.
    bool Evaluate(int k, Reporter& reporter, bool writeCurves = true);

    // The document's curves gpop, gcomp and gsub as the last evaluation left them; also done
    // before a plain computation reads them, and when the step ends.
    void Publish();

    // The state of this thread's trial steps and room for every kept shape, made and touched
    // once, so that the thread's first search meets no page faults; later calls do nothing.
    // Run where a search may follow (the fit), not by a search.
    static void Reserve();

private:
    struct State;
    bool Plain(int k, Reporter& reporter);
    bool FitAfterFirstCurve(int k, const CurveShape& shape, double scale,
                            const std::array<float, 52>& basis, Reporter& reporter);
    const CurveShape* Shape(int k, float mode, float disp, float shift);
    bool ClassValues(const CurveShape& shape, double scale, float frac, std::array<float, 52>& out) const;
    void SetBasis(int k, const std::array<float, 52>& basis);
    void WriteColumn(int k, const CurveShape& shape, double scale);
    bool Residuals(int lo, int hi);
    void Sync();

    SampleDoc& doc_;
    std::unique_ptr<State> s_;
    static thread_local std::unique_ptr<State> spare_;
};

}  // namespace dunmor
