#pragma once
// The optimisation's progress as the main window's analysis view shows it.
#include <QCoreApplication>
#include <QLabel>

#include "analysis/Optimize.h"
#include "platform/Services.h"
#include "windows/main/OptimizeView.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor::analysis_view {

using namespace ui;

// The optimisation's progress in the frame frOpt. The values are kept as they come. A yield
// of the search lets the event loop run, so that "Stop" and the controls the chooser leaves
// enabled answer during the run, once kMinYieldGapMs has passed since the first yield or since
// the loop last ran (a click waits no longer than that): a search shorter than that runs
// through, and the frame is drawn with where it ended. The labels, whose layout and painting
// cost far more than a trial of the search, start blank (what an earlier run left there is not
// this run's), are set once kShowEveryMs has passed since the first yield and then at most
// once every kShowEveryMs, and only where the text shown changes: faster than that nobody
// could read them. Both paces follow the services' clock. Flush puts the last values up: the
// caller runs it when the search has ended, before anything else is shown.
class AnalysisProgress : public OptimizeProgress {
public:
    static constexpr qint64 kMinYieldGapMs = 15;
    static constexpr qint64 kShowEveryMs = 200;

    AnalysisProgress(OptimizeView& w, const Services& services) : w_(w), services_(services)
    {
        for (QLabel* label : {w_.labPop, w_.labMode, w_.labDisp, w_.labOldres, w_.labNewres}) Put(label, QString());
    }
    ~AnalysisProgress() override { Flush(); }
    void ShowPopulation(int ipop) override { Set(pop_, static_cast<float>(ipop)); }
    void ShowMode(float mode) override { Set(mode_, mode); }
    void ShowDisp(float disp) override { Set(disp_, disp); }
    void ShowOldRes(float sqres) override { Set(oldres_, sqres); }
    void ShowNewRes(float sqres) override { Set(newres_, sqres); }
    void Yield() override
    {
        const qint64 now = services_.Ticks();
        if (!started_) {  // both paces count from the first yield
            started_ = true;
            turnedAt_ = shownAt_ = now;
        }
        const bool show = now - shownAt_ >= kShowEveryMs;
        if (show) {
            Flush();
            shownAt_ = now;
        }
        if (!show && now - turnedAt_ < kMinYieldGapMs) return;
        publish();  // what the event loop runs may read the curves
        QCoreApplication::processEvents();
        turnedAt_ = services_.Ticks();
    }
    // The values received so far onto the labels.
    void Flush()
    {
        if (pop_.changed) Put(w_.labPop, Q(OptPopCaption(static_cast<int>(pop_.value))));
        pop_.changed = false;
        Put(w_.labMode, mode_);
        Put(w_.labDisp, disp_);
        Put(w_.labOldres, oldres_);
        Put(w_.labNewres, newres_);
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
        if (v.changed) Put(label, Q(OptValueCaption(v.value)));
        v.changed = false;
    }
    // A label's text replaced only when it differs, so that an unchanged label is not laid
    // out and painted again.
    static void Put(QLabel* label, const QString& text)
    {
        if (label->text() != text) label->setText(text);
    }

    OptimizeView& w_;
    const Services& services_;
    Value pop_, mode_, disp_, oldres_, newres_;
    bool started_ = false;  // the first yield has come
    qint64 turnedAt_ = 0;   // when the event loop last ran, or the first yield came
    qint64 shownAt_ = 0;    // when the labels were last set, or the first yield came
};

}  // namespace dunmor::analysis_view
