// The analysis view of the main window: its controls and layout, the model options of the
// edit frame, the start of an analysis (Calculate), the complete refit (Fit) with the
// goodness-of-fit labels, and the truncation of the tails. The table, the graph and the
// optimisation have files of their own (frmMain_AnalysisTable, _Graph, _Optimize).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "analysis/AnalysisGraph.h"
#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/Optimize.h"
#include "analysis/SubPops.h"
#include "windows/main/frmMain_AnalysisSupport.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "windows/main/frmMain.h"

namespace dunmor {

using namespace analysis_view;

namespace {

// Designed places in twips inside frCalc.
constexpr double kChartTop = 2040;
// The height of the row of curve buttons, which is first placed at kChartTop + 4815, the chart's
// designed bottom edge.
constexpr double kCurveButtonHeight = 330;

// Only bold is cleared. The copy taken from font() keeps the widget's family, size and other
// attributes.
void PlainFace(QWidget* w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

}  // namespace

// ---- Design ----

void frmMain::BuildAnalysisView()
{
    auto label = [](QWidget* parent, const char* name, const QString& caption, QRect place) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(name);
        l->setGeometry(place);
        return l;
    };
    // A null tip leaves the button without a tool tip. The handler is moved into the slot, so the
    // clicked signal's checked argument is dropped and each button owns its own copy.
    auto button = [this](QWidget* parent, const char* name, const QString& caption, const char* tip,
                         QRect place, std::function<void()> handler) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setGeometry(place);
        if (tip) b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
        return b;
    };
    // The background is filled so that a frame raised over other controls (truncation, chooser,
    // progress) hides them. adjustSize shrinks the caption from its starting 3000-twip width to
    // fit its text.
    auto frame = [&label](QWidget* parent, const char* name, const QString& caption, QRect place) {
        auto* f = new QFrame(parent);
        f->setObjectName(name);
        f->setFrameShape(QFrame::Box);
        f->setGeometry(place);
        f->setAutoFillBackground(true);
        if (!caption.isEmpty()) {
            QLabel* c = label(f, (QString(name) + "Caption").toUtf8().constData(), caption, Tw(90, 0, 3000, 225));
            c->adjustSize();
        }
        return f;
    };

