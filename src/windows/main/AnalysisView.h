#pragma once
// The analysis view in frame frCalc: the subpopulation table and its entry box, the
// truncation frame, the goodness-of-fit frame, the analysis chart with its curve buttons and
// popup menu, the coarse-bin scroll bar, and the chooser and progress of the optimisation.
#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "windows/main/OptimizeView.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace dunmor {

class Chart;
class DataGrid;
class ViewHost;
struct EntryResult;
struct SampleDoc;

class AnalysisView : public QObject, public ChooserHost {
public:
    // Builds the controls inside `frame` and connects the chart's popup menu.
    AnalysisView(ViewHost& host, SampleDoc& doc, QFrame* frame);
    ~AnalysisView() override;

    OptimizeView& optimize() { return *optimize_; }

    // The controls for the frame's present size.
    void Layout();
    // The analysis of the document as it stands (after the edit view gave way), then the fit.
    void Calculate();
    // The complete refit: sort, curves, fractions, statistics, labels, table and graph.
    void Fit() override;
    // The subpopulation table refresh with the enabling of the curve buttons and boxes.
    void SubPops();
    // Draws the analysis graph from the current state.
    void PlotSpline();
    // The entry box proposes the first mode.
    void ProposeFirstMode();
    void SetChooserOpen(bool open) override;

    void cmdTrun_Click();
    void cmdTrunok_Click();
    void txtSub_KeyPress(int& keyAscii);
    void gridSubs_Click();
    void mnuFitAdd_Click();
    void mnuFitDelete_Click();
    void cmdOpt_Click();
    void cmdSubtract_Click();
    void CurveButton_Click(int button);  // cmdDat, cmdP1..6, cmdPCom, cmdPSub, cmdPClear
    void graphFit_MouseMove(int button, int shift, float x, float y);
    void graphFit_MouseDown(int button, int shift, float x, float y);
    void frCalc_MouseMove();
    void HScroll1_Change();
    void cmdStats_Click();
    void cmdCalcret_Click();

    QFrame* const frCalc;
    Chart* graphFit = nullptr;
    DataGrid* gridSubs = nullptr;
    QLabel* tableHeading = nullptr;   // Label4: heads the table with the model's name
    QLabel* newParamLabel = nullptr;  // Label3: "Enter New Param."
    QLineEdit* txtSub = nullptr;
    QFrame* frStats = nullptr;  // "Goodness of Fit:"
    QLabel* labC = nullptr;
    QLabel* labF = nullptr;
    QLabel* labP = nullptr;
    QLabel* labR = nullptr;
    QLabel* labG = nullptr;
    QFrame* frTrun = nullptr;  // truncation
    QLineEdit* txtC = nullptr;
    QLineEdit* txtF = nullptr;
    QPushButton* cmdTrunok = nullptr;
    QPushButton* cmdTrun = nullptr;
    QPushButton* cmdOpt = nullptr;
    QPushButton* cmdSubtract = nullptr;
    QPushButton* cmdStats = nullptr;
    QPushButton* cmdCalcret = nullptr;
    QPushButton* cmdDat = nullptr;
    std::array<QPushButton*, 7> cmdP{};  // cmdP1..cmdP6 at [1..6]
    QPushButton* cmdPCom = nullptr;
    QPushButton* cmdPSub = nullptr;
    QPushButton* cmdPClear = nullptr;
    QLabel* scrollDataLabel = nullptr;  // Label6: "Scroll Data"
    QScrollBar* dataScroll = nullptr;   // HScroll1

private:
    void BuildTable();
    void BuildCommands();
    void BuildStats();
    void BuildTruncation();
    void BuildChart();
    // What the view does with an applied entry: notices, the table after a deletion, the fit.
    void FinishEntry(const EntryResult& r);
    // The complete refit, the body of Fit.
    void FitTheSample();

    ViewHost& host_;
    SampleDoc& doc;
    std::unique_ptr<OptimizeView> optimize_;
};

}  // namespace dunmor
