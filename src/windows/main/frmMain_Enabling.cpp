// What the user may do in the main window: the states entered and left, and the enabling that
// the states, the sample and the facts give, written onto every menu entry and button.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <utility>

#include "sample/SampleDoc.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/EditView.h"
#include "windows/main/OptimizeView.h"
#include "windows/main/frmMain.h"

namespace dunmor {

void frmMain::SetState(MainState state, bool on)
{
    states_.Set(state, on);
    // The menu bar enabled again after the composite set-up gives back every menu.
    if (state == MainState::CompositeSetUp && !on) MenusGivenBack();
    WriteEnabling(false);
}

void frmMain::MenusGivenBack()
{
    // No command holds the File menu any longer, and the Edit menu is offered.
    facts_.commandUnderWay = false;
    facts_.editOffered = true;
}

SampleFacts frmMain::sampleFacts() const
{
    return {doc.data.wtot != 0, doc.fit.npop, chkTare->isChecked(), optimize().AllChoosable()};
}

void frmMain::UpdateEnabling() { WriteEnabling(true); }

void frmMain::WriteEnabling(bool all)
{
    if (!edit_ || !analysis_) return;  // the views are still being built
    // What the window shows is the state of its first layer.
    const bool analysis = !frCalc->isHidden(), editing = !analysis && !frEdit->isHidden();
    states_.Set(MainState::Analysis, analysis);
    states_.Set(MainState::Editing, editing);
    states_.Set(MainState::NoSample, !analysis && !editing);
    const SampleFacts sample = sampleFacts();
    const Enabling e = DeriveEnabling(states_, sample, facts_);
    // After a command every control is written afresh; a state entered or left writes those
    // whose enabling it changes. The menus, which the window and the menu bar enable again
    // with themselves, are written whenever they show another value.
    const std::optional<Enabling> last = std::exchange(written_, e);
    all = all || !last;
    auto due = [&](bool Enabling::*control) { return all || (*last).*control != e.*control; };
    auto action = [&](bool Enabling::*control, QAction* a) {
        if (due(control)) a->setEnabled(e.*control);
    };
    auto menu = [&](bool Enabling::*control, QMenu* m) {
        if (MenuEnabled(m) != e.*control) SetMenuEnabled(m, e.*control);
    };
    auto widget = [&](bool Enabling::*control, QWidget* w) {
        if (due(control)) w->setEnabled(e.*control);
    };
    auto at = [&](const std::array<bool, 7> Enabling::*controls, int k, QWidget* w) {
        if (all || ((*last).*controls)[k] != (e.*controls)[k]) w->setEnabled((e.*controls)[k]);
    };

    // The window and the menu bar first: enabling them again enables every menu under them,
    // which the rule then corrects.
    auto own = [](QWidget* w, bool enabled) {
        if (w->testAttribute(Qt::WA_ForceDisabled) == enabled) w->setEnabled(enabled);
    };
    if (isEnabled() != e.window) setEnabled(e.window);
    own(menuBar(), e.menuBar);
    own(frEdit, e.editFrame);
    menu(&Enabling::fileMenu, mnuFile);
    action(&Enabling::save, mnuFileSave);
    menu(&Enabling::saveAs, mnuFileSaveAs);
    action(&Enabling::openParam, mnuFileOpenParam);
    action(&Enabling::saveAsSpline, mnuFileSaveAsSpline);
    action(&Enabling::saveAsParam, mnuFileSaveAsParam);
    action(&Enabling::copy, mnuFileCopy);
    menu(&Enabling::print, mnuFilePrint);
    menu(&Enabling::editMenu, mnuEdit);
    action(&Enabling::editData, mnuEditData);
    action(&Enabling::editTare, mnuEditTare);
    action(&Enabling::analyze, mnuAnalyze);

    EditView& v = *edit_;
    widget(&Enabling::eok, v.cmdEok);
    widget(&Enabling::half, v.opHalf);
    widget(&Enabling::full, v.opFull);
    widget(&Enabling::nonStandard, v.opNon);
    widget(&Enabling::tareBox, v.chkTare);
    widget(&Enabling::histogram, v.graphDat);

    AnalysisView& a = *analysis_;
    OptimizeView& o = a.optimize();
    for (int k = 1; k <= 6; ++k) at(&Enabling::popButton, k, a.cmdP[k]);
    widget(&Enabling::compositeCurve, a.cmdPCom);
    widget(&Enabling::subtractionCurve, a.cmdPSub);
    widget(&Enabling::optimize, a.cmdOpt);
    widget(&Enabling::subtract, a.cmdSubtract);
    widget(&Enabling::entry, a.txtSub);
    widget(&Enabling::truncate, a.cmdTrun);
    widget(&Enabling::editReturn, a.cmdCalcret);
    widget(&Enabling::statistics, a.cmdStats);
    for (int k = 1; k <= 6; ++k) at(&Enabling::choose, k, o.ch[k]);
    widget(&Enabling::chooseAll, o.chall);
}

}  // namespace dunmor
