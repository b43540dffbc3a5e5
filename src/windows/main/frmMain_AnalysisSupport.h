#pragma once
// Small helpers shared by the files of the main window's analysis view: places in twips,
// the error report, and the event filters that hand key presses, mouse moves and focus to
// the view's handlers.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "analysis/Optimize.h"
#include "common/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "windows/main/App.h"
#include "windows/main/OptimizeView.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor::analysis_view {

using namespace ui;

// A text box that selects its whole text when it gets the focus.
class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QWidget* box) : QObject(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) SelectText();
        return QObject::eventFilter(watched, event);
    }
};

// The optimisation's progress in the frame frOpt. The values are kept as they come and put
// on the labels when the search yields; a yield lets the event loop run, so that "Stop" and
// the controls the chooser leaves enabled answer during the run. Yields closer together than
// kMinYieldGap are passed over (the labels could not be seen change anyway), so that the
// display costs the search little; the first always runs, and so does the first after the
// search moves on to another subpopulation. Flush puts the last values up: the caller runs it
// when the search has ended, before anything else is shown.
class AnalysisProgress : public OptimizeProgress {
public:
    static constexpr qint64 kMinYieldGapMs = 15;

    explicit AnalysisProgress(OptimizeView& w) : w_(w) {}
    ~AnalysisProgress() override { Flush(); }
    void ShowPopulation(int ipop) override { Set(pop_, static_cast<float>(ipop)); }
    void ShowMode(float mode) override { Set(mode_, mode); }
    void ShowDisp(float disp) override { Set(disp_, disp); }
    void ShowOldRes(float sqres) override { Set(oldres_, sqres); }
    void ShowNewRes(float sqres) override { Set(newres_, sqres); }
    void Yield() override
    {
        const bool otherPop = pop_.changed && pop_.value != shownPop_;
        if (!otherPop && clock_.isValid() && clock_.elapsed() < kMinYieldGapMs) return;
        Flush();
        QCoreApplication::processEvents();
        clock_.start();
    }
    // The values received so far onto the labels.
    void Flush()
    {
        if (pop_.changed) {
            w_.labPop->setText(Q(OptPopCaption(static_cast<int>(pop_.value))));
            shownPop_ = pop_.value;
        }
        Put(w_.labMode, mode_);
        Put(w_.labDisp, disp_);
        Put(w_.labOldres, oldres_);
        Put(w_.labNewres, newres_);
        pop_.changed = false;
    }

private:
    struct Value {
        float value = 0;
        bool changed = false;
    };
    static void Set(Value& v, float x)
    {
        v.value = x;
        v.changed = true;
    }
    static void Put(QLabel* label, Value& v)
    {
        if (!v.changed) return;
        label->setText(Q(OptValueCaption(v.value)));
        v.changed = false;
    }

    OptimizeView& w_;
    Value pop_, mode_, disp_, oldres_, newres_;
    float shownPop_ = -1;
    QElapsedTimer clock_;
};

}  // namespace dunmor::analysis_view