    // The model options, a borderless frame in the edit frame's head beside the file name,
    // in a narrow plain face sized so that the three captions fit the room there (from the
    // file name box to where the Analyze button stands in the smallest window).
    Frame1 = new QFrame(frEdit);
    Frame1->setObjectName("Frame1");
    // Only toggled(true) reaches the handler. When one option is chosen, the other auto-exclusive
    // option is unchecked and raises toggled(false), which does nothing, so each change of model
    // calls exactly one handler.
    auto option = [this](const char* name, const char* caption, void (frmMain::*handler)()) {
        auto* o = new QRadioButton(caption, Frame1);
        o->setObjectName(name);
        connect(o, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) (this->*handler)();
        });
        return o;
    };
    opLN = option("opLN", "LogNormal", &frmMain::opLN_Click);
    opDunfra = option("opDunfra", "Dunfra", &frmMain::opDunfra_Click);
    opDunmor = option("opDunmor", "Dunmor", &frmMain::opDunmor_Click);
    {
        // The loop steps the shared face down by 0.25 pt from its current size until the three
        // sizeHint widths together fit kRoom, with 6.5 pt as the lower limit. From 9 pt it would
        // try 9, 8.75 and so on, eleven sizes at most.
        constexpr double kRoom = 2760;  // twips, from 4440 to 7200
        QFont f = opLN->font();
        f.setBold(false);
        f.setStretch(QFont::SemiCondensed);
        int total = 0;
        for (double size = f.pointSizeF(); size >= 6.5; size -= 0.25) {
            f.setPointSizeF(size);
            total = 0;
            for (QRadioButton* o : {opLN, opDunfra, opDunmor}) {
                o->setFont(f);
                total += o->sizeHint().width();
            }
            // If no size fits, the loop ends with every option at 6.5 pt, and the frame simply
            // gets wider than the room.
            if (PixelsToTwipsX(total) <= kRoom) break;
        }
        const int h = TwipsToPixelsY(255);
        // The options sit side by side at their hinted widths, so the frame's width is their sum.
        int x = 0;
        for (QRadioButton* o : {opLN, opDunfra, opDunmor}) {
            o->setGeometry(x, 0, o->sizeHint().width(), h);
            x += o->width();
        }
        Frame1->setGeometry(TwipsToPixelsX(4440), TwipsToPixelsY(270), x, h);
    }

    // Mouse tracking lets moves without a pressed button reach the filter. frCalc_MouseMove uses
    // them to drop the cross cursor that the chart sets.
    frCalc->setMouseTracking(true);
    frCalc->installEventFilter(new MouseMoveFilter(frCalc, [this] { frCalc_MouseMove(); }));

    // The subpopulation table and its entry box.
    Label4 = label(frCalc, "Label4", kLabel4Design, Tw(120, 60, 5035, 240));
    gridSubs = new DataGrid(frCalc);
    gridSubs->setObjectName("gridSubs");
    PlainFace(gridSubs);
    gridSubs->SetRows(kSubRows);
    gridSubs->SetCols(kSubCols);
    gridSubs->SetScrollBars(0);
    gridSubs->SetColWidth(0, 1000);
    // The width given to Move below assumes seven columns of 570 twips after the 1000-twip first
    // column, plus a 45-twip margin. The height is five rows plus 60.
    for (int c = 1; c < kSubCols; ++c) gridSubs->SetColWidth(c, 570);  // room for "-0.75"
    gridSubs->Move(120, 300, 1000 + 7 * 570 + 45, 5 * DataGrid::kRowHeight + 60);
    gridSubs->setToolTip(kGridSubsToolTip);
    connect(gridSubs, &DataGrid::Click, this, [this] { gridSubs_Click(); });

    Label3 = label(frCalc, "Label3", kTxtSubLabel, Tw(120, 1710, 1500, 240));
    PlainFace(Label3);
    txtSub = new QLineEdit(frCalc);
    txtSub->setObjectName("txtSub");
    txtSub->setGeometry(Tw(1650, 1665, 900, 315));
    txtSub->setToolTip(kTxtSubToolTip);
    // The handler receives the key code by reference, so it can change the key before the box sees
    // it.
    txtSub->installEventFilter(new KeyPressFilter(txtSub, [this](int& k) { txtSub_KeyPress(k); }));
    txtSub->installEventFilter(new SelectOnFocus(txtSub));

    // The coarse-bin scroll bar.
    Label6 = label(frCalc, "Label6", kScrollDataLabel, Tw(2670, 1710, 960, 240));
    PlainFace(Label6);
    HScroll1 = new QScrollBar(Qt::Horizontal, frCalc);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(Tw(3660, 1680, 495, 255));
    // With the range -1..1 resting at 0, each arrow click gives -1 or +1. HScroll1_Change acts on
    // that direction and then puts the value back to 0.
    HScroll1->setRange(-1, 1);
    HScroll1->setValue(0);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    // The commands of the fit.
    cmdTrun = button(frCalc, "cmdTrun", "Truncate", "Press to truncate coarse/fine tails", Tw(5250, 300, 915, 375),
                     [this] { cmdTrun_Click(); });
    cmdOpt = button(frCalc, "cmdOpt", "Optimize", "Press to select optimization parameters", Tw(5250, 720, 915, 375),
                    [this] { cmdOpt_Click(); });
    cmdSubtract = button(frCalc, "cmdSubtract", "Subtract",
                         "Show subtraction curve for distribution ignoring selected subpopulations",
                         Tw(5250, 1140, 915, 375), [this] { cmdSubtract_Click(); });
    for (QPushButton* b : {cmdTrun, cmdOpt, cmdSubtract}) PlainFace(b);

    // Goodness of fit.
    frStats = frame(frCalc, "frStats", "Goodness of Fit:", Tw(7515, 120, 3180, 1455));
    // Each StatLabel keeps a reference into `initial`, which lives until the end of this function
    // and so outlasts the loop below.
    const FitLabels initial = InitialFitLabels();
    struct StatLabel {
        QLabel** member;
        const char* name;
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
    // The five rows go 240 twips apart from top 240: labC at 240, labF at 480, down to labG at
    // 1200.
    for (int i = 0; i < 5; ++i) {
        QLabel* l = label(frStats, stats[i].name, Q(stats[i].caption), Tw(90, 240 + 240.0 * i, 3060, 240));
        l->setToolTip(stats[i].tip);
        // A narrow plain face: the longest caption fits the frame in the smallest window.
        QFont f = l->font();
        f.setBold(false);
        f.setStretch(QFont::SemiCondensed);
        l->setFont(f);
        *stats[i].member = l;
    }

    cmdCalcret = button(frCalc, kCmdCalcretTexts.name, kCmdCalcretTexts.caption, kCmdCalcretTexts.toolTip,
                        Tw(9600, 1620, 1095, 375), [this] { cmdCalcret_Click(); });
    cmdStats = button(frCalc, kCmdStatsTexts.name, kCmdStatsTexts.caption, kCmdStatsTexts.toolTip,
                      Tw(7545, 1620, 1995, 375), [this] { cmdStats_Click(); });
    for (QPushButton* b : {cmdCalcret, cmdStats}) PlainFace(b);

    // Truncation, hidden until Truncate.
    frTrun = frame(frCalc, "frTrun", "Tuncate:", Tw(120, 1725, 3375, 1155));
    label(frTrun, "labCoarseCut", "Coarse Cutoff:", Tw(120, 330, 1335, 240));
    txtC = new QLineEdit(frTrun);
    txtC->setObjectName("txtC");
    txtC->setGeometry(Tw(1500, 285, 855, 315));
    txtC->setToolTip("Type coarse truncation size");
    label(frTrun, "labFineCut", "Fine Cutoff:", Tw(120, 750, 1335, 240));
    txtF = new QLineEdit(frTrun);
    txtF->setObjectName("txtF");
    txtF->setGeometry(Tw(1500, 705, 855, 315));
    txtF->setToolTip("Type fine truncation size");
    for (QLineEdit* b : {txtC, txtF}) b->installEventFilter(new SelectOnFocus(b));
    cmdTrunok = button(frTrun, "cmdTrunok", "OK", "Press to make truncation", Tw(2520, 480, 735, 375),
                       [this] { cmdTrunok_Click(); });
    // The frame stays hidden until cmdTrun_Click moves it into place and shows it.
    frTrun->hide();

    // The analysis chart and its curve buttons.
    graphFit = new Chart(frCalc);
    graphFit->setObjectName("graphFit");
    graphFit->setGeometry(Tw(120, kChartTop, 10695, 4815));
    connect(graphFit, &Chart::MouseMove, this,
            [this](int b, int s, float x, float y) { graphFit_MouseMove(b, s, x, y); });
    connect(graphFit, &Chart::MouseDown, this,
            [this](int b, int s, float x, float y) { graphFit_MouseDown(b, s, x, y); });

    const auto& texts = CurveButtonTexts();
    std::array<QPushButton*, kCurveButtons> curve{};
    // Buttons 0 to 6 are 795 twips wide on an 840-twip pitch, for example i = 3 at 120 + 2520 =
    // 2640. Buttons 7 to 9 all start at button 6's place (min(i, 6)) until LayoutAnalysisView
    // moves them to the chart's right edge.
    for (int i = 0; i < kCurveButtons; ++i) {
        const double width = i <= 6 ? 795 : (i == 9 ? 735 : 1095);
        curve[i] = button(frCalc, texts[i].name, texts[i].caption, texts[i].toolTip,
                          Tw(120 + 840.0 * std::min(i, 6), kChartTop + 4815, width, kCurveButtonHeight),
                          [this, i] { CurveButton_Click(i); });
        PlainFace(curve[i]);
        curve[i]->setCursor(Qt::PointingHandCursor);
    }
    // Index 0 is the data curve, 1 to 6 fill cmdP[1..6] (cmdP is used from 1), and 7, 8 and 9 are
    // the combined, subtraction and clear buttons.
    cmdDat = curve[0];
    for (int k = 1; k <= 6; ++k) cmdP[k] = curve[k];
    cmdPCom = curve[7];
    cmdPSub = curve[8];
    cmdPClear = curve[9];
    // The subpopulation, combined and subtraction buttons start disabled. cmdDat and cmdPClear
    // start enabled.
    for (int k = 1; k <= 6; ++k) cmdP[k]->setEnabled(false);
    cmdPCom->setEnabled(false);
    cmdPSub->setEnabled(false);

    // The subpopulation chooser over the goodness-of-fit frame, hidden until opened.
    chooser_ = std::make_shared<PopChooser>();
    frPops = frame(frCalc, "frPops", "Choose Subpopulations", Tw(7320, 120, 3615, 1455));
    frPops->setToolTip("Select subpopulations and parameters to optimize");
    auto box = [this](const char* name, const QString& caption, QRect place, std::function<void()> handler) {
        auto* c = new QCheckBox(caption, frPops);
        c->setObjectName(name);
        c->setGeometry(place);
        PlainFace(c);
        connect(c, &QCheckBox::toggled, this, [handler = std::move(handler)] { handler(); });
        return c;
    };
    // Subpopulations 1 to 4 fill the left column at tops 240, 435, 630 and 825. Subpopulations 5
    // and 6 start a second column at 1320, tops 240 and 435, and "All" sits under them at 630.
    for (int k = 1; k <= 6; ++k) {
        const double left = k <= 4 ? 120 : 1320;
        const double top = 240 + 195.0 * (k <= 4 ? k - 1 : k - 5);
        const QString name = QString("ch%1").arg(k);
        ch[k] = box(name.toUtf8().constData(), QString("Subpop %1").arg(k), Tw(left, top, 1155, 210),
                    [this, k] { ch_Click(k); });
        // The boxes stay disabled until ShowChooser applies the chooser's enabled flags.
        ch[k]->setEnabled(false);
    }
    chall = box("chall", "All", Tw(1320, 630, 1155, 210), [this] { chall_Click(); });
    chall->setEnabled(false);
    // Mode and Disp. write their ticks straight into the model without calling ShowChooser again,
    // because nothing else depends on them.
    chM = box("chM", "Mode", Tw(2520, 240, 1035, 210), [this] { chooser_->ticks.mode = chM->isChecked(); });
    chD = box("chD", "Disp.", Tw(2520, 435, 1035, 210), [this] { chooser_->ticks.disp = chD->isChecked(); });
    chM->hide();
    chD->hide();
    cmdPopOK = button(frPops, "cmdPopOK", "OK", "Press to do optimization", Tw(480, 1050, 1095, 330),
                      [this] { cmdPopOK_Click(); });
    cmdPopcan = button(frPops, "cmdPopcan", "Cancel", "Press to cancel optimization", Tw(2040, 1050, 1095, 330),
                       [this] { cmdPopcan_Click(); });
    frPops->hide();

    // Optimisation progress, hidden until a run.
    frOpt = frame(frCalc, "frOpt", "Optimization", Tw(8643, 0, 2292, 1692));
    frOpt->setToolTip("Optimization progress");
    struct ProgressRow {
        const char* caption;
        QLabel** member;
        const char* name;
        const char* tip;
    };
    const ProgressRow rows[] = {
        {"Population:", &labPop, "labPop", "Current subpopulation being optimized"},
        {"Mode:", &labMode, "labMode", "Current subpopulation mode being optimized"},
        {"Dispersion:", &labDisp, "labDisp", "Current subpopulation dispersion being optimized"},
        {"Old Resid.:", &labOldres, "labOldres", "Previous residual"},
        {"New Resid.:", &labNewres, "labNewres", "New residual"},
    };
    for (int i = 0; i < 5; ++i) {
        // The five progress rows go 225 twips apart, with captions on the left and right-aligned
        // values from 1170.
        const double top = 210 + 225.0 * i;
        QLabel* c = label(frOpt, (QString("labOptCap") + QString::number(i + 1)).toUtf8().constData(),
                          rows[i].caption, Tw(90, top, 1080, 240));
        PlainFace(c);
        QLabel* v = label(frOpt, rows[i].name, QString(), Tw(1170, top, 1030, 240));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setToolTip(rows[i].tip);
        PlainFace(v);
        *rows[i].member = v;
    }
    cmdOptcan = button(frOpt, "cmdOptcan", "Stop", "Stop optimization", Tw(120, 1365, 2052, 255),
                       [this] { cmdOptcan_Click(); });
    frOpt->hide();

    // The chart's popup menu.
    connect(mnuFitAdd, &QAction::triggered, this, [this] { mnuFitAdd_Click(); });
    connect(mnuFitDelete, &QAction::triggered, this, [this] { mnuFitDelete_Click(); });
    // mnuFitCancel only closes the menu.

    LayoutAnalysisView();
}

