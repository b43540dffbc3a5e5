#include "windows/main/MainEnabling.h"

namespace dunmor {

Enabling DeriveEnabling(const MainStates& states, const MainFacts& f)
{
    Enabling e;
    e.fileMenu = f.fileMenu;
    e.save = f.save;
    e.saveAs = f.saveAs;
    e.openParam = f.openParam;
    e.saveAsSpline = f.saveAsSpline;
    e.saveAsParam = f.saveAsParam;
    e.copy = f.copy;
    e.print = f.print;
    e.editMenu = f.editMenu;
    e.editData = f.editData;
    e.editTare = f.editTare;
    e.analyze = f.analyze;
    e.eok = f.eok;
    e.half = f.half;
    e.full = f.full;
    e.nonStandard = f.nonStandard;
    e.tareBox = f.tareBox;
    e.histogram = f.histogram;
    for (int k = 1; k <= 6; ++k) {
        e.popButton[k] = f.popButton[k];
        e.choose[k] = f.choose[k];
    }
    e.compositeCurve = f.compositeCurve;
    e.subtractionCurve = f.subtractionCurve;
    e.chooseAll = f.chooseAll;

    // A secondary window holds the whole window until it closes.
    e.window = !states.Has(MainState::SecondaryOpen);
    // The composite list alone takes input while it is set up.
    const bool held = states.Has(MainState::CompositeSetUp);
    e.menuBar = !held;
    e.editFrame = !held;
    // The menus follow the window and the menu bar: held with them, given back enabled with
    // them (GiveBackMenus).
    if (held || !e.window) e.fileMenu = e.saveAs = e.print = e.editMenu = false;
    // The chooser (and the run under it) and the truncation limits hold the analysis
    // commands; the truncation holds the statistics as well.
    const bool chooser = states.Has(MainState::ChooserOpen) || states.Has(MainState::SearchRunning);
    const bool truncation = states.Has(MainState::Truncation);
    const bool commands = !chooser && !truncation;
    e.optimize = commands;
    e.subtract = commands;
    e.entry = commands;
    e.truncate = commands;
    e.editReturn = commands;
    e.statistics = !truncation;
    return e;
}

void GiveBackMenus(MainFacts& facts) { facts.fileMenu = facts.saveAs = facts.print = facts.editMenu = true; }

}  // namespace dunmor
