// The reset of the document and its controls, and the three class options of the edit frame.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/Spline.h"
#include "common/ErrorReport.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "platform/Dialogs.h"
#include "sample/ClassGrid.h"
#include "sample/frmMain.h"
#include "sample/frmMain_Support.h"

namespace dunmor {

namespace {

using namespace ui;

// Runs f only when the control exists. The view controls stay null until their views create them.
template <typename W, typename F>
void With(W* w, F f)
{
    if (w) f(w);
}

}  // namespace

// Afterwards none of the three options is checked, so the next SelectOption on any of them changes
// its state and runs its handler.
void frmMain::UnselectClassOptions()
{
    // Exclusive option buttons cannot be unselected one by one.
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setChecked(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(true);
}

// Either way exactly one class handler runs: called directly when the option is already checked,
// otherwise on the change of state.
void frmMain::SelectOption(QRadioButton* option)
{
    if (option->isChecked()) {
        // Already selected: its handler runs all the same, as for a click in code.
        if (option == opFull) opFull_Click();
        else if (option == opHalf) opHalf_Click();
        else opNon_Click();
        return;
    }
    option->setChecked(true);  // the handler runs on becoming selected
}

// The numbered comments follow the ten steps of the reset. The menu actions, the class options and
// the two frames are used without a null check, so the design and the menus must be built first.
// The view controls may still be null. An exception goes to Report instead of out of the handler,
// and the steps after it are skipped.
void frmMain::Clear()
{
    try {
        // 1-4 and 6, the document's part; the coarse bin stays where its label shows it.
        ClearDocument(doc);
        // Read after ClearDocument so that the label's value replaces whatever the document reset
        // put in phiorg.
        With(labCoarse, [&](QLabel* l) { doc.phiorg = NumVal(l->text().toStdString()); });
        // 3.
        With(chkTare, [](QCheckBox* c) { c->setEnabled(false); });
        mnuEditTare->setEnabled(false);
        // 5.
        UnselectClassOptions();
        // Enabled again because a class handler run on data disables the other two options.
        for (QRadioButton* o : {opHalf, opFull, opNon}) o->setEnabled(true);
        With(chkTare, [](QCheckBox* c) { c->setChecked(false); });
        // 6. Emptying the boxes runs their change handlers.
        for (QLineEdit* box : {Text1, Text2, Text3}) With(box, [](QLineEdit* b) { b->setText(QString()); });
        With(txtCfile, [](QPlainTextEdit* b) { b->setPlainText(QString()); });
        for (QLineEdit* box : {txtNonS, txtNonWt, txtEwt}) With(box, [](QLineEdit* b) { b->setText(QString()); });
        With(labComp, [](QLabel* l) { l->hide(); });
        // 7.
        mnuFileSave->setEnabled(false);
        mnuFileSaveAsSpline->setEnabled(false);
        mnuFileOpenParam->setEnabled(false);
        mnuFileSaveAsParam->setEnabled(false);
        mnuFileCopy->setEnabled(false);
        mnuAnalyze->setEnabled(false);
        With(cmdEok, [](QPushButton* b) { b->setEnabled(false); });
        // 8.
        With(graphDat, [](QWidget* g) {
            g->setEnabled(false);
            g->hide();
        });
        // Both views stay hidden until a class option runs EditData.
        frCalc->hide();
        frEdit->hide();
        // 9.
        for (int k = 1; k <= 6; ++k) {
            With(cmdP[k], [](QPushButton* b) { b->setEnabled(false); });
            With(ch[k], [](QCheckBox* c) { c->setEnabled(false); });
        }
        With(cmdPCom, [](QPushButton* b) { b->setEnabled(false); });
        With(cmdPSub, [](QPushButton* b) { b->setEnabled(false); });
        With(cmdEok, [](QPushButton* b) { b->setEnabled(false); });
        mnuAnalyze->setEnabled(false);
        // 10.
        for (QWidget* w : std::initializer_list<QWidget*>{gridData, txtEwt, Label5, frNon, labTotal, cmd100})
            With(w, [](QWidget* x) { x->hide(); });
    } catch (const std::exception& e) {
        Report("Clear", e, 2);
    }
}

// For either path the tare check is cleared and disabled and the tare file name is dropped. With
// data, the weights are converted to full phi and the other two options are locked, so the grid
// cannot change again before a reset. Without data, the empty full-phi grid is set up and the tare
// check is offered. EditData then opens the edit view.
void frmMain::opFull_Click()
{
    try {
        With(chkTare, [](QCheckBox* c) {
            c->setEnabled(false);
            c->setChecked(false);
        });
        doc.tarefile.clear();
        mnuEditTare->setEnabled(false);
        if (HasData(doc)) {
            opHalf->setEnabled(false);
            opNon->setEnabled(false);
            ConvertToFullPhi(doc);
        } else {
            SetUpFullPhi(doc);
            With(chkTare, [](QCheckBox* c) { c->setEnabled(true); });
        }
        EditData();
    } catch (const std::exception& e) {
        Report("opFull", e, 1);
    }
}

// With data, only a 26-class sample is converted. Its weights go to per cent with the total shown,
// a spline is fitted and Save As > Spline is enabled, and the half-phi classes are taken from the
// curve. Other data keep their classes, but the other options are still locked.
void frmMain::opHalf_Click()
{
    try {
        With(chkTare, [](QCheckBox* c) {
            c->setEnabled(false);
            c->setChecked(false);
        });
        doc.tarefile.clear();
        mnuEditTare->setEnabled(false);
        if (HasData(doc)) {
            opFull->setEnabled(false);
            opNon->setEnabled(false);
            if (doc.ndat == 26) {
                HalfPhiPercent(doc);
                With(labTotal, [&](QLabel* l) {
                    l->setText(QString::fromStdString("Total: " + Format(doc.wtot, "0.00") + " Wt%"));
                });
                Spline(doc);
                mnuFileSaveAsSpline->setEnabled(true);
                HalfPhiFromCurve(doc);
            }
        } else {
            SetUpHalfPhi(doc);
            With(chkTare, [](QCheckBox* c) { c->setEnabled(true); });
        }
        EditData();
    } catch (const std::exception& e) {
        Report("opHalf", e, 1);
    }
}

// Unlike the other two options, the non-standard grid is set up whether or not there is data, and
// tare is never offered.
void frmMain::opNon_Click()
{
    try {
        if (HasData(doc)) {
            opHalf->setEnabled(false);
            opFull->setEnabled(false);
        }
        SetUpNonStandard(doc);
        With(chkTare, [](QCheckBox* c) {
            c->setChecked(false);
            c->setEnabled(false);
        });
        mnuEditTare->setEnabled(false);
        EditData();
    } catch (...) {
        // Nothing here can fail; a handler must not let an error out of the event loop.
    }
}

}  // namespace dunmor
