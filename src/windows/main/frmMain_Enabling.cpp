// What the user may do in the main window: the states entered and left, and the enabling that
// the states and facts give, written onto every menu entry and button.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "windows/main/AnalysisView.h"
#include "windows/main/EditView.h"
#include "windows/main/OptimizeView.h"
#include "windows/main/frmMain.h"

namespace dunmor {

void frmMain::SetState(MainState state, bool on)
{
    states_.Set(state, on);
    statesSet_.Set(state, true);
    if (state == MainState::CompositeSetUp && !on) GiveBackMenus(facts_);
    UpdateEnabling();
}

void frmMain::UpdateEnabling()
{
    if (!edit_ || !analysis_) return;  // the views are still being built
    // What the window shows is the state of its first layer.
    const bool analysis = !frCalc->isHidden(), editing = !analysis && !frEdit->isHidden();
    states_.Set(MainState::Analysis, analysis);
    states_.Set(MainState::Editing, editing);
    states_.Set(MainState::NoSample, !analysis && !editing);

    // A control is written when its fact was set, or a state that holds it was entered or
    // left, since the last update; the others keep what they show.
    const Enabling e = DeriveEnabling(states_, facts_);
    MainFacts& f = facts_;
    const MainStates set = std::exchange(statesSet_, MainStates::None());
    auto write = [](Fact& fact, bool enabled, auto&& apply) {
        if (fact.TakeSet()) apply(enabled);
    };
    auto action = [&](Fact& fact, bool enabled, QAction* a) { write(fact, enabled, [a](bool on) { a->setEnabled(on); }); };
    auto menu = [&](Fact& fact, bool enabled, QMenu* m) { write(fact, enabled, [m](bool on) { SetMenuEnabled(m, on); }); };
    auto widget = [&](Fact& fact, bool enabled, QWidget* w) { write(fact, enabled, [w](bool on) { w->setEnabled(on); }); };

    if (set.Has(MainState::SecondaryOpen) && isEnabled() != e.window) setEnabled(e.window);
    if (set.Has(MainState::CompositeSetUp)) {
        frEdit->setEnabled(e.editFrame);
        menuBar()->setEnabled(e.menuBar);
    }
    menu(f.fileMenu, e.fileMenu, mnuFile);
    action(f.save, e.save, mnuFileSave);
    menu(f.saveAs, e.saveAs, mnuFileSaveAs);
    action(f.openParam, e.openParam, mnuFileOpenParam);
    action(f.saveAsSpline, e.saveAsSpline, mnuFileSaveAsSpline);
    action(f.saveAsParam, e.saveAsParam, mnuFileSaveAsParam);
    action(f.copy, e.copy, mnuFileCopy);
    menu(f.print, e.print, mnuFilePrint);
    menu(f.editMenu, e.editMenu, mnuEdit);
    action(f.editData, e.editData, mnuEditData);
    action(f.editTare, e.editTare, mnuEditTare);
    action(f.analyze, e.analyze, mnuAnalyze);

    EditView& v = *edit_;
    widget(f.eok, e.eok, v.cmdEok);
    widget(f.half, e.half, v.opHalf);
    widget(f.full, e.full, v.opFull);
    widget(f.nonStandard, e.nonStandard, v.opNon);
    widget(f.tareBox, e.tareBox, v.chkTare);
    widget(f.histogram, e.histogram, v.graphDat);

    AnalysisView& a = *analysis_;
    OptimizeView& o = a.optimize();
    for (int k = 1; k <= 6; ++k) widget(f.popButton[k], e.popButton[k], a.cmdP[k]);
    widget(f.compositeCurve, e.compositeCurve, a.cmdPCom);
    widget(f.subtractionCurve, e.subtractionCurve, a.cmdPSub);
    const bool chooser = set.Has(MainState::ChooserOpen) || set.Has(MainState::SearchRunning);
    if (chooser || set.Has(MainState::Truncation)) {
        a.cmdOpt->setEnabled(e.optimize);
        a.cmdSubtract->setEnabled(e.subtract);
        a.txtSub->setEnabled(e.entry);
        a.cmdTrun->setEnabled(e.truncate);
        a.cmdCalcret->setEnabled(e.editReturn);
    }
    if (set.Has(MainState::Truncation)) a.cmdStats->setEnabled(e.statistics);
    for (int k = 1; k <= 6; ++k) widget(f.choose[k], e.choose[k], o.ch[k]);
    widget(f.chooseAll, e.chooseAll, o.chall);
}

}  // namespace dunmor
