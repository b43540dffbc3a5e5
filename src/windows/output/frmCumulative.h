#pragma once
// The cumulative-curve window: the cumulative weight of the sample against phi over a 15-phi
// window from the coarse bin, on an arithmetic, logarithmic or probability y axis, with a
// grid, percentile guides, a cursor read-out, a spinner that moves the main window's coarse
// bin, printing of the chart and the statistics of the curve. The main window disables itself
// and hands over its data through Cumulative; this window enables it again however it closes.
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "output/CumulativeCurve.h"
#include "windows/output/CoarseBinOwner.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dunmor {

class Chart;
class Dialogs;
class frmStats;
struct SampleDoc;

// What the cumulative-curve window needs of the window that opens it.
struct CumulativeOwner {
    QWidget* window = nullptr;                         // centred over; enabled again on close
    std::function<std::optional<QSize>()> histogramSize;  // the histogram's size, if it has one
    std::function<frmStats&()> stats;                  // the statistics window, made when needed
    std::function<bool(QWidget*)> printGraph;          // prints the caller's chart
};

class frmCumulative : public QWidget {
    Q_OBJECT
public:
    // The window of its owner, which keeps it (it goes when it closes); the document, the
    // message boxes and the coarse bin are the owner's.
    frmCumulative(SampleDoc& doc, Dialogs& dialogs, CumulativeOwner owner, CoarseBinOwner& coarse);
    ~frmCumulative() override;

    // Class count, class phi, cumulative weights (arrays from 1), the coarse bin and the total
    // weight (not used). Stores the data, loads the window, selects "Arithmetic" (which draws)
    // and shows the window.
    void Cumulative(int count, const std::array<float, 52>& aphi, const std::array<float, 52>& awt,
                    float phiorg, float wtot);
    // Draws the probability chart.
    void PlotProb();
    // The statistics of the curve in the statistics window (its Statistics button).
    void Stats();

    const CumulativeData& data() const { return data_; }

    // Handlers.
    void optLine_Click();
    void optLog_Click();
    void optProb_Click();
    void chkGrid_Click();
    void chkStats_Click();
    void cmdStats_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void HScroll1_Change(int value);
    void graphDat_MouseMove(int button, int shift, float x, float y);
    void graphProb_MouseMove(int button, int shift, float x, float y);

    Chart* graphDat;
    Chart* graphProb;
    QGroupBox* yAxisFrame;  // Frame1
    QRadioButton* optLine;
    QRadioButton* optLog;
    QRadioButton* optProb;
    QCheckBox* chkGrid;
    QCheckBox* chkStats;
    QScrollBar* coarseBinSpinner;  // HScroll1
    QPushButton* cmdStats;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void PlotCurve();
    void Redraw();

    SampleDoc& doc_;
    Dialogs& dialogs_;
    CumulativeOwner owner_;
    CoarseBinOwner& coarse_;
    CumulativeData data_;
    std::string title_;  // the main window's title and sample name at load
    bool unloaded_ = false;
};

}  // namespace dunmor
