// The analysis chart of the main window: the drawing (PlotSpline, Axes), the ten curve
// buttons, the pointer read-out, the popup menu, the coarse-bin scroll bar, and the buttons
// "Log Normal Statistics" and "Edit Data".
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "analysis/AnalysisGraph.h"
#include "windows/main/frmMain_AnalysisSupport.h"
#include "common/RunError.h"
#include "platform/Chart.h"
#include "windows/main/frmMain.h"

namespace dunmor {

using namespace analysis_view;

void frmMain::PlotSpline()
{
    if (!graphFit) return;
    try {
        graphFit->Draw(dunmor::PlotSpline(doc, S(Text2->text()), S(Text3->text())));
        graphFit->CopyPicture();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "PlotSpline", e, 2);
    }
}

void frmMain::CurveButton_Click(int button)
{
    if (button < 0 || button >= kCurveButtons) return;
    CurveButtonClick(doc, static_cast<CurveButton>(button));
    PlotSpline();
}

void frmMain::graphFit_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/)
{
    const PointerReadout r = PointerMove(doc, x, graphFit->WidthTwips(), graphFit->Plot().YAxisMin());
    if (!r.inside) {
        graphFit->setToolTipText(QString());
        unsetCursor();
        return;
    }
    setCursor(Qt::CrossCursor);
    graphFit->setToolTipText(Q(r.toolTip));
}

void frmMain::graphFit_MouseDown(int button, int /*shift*/, float x, float y)
{
    if (button != kPopupButton) return;
    mnuFit->popup(graphFit->mapToGlobal(QPoint(TwipsToPixelsX(x), TwipsToPixelsY(y))));
}

void frmMain::frCalc_MouseMove() { unsetCursor(); }

void frmMain::HScroll1_Change()
{
    const std::optional<int> move = CoarseBinScroll(HScroll1->value(), !frCalc->isHidden());
    if (!move) return;
    SetCoarseSpinner(*move);
    PlotSpline();
    HScroll1->setValue(0);  // the change this raises does nothing
}

void frmMain::cmdStats_Click() { ShowFitStatistics(); }

void frmMain::cmdCalcret_Click() { EditData(); }

}  // namespace dunmor
