// The analysis view of the main window: its controls and layout, the analysis started, the
// complete refit (Fit) with the goodness-of-fit labels, the truncation of the tails, the
// chart with its curve buttons, pointer read-out and coarse-bin scroll bar. The table has a
// file of its own (AnalysisView_Table.cpp), the chooser and progress a class (OptimizeView).
#include "windows/main/AnalysisView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "analysis/AnalysisGraph.h"
#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis/SubPops.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/Services.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"
#include "windows/main/AnalysisMakers.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ViewHost.h"

namespace dunmor {

using namespace analysis_view;

namespace {

// Designed places in twips inside frCalc.
constexpr double kChartTop = 2040;
constexpr double kCurveButtonHeight = 330;

}  // namespace

// ---- Design ----

AnalysisView::AnalysisView(ViewHost& host, SampleDoc& document, QFrame* frame)
    : QObject(frame), frCalc(frame), host_(host), doc(document)
{
    // Tracking lets move events reach the frame with no button held. The filter then restores the
    // window cursor that graphFit_MouseMove sets to a cross once the pointer leaves the chart for
    // the frame.
    frCalc->setMouseTracking(true);
    frCalc->installEventFilter(new MouseMoveFilter(frCalc, [this] { frCalc_MouseMove(); }));

    // The Build steps create every control that Layout reads. OptimizeView is made after them and
    // before Layout, because Layout calls optimize_->Layout.
    BuildTable();
    BuildCommands();
    BuildStats();
    BuildTruncation();
    BuildChart();
    optimize_ = std::make_unique<OptimizeView>(host, *this, document, frame);
    // The chart's popup menu.
    connect(host_.menus().mnuFitAdd, &QAction::triggered, this, AsCommand(host_, [this] { mnuFitAdd_Click(); }));
    connect(host_.menus().mnuFitDelete, &QAction::triggered, this, AsCommand(host_, [this] { mnuFitDelete_Click(); }));
    // host_.menus().mnuFitCancel only closes the menu.

    Layout();
}

AnalysisView::~AnalysisView() = default;

// The subpopulation table, its entry box and the coarse-bin scroll bar.
void AnalysisView::BuildTable()
{
    // The subpopulation table and its entry box.
    tableHeading = MakeLabel(frCalc, "Label4", kLabel4Design, 120, 60, 5035, 240);
    // The grid's designed width is 1000 for column 0 plus seven columns of 570 plus 45, which is
    // 1000 + 3990 + 45 = 5035 twips. That is the same width as the heading above it.
    gridSubs = new DataGrid(frCalc);
    gridSubs->setObjectName("gridSubs");
    PlainFace(gridSubs);
    gridSubs->SetRows(kSubRows);
    gridSubs->SetCols(kSubCols);
    gridSubs->SetScrollBars(0);
    gridSubs->SetColWidth(0, 1000);
    for (int c = 1; c < kSubCols; ++c) gridSubs->SetColWidth(c, 570);  // room for "-0.75"
    gridSubs->Move(120, 300, 1000 + 7 * 570 + 45, 5 * DataGrid::kRowHeight + 60);
    gridSubs->setToolTip(kGridSubsToolTip);
    connect(gridSubs, &DataGrid::Click, this, AsCommand(host_, [this] { gridSubs_Click(); }));

    newParamLabel = MakeLabel(frCalc, "Label3", kTxtSubLabel, 120, 1710, 1500, 240);
    PlainFace(newParamLabel);
    txtSub = new QLineEdit(frCalc);
    txtSub->setObjectName("txtSub");
    txtSub->setGeometry(Tw(1650, 1665, 900, 315));
    txtSub->setToolTip(kTxtSubToolTip);
    // The key is passed by reference into the command's lambda, so txtSub_KeyPress can change the
    // k that the filter holds.
    txtSub->installEventFilter(new KeyPressFilter(txtSub, [this](int& k) { host_.RunCommand([this, &k] { txtSub_KeyPress(k); }); }));
    txtSub->installEventFilter(new SelectOnFocus(txtSub));

    // The coarse-bin scroll bar.
    scrollDataLabel = MakeLabel(frCalc, "Label6", kScrollDataLabel, 2670, 1710, 960, 240);
    PlainFace(scrollDataLabel);
    // The range -1..1, resting at 0, makes the bar a pair of step arrows. Each press moves it to
    // -1 or 1, and HScroll1_Change acts on that and puts it back to 0.
    dataScroll = new QScrollBar(Qt::Horizontal, frCalc);
    dataScroll->setObjectName("HScroll1");
    dataScroll->setGeometry(Tw(3660, 1680, 495, 255));
    dataScroll->setRange(-1, 1);
    dataScroll->setValue(0);
    connect(dataScroll, &QScrollBar::valueChanged, this, AsCommand(host_, [this] { HScroll1_Change(); }));
}

void AnalysisView::BuildCommands()
{
    // The commands of the fit.
    cmdTrun = MakeButton(this, frCalc, "cmdTrun", "Truncate", "Press to truncate coarse/fine tails", Tw(5250, 300, 915, 375),
                     AsCommand(host_, [this] { cmdTrun_Click(); }));
    cmdOpt = MakeButton(this, frCalc, "cmdOpt", "Optimize", "Press to select optimization parameters", Tw(5250, 720, 915, 375),
                    AsCommand(host_, [this] { cmdOpt_Click(); }));
    cmdSubtract = MakeButton(this, frCalc, "cmdSubtract", "Subtract",
                         "Show subtraction curve for distribution ignoring selected subpopulations",
                         Tw(5250, 1140, 915, 375), AsCommand(host_, [this] { cmdSubtract_Click(); }));
    for (QPushButton* b : {cmdTrun, cmdOpt, cmdSubtract}) PlainFace(b);

}

// Goodness of fit, "Log Normal Statistics" and "Edit Data".
void AnalysisView::BuildStats()
{
    // Goodness of fit.
    frStats = MakeFrame(frCalc, "frStats", "Goodness of Fit:", Tw(7515, 120, 3180, 1455));
    // The captions the labels start with come from the core, the same source FitTheSample uses
    // after a fit.
    const FitLabels initial = InitialFitLabels();
    struct StatLabel {
        QLabel** member;
        const char* name;
        // This reference binds to a member of initial, which lives until the function ends, past
        // the loop that reads it.
        const std::string& caption;
        const char* tip;
    };
    const StatLabel stats[] = {
        {&labC, "labC", initial.labC, "Wt% coarse tail material ignored"},
        {&labF, "labF", initial.labF, "Wt% fine tail material ignored"},
        {&labP, "labP", initial.labP, "Size range over which fitting is done"},
        {&labR, "labR", initial.labR, "Current goodness of fit"},
        {&labG, "labG", initial.labG, "Lognormal statistics"},
    };
    // Five rows 240 twips apart, starting at 240. labG therefore sits at 1200 and ends at 1440,
    // inside the frame's height of 1455.
    for (int i = 0; i < 5; ++i) {
        QLabel* l = MakeLabel(frStats, stats[i].name, Q(stats[i].caption), 90, 240 + 240.0 * i, 3060, 240);
        l->setToolTip(stats[i].tip);
        // A narrow plain face: the longest caption fits the frame in the smallest window.
        QFont f = l->font();
        f.setBold(false);
        f.setStretch(QFont::SemiCondensed);
        l->setFont(f);
        *stats[i].member = l;
    }

    cmdCalcret = MakeButton(this, frCalc, kCmdCalcretTexts.name, kCmdCalcretTexts.caption, kCmdCalcretTexts.toolTip,
                        Tw(9600, 1620, 1095, 375), AsCommand(host_, [this] { cmdCalcret_Click(); }));
    // cmdStats ends at 7545 + 1995 = 9540, which leaves a gap of 60 before cmdCalcret at 9600.
    // Layout keeps that same gap of 60 when the window is resized.
    cmdStats = MakeButton(this, frCalc, kCmdStatsTexts.name, kCmdStatsTexts.caption, kCmdStatsTexts.toolTip,
                      Tw(7545, 1620, 1995, 375), AsCommand(host_, [this] { cmdStats_Click(); }));
    for (QPushButton* b : {cmdCalcret, cmdStats}) PlainFace(b);

}

void AnalysisView::BuildTruncation()
{
    // Truncation, hidden until Truncate.
    frTrun = MakeFrame(frCalc, "frTrun", "Tuncate:", Tw(120, 1725, 3375, 1155));
    MakeLabel(frTrun, "labCoarseCut", "Coarse Cutoff:", 120, 330, 1335, 240);
    txtC = new QLineEdit(frTrun);
    txtC->setObjectName("txtC");
    txtC->setGeometry(Tw(1500, 285, 855, 315));
    txtC->setToolTip("Type coarse truncation size");
    MakeLabel(frTrun, "labFineCut", "Fine Cutoff:", 120, 750, 1335, 240);
    txtF = new QLineEdit(frTrun);
    txtF->setObjectName("txtF");
    txtF->setGeometry(Tw(1500, 705, 855, 315));
    txtF->setToolTip("Type fine truncation size");
    for (QLineEdit* b : {txtC, txtF}) b->installEventFilter(new SelectOnFocus(b));
    cmdTrunok = MakeButton(this, frTrun, "cmdTrunok", "OK", "Press to make truncation", Tw(2520, 480, 735, 375),
                       AsCommand(host_, [this] { cmdTrunok_Click(); }));
    frTrun->hide();

}

void AnalysisView::BuildChart()
{
    // The analysis chart and its curve buttons.
    graphFit = new Chart(frCalc);
    graphFit->setObjectName("graphFit");
    graphFit->setGeometry(Tw(120, kChartTop, 10695, 4815));
    connect(graphFit, &Chart::MouseMove, this,
            [this](int b, int s, float x, float y) { graphFit_MouseMove(b, s, x, y); });
    // The press is handled as a host command, unlike the move, which only sets the cursor and the
    // tooltip.
    connect(graphFit, &Chart::MouseDown, this, [this](int b, int s, float x, float y) {
        host_.RunCommand([&] { graphFit_MouseDown(b, s, x, y); });
    });

    const auto& texts = CurveButtonTexts();
    std::array<QPushButton*, kCurveButtons> curve{};
    for (int i = 0; i < kCurveButtons; ++i) {
        // Buttons 0 to 6 are 795 wide and stand 840 apart, leaving a gap of 45. For example, i = 3
        // sits at 120 + 2520 = 2640. Buttons 7 to 9 all start at button 6's place, and Layout then
        // moves them to the chart's right edge.
        const double width = i <= 6 ? 795 : (i == 9 ? 735 : 1095);
        curve[i] = MakeButton(this, frCalc, texts[i].name, texts[i].caption, texts[i].toolTip,
                          Tw(120 + 840.0 * std::min(i, 6), kChartTop + 4815, width, kCurveButtonHeight),
                          AsCommand(host_, [this, i] { CurveButton_Click(i); }));
        PlainFace(curve[i]);
        curve[i]->setCursor(Qt::PointingHandCursor);
    }
    // The index of each button is also its CurveButton value, which CurveButton_Click casts from.
    cmdDat = curve[0];
    for (int k = 1; k <= 6; ++k) cmdP[k] = curve[k];
    cmdPCom = curve[7];
    cmdPSub = curve[8];
    cmdPClear = curve[9];

}

void AnalysisView::Layout()
{
    // The chart keeps a margin of 120 twips on each side, and its height leaves 3060 twips of the
    // frame for the controls above it and the button row below it.
    const double fw = TwW(frCalc), fh = TwH(frCalc);
    ResizeTw(graphFit, fw - 240, fh - 3060);
    MoveTw(frStats, fw - TwW(frStats) - 120, 120);
    optimize_->Layout(fw, TwT(frCalc));
    MoveTw(cmdCalcret, fw - TwW(cmdCalcret) - 120, TwT(cmdCalcret));
    MoveTw(cmdStats, TwL(cmdCalcret) - TwW(cmdStats) - 60, TwT(cmdStats));
    // The curve buttons in one row under the chart, the last three at its right edge.
    const int top = graphFit->y() + graphFit->height();
    cmdDat->move(cmdDat->x(), top);
    for (int k = 1; k <= 6; ++k) cmdP[k]->move(cmdP[k]->x(), top);
    // With the designed chart, right is 120 + 10695 = 10815. cmdPClear starts at 10815 − 735 =
    // 10080, cmdPSub at 10080 − 1095 = 8985, and cmdPCom at 8985 − 1095 = 7890. The three buttons
    // butt together.
    const int right = graphFit->x() + graphFit->width();
    cmdPClear->move(right - cmdPClear->width(), top);
    cmdPSub->move(cmdPClear->x() - cmdPSub->width(), top);
    cmdPCom->move(cmdPSub->x() - cmdPCom->width(), top);
}

// ---- Starting the analysis ----

void AnalysisView::Calculate()
{
    try {
        // splineMade is set only when the core answers true, but enabling is updated either way.
        if (CalculateCore(doc, host_.services().dialogs())) host_.facts().splineMade = true;
        host_.UpdateEnabling();
    } catch (const std::exception& e) {
        // After an exception the error is reported and Fit is skipped. Otherwise Fit runs whatever
        // CalculateCore answered.
        Report(host_.services().dialogs(), "Calculate", e, 2);
        return;
    }
    Fit();
}

void AnalysisView::ProposeFirstMode()
{
    // The box shows pmode[1] with two decimals, all of it selected, so typing replaces it.
    txtSub->setText(Q(Format(doc.fit.pmode[1], "0.00")));
    txtSub->setSelection(0, static_cast<int>(txtSub->text().size()));
}

// The commands that the chooser disables while it is open, the File menu and the
// goodness-of-fit frame under the chooser.
void AnalysisView::SetChooserOpen(bool open)
{
    // The frame is hidden while the chooser is open, because the chooser takes its place.
    host_.facts().commandUnderWay = open;
    host_.SetState(MainState::ChooserOpen, open);
    frStats->setVisible(!open);
}

void AnalysisView::cmdOpt_Click() { optimize_->OpenForOptimize(); }

void AnalysisView::cmdSubtract_Click() { optimize_->OpenForSubtract(); }

// ---- The complete refit ----

void AnalysisView::Fit()
{
    // One command wherever it is called from (the search's OK runs it outside one): the table
    // marked before the sort is drawn before the fit's boxes or when it ends, not at once.
    host_.RunCommand([this] { FitTheSample(); });
}

void AnalysisView::FitTheSample()
{
    {
        // The inner block ends the wait pointer before the command flag is cleared and enabling is
        // updated.
        WaitPointer hourglass;
        // The fit sorts the subpopulations by mode first: the table shows them so however the
        // fit ends, and before any box it shows.
        host_.Changed(kSubPopTable);
        try {
            const FitResult r = FitCore(doc, host_.services().dialogs());
            // A status other than Ok leaves the earlier captions and does not mark the chart as
            // changed.
            if (r.status == FitStatus::Ok) {
                const FitLabels l = FitLabelCaptions(doc, r.stats);
                labC->setText(Q(l.labC));
                labF->setText(Q(l.labF));
                labP->setText(Q(l.labP));
                labR->setText(Q(l.labR));
                labG->setText(Q(l.labG));
                host_.Changed(kSubPopTable | kAnalysisChart);
            }
        } catch (const std::exception& e) {
            CurveFailureReported(doc);
            Report(host_.services().dialogs(), "Fit", e, 2);
        }
    }
    // The flag is cleared whatever the fit's outcome, including after an exception. This also ends
    // a truncation command that called Fit.
    host_.facts().commandUnderWay = false;
    host_.UpdateEnabling();
}

// ---- Truncation ----

void AnalysisView::cmdTrun_Click()
{
    host_.facts().commandUnderWay = true;
    host_.SetState(MainState::Truncation, true);
    // The frame is shown at its designed place and raised above the controls it covers. The
    // cutoffs shown are those the document holds, with two decimals.
    MoveTw(frTrun, 120, 1725);
    frTrun->show();
    frTrun->raise();
    txtC->setText(Q(Format(doc.fit.trcoarse, "0.00")));
    txtF->setText(Q(Format(doc.fit.trfine, "0.00")));
    txtC->setFocus();
}

void AnalysisView::cmdTrunok_Click()
{
    try {
        // When reading the boxes or Truncate throws, the frame stays open and the command stays
        // under way, so the cutoffs can be typed again.
        const float coarse = NumVal(S(txtC->text()));
        const float fine = NumVal(S(txtF->text()));
        Truncate(doc, coarse, fine);
        // The boxes are rewritten from doc.fit, so they show the values that Truncate stored.
        txtC->setText(Q(Format(doc.fit.trcoarse, "0.00")));
        txtF->setText(Q(Format(doc.fit.trfine, "0.00")));
        host_.facts().commandUnderWay = false;
        host_.SetState(MainState::Truncation, false);
        frTrun->hide();
        Fit();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "cmdTrunok", e, 1);
    }
}

