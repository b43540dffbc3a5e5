/*
 * Keeps the chooser's ticks consistent, runs a step search over one subpopulation's mode or
 * dispersion, drives repeated passes of those searches over the chosen subpopulations, and builds
 * the subtraction curve. Each search changes pmode or pdisp in the document and has a TrialStep
 * recompute the curve and refit, comparing doc.fit.sqres before and after. While a search runs,
 * Publishing points the observer's publish at that TrialStep and restores the earlier function
 * when it goes out of scope. Optimize shares one TrialStep across all its searches, while OptiMode
 * and OptiDisper each make their own. A failed search ends as ierropt 1 or ierrls 1, which the
 * driver checks after every search.
 */
#include "analysis/Optimize.h"

#include <cmath>
#include <exception>

#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/TrialStep.h"
#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "common/Format.h"
#include "common/RunError.h"

namespace dunmor {

// ---- The chooser's boxes ----

void PopChooser::SetSub(int k, bool ticked)
{
    if (k < 1 || k > kMaxPops || ticks.sub[k] == ticked) return;
    ticks.sub[k] = ticked;
    // Unticking a box while All is ticked runs SetAll(false), which unticks every other box; the
    // recursion stops because each setter stores its tick before calling the other and returns
    // when a tick is unchanged.
    if (!ticked) SetAll(false);
}

void PopChooser::SetAll(bool ticked)
{
    if (ticks.all == ticked) return;
    ticks.all = ticked;
    for (int k = 1; k <= kMaxPops; ++k) {
        // Ticking All ticks only enabled boxes, and SetSub(k, true) never chains back into SetAll.
        if (!ticked) SetSub(k, false);
        else if (enabled[k]) SetSub(k, true);
    }
}

void PopChooser::EnableFor(int npop)
{
    for (int k = 1; k <= kMaxPops; ++k) enabled[k] = k <= npop;
    if (npop > 1) allEnabled = true;
}

bool PopChooser::AnyTicked() const
{
    if (ticks.all) return true;
    for (int k = 1; k <= kMaxPops; ++k)
        if (ticks.sub[k]) return true;
    return false;
}

bool OpenChooserForOptimize(SampleDoc& doc, PopChooser& chooser)
{
    if (doc.fit.npop < 1) {
        chooser.SetSub(1, false);
        return false;
    }
    for (int k = doc.fit.npop + 1; k <= kMaxPops; ++k) chooser.SetSub(k, false);
    doc.run.bsubsel = 0;
    doc.run.boptsel = 1;
    doc.run.bstopopt = 0;
    chooser.EnableFor(doc.fit.npop);
    chooser.modeDispShown = true;
    chooser.ticks.mode = true;
    chooser.ticks.disp = true;
    return true;
}

void OpenChooserForSubtract(SampleDoc& doc, PopChooser& chooser)
{
    doc.run.bsubsel = 1;
    doc.run.boptsel = 0;
    chooser.EnableFor(doc.fit.npop);
}

void CloseChooser(SampleDoc& doc)
{
    doc.run.bsubsel = 0;
    doc.run.boptsel = 0;
}

// ---- Progress captions ----

std::string OptPopCaption(int ipop) { return Format(static_cast<double>(ipop), "#"); }
std::string OptValueCaption(float value) { return Format(value, "0.0000"); }

// ---- The searches ----

namespace {

enum class Param { Mode, Disp };

// The range a trial value is kept in.
float Clamp(const SampleDoc& doc, Param which, float v)
{
    if (which == Param::Mode) {
        const float lo = doc.show.phiorg - 0.5f, hi = doc.show.phiorg + 15;
        if (v < lo) return lo;
        if (v > hi) return hi;
        return v;
    }
    // Model 0 or any other model leaves the dispersion unclamped.
    if (doc.fit.imodel == kModelLogNormal) return v < 0.01f ? 0.01f : v;
    if (doc.fit.imodel == kModelDunfra || doc.fit.imodel == kModelDunmor) return v > 1 ? 1.0f : v;
    return v;
}

// Whether an improving trial goes on in the same direction.
bool GoesOn(Param which, float v)
{
    if (which == Param::Mode) return -5 < v && v < 10;
    return v < 1;
}

// The observer's publish writes this trial step's curves while the search runs.
class Publishing {
public:
    // trial is captured by reference, so it must outlive this object; callers declare the
    // TrialStep first, and locals are destroyed in reverse order.
    Publishing(OptimizeProgress& progress, TrialStep& trial) : progress_(progress), before_(progress.publish)
    {
        progress.publish = [&trial] { trial.Publish(); };
    }
    // Restoring in the destructor puts the earlier publish back even when an exception leaves the
    // search.
    ~Publishing() { progress_.publish = before_; }
    Publishing(const Publishing&) = delete;
    Publishing& operator=(const Publishing&) = delete;

private:
    OptimizeProgress& progress_;
    std::function<void()> before_;
};

void StepSearch(SampleDoc& doc, TrialStep& trial, Param which, const float step0,
                OptimizeProgress& progress, Reporter& reporter)
{
    const char* name = which == Param::Mode ? "OptiMode" : "OptiDisper";
    try {
        doc.run.ierropt = 0;
        const int k = doc.run.ipop;
        if (k < 1 || k > doc.fit.npop || k > kMaxPops) throw RunError(kInvalidCall);
        // p refers into the document, so each trial value is what the TrialStep evaluates, and it
        // stays there when the search returns early.
        float& p = which == Param::Mode ? doc.fit.pmode[k] : doc.fit.pdisp[k];
        auto evaluate = [&] {
            const bool solved = trial.Evaluate(k, reporter, false);
            if (progress.ReadsEveryTrial()) trial.Publish();
            progress.TrialDone();
            return solved;
        };
        auto show = [&] {
            if (which == Param::Mode) progress.ShowMode(p);
            else progress.ShowDisp(p);
            progress.ShowNewRes(doc.fit.sqres);
            progress.Yield();
        };

        float s = step0;
        int n = 0;
        bool moved = false;
        float rold = doc.fit.sqres;
        for (;;) {
            // Example with step0 0.01: trials 1 to 5 move by 0.01, 6 to 10 by 0.05, 11 to 15 by
            // 0.25, because n restarts at 1 each time s grows.
            if (++n > 5) {
                s *= 5;
                n = 1;
            }
            // The undo restores the value before the trial (kept within the range, so that
            // a start outside it does not come back): adding the step back would land
            // elsewhere after a clamp.
            const float before = p;
            p = Clamp(doc, which, p - s);
            // A false result from Evaluate ends the search with no message and the parameter left
            // at its trial value.
            if (!evaluate()) return;

            if (doc.fit.sqres < rold) {
                moved = true;
                show();
                // An improvement outside the GoesOn range falls through with rold unchanged, to
                // the final evaluation or to a restart.
                if (GoesOn(which, p)) {
                    rold = doc.fit.sqres;
                    continue;
                }
            } else if (doc.fit.sqres > rold) {
                p = Clamp(doc, which, before);
                if (!moved) {
                    // The one reversal: the residual of before the trial stands again; the
                    // curves and fractions follow at the next trial.
                    s = -s;
                    doc.fit.sqres = rold;
                    // Taking back the count keeps the undone first trial out of the five, so the
                    // reversed direction gets five trials at step0 before growing.
                    --n;
                    moved = true;
                    continue;
                }
                // The rejected trial's residual is the comparison value if the search goes on.
            }

            // A step that never grew means the direction is exhausted: one more evaluation at the
            // kept value leaves curves and fractions matching p. A grown step instead restarts at
            // step0 with its original sign, so the restart moves in the direction of the first
            // trial even after a reversal.
            if (std::fabs(s) <= std::fabs(step0)) {
                if (!evaluate()) return;
                show();
                return;
            }
            s = step0;
            rold = doc.fit.sqres;
        }
    } catch (const RunError& e) {
        // Publishing first puts the last trial's curves into the document before the message box
        // lets anything read it.
        trial.Publish();
        ShowError(reporter, name, e.Description(), 2);
        // bCPerr is cleared here, so after the message the caller sees the failure only through
        // ierropt.
        doc.run.bCPerr = false;
        doc.run.ierropt = 1;
    }
}

bool RunEnded(const SampleDoc& doc) { return doc.run.ierrls == 1 || doc.run.ierropt == 1; }

}  // namespace

void OptiMode(SampleDoc& doc, float mstep, OptimizeProgress& progress, Reporter& reporter)
{
    TrialStep trial(doc);
    const Publishing publishing(progress, trial);
    StepSearch(doc, trial, Param::Mode, mstep, progress, reporter);
}

void OptiDisper(SampleDoc& doc, float dstep, OptimizeProgress& progress, Reporter& reporter)
{
    TrialStep trial(doc);
    const Publishing publishing(progress, trial);
    StepSearch(doc, trial, Param::Disp, dstep, progress, reporter);
}

void Optimize(SampleDoc& doc, const PopChoice& choice, OptimizeProgress& progress,
              Reporter& reporter)
{
    auto report = [&reporter](const std::string& description) {
        reporter.Message("Optimize:\r\n\r\n" + description, kProgramTitle, MsgIcon::Information,
                         MsgButtons::OK);
    };
    try {
        // A count outside 0..kMaxPops is an invalid call; a count of 0 ends the run without a
        // message.
        if (doc.fit.npop < 0 || doc.fit.npop > kMaxPops) throw RunError(kInvalidCall);
        const int npop = doc.fit.npop;
        if (npop < 1) return;
        TrialStep trial(doc);  // one for the whole run, so that it keeps what trials share
        const Publishing publishing(progress, trial);
        // The next ticked box after `after` within 1..npop, 0 for none.
        auto nextTicked = [&](int after) {
            for (int k = after + 1; k <= npop; ++k)
                if (choice.sub[k]) return k;
            return 0;
        };

        for (;;) {  // a pass over the chosen subpopulations
            // r0 is sqres at the start of a pass; a pass counts as improving only if it ends below
            // it.
            float r0 = doc.fit.sqres;
            float step;
            if (choice.all) {
                step = kStepAll;
                doc.run.ipop = 1;
                for (int k = 1; k <= npop; ++k) doc.fit.pfix[k] = 0;
            } else {
                step = kStepSingle;
                const int first = nextTicked(0);
                if (first == 0) return;
                doc.run.ipop = static_cast<int16_t>(first);
                doc.fit.pfix[first] = 0;
            }

            bool newPass = false;
            while (!newPass) {  // one subpopulation
                const int k = doc.run.ipop;
                progress.ShowPopulation(k);
                progress.ShowMode(doc.fit.pmode[k]);
                progress.ShowDisp(doc.fit.pdisp[k]);
                progress.ShowOldRes(doc.fit.sqres);
                progress.ShowNewRes(doc.fit.sqres);
                progress.Yield();

                float r1;
                do {
                    r1 = doc.fit.sqres;
                    if (choice.mode) {
                        // StepSearch takes its subpopulation from ipop, so ipop is set again
                        // before each search.
                        doc.run.ipop = static_cast<int16_t>(k);
                        StepSearch(doc, trial, Param::Mode, step, progress, reporter);
                        if (RunEnded(doc)) return;
                    }
                    if (choice.disp) {
                        doc.run.ipop = static_cast<int16_t>(k);
                        StepSearch(doc, trial, Param::Disp, step, progress, reporter);
                        if (RunEnded(doc)) return;
                    }
                    // Stop is checked only after the ticked mode and dispersion searches have both
                    // finished, so a running search is never cut short by it.
                    if (doc.run.bstopopt == 1) return;
                } while (doc.fit.sqres < r1);

                if (choice.all) {
                    if (k < npop) {
                        doc.run.ipop = static_cast<int16_t>(k + 1);
                    } else if (doc.fit.sqres < r0) {
                        doc.run.ipop = 1;
                        r0 = doc.fit.sqres;
                    } else {
                        return;
                    }
                } else {
                    const int next = nextTicked(k);
                    if (next != 0) doc.run.ipop = static_cast<int16_t>(next);
                    else if (doc.fit.sqres < r0) newPass = true;
                    else return;
                }
            }
        }
    } catch (const RunError& e) {
        // StepSearch handles its own RunError, so what arrives here comes from the npop check, a
        // progress call between searches, or a non-RunError exception from the observer.
        report(e.Description());
    } catch (const std::exception& e) {
        report(e.what());
    }
}

bool FinishOptimize(SampleDoc& doc, Reporter& reporter)
{
    doc.run.boptsel = 0;
    // Only ierrls is cleared; ierropt stays set until StepSearch clears it when it next starts.
    if (doc.run.ierrls != 0 || doc.run.ierropt != 0) {
        const bool singular = doc.run.ierrls == 1;
        doc.run.ierrls = 0;
        reporter.Message(singular ? "Matrix singularity problem" : "Optimization problem",
                         kProgramTitle, MsgIcon::None, MsgButtons::OK);
        return false;
    }
    reporter.Message("Optimization complete!", kProgramTitle, MsgIcon::None, MsgButtons::OK);
    return true;
}

// ---- The subtraction curve ----

void SubtractionCurve(SampleDoc& doc, const std::array<bool, 7>& ticked)
{
    doc.show.bshowsub = 1;
    doc.show.bshowdat = 0;
    for (int k = 1; k <= kMaxPops; ++k) doc.show.bshowpop[k] = 0;
    doc.show.bshowcomp = 0;
    // Clamping npop to 0..kMaxPops keeps the loop within gpop's columns and gives an empty loop
    // for a negative count.
    const int n = doc.fit.npop < 0 ? 0 : (doc.fit.npop > kMaxPops ? kMaxPops : doc.fit.npop);
    for (int j = 1; j <= kGridPoints; ++j) {
        float all = 0, chosen = 0;
        for (int k = 1; k <= n; ++k) {
            all += doc.fit.gpop[j][k];
            if (ticked[k]) chosen += doc.fit.gpop[j][k];
        }
        // The unticked composite is the total minus the ticked curves: with nothing ticked gsub is
        // gwt minus the whole composite, and with all ticked both sums match exactly, so gcomp is
        // 0 and gsub equals gwt.
        doc.fit.gcomp[j] = all - chosen;
        doc.fit.gsub[j] = doc.fit.gwt[j] - doc.fit.gcomp[j];
    }
}

}  // namespace dunmor
