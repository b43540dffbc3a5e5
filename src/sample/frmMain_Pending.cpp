// Parts of the main window that belong to views and windows still to come. Each does what
// the controls of the shell allow now; the view or window that comes later fills it in.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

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

}  // namespace dunmor
