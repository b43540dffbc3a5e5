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
    if (!ticked) SetAll(false);
}

void PopChooser::SetAll(bool ticked)
{
    if (ticks.all == ticked) return;
    ticks.all = ticked;
    for (int k = 1; k <= kMaxPops; ++k) {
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
    if (doc.npop < 1) {
        chooser.SetSub(1, false);
        return false;
    }
    for (int k = doc.npop + 1; k <= kMaxPops; ++k) chooser.SetSub(k, false);
    doc.bsubsel = 0;
    doc.boptsel = 1;
    doc.bstopopt = 0;
    chooser.EnableFor(doc.npop);
    chooser.modeDispShown = true;
    chooser.ticks.mode = true;
    chooser.ticks.disp = true;
    return true;
}

void OpenChooserForSubtract(SampleDoc& doc, PopChooser& chooser)
{
    doc.bsubsel = 1;
    doc.boptsel = 0;
    chooser.EnableFor(doc.npop);
}

void CloseChooser(SampleDoc& doc)
{
    doc.bsubsel = 0;
    doc.boptsel = 0;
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
        const float lo = doc.phiorg - 0.5f, hi = doc.phiorg + 15;
        if (v < lo) return lo;
        if (v > hi) return hi;
        return v;
    }
    if (doc.imodel == kModelLogNormal) return v < 0.01f ? 0.01f : v;
    if (doc.imodel == kModelDunfra || doc.imodel == kModelDunmor) return v > 1 ? 1.0f : v;
    return v;
}

// Whether an improving trial goes on in the same direction.
bool GoesOn(Param which, float v)
{
    if (which == Param::Mode) return -5 < v && v < 10;
    return v < 1;
}

void StepSearch(SampleDoc& doc, TrialStep& trial, Param which, const float step0,
                OptimizeProgress& progress, Reporter& reporter)
{
    const char* name = which == Param::Mode ? "OptiMode" : "OptiDisper";
    try {
        doc.ierropt = 0;
        const int k = doc.ipop;
        if (k < 1 || k > doc.npop || k > kMaxPops) throw RunError(kInvalidCall);
        float& p = which == Param::Mode ? doc.pmode[k] : doc.pdisp[k];
        auto evaluate = [&] {
            const bool solved = trial.Evaluate(k, reporter, false);
            if (progress.ReadsEveryTrial()) trial.Publish();
            progress.TrialDone();
            return solved;
        };
        auto show = [&] {
            trial.Publish();
            if (which == Param::Mode) progress.ShowMode(p);
            else progress.ShowDisp(p);
            progress.ShowNewRes(doc.sqres);
            progress.Yield();
        };

        float s = step0;
        int n = 0;
        bool moved = false;
        float rold = doc.sqres;
        for (;;) {
            if (++n > 5) {
                s *= 5;
                n = 1;
            }
            // The undo restores the value before the trial (kept within the range, so that
            // a start outside it does not come back): adding the step back would land
            // elsewhere after a clamp.
            const float before = p;
            p = Clamp(doc, which, p - s);
            if (!evaluate()) return;

            if (doc.sqres < rold) {
                moved = true;
                show();
                if (GoesOn(which, p)) {
                    rold = doc.sqres;
                    continue;
                }
            } else if (doc.sqres > rold) {
                p = Clamp(doc, which, before);
                if (!moved) {
                    // The one reversal: the residual of before the trial stands again; the
                    // curves and fractions follow at the next trial.
                    s = -s;
                    doc.sqres = rold;
                    --n;
                    moved = true;
                    continue;
                }
                // The rejected trial's residual is the comparison value if the search goes on.
            }

            if (std::fabs(s) <= std::fabs(step0)) {
                if (!evaluate()) return;
                show();
                return;
            }
            s = step0;
            rold = doc.sqres;
        }
    } catch (const RunError& e) {
        trial.Publish();
        ShowError(reporter, name, e.Description(), 2);
        doc.bCPerr = false;
        doc.ierropt = 1;
    }
}

