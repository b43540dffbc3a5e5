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
    // A secondary window holds the window by disabling it, until it closes.
    states_.Set(MainState::SecondaryOpen, !isEnabled());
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

    // The menu bar first: enabling it again enables every menu under it, which the rule then
    // corrects.
    auto own = [](QWidget* w, bool enabled) {
        if (w->testAttribute(Qt::WA_ForceDisabled) == enabled) w->setEnabled(enabled);
    };
    own(menuBar(), e.menuBar);
    own(frEdit, e.editFrame);
    EditView& v = *edit_;
    AnalysisView& a = *analysis_;
    OptimizeView& o = a.optimize();
    const std::pair<bool Enabling::*, QMenu*> menus[] = {
        {&Enabling::fileMenu, mnuFile}, {&Enabling::saveAs, mnuFileSaveAs},
        {&Enabling::print, mnuFilePrint}, {&Enabling::editMenu, mnuEdit}};
    const std::pair<bool Enabling::*, QAction*> entries[] = {
        {&Enabling::save, mnuFileSave},         {&Enabling::openParam, mnuFileOpenParam},
        {&Enabling::saveAsSpline, mnuFileSaveAsSpline}, {&Enabling::saveAsParam, mnuFileSaveAsParam},
        {&Enabling::copy, mnuFileCopy},         {&Enabling::editData, mnuEditData},
        {&Enabling::editTare, mnuEditTare},     {&Enabling::analyze, mnuAnalyze}};
    for (auto [control, m] : menus) menu(control, m);
    for (auto [control, entry] : entries) write(control, entry);
    // The widgets in the order of their views, as the focus leaves a widget disabled for the
    // next one.
    using Widget = std::pair<bool Enabling::*, QWidget*>;
    const Widget editWidgets[] = {{&Enabling::eok, v.cmdEok},      {&Enabling::half, v.opHalf},
                                  {&Enabling::full, v.opFull},     {&Enabling::nonStandard, v.opNon},
                                  {&Enabling::tareBox, v.chkTare}, {&Enabling::histogram, v.graphDat}};
    const Widget analysisWidgets[] = {
        {&Enabling::compositeCurve, a.cmdPCom}, {&Enabling::subtractionCurve, a.cmdPSub},
        {&Enabling::optimize, a.cmdOpt},        {&Enabling::subtract, a.cmdSubtract},
        {&Enabling::entry, a.txtSub},           {&Enabling::truncate, a.cmdTrun},
        {&Enabling::editReturn, a.cmdCalcret},  {&Enabling::statistics, a.cmdStats}};
    for (auto [control, w] : editWidgets) write(control, w);
    for (int k = 1; k <= 6; ++k) at(&Enabling::popButton, k, a.cmdP[k]);
    for (auto [control, w] : analysisWidgets) write(control, w);
    for (int k = 1; k <= 6; ++k) at(&Enabling::choose, k, o.ch[k]);
    write(&Enabling::chooseAll, o.chall);
}

}  // namespace dunmor