void frmMain::LayoutAnalysisView()
{
    // A null graphFit means BuildAnalysisView has not run yet, so the controls used below do not
    // exist.
    if (!graphFit) return;  // not built yet
    const double fw = TwW(frCalc), fh = TwH(frCalc);
    // The chart keeps 120-twip side margins and leaves 3060 twips of height: 2040 above it and
    // 1020 below it for the button row. For example, a frame 8000 twips high gives a chart 4940
    // twips high.
    ResizeTw(graphFit, fw - 240, fh - 3060);
    // The goodness-of-fit frame stays 120 twips from the right edge. The chooser and the progress
    // frame sit flush right, over the same place.
    MoveTw(frStats, fw - TwW(frStats) - 120, 120);
    MoveTw(frPops, fw - TwW(frPops), 120);
    MoveTw(frOpt, fw - TwW(frOpt), TwT(frCalc));
    MoveTw(cmdCalcret, fw - TwW(cmdCalcret) - 120, TwT(cmdCalcret));
    // Stats Data is placed 60 twips to the left of whatever position Edit Data has just taken.
    MoveTw(cmdStats, TwL(cmdCalcret) - TwW(cmdStats) - 60, TwT(cmdStats));
    // The curve buttons in one row under the chart, the last three at its right edge.
    const int top = graphFit->y() + graphFit->height();
    cmdDat->move(cmdDat->x(), top);
    for (int k = 1; k <= 6; ++k) cmdP[k]->move(cmdP[k]->x(), top);
    const int right = graphFit->x() + graphFit->width();
    // The three right-hand buttons are chained from the right edge leftwards, each against the
    // left edge of the one already placed.
    cmdPClear->move(right - cmdPClear->width(), top);
    cmdPSub->move(cmdPClear->x() - cmdPSub->width(), top);
    cmdPCom->move(cmdPSub->x() - cmdPCom->width(), top);
}

