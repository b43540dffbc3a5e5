// The subpopulation chooser and the optimisation's progress over the analysis view; the
// optimisation run with "Stop"; the subtraction curve.
#include "windows/main/OptimizeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "analysis/Optimize.h"
#include "platform/Services.h"
#include "platform/Sounds.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"
#include "windows/main/AnalysisMakers.h"
#include "windows/main/ViewHost.h"
#include "windows/main/AnalysisProgress.h"

namespace dunmor {

using namespace analysis_view;

// The QObject parent is the frame. The chooser model is created in the initialiser list, before
// the box handlers that use it are built.
OptimizeView::OptimizeView(ViewHost& host, ChooserHost& analysis, SampleDoc& document, QFrame* frame)
    : QObject(frame), chooser_(std::make_unique<PopChooser>()), host_(host), analysis_(analysis), doc(document)
{
    BuildChooser(frame);
    BuildProgress(frame);
}

OptimizeView::~OptimizeView() = default;

// All positions are given in twips through Tw.
void OptimizeView::BuildChooser(QFrame* frame)
{
    // The subpopulation chooser over the goodness-of-fit frame, hidden until opened.
        frPops = MakeFrame(frame, "frPops", "Choose Subpopulations", Tw(7320, 120, 3615, 1455));
    frPops->setToolTip("Select subpopulations and parameters to optimize");
    // Each box's toggle handler runs as one host command, so the views it marks are drawn once the
    // handler ends.
    auto box = [this](const char* name, const QString& caption, QRect place, std::function<void()> handler) {
        auto* c = new QCheckBox(caption, frPops);
        c->setObjectName(name);
        c->setGeometry(place);
        PlainFace(c);
        connect(c, &QCheckBox::toggled, this, AsCommand(host_, std::move(handler)));
        return c;
    };
    // Boxes 1 to 4 form a column at left 120. Boxes 5 and 6 start a second column at left 1320.
    // For example, k=2 gives top 240+195=435, and k=5 gives top 240. "All" at 630 takes the next
    // slot under box 6.
    for (int k = 1; k <= 6; ++k) {
        const double left = k <= 4 ? 120 : 1320;
        const double top = 240 + 195.0 * (k <= 4 ? k - 1 : k - 5);
        const QString name = QString("ch%1").arg(k);
        // The UTF-8 name lives only until the end of this statement, and box uses it inside that
        // statement.
        ch[k] = box(name.toUtf8().constData(), QString("Subpop %1").arg(k), Tw(left, top, 1155, 210),
                    [this, k] { ch_Click(k); });
    }
    chall = box("chall", "All", Tw(1320, 630, 1155, 210), [this] { chall_Click(); });
    // Mode and Disp. write directly into the model's ticks without redrawing the chooser. They
    // stay hidden until ShowChooser shows them according to modeDispShown.
    chM = box("chM", "Mode", Tw(2520, 240, 1035, 210), [this] { chooser_->ticks.mode = chM->isChecked(); });
    chD = box("chD", "Disp.", Tw(2520, 435, 1035, 210), [this] { chooser_->ticks.disp = chD->isChecked(); });
    chM->hide();
    chD->hide();
    // OK is not one command: the search it runs lets the event loop run, and what the user does
    // meanwhile is drawn as each such command ends, not when the search does.
    cmdPopOK = MakeButton(this, frPops, "cmdPopOK", "OK", "Press to do optimization", Tw(480, 1050, 1095, 330),
                      [this] { cmdPopOK_Click(); });
    // Cancel is one host command, unlike OK.
    cmdPopcan = MakeButton(this, frPops, "cmdPopcan", "Cancel", "Press to cancel optimization", Tw(2040, 1050, 1095, 330),
                       AsCommand(host_, [this] { cmdPopcan_Click(); }));
    // The chooser stays hidden until OpenChooserFrame shows it.
    frPops->hide();

}

void OptimizeView::BuildProgress(QFrame* frame)
{
    // Optimisation progress, hidden until a run.
    frOpt = MakeFrame(frame, "frOpt", "Optimization", Tw(8643, 0, 2292, 1692));
    frOpt->setToolTip("Optimization progress");
    struct ProgressRow {
        const char* caption;
        QLabel** member;
        const char* name;
        const char* tip;
    };
    // Each row carries the address of the field its value label is stored in. The loop fills
    // labPop through labNewres in this order.
    const ProgressRow rows[] = {
        {"Population:", &labPop, "labPop", "Current subpopulation being optimized"},
        {"Mode:", &labMode, "labMode", "Current subpopulation mode being optimized"},
        {"Dispersion:", &labDisp, "labDisp", "Current subpopulation dispersion being optimized"},
        {"Old Resid.:", &labOldres, "labOldres", "Previous residual"},
        {"New Resid.:", &labNewres, "labNewres", "New residual"},
    };
    // Row i sits at top 210+225i, so 210 for the first row and 1110 for the fifth. The caption
    // labels are named labOptCap1 to labOptCap5. Each value label starts empty, right-aligned at
    // left 1170.
    for (int i = 0; i < 5; ++i) {
        const double top = 210 + 225.0 * i;
        QLabel* c = MakeLabel(frOpt, (QString("labOptCap") + QString::number(i + 1)).toUtf8().constData(),
                          rows[i].caption, 90, top, 1080, 240);
        PlainFace(c);
        QLabel* v = MakeLabel(frOpt, rows[i].name, QString(), 1170, top, 1030, 240);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setToolTip(rows[i].tip);
        PlainFace(v);
        *rows[i].member = v;
    }
    // Stop can be clicked during the search because the search lets the event loop run.
    cmdOptcan = MakeButton(this, frOpt, "cmdOptcan", "Stop", "Stop optimization", Tw(120, 1365, 2052, 255),
                       AsCommand(host_, [this] { cmdOptcan_Click(); }));
    frOpt->hide();

}

// Both frames are right-aligned in the analysis frame, at left fw minus their width. For example,
// fw=10815 puts frOpt (width 2292) at left 8523. The chooser's top is fixed at 120.
void OptimizeView::Layout(double fw, double frameTop)
{
    MoveTw(frPops, fw - TwW(frPops), 120);
    MoveTw(frOpt, fw - TwW(frOpt), frameTop);
}

// Only indices 1 to kMaxPops are copied. Slot 0 is never read.
void OptimizeView::SetChoosable(const std::array<bool, 7>& choosable)
{
    for (int k = 1; k <= kMaxPops; ++k) chooser_->enabled[k] = choosable[k];
}

// This reads the model's flag; nothing in this view sets it.
bool OptimizeView::AllChoosable() const { return chooser_->allEnabled; }

// Each QSignalBlocker lasts until the end of its scope. Without them, setChecked would fire
// toggled, which runs ch_Click, which calls ShowChooser again. UpdateEnabling runs once the
// subpopulation boxes and All already match the model.
void OptimizeView::ShowChooser()
{
    const PopChooser& c = *chooser_;
    for (int k = 1; k <= kMaxPops; ++k) {
        const QSignalBlocker block(ch[k]);
        ch[k]->setChecked(c.ticks.sub[k]);
    }
    const QSignalBlocker blockAll(chall);
    chall->setChecked(c.ticks.all);
    host_.UpdateEnabling();
    const QSignalBlocker blockMode(chM), blockDisp(chD);
    chM->setChecked(c.ticks.mode);
    chD->setChecked(c.ticks.disp);
    chM->setVisible(c.modeDispShown);
    chD->setVisible(c.modeDispShown);
}

// The host disables the analysis view's commands before the frame is shown. raise puts the frame
// above its siblings in the analysis frame.
void OptimizeView::OpenChooserFrame()
{
    analysis_.SetChooserOpen(true);
    frPops->show();
    frPops->raise();
}

// The document's side of the chooser closes first. Then the view's commands are enabled again, and
// the frame is hidden.
void OptimizeView::CloseChooserFrame()
{
    CloseChooser(doc);
    analysis_.SetChooserOpen(false);
    frPops->hide();
}

// The boxes are set from the model even when the chooser does not open.
void OptimizeView::OpenForOptimize()
{
    const bool opens = OpenChooserForOptimize(doc, *chooser_);
    ShowChooser();
    if (opens) OpenChooserFrame();
}

// Unlike Optimize, Subtract always opens the frame.
void OptimizeView::OpenForSubtract()
{
    OpenChooserForSubtract(doc, *chooser_);
    ShowChooser();
    OpenChooserFrame();
}

// The model applies its rules to the tick. Every box is then redrawn from the model, so any other
// box the rules change follows.
void OptimizeView::ch_Click(int k)
{
    chooser_->SetSub(k, ch[k]->isChecked());
    ShowChooser();
}

void OptimizeView::chall_Click()
{
    chooser_->SetAll(chall->isChecked());
    ShowChooser();
}

void OptimizeView::cmdPopcan_Click() { CloseChooserFrame(); }

void OptimizeView::cmdOptcan_Click() { AskSearchStop(doc); }

// Only one callback is kept; a later call replaces an earlier one.
void OptimizeView::StopThen(std::function<void()> then)
{
    AskSearchStop(doc);
    afterRun_ = std::move(then);
}

// RunChosen catches std::exception itself, so SearchRunning is turned off after a failed run as
// well. std::exchange empties afterRun_ before calling it, so the callback runs at most once.
void OptimizeView::cmdPopOK_Click()
{
    host_.SetState(MainState::SearchRunning, true);
    RunChosen();
    host_.SetState(MainState::SearchRunning, false);
    // What was asked during the run, now that the search and its fit are done.
    if (afterRun_) std::exchange(afterRun_, nullptr)();
}

// Hiding the chooser and processing events lets the hide be painted before the long search starts.
// The two flag tests are independent, so one OK can run both the search and the subtraction.
void OptimizeView::RunChosen()
{
    try {
        frPops->hide();
        QCoreApplication::processEvents();
        if (doc.run.boptsel == 1) {
            frOpt->show();
            frOpt->raise();
            // With nothing ticked there is nothing to search. The document's chooser is closed and
            // the progress frame hidden again.
            if (!chooser_->AnyTicked()) {
                CloseChooser(doc);
                frOpt->hide();
            } else {
                AnalysisProgress progress(*this, host_.services());
                Optimize(doc, chooser_->ticks, progress, host_.services().dialogs());
                // Where the search ended, on the frame before the message comes up.
                progress.Flush();
                host_.services().sounds.Beep();
                // The fit runs only when FinishOptimize reports the search complete.
                const bool complete = FinishOptimize(doc, host_.services().dialogs());
                frOpt->hide();
                if (complete) analysis_.Fit();
            }
        }
        if (doc.run.bsubsel == 1) {
            SubtractionCurve(doc, chooser_->ticks.sub);
            // Drawn now, before the chooser's closing changes what the chart would show.
            host_.Refresh(kAnalysisChart);
        }
        // This runs after either branch. On an exception it is skipped, and the failure is
        // reported under the name "cmdPopOk".
        CloseChooserFrame();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "cmdPopOk", e, 1);
    }
}

}  // namespace dunmor
