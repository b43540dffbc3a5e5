// The analysis chart of the main window: the drawing (PlotSpline, Axes), the ten curve
// buttons, the pointer read-out, the popup menu, the coarse-bin scroll bar, and the buttons
// "Log Normal Statistics" and "Edit Data".
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <string_view>

#include "analysis/AnalysisGraph.h"
#include "windows/main/frmMain_AnalysisSupport.h"
#include "common/RunError.h"
#include "platform/Chart.h"
#include "windows/main/frmMain.h"

namespace dunmor {

using namespace analysis_view;

namespace {

// One write of a plot onto the chart.
void Write(Chart& c, const ChartWrite& w)
{
    const std::string_view p = w.property;
    const auto n = static_cast<int>(w.number);
    if (p == "ThisPoint") c.setThisPoint(n);
    else if (p == "ColorData") c.setColorData(n);
    else if (p == "prop41") c.setProp41(n);
    else if (p == "prop33") c.setProp33(n);
    else if (p == "prop34") c.setProp34(n);
    else if (p == "GraphData") c.setGraphData(static_cast<float>(w.number));
    else if (p == "LabelText") c.setLabelText(Q(w.text));
    else if (p == "ThisSet") c.setThisSet(n);
    else if (p == "prop6") c.setProp6(n);
    else if (p == "GraphTitle") c.setGraphTitle(Q(w.text));
    else if (p == "prop44") c.setProp44(n);
    else if (p == "YAxisMin") c.setYAxisMin(w.number);
    else if (p == "YAxisMax") c.setYAxisMax(w.number);
    else if (p == "NumSets") c.setNumSets(n);
    else if (p == "NumPoints") c.setNumPoints(n);
    else if (p == "DrawMode") c.setDrawMode(n);
}

}  // namespace

void frmMain::PlotSpline()
{
    if (!graphFit) return;
    try {
        const SplinePlot plot = dunmor::PlotSpline(doc, S(Text2->text()), S(Text3->text()));
        for (const ChartWrite& w : ChartWrites(plot)) {
            // The y range is the axis procedure's, which reports its own failures.
            if (w.property == "YAxisMin") Axes();
            else if (w.property != "YAxisMax") Write(*graphFit, w);
        }
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "PlotSpline", e, 2);
    }
}

void frmMain::Axes()
{
    try {
        const AxisRange r = dunmor::Axes(doc);
        graphFit->setYAxisMin(r.yAxisMin);
        graphFit->setYAxisMax(r.yAxisMax);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "Axes", e, 2);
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
    const PointerReadout r = PointerMove(doc, x, graphFit->WidthTwips(), graphFit->YAxisMin());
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