// ---- The chart ----

void AnalysisView::PlotSpline()
{
    try {
        graphFit->Draw(dunmor::PlotSpline(doc, host_.ShownTitle(), host_.ShownSample()));
        // The picture is copied only after a drawing that did not throw.
        graphFit->CopyPicture();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "PlotSpline", e, 2);
    }
}

void AnalysisView::CurveButton_Click(int button)
{
    // An index outside the buttons is dropped before it is cast to CurveButton.
    if (button < 0 || button >= kCurveButtons) return;
    CurveButtonClick(doc, static_cast<CurveButton>(button));
    host_.Changed(kAnalysisChart);
}

void AnalysisView::graphFit_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/)
{
    // The core judges the pointer from x alone, the chart's width in twips and the y-axis minimum.
    const PointerReadout r = PointerMove(doc, x, graphFit->WidthTwips(), graphFit->Plot().YAxisMin());
    // Outside the plot, the tooltip is cleared and the window's cursor is restored.
    if (!r.inside) {
        graphFit->setToolTipText(QString());
        frCalc->window()->unsetCursor();
        return;
    }
    frCalc->window()->setCursor(Qt::CrossCursor);
    graphFit->setToolTipText(Q(r.toolTip));
}

void AnalysisView::graphFit_MouseDown(int button, int /*shift*/, float x, float y)
{
    if (button != kPopupButton) return;
    // The point arrives in twips within the chart. It is turned into pixels there and then into
    // screen coordinates for the menu.
    host_.menus().mnuFit->popup(graphFit->mapToGlobal(QPoint(TwipsToPixelsX(x), TwipsToPixelsY(y))));
}

void AnalysisView::frCalc_MouseMove() { frCalc->window()->unsetCursor(); }

void AnalysisView::HScroll1_Change()
{
    // No value from the core means no bin moves and the chart is left as it is.
    const std::optional<int> move = CoarseBinScroll(dataScroll->value(), !frCalc->isHidden());
    if (!move) return;
    host_.MoveCoarseBin(*move);
    host_.Changed(kAnalysisChart);
    dataScroll->setValue(0);  // the change this raises does nothing
}

void AnalysisView::cmdStats_Click() { host_.ShowFitStatistics(); }

void AnalysisView::cmdCalcret_Click() { host_.EditData(); }

}  // namespace dunmor
