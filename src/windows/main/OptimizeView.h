#pragma once
// The subpopulation chooser (frame frPops), opened by "Optimize" and "Subtract", and the
// optimisation's progress (frame frOpt) with "Stop", both over the analysis view's
// goodness-of-fit frame.
#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace dunmor {

class ViewHost;
struct PopChooser;
struct SampleDoc;

// What the chooser needs of the analysis view it opens over.
class ChooserHost {
public:
    // The view's commands disabled while the chooser is open, enabled again after.
    virtual void SetChooserOpen(bool open) = 0;
    virtual void Fit() = 0;

protected:
    ~ChooserHost() = default;
};

class OptimizeView : public QObject {
public:
    // Builds both frames inside `frame` (the analysis frame), hidden.
    OptimizeView(ViewHost& host, ChooserHost& analysis, SampleDoc& doc, QFrame* frame);
    ~OptimizeView() override;

    // "Optimize" and "Subtract": the chooser opened for the one or the other.
    void OpenForOptimize();
    void OpenForSubtract();
    // Which subpopulations can be chosen (after a refresh of the table), at [1..6].
    void SetChoosable(const std::array<bool, 7>& choosable);
    // Whether the chooser offers "All".
    bool AllChoosable() const;
    // Both frames for the analysis frame's present width.
    void Layout(double frameWidth, double frameTop);

    void ch_Click(int k);  // "Subpop k"
    void chall_Click();
    void cmdPopOK_Click();
    void cmdPopcan_Click();
    void cmdOptcan_Click();  // Stop
    // Ends the search as "Stop" does; `then` runs once OK has finished, after the run's
    // message and its fit.
    void StopThen(std::function<void()> then);

    QFrame* frPops = nullptr;  // the subpopulation chooser
    std::array<QCheckBox*, 7> ch{};  // ch1..ch6 at [1..6]
    QCheckBox* chall = nullptr;
    QCheckBox* chM = nullptr;
    QCheckBox* chD = nullptr;
    QPushButton* cmdPopOK = nullptr;
    QPushButton* cmdPopcan = nullptr;
    QFrame* frOpt = nullptr;  // optimisation progress
    QLabel* labPop = nullptr;
    QLabel* labMode = nullptr;
    QLabel* labDisp = nullptr;
    QLabel* labOldres = nullptr;
    QLabel* labNewres = nullptr;
    QPushButton* cmdOptcan = nullptr;
    // The chooser's ticks and their rules; the boxes mirror it.
    std::unique_ptr<PopChooser> chooser_;

private:
    void BuildChooser(QFrame* frame);
    void BuildProgress(QFrame* frame);
    // The boxes shown as the chooser's model holds them, without raising their handlers again.
    void ShowChooser();
    void OpenChooserFrame();
    // Cancel, and the end of OK: back to the idle view.
    void CloseChooserFrame();
    // OK's steps: the search or the subtraction, then back to the idle view.
    void RunChosen();

    ViewHost& host_;
    ChooserHost& analysis_;
    SampleDoc& doc;
    std::function<void()> afterRun_;
};

}  // namespace dunmor
