#pragma once
// The main window: the one top-level window of the run. It owns the sample document, the
// edit frame frEdit, the analysis frame frCalc, the composite list frWav, the two hidden
// pictures used for printing and the menu bar. Its definitions are split over files by
// concern: frmMain.cpp (design, start-up, layout, shut-down, menus of the shell),
// frmMain_Document.cpp (the reset and the class options), frmMain_Edit.cpp (the edit view)
// and frmMain_Pending.cpp (the parts that belong to views and windows still to come).
#include <QFrame>
#include <QMainWindow>
#include <array>
#include <memory>

#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/PictureBox.h"
#include "sample/SampleDoc.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dunmor {

class FileDialog;
class SettingsStore;
class SysUtil;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The document of the one sample.
    SampleDoc doc;

    // ---- Window events ----
    // The load step: settings store and utilities, program-wide values, splash, printer
    // check, data folder, sample files, placement, reset; shows the window. Each step goes
    // on past a failure of the one before.
    void Form_Load();
    // The layout of the window and both frames for the current size.
    void Form_Resize();
    // Shut-down: help closed, placement and data folder stored, settings store released,
    // every window closed. Runs once, from the close box or File > Exit.
    void Form_Unload();

    // ---- Document ----
    // Resets the document and the controls (the ten steps of the reset).
    void Clear();

    // ---- Start-up parts, public for tests and later windows ----
    void SettleDataFolder();
    void CopySampleFiles();
    void PlaceWindow();
    // Outer place and size of the window in twips.
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;
    void MoveTwips(double left, double top, double width, double height);

    // ---- Edit view (frmMain_Edit.cpp) ----
    // Opens the edit view: menus, the model option of imodel, grid, total and histogram.
    void EditData();
    // Fills the data grid and the total label.
    void ShowData();
    // Draws the weight histogram from coarse bin phiorg.
    void PlotData();
    // Draws the analysis graph (analysis view).
    void PlotSpline();
    // The about box shown as the start-up splash (modeless), returned.
    QWidget* ShowSplash();
    // The full about box, modal.
    void ShowAbout();
    // The preferences dialog, modal.
    void ShowPreferences();
    // The initial folder of the shared file dialog CommonDialog1.
    void SetDialogInitDir(const QString& folder);
    QString DialogInitDir() const;

public slots:
    // Class options of the edit frame.
    void opFull_Click();
    void opHalf_Click();
    void opNon_Click();

    // Menu handlers of the shell.
    void mnuFile_Click();      // the File menu opening
    void mnuFileNew_Click();
    void mnuFilePrefs_Click();
    void mnuExit_Click();
    void mnuEditData_Click();
    void mnuAnalyze_Click();
    void mnuHelpIndex_Click();
    void mnuHelpAbout_Click();

