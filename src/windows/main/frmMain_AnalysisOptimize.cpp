// The subpopulation chooser of the analysis view, opened by "Optimize" and "Subtract"; the
// optimisation run with its progress frame and "Stop"; the subtraction curve.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "analysis/Optimize.h"
#include "windows/main/frmMain_AnalysisSupport.h"
#include "platform/Sounds.h"
#include "windows/main/frmMain.h"

namespace dunmor {

using namespace analysis_view;

namespace {

// The boxes shown as the chooser's model holds them, without raising their handlers again.
void ShowChooser(frmMain& w, const PopChooser& c)
{
    for (int k = 1; k <= kMaxPops; ++k) {
        const QSignalBlocker block(w.ch[k]);
        w.ch[k]->setChecked(c.ticks.sub[k]);
        w.ch[k]->setEnabled(c.enabled[k]);
    }
    const QSignalBlocker blockAll(w.chall);
    w.chall->setChecked(c.ticks.all);
    w.chall->setEnabled(c.allEnabled);
    const QSignalBlocker blockMode(w.chM), blockDisp(w.chD);
    w.chM->setChecked(c.ticks.mode);
    w.chD->setChecked(c.ticks.disp);
    w.chM->setVisible(c.modeDispShown);
    w.chD->setVisible(c.modeDispShown);
}

// The controls that the chooser disables while it is open, and the File menu.
void SetIdleControls(frmMain& w, bool enabled)
{
    for (QWidget* c : std::initializer_list<QWidget*>{w.cmdOpt, w.cmdSubtract, w.txtSub, w.cmdTrun, w.cmdCalcret})
        c->setEnabled(enabled);
    frmMain::SetMenuEnabled(w.mnuFile, enabled);
}

void OpenChooserFrame(frmMain& w)
{
    SetIdleControls(w, false);
    w.frStats->hide();
    w.frPops->show();
    w.frPops->raise();
}

// Cancel, and the end of OK: back to the idle view.
void CloseChooserFrame(frmMain& w)
{
    CloseChooser(w.doc);
    w.frStats->show();
    SetIdleControls(w, true);
    w.frPops->hide();
}

}  // namespace

void frmMain::cmdOpt_Click()
{
    const bool opens = OpenChooserForOptimize(doc, *chooser_);
    ShowChooser(*this, *chooser_);
    if (opens) OpenChooserFrame(*this);
}

void frmMain::cmdSubtract_Click()
{
    OpenChooserForSubtract(doc, *chooser_);
    ShowChooser(*this, *chooser_);
    OpenChooserFrame(*this);
}

void frmMain::ch_Click(int k)
{
    chooser_->SetSub(k, ch[k]->isChecked());
    ShowChooser(*this, *chooser_);
}

void frmMain::chall_Click()
{
    chooser_->SetAll(chall->isChecked());
    ShowChooser(*this, *chooser_);
}

void frmMain::cmdPopcan_Click() { CloseChooserFrame(*this); }

void frmMain::cmdOptcan_Click() { doc.bstopopt = 1; }

void frmMain::cmdPopOK_Click()
{
    try {
        frPops->hide();
        QCoreApplication::processEvents();
        if (doc.boptsel == 1) {
            frOpt->show();
            frOpt->raise();
            if (!chooser_->AnyTicked()) {
                doc.boptsel = 0;
                frOpt->hide();
            } else {
                AnalysisProgress progress(*this);
                Optimize(doc, chooser_->ticks, progress, services_.dialogs());
                // Where the search ended, on the frame before the message comes up.
                progress.Flush();
                services_.sounds.Beep();
                const bool complete = FinishOptimize(doc, services_.dialogs());
                frOpt->hide();
                if (complete) Fit();
            }
        }
        if (doc.bsubsel == 1) {
            SubtractionCurve(doc, chooser_->ticks.sub);
            PlotSpline();
        }
        CloseChooserFrame(*this);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "cmdPopOk", e, 1);
    }
}

}  // namespace dunmor
