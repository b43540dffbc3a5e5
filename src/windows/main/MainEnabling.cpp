#include "windows/main/MainEnabling.h"

#include "analysis/SubPops.h"

namespace dunmor {

Enabling DeriveEnabling(const MainStates& states, const SampleFacts& sample, const MainFacts& f)
{
    Enabling e;
    const bool analysis = states.Has(MainState::Analysis), editing = states.Has(MainState::Editing);
    const bool shown = analysis || editing;  // a sample in one of the views

    // A secondary window holds the whole window until it closes.
    e.window = !states.Has(MainState::SecondaryOpen);
    // The composite list alone takes input while it is set up.
    const bool composite = states.Has(MainState::CompositeSetUp);
    e.menuBar = !composite;
    e.editFrame = !composite;
    // The menus follow the window and the menu bar: held with them.
    const bool menus = !composite && e.window;
    // The chooser (and the run under it) and the truncation limits hold the analysis
    // commands; the truncation holds the statistics as well.
    const bool chooser = states.Has(MainState::ChooserOpen) || states.Has(MainState::SearchRunning);
    const bool truncation = states.Has(MainState::Truncation);

    e.fileMenu = menus && !f.commandUnderWay;
    e.save = f.changeToSave;
    // Save As and Print as the File menu opens: something to save, a sample to print.
    e.saveAs = menus && sample.weights;
    e.print = menus && f.printers && shown;
    e.openParam = shown;
    e.saveAsSpline = f.splineMade;
    e.saveAsParam = f.parametersMade;
    e.copy = f.sampleTaken;
    e.editMenu = menus && f.editOffered;
    e.editData = !f.editViewCurrent;
    e.editTare = sample.tareTicked && !analysis;
    e.analyze = e.eok = editing && f.readyForAnalysis;

    e.half = f.halfGridOpen;
    e.full = f.fullGridOpen;
    e.nonStandard = f.nonStandardGridOpen;
    e.tareBox = f.emptyGridSetUp;
    e.histogram = shown;

    // The curve buttons and the chooser's boxes go with the subpopulations fitted.
    const SubPopsEnabling pops = SubPopsEnablingFor(sample.npop);
    for (int k = 1; k <= 6; ++k) e.popButton[k] = e.choose[k] = pops.popButton[k];
    e.compositeCurve = pops.composite;
    e.subtractionCurve = pops.subtraction;
    e.chooseAll = sample.allChoosable;

    const bool commands = !chooser && !truncation;
    e.optimize = commands;
    e.subtract = commands;
    e.entry = commands;
    e.truncate = commands;
    e.editReturn = commands;
    e.statistics = !truncation;
    return e;
}

}  // namespace dunmor
