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
    // An entry or a widget.
    auto write = [&](bool Enabling::*control, auto* c) {
        if (all || (*last).*control != e.*control) c->setEnabled(e.*control);
    };
    auto menu = [&](bool Enabling::*control, QMenu* m) {
        if (MenuEnabled(m) != e.*control) SetMenuEnabled(m, e.*control);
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
    write(&Enabling::save, mnuFileSave);
    menu(&Enabling::saveAs, mnuFileSaveAs);
    write(&Enabling::openParam, mnuFileOpenParam);
    write(&Enabling::saveAsSpline, mnuFileSaveAsSpline);
    write(&Enabling::saveAsParam, mnuFileSaveAsParam);
    write(&Enabling::copy, mnuFileCopy);
    menu(&Enabling::print, mnuFilePrint);
    menu(&Enabling::editMenu, mnuEdit);
    write(&Enabling::editData, mnuEditData);
    write(&Enabling::editTare, mnuEditTare);
    write(&Enabling::analyze, mnuAnalyze);

    EditView& v = *edit_;
    write(&Enabling::eok, v.cmdEok);
    write(&Enabling::half, v.opHalf);
    write(&Enabling::full, v.opFull);
    write(&Enabling::nonStandard, v.opNon);
    write(&Enabling::tareBox, v.chkTare);
    write(&Enabling::histogram, v.graphDat);

    AnalysisView& a = *analysis_;
    OptimizeView& o = a.optimize();
    for (int k = 1; k <= 6; ++k) at(&Enabling::popButton, k, a.cmdP[k]);
    write(&Enabling::compositeCurve, a.cmdPCom);
    write(&Enabling::subtractionCurve, a.cmdPSub);
    write(&Enabling::optimize, a.cmdOpt);
    write(&Enabling::subtract, a.cmdSubtract);
    write(&Enabling::entry, a.txtSub);
    write(&Enabling::truncate, a.cmdTrun);
    write(&Enabling::editReturn, a.cmdCalcret);
    write(&Enabling::statistics, a.cmdStats);
    for (int k = 1; k <= 6; ++k) at(&Enabling::choose, k, o.ch[k]);
    write(&Enabling::chooseAll, o.chall);
}

}  // namespace dunmor
