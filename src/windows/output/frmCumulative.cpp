/*
 * Shows a sample's cumulative weight curve in a fixed-size tool window, with one chart for the
 * arithmetic or log curve and another for the probability plot. Cumulative loads the data,
 * Form_Load sizes and places the controls, and checking the arithmetic option draws the first
 * curve. After that, the y-axis options, the two check boxes and the coarse-bin spinner each
 * redraw whichever chart is showing. The owner's callbacks supply the histogram size, the main
 * window, the statistics window and Print Graph. The CoarseBinOwner moves the bin that
 * data_.phiorg then copies.
 */
#include "windows/output/frmCumulative.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/ErrorReport.h"
#include "common/NumVal.h"
#include "output/Probability.h"
#include "output/StatsReport.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "platform/Chart.h"
#include "platform/Services.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "windows/common/ProgramWide.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"

namespace dunmor {

using namespace ui;

namespace {

// Designed size of the charts, used when the main window has no histogram to measure.
constexpr double kChartWidth = 7575;
constexpr double kChartHeight = 4395;

// Places a control at a rectangle from the layout, in the same units as the literal placements
// below.
void Place(QWidget* w, const Rect& r) { dunmor::Place(w, r.left, r.top, r.width, r.height); }


}  // namespace

frmCumulative::frmCumulative(SampleDoc& doc, Dialogs& dialogs, CumulativeOwner owner, CoarseBinOwner& coarse)
    : QWidget(nullptr), doc_(doc), dialogs_(dialogs), owner_(std::move(owner)), coarse_(coarse)
{
    setObjectName("frmCumulative");
    // Closing deletes the window, so closeEvent is the last point at which the owner can be handed
    // control back.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed single border, no minimise or maximise button, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle("Dunmor Cumulative Curve Data");
    setFont(WindowFont(8));
    setMouseTracking(true);

    auto chart = [this](const char* name, double top) {
        auto* c = new Chart(this);
        c->setObjectName(name);
        Place(c, 60, top, kChartWidth, kChartHeight);
        // The probability chart spaces its y axis by Prob of each percentage rather than linearly.
        c->setProbScale([](double percent) { return double(Prob(static_cast<float>(percent))); });
        return c;
    };
    graphDat = chart("graphDat", 60);
    graphProb = chart("graphProb", 5280);

    yAxisFrame = MakeFrame(this, "Frame1", "Y-Axis", 60, 4560, 3075, 555);
    yAxisFrame->setMouseTracking(true);
    yAxisFrame->installEventFilter(this);
    optLine = MakeOption(yAxisFrame, "optLine", "Arithmetic", 120, 240, 1155, 240);
    optLog = MakeOption(yAxisFrame, "optLog", "Log", 1200, 240, 735, 240);
    optProb = MakeOption(yAxisFrame, "optProb", "Probability", 1920, 240, 1100, 240);

    chkGrid = MakeCheck(this, "chkGrid", "Show Grid", 3240, 4620, 1155, 195);
    chkGrid->setChecked(true);
    chkStats = MakeCheck(this, "chkStats", "Statistical", 3240, 4920, 1215, 195,
                         "Show divisions at 5, 16, 25, 50, 75, 84, and 95th percentiles");
    // Statistical divisions belong only to the probability plot, so the box is shown by PlotProb
    // and hidden by PlotCurve.
    chkStats->hide();

    // The range is -1 to 1 with rest at 0, so each arrow click reports a single step of -1 or +1.
    coarseBinSpinner = MakeScrollBar(this, "HScroll1", Qt::Horizontal, -1, 1, 4500, 4740, 500, 315);

    cmdStats = MakeButton(this, "cmdStats", "Statistics...", 5100, 4680, 975, 375, "Show cumulative curve statistics");
    cmdPrint = MakeButton(this, "cmdPrint", "Print...", 6120, 4680, 700, 375, "Print this graph");
    cmdClose = MakeButton(this, "cmdClose", "Close", 6900, 4680, 700, 375, "Return to data display and edit");

    // Only the option turning on runs a handler; the option turning off reports false and is
    // ignored, so each choice draws once.
    connect(optLine, &QRadioButton::toggled, this, [this](bool on) { if (on) optLine_Click(); });
    connect(optLog, &QRadioButton::toggled, this, [this](bool on) { if (on) optLog_Click(); });
    connect(optProb, &QRadioButton::toggled, this, [this](bool on) { if (on) optProb_Click(); });
    connect(chkGrid, &QCheckBox::toggled, this, [this] { chkGrid_Click(); });
    connect(chkStats, &QCheckBox::toggled, this, [this] { chkStats_Click(); });
    // This also fires when HScroll1_Change puts the value back to 0.
    connect(coarseBinSpinner, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    connect(cmdStats, &QPushButton::clicked, this, [this] { cmdStats_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(graphDat, &Chart::MouseMove, this, &frmCumulative::graphDat_MouseMove);
    connect(graphProb, &Chart::MouseMove, this, &frmCumulative::graphProb_MouseMove);
}

frmCumulative::~frmCumulative() = default;

void frmCumulative::Cumulative(int count, const std::array<float, 52>& aphi, const std::array<float, 52>& awt,
                               float phiorg, float /*wtot*/)
{
    data_ = LoadCumulative(count, aphi, awt, phiorg);
    Form_Load();
    optLine->setChecked(true);  // draws the arithmetic curve
    show();
    activateWindow();
}

void frmCumulative::Form_Load()
{
    // The charts take the size of the owner's histogram.
    double W = kChartWidth, H = kChartHeight;
    // The designed chart size is kept when the owner gives no histogram callback or the callback
    // returns nothing.
    if (const std::optional<QSize> histogram = owner_.histogramSize ? owner_.histogramSize() : std::nullopt) {
        W = PixelsToTwipsX(histogram->width());
        H = PixelsToTwipsY(histogram->height());
    }
    // Without an owner window, the layout is computed against an empty rectangle at the origin.
    const QRect frame = owner_.window ? owner_.window->frameGeometry() : QRect();
    const Rect main = {float(PixelsToTwipsX(frame.x())), float(PixelsToTwipsY(frame.y())),
                       float(PixelsToTwipsX(frame.width())), float(PixelsToTwipsY(frame.height()))};
    const CumulativeLayout l = LayOutCumulative(float(W), float(H), main);

    graphDat->show();
    graphProb->hide();
    Place(graphDat, l.graphDat);
    Place(graphProb, l.graphProb);
    title_ = doc_.data.title + ": " + doc_.data.sample;

    Place(cmdClose, l.cmdClose);
    Place(cmdPrint, l.cmdPrint);
    Place(cmdStats, l.cmdStats);
    yAxisFrame->move(yAxisFrame->x(), TwipsToPixelsY(l.frame1Top));
    coarseBinSpinner->move(coarseBinSpinner->x(), TwipsToPixelsY(l.hscroll1Top));
    chkGrid->move(chkGrid->x(), TwipsToPixelsY(l.chkGridTop));
    chkStats->move(chkStats->x(), TwipsToPixelsY(l.chkStatsTop));

    // The designed outer size less the frame the window system adds (border and caption).
    const double frameW = 120, frameH = 420;
    // For example, a laid-out window 7800 by 9900 twips gets a client area of 7680 by 9480 twips.
    setFixedSize(TwipsToPixelsX(l.window.width - frameW), TwipsToPixelsY(l.window.height - frameH));
    // Centred over the main window by the frames the window system gives both.
    CentreOver(this, owner_.window);
}

void frmCumulative::PlotCurve()
{
    try {
        graphDat->show();
        graphProb->hide();
        chkStats->hide();
        // The option flag picks the arithmetic axis when true and the log axis otherwise, since
        // Log is the only other option that uses this chart.
        graphDat->Draw(CurvePlot(data_, chkGrid->isChecked(), optLine->isChecked(), title_));
        // Copying after every draw keeps the picture that Print Graph reads in step with what is
        // shown.
        graphDat->CopyPicture();
    } catch (const std::exception& e) {
        ShowError(dialogs_, "PlotData", e.what(), 2);
    }
}

void frmCumulative::PlotProb()
{
    try {
        graphDat->hide();
        graphProb->show();
        chkStats->show();
        // Both flags are read at draw time, so toggling either box simply draws the plot again.
        graphProb->Draw(ProbabilityPlot(data_, chkGrid->isChecked(), chkStats->isChecked(), title_));
        graphProb->CopyPicture();
    } catch (const std::exception& e) {
        ShowError(dialogs_, "PlotData", e.what(), 2);
    }
}

void frmCumulative::Redraw()
{
    if (optProb->isChecked())
        PlotProb();
    else
        PlotCurve();
}

void frmCumulative::optLine_Click() { PlotCurve(); }
void frmCumulative::optLog_Click() { PlotCurve(); }
void frmCumulative::optProb_Click() { PlotProb(); }
void frmCumulative::chkGrid_Click() { Redraw(); }
// The box is visible only while the probability plot shows, so a toggle always redraws that plot.
void frmCumulative::chkStats_Click() { PlotProb(); }

void frmCumulative::Stats()
{
    // The measures come from the loaded curve, so they follow the coarse bin last set by the
    // spinner.
    const GraphicalMeasures m = CumulativeStats(data_);
    StatsFromCumulative(doc_, true);
    frmStats& stats = owner_.stats();
    stats.Display(Q(doc_.data.title), Q(doc_.data.sample), m);
    setEnabled(false);
    stats.show();
    stats.activateWindow();
}

void frmCumulative::cmdStats_Click() { Stats(); }

// Without a printGraph callback the button does nothing.
void frmCumulative::cmdPrint_Click()
{
    // The picture of the chart drawn last (this window's shown chart) goes to the print window.
    if (owner_.printGraph) owner_.printGraph(this);
}

void frmCumulative::cmdClose_Click() { close(); }

void frmCumulative::HScroll1_Change(int value)
{
    // A value of 0 is the spinner at rest, and also the echo of the reset below; returning here
    // keeps the reset from moving the bin again.
    if (value == 0) return;
    coarse_.MoveCoarseBin(value);
    // The owner applies the step and its limits; the curve then takes whatever bin the owner
    // reports.
    data_.phiorg = coarse_.CoarseBin();
    Redraw();
    // Putting the spinner back at rest lets the next click in either direction register as a
    // change.
    coarseBinSpinner->setValue(0);
}

void frmCumulative::graphDat_MouseMove(int, int, float x, float y)
{
    // The readout maps the pointer position to curve values using the chart's size and origin bin.
    // It also decides whether the pointer is over the plotted area, where it shows a crosshair.
    const Readout r = CurveReadout(x, y, float(graphDat->WidthTwips()), float(graphDat->HeightTwips()), data_.phiorg,
                                   optLog->isChecked());
    setCursor(r.crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
    graphDat->setToolTipText(QString::fromStdString(r.tooltip));
}

void frmCumulative::graphProb_MouseMove(int, int, float x, float y)
{
    const Readout r = ProbReadout(x, y, float(graphProb->WidthTwips()), float(graphProb->HeightTwips()), data_.phiorg);
    // Unlike the curve chart, every point over the probability chart shows the crosshair.
    setCursor(Qt::CrossCursor);
    graphProb->setToolTipText(QString::fromStdString(r.tooltip));
}

void frmCumulative::mouseMoveEvent(QMouseEvent* event)
{
    // The charts set this window's cursor, so moving off them onto the window itself brings back
    // the arrow.
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool frmCumulative::eventFilter(QObject* watched, QEvent* event)
{
    // The frame receives its own mouse moves, so it needs this filter to bring back the arrow as
    // well.
    if (watched == yAxisFrame && event->type() == QEvent::MouseMove) setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}

void frmCumulative::closeEvent(QCloseEvent* event)
{
    // However the window closes, the main window gets control back.
    if (!unloaded_) {
        unloaded_ = true;
        if (owner_.window) {
            owner_.window->setEnabled(true);
            owner_.window->activateWindow();
        }
    }
    event->accept();
}

}  // namespace dunmor
