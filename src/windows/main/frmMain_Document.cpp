// The reset of the document and of the controls of both views.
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
#include "sample/DocumentEdits.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/CompositeView.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

using namespace ui;

void frmMain::Clear()
{
    EditView& e = *edit_;
    try {
        // The document's part; the coarse bin stays where its label shows it.
        ClearDocument(doc);
        SetCoarseBin(doc, NumVal(e.labCoarse->text().toStdString()));
        // No tare file and no class grid chosen.
        facts_.emptyGridSetUp = false;
        UpdateEnabling();
        e.UnselectClassOptions();
        facts_.OpenAllGrids();
        UpdateEnabling();
        e.chkTare->setChecked(false);
        // Emptying the boxes runs their change handlers.
        for (QLineEdit* box : {e.fileNameBox, e.titleBox, e.sampleBox}) box->setText(QString());
        composite_->txtCfile->setPlainText(QString());
        for (QLineEdit* box : {e.txtNonS, e.txtNonWt, e.txtEwt}) box->setText(QString());
        composite_->labComp->hide();
        // Nothing to save, copy or analyse.
        facts_.changeToSave = facts_.splineMade = facts_.parametersMade = false;
        facts_.sampleTaken = facts_.readyForAnalysis = false;
        // Both views hidden, with the histogram, the entry and the subpopulations' controls.
        e.graphDat->hide();
        frCalc->hide();
        frEdit->hide();
        UpdateEnabling();
        for (QWidget* w :
             std::initializer_list<QWidget*>{e.gridData, e.txtEwt, e.weightLabel, e.frNon, e.labTotal, e.cmd100})
            w->hide();
    } catch (const std::exception& ex) {
        Report(services_.dialogs(), "Clear", ex, 2);
    }
}

}  // namespace dunmor
