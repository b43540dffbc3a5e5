#pragma once
// The edit view in frame frEdit: file name, title and sample boxes, the class and model
// options, weight entry (standard and millimetre sieves), the data grid, the weight histogram,
// normalising, the coarse-bin spinner and the buttons that lead on to the analysis and the
// cumulative curve.
#include <QObject>
#include <string>

class QCheckBox;
class QRect;
class QString;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dunmor {

class Chart;
class DataGrid;
class ViewHost;
struct SampleDoc;

class EditView : public QObject {
public:
    // Builds the controls inside `frame`.
    EditView(ViewHost& host, SampleDoc& doc, QFrame* frame);

    // Opens the view: menus, the model option of imodel, grid, total and histogram.
    void Open();
    // The controls for the frame's present size, and the controls of the head alone.
    void Layout();
    void LayoutHead(double frameWidth);
    // Fills the data grid and the total label.
    void ShowData();
    // Draws the weight histogram from coarse bin phiorg.
    void PlotData();
    // Draws the histogram drawn last again under the present title (Text2, Text3).
    void RetitleHistogram();
    // Weights to per cent of the total, with the grid cells and the total label following.
    // Throws (weights unchanged) when the total is 0.
    void NormaliseShown();
    // The model option of imodel selected.
    void SelectModelOption();
    // Selects a class option so that its handler runs (it runs on becoming selected).
    void SelectOption(QRadioButton* option);
    void UnselectClassOptions();
    // The coarse-bin spinner HScroll2 set to value, which moves the coarse bin.
    void SetCoarseSpinner(int value);
    // The edit view hidden for the analysis view: Analyze disabled, Edit > Data enabled.
    void LeaveForAnalysis();

    // Handlers. The KeyPress handlers take the character code and set it to 0 when they
    // consume it.
    void opFull_Click();
    void opHalf_Click();
    void opNon_Click();
    void opLN_Click();
    void opDunfra_Click();
    void opDunmor_Click();
    void cmdEok_Click();  // Analyze: offer to normalise, then the analysis
    void cmdGraph_Click();  // offer to normalise, then the cumulative curve
    void cmd100_Click();  // Normalize
    void cmdClear_Click();  // Clear Data
    void txtEwt_KeyPress(int& keyAscii);
    void txtNonS_KeyPress(int& keyAscii);
    void txtNonWt_KeyPress(int& keyAscii);
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void gridData_Click();
    void graphDat_Click();
    void graphDat_MouseMove(int button, int shift, float x, float y);
    void HScroll2_Change();
    void chkGrid_Click();
    void frEdit_MouseMove();

    QFrame* const frEdit;
    QLabel* labFile = nullptr;  // "File:"
    QLineEdit* fileNameBox = nullptr;  // Text1: file name
    QLabel* labTitle = nullptr;  // "Title:"
    QLineEdit* titleBox = nullptr;  // Text2: title
    QLabel* labSample = nullptr;  // "Sample:"
    QLineEdit* sampleBox = nullptr;  // Text3: sample name
    QRadioButton* opHalf = nullptr;  // class options
    QRadioButton* opFull = nullptr;
    QRadioButton* opNon = nullptr;
    QFrame* modelFrame = nullptr;  // Frame1: model options
    QRadioButton* opLN = nullptr;
    QRadioButton* opDunfra = nullptr;
    QRadioButton* opDunmor = nullptr;
    QLabel* weightLabel = nullptr;  // Label5: "Enter Wt:"
    QLineEdit* txtEwt = nullptr;
    QFrame* frNon = nullptr;  // millimetre sieves
    QLabel* labNonHead = nullptr;
    QLineEdit* txtNonS = nullptr;
    QLineEdit* txtNonWt = nullptr;
    QCheckBox* chkTare = nullptr;
    QLabel* labTotal = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmd100 = nullptr;
    QPushButton* cmdEok = nullptr;
    QPushButton* cmdGraph = nullptr;
    QLabel* coarseBinLabel = nullptr;  // Label17: "Coarse Bin"
    QLabel* labCoarse = nullptr;
    QScrollBar* coarseBinSpinner = nullptr;  // HScroll2: the coarse-bin spinner
    DataGrid* gridData = nullptr;
    Chart* graphDat = nullptr;  // the histogram chart
    QCheckBox* chkGrid = nullptr;

private:
    void BuildHead();
    void BuildEntry();
    void BuildClassOptions();
    void BuildModelOptions();
    void BuildGridAndChart();
    // Unticks and disables Use Tare File and forgets the tare file (class options).
    void DropTareFile();
    QPushButton* MakeButton(const char* name, const QString& caption, QRect place, void (EditView::*handler)());
    // Every handler connected to a control runs through these, as one command of the window.
    void KeyCommand(void (EditView::*handler)(int&), int& keyAscii);

    ViewHost& host_;
    SampleDoc& doc;
};

}  // namespace dunmor
