// Parts of the main window that belong to views and windows still to come. Each does what
// the controls of the shell allow now; the view or window that comes later fills it in.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "common/Format.h"
#include "common/NumVal.h"
#include "platform/FileDialog.h"
#include "sample/frmMain.h"

namespace dunmor {

void frmMain::EditData()
{
    // Coming back from the analysis view.
    if (!frCalc->isHidden()) {
        mnuAnalyze->setEnabled(true);
        if (cmdEok) cmdEok->setEnabled(true);
        if (chkTare && chkTare->isChecked()) mnuEditTare->setEnabled(true);
        frCalc->hide();
    }
    SetMenuEnabled(mnuEdit, true);
    mnuEditData->setEnabled(false);
    SetMenuEnabled(mnuFileSaveAs, true);
    mnuFileOpenParam->setEnabled(true);
    frCalc->hide();
    frEdit->show();
    if (doc.npop > 0) mnuFileSaveAsParam->setEnabled(true);
    // The edit view adds: the model option of imodel, ShowData, PlotData, the grid's focus.
}

void frmMain::ShowData() {}

void frmMain::PlotData() {}

void frmMain::PlotSpline() {}

void frmMain::cmdEok_Click() {}

QWidget* frmMain::ShowSplash() { return nullptr; }

void frmMain::ShowAbout() {}

void frmMain::ShowPreferences() {}

void frmMain::SetDialogInitDir(const QString& folder) { dialogInitDir_ = folder; }

// filled by the files view: CommonDialog1's FileTitle.
QString frmMain::FileTitle() const
{
    const auto* dialog = findChild<FileDialog*>("CommonDialog1");
    return dialog ? dialog->FileTitle() : QString();
}

// filled by the edit view: HScroll2->setValue(value), whose Change moves the coarse bin.
void frmMain::SetCoarseSpinner(int value)
{
    if (auto* spinner = findChild<QScrollBar*>("HScroll2")) {
        spinner->setValue(value);
        return;
    }
    if (value == 0) return;
    const float now = labCoarse ? NumVal(labCoarse->text().toStdString()) : doc.phiorg;
    const float next = now - static_cast<float>(value);
    if (next < -10 || next > 0) return;
    doc.phiorg = next;
    if (labCoarse) labCoarse->setText(QString::fromStdString(Format(next, "0")));
    ShowData();
    PlotData();
}

}  // namespace dunmor