// ---- Model options ----

void frmMain::SelectModelOption()
{
    // Any other model value gives no option, and the selection is left as it is.
    QRadioButton* option = doc.imodel == kModelLogNormal ? opLN
                         : doc.imodel == kModelDunfra   ? opDunfra
                         : doc.imodel == kModelDunmor   ? opDunmor
                                                        : nullptr;
    // An option already selected raises nothing; its handler would find the model in force.
    if (option && !option->isChecked()) option->setChecked(true);
}

void frmMain::opLN_Click()
{
    try {
        SwitchModel(doc, kModelLogNormal);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "opLN", e, 1);
    }
}

void frmMain::opDunfra_Click()
{
    try {
        SwitchModel(doc, kModelDunfra);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "opDunfra", e, 1);
    }
}

void frmMain::opDunmor_Click()
{
    try {
        SwitchModel(doc, kModelDunmor);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "opDunmor", e, 1);
    }
}

// ---- Starting the analysis ----

void frmMain::Calculate()
{
    auto showAnalysis = [this] {
        mnuEditData->setEnabled(true);
        mnuAnalyze->setEnabled(false);
        cmdEok->setEnabled(false);
        frEdit->hide();
        frCalc->show();
    };
    try {
        showAnalysis();
        // The no-option state is left for good: its option is disabled, half-phi is selected, and
        // both phi options become available.
        if (opNon->isChecked()) {
            opNon->setEnabled(false);
            SelectOption(opHalf);
            opHalf->setEnabled(true);
            opFull->setEnabled(true);
            // The half-phi option opened the edit view again (and re-enabled Analyze there);
            // the analysis view is the one meant.
            showAnalysis();
        }
        txtNonS->setText(QString());
        txtNonWt->setText(QString());
        frNon->hide();
        // Save As Spline is enabled only when CalculateCore returns true. A false result leaves it
        // as it was, and the refit still follows.
        if (CalculateCore(doc, services_.dialogs())) mnuFileSaveAsSpline->setEnabled(true);
    } catch (const std::exception& e) {
        // After a reported error, the function returns before Fit, so the previous fit labels and
        // plot remain.
        Report(services_.dialogs(), "Calculate", e, 2);
        return;
    }
    Fit();
}