public:
    // ---- Controls placed directly on the window ----
    QWidget* client = nullptr;       // the window's client area (blue), parent of the controls
    QLabel* Image1 = nullptr;        // title picture
    QLabel* Label16 = nullptr;       // credit line under the picture
    QFrame* frEdit = nullptr;        // edit view, "Edit File:"
    QFrame* frCalc = nullptr;        // analysis view
    QFrame* frWav = nullptr;         // composite list, "Composite File List:"
    PictureBox* Picture1 = nullptr;  // hidden page and chart images for printing
    PictureBox* Picture2 = nullptr;
    FileDialog* CommonDialog1 = nullptr;  // the open and save dialog of the file commands

    // ---- Class options inside frEdit ----
    QRadioButton* opHalf = nullptr;
    QRadioButton* opFull = nullptr;
    QRadioButton* opNon = nullptr;

    // ---- Controls of the edit and analysis views that the shell and the reset use. The
    // views create them inside frEdit, frWav and frCalc; until then they are null and the
    // steps that concern them are skipped. ----
    QCheckBox* chkTare = nullptr;
    QLineEdit* Text1 = nullptr;      // file name
    QLineEdit* Text2 = nullptr;      // title
    QLineEdit* Text3 = nullptr;      // sample name
    QPlainTextEdit* txtCfile = nullptr;
    QLineEdit* txtNonS = nullptr;
    QLineEdit* txtNonWt = nullptr;
    QLineEdit* txtEwt = nullptr;
    QLabel* labComp = nullptr;
    QLabel* labCoarse = nullptr;
    QLabel* labTotal = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* frNon = nullptr;
    QPushButton* cmdEok = nullptr;
    QPushButton* cmdGraph = nullptr;
    QPushButton* cmd100 = nullptr;
    QCheckBox* chkGrid = nullptr;
    Chart* graphDat = nullptr;       // the histogram chart
    DataGrid* gridData = nullptr;    // the data grid
    std::array<QPushButton*, 7> cmdP{};   // cmdP1..cmdP6 at [1..6]
    std::array<QCheckBox*, 7> ch{};       // ch1..ch6 at [1..6]
    QPushButton* cmdPCom = nullptr;
    QPushButton* cmdPSub = nullptr;

    // ---- Menu bar ----
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QMenu* mnuFileOpen = nullptr;
    QAction* mnuFileOpenData = nullptr;
    QAction* mnuFileOpenSpline = nullptr;
    QAction* mnuFileOpenParam = nullptr;
    QMenu* mnuFileComp = nullptr;
    QAction* mnuFileCompNW = nullptr;
    QAction* mnuFileCompW = nullptr;
    QAction* mnuFileSave = nullptr;
    QMenu* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveAsData = nullptr;
    QAction* mnuFileSaveAsSpline = nullptr;
    QAction* mnuFileSaveAsParam = nullptr;
    QAction* mnuFileCopy = nullptr;
    QMenu* mnuFilePrint = nullptr;
    QAction* mnuFilePrintData = nullptr;
    QAction* mnuFilePrintGraph = nullptr;
    QAction* sep11 = nullptr;
    QAction* mnuFilePrefs = nullptr;
    QAction* sep1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditData = nullptr;
    QAction* mnuEditTare = nullptr;
    QAction* mnuAnalyze = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* sep3 = nullptr;
    QAction* mnuHelpPX = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // The popup over the analysis graph, never in the bar.
    QMenu* mnuFit = nullptr;
    QAction* mnuFitAdd = nullptr;
    QAction* mnuFitDelete = nullptr;
    QAction* mnuFitCancel = nullptr;

    // Enables or disables a submenu's entry (mnuFileSaveAs, mnuFilePrint, mnuEdit, ...).
    static void SetMenuEnabled(QMenu* menu, bool enabled);
    static bool MenuEnabled(const QMenu* menu);

    // ---- Edit view ----
    // Creates the controls of the edit frame (the model options excepted).
    void BuildEditView();
    // Handlers of the edit view. The KeyPress handlers take the character code and set it to
    // 0 when they consume it.
    void cmdEok_Click();        // Analyze: offer to normalise, then the analysis
    void cmdGraph_Click();      // offer to normalise, then the cumulative curve
    void cmd100_Click();        // Normalize
    void cmdClear_Click();      // Clear Data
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
    // Weights to per cent of the total, with the grid cells and the total label following.
    // Throws (weights unchanged) when the total is 0.
    void NormaliseShown();
    // Calls into other views: the model option of imodel selected (analysis view), the
    // analysis started (analysis view), the cumulative-curve window opened with the class
    // data (cumulative window).
    void SelectModelOption();
    void Calculate();

    QLabel* labFile = nullptr;       // "File:"
    QLabel* labTitle = nullptr;      // "Title:"
    QLabel* labSample = nullptr;     // "Sample:"
    QLabel* labNonHead = nullptr;    // header of frNon
    QLabel* Label17 = nullptr;       // "Coarse Bin"
    QScrollBar* HScroll2 = nullptr;  // the coarse-bin spinner
    QPushButton* cmdClear = nullptr;
    // ---- Output windows ----
    // Connects File > Copy, Print Data and Print Graph (run by the constructor).
    void BuildReports();
    // File > Copy: the data and parameter report replaces the clipboard's content once the
    // whole text is built.
    void mnuFileCopy_Click();
    // File > Print > Print Data...: the report page drawn on Picture1 and handed to the print
    // window; this window is disabled until the print window is done.
    void mnuFilePrintData_Click();
    // File > Print > Print Graph...: the chart picture on the clipboard, colour-inverted on
    // Picture2, handed to the print window with this window as the caller.
    void mnuFilePrintGraph_Click();
    // The same steps of graph printing for another caller (the cumulative-curve window);
    // false when the clipboard held no picture (a message said so).
    bool PrintGraph(QWidget* caller);
    // The Cumulative Graph button's hand-over: disables this window and opens the
    // cumulative-curve window on the class data.
    void OpenCumulative();
    // "Log Normal Statistics": the statistics of the last fit in the statistics window; this
    // window is disabled until it closes.
    void ShowFitStatistics();
    // The name without folder of the file last chosen in CommonDialog1.
    QString FileTitle() const;
    // The coarse-bin spinner HScroll2 set to value, which moves the coarse bin (edit view).
    void SetCoarseSpinner(int value);

    // ---- Files (frmMain_Files.cpp) ----
    // Connects the Open, Save and Save As commands of the File menu (run by the constructor).
    void BuildFiles();
    // Reads the file chosen in CommonDialog1 (also in doc.datafile) into the reset document:
    // the grid option by the extension (".sdf", ".ssf" full phi), a data file for ".sdf" and
    // ".sdh", a spline file for any other name; then the title boxes and the coarse bin.
    void OpenFile();
    void mnuFileOpenData_Click();
    void mnuFileOpenSpline_Click();
    void mnuFileOpenParam_Click();
    // Writes the data file in place only when doc.datafile is a data file of the current grid
    // that the user chose or confirmed in a dialog; otherwise runs Save As > Data.
    void mnuFileSave_Click();
    void mnuFileSaveAsData_Click();
    void mnuFileSaveAsSpline_Click();
    void mnuFileSaveAsParam_Click();
    // The complete refit of the analysis view (curves, fractions, statistics, table, graph);
    // the analysis view defines it (a stand-in in frmMain_Pending.cpp until then).
    void Fit();
    // The path of the data file last chosen in a dialog; "" after a proposal the user did not
    // confirm. File > Save writes without a dialog only there.
    std::string confirmedDataFile;
    // Steps shared by the commands: the caption naming the last chosen file; a name proposed
    // in the dialog's folder from Text1; the chosen file taken as datafile and Text1; the open
    // dialog with the reset, OpenFile and the window's state (false when cancelled); Save's
    // test for writing without a dialog; Save's writing step.
    void CaptionNamesFile();
    QString ProposedPath(const QString& extension) const;
    void TakeChosenFile(bool dataFile);
    bool OpenChosen(const QString& title, const QString& filter, const QString& proposed, bool propose);
    bool SaveWritesInPlace() const;
    void WriteDataHere();
    // ---- About box (src/shell/frmMain_About.cpp) ----
    // Connects Help > Send Email to Pexor (run by the constructor).
    void BuildAbout();
    // Help > Send Email to Pexor: the support e-mail, asking for the user's name first.
    void mnuHelpPX_Click();
    // ---- Tare weights and composites (frmMain_Tare.cpp, frmMain_Composite.cpp) ----
    // Connects Use Tare File and Edit > Tare File (run by the constructor).
    void BuildTare();
    // Use Tare File: ticked, Edit > Tare File is enabled and run; unticked, it is disabled.
    void chkTare_Click();
    // Edit > Tare File: a fresh tare table, the tare file chosen (the stack's default file in
    // DataPath when the dialog is cancelled; created only when missing), checked against the
    // class grid, shown in the tare editor and read into the table again once it closes.
    void mnuEditTare_Click();
    // The composite list's controls in frWav and labComp; connects the composite commands.
    void BuildComposite();
    void mnuFileCompNW_Click();  // File > Create Composite > Non Weighted
    void mnuFileCompW_Click();   // File > Create Composite > Weighted
    // Enter: the typed weight taken for the file chosen last, and the set-up goes on.
    void txtSwt_KeyPress(int& keyAscii);
    // The loop of open dialogs: each chosen data file added to the weights, the composite
    // finished when a dialog is cancelled. Returns while a weighted set-up waits for a weight.
    void CompData();
    QLabel* Label15 = nullptr;       // "Enter file weight:"
    QLineEdit* txtSwt = nullptr;     // the file weight of a weighted composite

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildDesign();
    void BuildMenus();
    // Selects a class option so that its handler runs (it runs on becoming selected).
    void SelectOption(QRadioButton* option);
    void UnselectClassOptions();
    QSize FrameExtra() const;

    std::unique_ptr<SettingsStore> regStore_;
    std::unique_ptr<SysUtil> sysUtil_;
    bool unloaded_ = false;
};

}  // namespace dunmor
