#pragma once
// The step search over the modes and dispersions of the subpopulations, the ticks of the
// subpopulation chooser with their rules, and the subtraction curve. Reporting follows the
// rule in analysis/Models.h.
#include <array>
#include <functional>
#include <string>

#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// The nine ticks of the chooser: "Subpop 1" .. "Subpop 6" at sub[1..6] (sub[0] unused),
// "All", "Mode" and "Disp.".
struct PopChoice {
    std::array<bool, 7> sub{};
    bool all = false;
    bool mode = false;
    bool disp = false;
};

// The chooser's boxes as a model the window mirrors. Every setter acts as a click on the box
// and chains as the box handlers do (a box changed by the program counts as a click; a
// setter that does not change the tick does nothing):
//   unticking a Subpop box unticks "All";
//   ticking "All" ticks every enabled Subpop box, unticking it unticks all six.
struct PopChooser {
    PopChoice ticks;
    std::array<bool, 7> enabled{};   // Subpop k enabled, k = 1..6
    bool allEnabled = false;         // enabled once two subpopulations exist, never disabled
    bool modeDispShown = false;      // "Mode" and "Disp." hidden until the first optimisation

    void SetSub(int k, bool ticked);
    void SetAll(bool ticked);
    // Subpop k enabled for k <= npop; "All" enabled (never disabled) when npop > 1.
    void EnableFor(int npop);
    // Any of "All" and "Subpop 1" .. "Subpop 6" ticked.
    bool AnyTicked() const;
};

// Opening the chooser with "Optimize". With no subpopulation only "Subpop 1" is unticked
// (with its chain) and false comes back: the chooser does not open and the document is not
// touched. Otherwise the boxes beyond npop are unticked (as clicks: with "All" ticked and
// fewer than six subpopulations every box is cleared), bsubsel 0, boptsel 1, bstopopt 0, the
// boxes enabled, "Mode" and "Disp." shown and ticked; true comes back and the window
// disables its controls and shows the chooser.
bool OpenChooserForOptimize(SampleDoc& doc, PopChooser& chooser);
// Opening the chooser with "Subtract": bsubsel 1, boptsel 0, the boxes enabled; the ticks
// stay from the last use.
void OpenChooserForSubtract(SampleDoc& doc, PopChooser& chooser);
// Cancel, and the end of OK: bsubsel 0, boptsel 0. Nothing else in the document changes.
void CloseChooser(SampleDoc& doc);

// What the search shows while it runs, and where it lets the event loop run so that "Stop"
// can set bstopopt. The window implements it with its progress labels; every member does
// nothing by default.
class OptimizeProgress {
public:
    virtual ~OptimizeProgress() = default;
    virtual void ShowPopulation(int ipop) { (void)ipop; }    // labPop
    virtual void ShowMode(float mode) { (void)mode; }        // labMode
    virtual void ShowDisp(float disp) { (void)disp; }        // labDisp
    virtual void ShowOldRes(float sqres) { (void)sqres; }    // labOldres
    virtual void ShowNewRes(float sqres) { (void)sqres; }    // labNewres
    virtual void Yield() {}
    // After every evaluation of a search (the curve and the fraction fit at a trial value, and
    // the last one at the value kept), before anything of it is shown.
    virtual void TrialDone() {}
    // True for an observer that reads the whole document at TrialDone: the search then writes
    // the curves gpop, gcomp and gsub after every trial; otherwise only where `publish` is run,
    // before a message and at its end.
    virtual bool ReadsEveryTrial() const { return false; }

    // Writes the search's curves gpop, gcomp and gsub into the document, as the last trial
    // left them. An observer runs it before anything outside the search reads them, as the
    // event loop at a yield may; the search sets it for as long as it runs.
    std::function<void()> publish = [] {};
};

// The captions of the progress labels: labPop in "#", the other four in "0.0000".
std::string OptPopCaption(int ipop);
std::string OptValueCaption(float value);

// Initial steps of a run: with "All" ticked, else with single boxes.
inline constexpr float kStepAll = 0.01f;
inline constexpr float kStepSingle = 0.001f;

// Step search on pmode(ipop) from the initial step mstep (a copy: the caller's step does not
// change). Trial steps are mstep, five at a time, growing fivefold after every five; the
// first trial moves towards coarser sizes (mode - step); the first worse trial undoes itself
// and reverses the direction once; a later worse trial with a grown step restarts at mstep
// in its starting direction; an equal residual ends the run of trials. Each trial computes
// curve ipop (CalcPop) and refits the fractions (LeastSquares); the mode is kept within
// phiorg - 0.5 .. phiorg + 15, and improvements continue only while -5 < mode < 10. The search
// ends with one more curve and fit at the final mode.
// Clears ierropt at the start. A singular system (ierrls 1) ends the search at once with no
// message, the mode at its trial value. A failed curve or fit, or a bad ipop, shows
// "OptiMode error:", two line breaks and the description (empty when CalcPop or LeastSquares
// has shown its own message), resets bCPerr and sets ierropt to 1; a RunError out of the
// progress observer counts the same. Nothing is thrown for those; any other exception out of
// the observer passes through (Optimize reports it).
void OptiMode(SampleDoc& doc, float mstep, OptimizeProgress& progress, Reporter& reporter);

// The same search on pdisp(ipop), clamped by model (lognormal: at least 0.01; the
// fragmentation models: at most 1, their lower limits being those of CalcPop); improvements
// continue only while the dispersion is below 1. Failures show "OptiDisper error:".
void OptiDisper(SampleDoc& doc, float dstep, OptimizeProgress& progress, Reporter& reporter);

// The driver. Passes over the chosen subpopulations (with "All" every subpopulation 1..npop,
// steps kStepAll, every fixed fraction released; otherwise the ticked boxes up to npop in
// order, steps kStepSingle, the fixed fraction of the first one released) repeat while a pass
// lowers sqres. For each subpopulation the progress shows ipop, its mode and dispersion and
// sqres as old and new residual, then yields; mode and dispersion searches (as ticked) repeat
// while a step lowers sqres. The run ends at a singular system (ierrls 1), a failed search
// (ierropt 1), or, after the current step, when bstopopt is 1. Ticks beyond npop count for
// nothing; with none ticked, or no subpopulation, nothing happens. The caller keeps boptsel
// at 1 during the run. An error of its own shows "Optimize:", two line breaks and the
// description; nothing is thrown.
void Optimize(SampleDoc& doc, const PopChoice& choice, OptimizeProgress& progress,
              Reporter& reporter);

// The end of an optimisation (the window has sounded its beep): boptsel 0; then, when ierrls
// or ierropt is set, ierrls 0 and the box "Matrix singularity problem" (ierrls was 1) or
// "Optimization problem", returning false (no fit follows); else the box "Optimization
// complete!", returning true (the caller hides the progress frame and runs Fit). The boxes
// have the OK button, no icon and the program title. ierropt stays as it is.
bool FinishOptimize(SampleDoc& doc, Reporter& reporter);

// The subtraction curve: only it shows (bshowsub 1, bshowdat, bshowpop(1..6) and bshowcomp
// 0); gcomp becomes the composite of the subpopulations 1..npop that are not ticked, and
// gsub the data curve gwt minus that composite, at every grid point. Ticks beyond npop are
// ignored. gcomp keeps this partial composite until the next least-squares fit.
void SubtractionCurve(SampleDoc& doc, const std::array<bool, 7>& ticked);

}  // namespace dunmor