// ---- The complete refit ----

void frmMain::Fit()
{
    {
        // The inner block ends the WaitPointer's scope before the File menu is enabled again.
        WaitPointer hourglass;
        try {
            const FitResult r = FitCore(doc, services_.dialogs());
            // With any status other than Ok, the labels, subpopulations and plot are left
            // untouched, and nothing is reported here.
            if (r.status == FitStatus::Ok) {
                const FitLabels l = FitLabelCaptions(doc, r.stats);
                labC->setText(Q(l.labC));
                labF->setText(Q(l.labF));
                labP->setText(Q(l.labP));
                labR->setText(Q(l.labR));
                labG->setText(Q(l.labG));
                SubPops();
                PlotSpline();
            }
        } catch (const std::exception& e) {
            doc.bCPerr = false;
            Report(services_.dialogs(), "Fit", e, 2);
        }
    }
    // The File menu is enabled in every outcome, errors included, because Truncate and the chooser
    // disable it before a refit.
    SetMenuEnabled(mnuFile, true);
}

// ---- Truncation ----

void frmMain::cmdTrun_Click()
{
    // These controls and the File menu stay disabled while the truncation frame is open.
    // cmdTrunok_Click enables them again only after a successful truncation.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdOpt, cmdSubtract, txtSub, cmdTrun, cmdStats, cmdCalcret})
        w->setEnabled(false);
    SetMenuEnabled(mnuFile, false);
    MoveTw(frTrun, 120, 1725);
    frTrun->show();
    frTrun->raise();
    // The boxes start from the cutoffs currently held in the document, shown with two decimals.
    txtC->setText(Q(Format(doc.trcoarse, "0.00")));
    txtF->setText(Q(Format(doc.trfine, "0.00")));
    txtC->setFocus();
}

void frmMain::cmdTrunok_Click()
{
    try {
        // If parsing or Truncate throws, the frame stays open with the controls still disabled, so
        // the cutoffs can be corrected and OK pressed again.
        const float coarse = NumVal(S(txtC->text()));
        const float fine = NumVal(S(txtF->text()));
        Truncate(doc, coarse, fine);
        // The boxes are refreshed from the document because Truncate may keep values other than
        // those typed.
        txtC->setText(Q(Format(doc.trcoarse, "0.00")));
        txtF->setText(Q(Format(doc.trfine, "0.00")));
        for (QWidget* w : std::initializer_list<QWidget*>{cmdOpt, cmdSubtract, txtSub, cmdTrun, cmdCalcret, cmdStats})
            w->setEnabled(true);
        SetMenuEnabled(mnuFile, true);
        frTrun->hide();
        // Fit runs after the frame is hidden and the File menu is enabled. Fit enables that menu
        // again itself.
        Fit();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "cmdTrunok", e, 1);
    }
}

}  // namespace dunmor