bool RunEnded(const SampleDoc& doc) { return doc.ierrls == 1 || doc.ierropt == 1; }

}  // namespace

void OptiMode(SampleDoc& doc, float mstep, OptimizeProgress& progress, Reporter& reporter)
{
    TrialStep trial(doc);
    StepSearch(doc, trial, Param::Mode, mstep, progress, reporter);
}

void OptiDisper(SampleDoc& doc, float dstep, OptimizeProgress& progress, Reporter& reporter)
{
    TrialStep trial(doc);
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
        if (doc.npop < 0 || doc.npop > kMaxPops) throw RunError(kInvalidCall);
        const int npop = doc.npop;
        if (npop < 1) return;
        TrialStep trial(doc);  // one for the whole run, so that it keeps what trials share
        // The next ticked box after `after` within 1..npop, 0 for none.
        auto nextTicked = [&](int after) {
            for (int k = after + 1; k <= npop; ++k)
                if (choice.sub[k]) return k;
            return 0;
        };

        for (;;) {  // a pass over the chosen subpopulations
            float r0 = doc.sqres;
            float step;
            if (choice.all) {
                step = kStepAll;
                doc.ipop = 1;
                for (int k = 1; k <= npop; ++k) doc.pfix[k] = 0;
            } else {
                step = kStepSingle;
                const int first = nextTicked(0);
                if (first == 0) return;
                doc.ipop = static_cast<int16_t>(first);
                doc.pfix[first] = 0;
            }

            bool newPass = false;
            while (!newPass) {  // one subpopulation
                const int k = doc.ipop;
                trial.Publish();
                progress.ShowPopulation(k);
                progress.ShowMode(doc.pmode[k]);
                progress.ShowDisp(doc.pdisp[k]);
                progress.ShowOldRes(doc.sqres);
                progress.ShowNewRes(doc.sqres);
                progress.Yield();

                float r1;
                do {
                    r1 = doc.sqres;
                    if (choice.mode) {
                        doc.ipop = static_cast<int16_t>(k);
                        StepSearch(doc, trial, Param::Mode, step, progress, reporter);
                        if (RunEnded(doc)) return;
                    }
                    if (choice.disp) {
                        doc.ipop = static_cast<int16_t>(k);
                        StepSearch(doc, trial, Param::Disp, step, progress, reporter);
                        if (RunEnded(doc)) return;
                    }
                    if (doc.bstopopt == 1) return;
                } while (doc.sqres < r1);

                if (choice.all) {
                    if (k < npop) {
                        doc.ipop = static_cast<int16_t>(k + 1);
                    } else if (doc.sqres < r0) {
                        doc.ipop = 1;
                        r0 = doc.sqres;
                    } else {
                        return;
                    }
                } else {
                    const int next = nextTicked(k);
                    if (next != 0) doc.ipop = static_cast<int16_t>(next);
                    else if (doc.sqres < r0) newPass = true;
                    else return;
                }
            }
        }
    } catch (const RunError& e) {
        report(e.Description());
    } catch (const std::exception& e) {
        report(e.what());
    }
}

bool FinishOptimize(SampleDoc& doc, Reporter& reporter)
{
    doc.boptsel = 0;
    if (doc.ierrls != 0 || doc.ierropt != 0) {
        const bool singular = doc.ierrls == 1;
        doc.ierrls = 0;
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
    doc.bshowsub = 1;
    doc.bshowdat = 0;
    for (int k = 1; k <= kMaxPops; ++k) doc.bshowpop[k] = 0;
    doc.bshowcomp = 0;
    const int n = doc.npop < 0 ? 0 : (doc.npop > kMaxPops ? kMaxPops : doc.npop);
    for (int j = 1; j <= kGridPoints; ++j) {
        float all = 0, chosen = 0;
        for (int k = 1; k <= n; ++k) {
            all += doc.gpop[j][k];
            if (ticked[k]) chosen += doc.gpop[j][k];
        }
        doc.gcomp[j] = all - chosen;
        doc.gsub[j] = doc.gwt[j] - doc.gcomp[j];
    }
}

}  // namespace dunmor
