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
#include "windows/main/frmMain.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

using namespace ui;

void frmMain::UnselectClassOptions()
{
    // Exclusive option buttons cannot be unselected one by one.
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setChecked(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(true);
}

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

void frmMain::Clear()
{
    try {
        // 1-4 and 6, the document's part; the coarse bin stays where its label shows it.
        ClearDocument(doc);
        doc.phiorg = NumVal(labCoarse->text().toStdString());
        // 3.
        chkTare->setEnabled(false);
        mnuEditTare->setEnabled(false);
        // 5.
        UnselectClassOptions();
        for (QRadioButton* o : {opHalf, opFull, opNon}) o->setEnabled(true);
        chkTare->setChecked(false);
        // 6. Emptying the boxes runs their change handlers.
        for (QLineEdit* box : {Text1, Text2, Text3}) box->setText(QString());
        txtCfile->setPlainText(QString());
        for (QLineEdit* box : {txtNonS, txtNonWt, txtEwt}) box->setText(QString());
        labComp->hide();
        // 7.
        mnuFileSave->setEnabled(false);
        mnuFileSaveAsSpline->setEnabled(false);
        mnuFileOpenParam->setEnabled(false);
        mnuFileSaveAsParam->setEnabled(false);
        mnuFileCopy->setEnabled(false);
        mnuAnalyze->setEnabled(false);
        cmdEok->setEnabled(false);
        // 8.
        graphDat->setEnabled(false);
        graphDat->hide();
        frCalc->hide();
        frEdit->hide();
        // 9.
        for (int k = 1; k <= 6; ++k) {
            cmdP[k]->setEnabled(false);
            ch[k]->setEnabled(false);
        }
        cmdPCom->setEnabled(false);
        cmdPSub->setEnabled(false);
        cmdEok->setEnabled(false);
        mnuAnalyze->setEnabled(false);
        // 10.
        for (QWidget* w : std::initializer_list<QWidget*>{gridData, txtEwt, Label5, frNon, labTotal, cmd100}) w->hide();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "Clear", e, 2);
    }
}

// A change of the sieve set leaves the tare file: the box unticked and disabled, no file.
void frmMain::DropTareFile()
{
    chkTare->setEnabled(false);
    chkTare->setChecked(false);
    doc.tarefile.clear();
    mnuEditTare->setEnabled(false);
}

void frmMain::opFull_Click()
{
    try {
        DropTareFile();
        if (HasData(doc)) {
            opHalf->setEnabled(false);
            opNon->setEnabled(false);
            ConvertToFullPhi(doc);
        } else {
            SetUpFullPhi(doc);
            chkTare->setEnabled(true);
        }
        EditData();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "opFull", e, 1);
    }
}

void frmMain::opHalf_Click()
{
    try {
        DropTareFile();
        if (HasData(doc)) {
            opFull->setEnabled(false);
            opNon->setEnabled(false);
            if (doc.ndat == 26) {
                HalfPhiPercent(doc);
                labTotal->setText(QString::fromStdString("Total: " + Format(doc.wtot, "0.00") + " Wt%"));
                Spline(doc);
                mnuFileSaveAsSpline->setEnabled(true);
                HalfPhiFromCurve(doc);
            }
        } else {
            SetUpHalfPhi(doc);
            chkTare->setEnabled(true);
        }
        EditData();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "opHalf", e, 1);
    }
}

void frmMain::opNon_Click()
{
    try {
        if (HasData(doc)) {
            opHalf->setEnabled(false);
            opFull->setEnabled(false);
        }
        SetUpNonStandard(doc);
        chkTare->setChecked(false);
        chkTare->setEnabled(false);
        mnuEditTare->setEnabled(false);
        EditData();
    } catch (...) {
        // Nothing here can fail; a handler must not let an error out of the event loop.
    }
}

}  // namespace dunmor
