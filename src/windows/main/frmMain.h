#pragma once
// The main window: the one top-level window of the run. It owns the sample document, the
// edit frame frEdit, the analysis frame frCalc, the composite list frWav, the two hidden
// pictures used for printing and the menu bar. Its definitions are split over the files of
// this folder by concern: frmMain.cpp (design, start-up, layout, shut-down, menus of the shell),
// frmMain_Document.cpp (the reset and the class options), frmMain_Edit.cpp (the edit view),
// frmMain_Reports.cpp (copy, printing, the output windows), frmMain_Files.cpp (open and save),
// frmMain_Tare.cpp, frmMain_Composite.cpp, frmMain_Analysis*.cpp (the analysis view) and
// frmMain_About.cpp, frmMain_Prefs.cpp (the shell windows).
#include <QFrame>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "sample/SampleDoc.h"
#include "windows/output/CoarseBinOwner.h"
#include "windows/shell/frmAbout.h"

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
class frmCumulative;
class frmPrint;
class frmStats;

class frmMain : public QMainWindow, public CoarseBinOwner {
    Q_OBJECT
public:
    // The services must outlive the window.
    explicit frmMain(Services& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // The program's services, handed to every window this one opens.
    Services& services() const { return services_; }

    // The windows this one owns. The cumulative-curve and statistics windows are made when
    // first asked for and go when they close; the print window, once made, is kept until
    // UnloadPrint or the end. Existing...() is nullptr while the window is not there.
    frmCumulative& Cumulative();
    frmCumulative* ExistingCumulative() const;
    frmStats& Stats();
    frmStats* ExistingStats() const;
    frmPrint& Print();
    frmPrint* ExistingPrint() const { return print_.get(); }
    void UnloadPrint();
    // The about box's state for this run: whether it has shown, the user's name, the splash
    // timer's ticks and the box while it is up.
    AboutRun aboutRun;

    // The coarse bin shown beside the spinner, and the spinner moved.
    float CoarseBin() const override { return doc.phiorg; }
    void MoveCoarseBin(int step) override { SetCoarseSpinner(step); }

    // The document of the one sample.
    SampleDoc doc;

    // ---- Window events ----
    // The load step: settings store and utilities, program-wide values, splash, printer
    // check, data folder, sample files, placement, reset; shows the window. Each step goes
    // on past a failure of the one before.
    void Form_Load();
    // The layout of the window and both frames for the current size.
    void Form_Resize();
    void LayoutEditHead(double frameWidth);  // the controls of the edit frame's head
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
    // Draws the histogram drawn last again under the present title (Text2, Text3).
    void RetitleHistogram();
    // Draws the analysis graph (analysis view).
    // ---- Views still to come: these do what they can with the controls that exist now ----
    // Draws the analysis graph from the current state (analysis view).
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
    // views create them inside frEdit, frWav and frCalc when the window is built. ----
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
    // ".sdh", a spline file for any other name; then the title boxes and the coarse bin. With
    // `content`, the file's text already read is used in place of reading the file.
    void OpenFile(const std::string* content = nullptr);
    void mnuFileOpenData_Click();
    void mnuFileOpenSpline_Click();
    void mnuFileOpenParam_Click();
    // Writes the data file in place only when doc.datafile is a data file of the current grid
    // that the user chose or confirmed in a dialog; otherwise runs Save As > Data.
    void mnuFileSave_Click();
    void mnuFileSaveAsData_Click();
    void mnuFileSaveAsSpline_Click();
    void mnuFileSaveAsParam_Click();
    // The path of the data file last chosen in a dialog; "" after a proposal the user did not
    // confirm. File > Save writes without a dialog only there.
    std::string confirmedDataFile;
    // Steps shared by the commands: the caption naming the last chosen file; a name proposed
    // in the dialog's folder from Text1; the chosen file taken as datafile and Text1; the open
    // dialog with the check of the chosen file (one of another kind, or with a title the box
    // cannot hold, throws before anything changes), the reset, OpenFile and the window's
    // state (false when cancelled); Save's
    // test for writing without a dialog; Save's writing step.
    void CaptionNamesFile();
    QString ProposedPath(const QString& extension) const;
    void TakeChosenFile(bool dataFile);
    bool OpenChosen(const QString& title, const QString& filter, const QString& proposed, bool propose);
    bool SaveWritesInPlace() const;
    void WriteDataHere();
    // ---- Unsaved changes (frmMain_Files.cpp) ----
    // The document counts as changed when it holds something to save (weights, a title or
    // sample name, subpopulations) and differs from what Save wrote or Open read last, or from
    // the empty sample that New and the start begin with. A finished composite has never been
    // saved, so it counts as changed until it is.
    bool DocumentChanged() const;
    // The document as it stands counts as saved (after opening, saving, New and the start).
    void KeepAsSaved();
    // The question before a command replaces a changed document: "Save the changes to <name>?"
    // (Yes / No / Cancel). Yes runs Save. True when the command may go on: nothing changed,
    // No, or Yes and the document was saved.
    bool SaveChangesFirst();
    // ---- About box (frmMain_About.cpp) ----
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
    // ---- Analysis view (frmMain_Analysis*.cpp) ----
    // Creates the analysis frame's controls, the model options of the edit frame and the
    // popup menu's handlers (run by the constructor).
    void BuildAnalysisView();
    // The analysis controls for the present frame size (step 6 of the resize).
    void LayoutAnalysisView();
    // The complete refit: sort, curves, fractions, statistics, labels, table and graph.
    void Fit();
    // The subpopulation table refresh with the enabling of the curve buttons and boxes.
    void SubPops();
    void opLN_Click();
    void opDunfra_Click();
    void opDunmor_Click();
    void cmdTrun_Click();
    void cmdTrunok_Click();
    void txtSub_KeyPress(int& keyAscii);
    void gridSubs_Click();
    void mnuFitAdd_Click();
    void mnuFitDelete_Click();
    void cmdOpt_Click();
    void cmdSubtract_Click();
    void ch_Click(int k);       // "Subpop k"
    void chall_Click();
    void cmdPopOK_Click();
    void cmdPopcan_Click();
    void cmdOptcan_Click();     // Stop
    void CurveButton_Click(int button);  // cmdDat, cmdP1..6, cmdPCom, cmdPSub, cmdPClear
    void graphFit_MouseMove(int button, int shift, float x, float y);
    void graphFit_MouseDown(int button, int shift, float x, float y);
    void frCalc_MouseMove();
    void HScroll1_Change();
    void cmdStats_Click();
    void cmdCalcret_Click();

    QFrame* Frame1 = nullptr;        // model options, in frEdit
    QRadioButton* opLN = nullptr;
    QRadioButton* opDunfra = nullptr;
    QRadioButton* opDunmor = nullptr;
    Chart* graphFit = nullptr;
    DataGrid* gridSubs = nullptr;
    QLabel* Label4 = nullptr;        // heads the table with the model's name
    QLabel* Label3 = nullptr;        // "Enter New Param."
    QLineEdit* txtSub = nullptr;
    QFrame* frStats = nullptr;       // "Goodness of Fit:"
    QLabel* labC = nullptr;
    QLabel* labF = nullptr;
    QLabel* labP = nullptr;
    QLabel* labR = nullptr;
    QLabel* labG = nullptr;
    QFrame* frTrun = nullptr;        // truncation
    QLineEdit* txtC = nullptr;
    QLineEdit* txtF = nullptr;
    QPushButton* cmdTrunok = nullptr;
    QPushButton* cmdTrun = nullptr;
    QPushButton* cmdOpt = nullptr;
    QPushButton* cmdSubtract = nullptr;
    QPushButton* cmdStats = nullptr;
    QPushButton* cmdCalcret = nullptr;
    QPushButton* cmdDat = nullptr;
    QPushButton* cmdPClear = nullptr;
    QLabel* Label6 = nullptr;        // "Scroll Data"
    QScrollBar* HScroll1 = nullptr;
    QFrame* frPops = nullptr;        // the subpopulation chooser
    QCheckBox* chall = nullptr;
    QCheckBox* chM = nullptr;
    QCheckBox* chD = nullptr;
    QPushButton* cmdPopOK = nullptr;
    QPushButton* cmdPopcan = nullptr;
    QFrame* frOpt = nullptr;         // optimisation progress
    QLabel* labPop = nullptr;
    QLabel* labMode = nullptr;
    QLabel* labDisp = nullptr;
    QLabel* labOldres = nullptr;
    QLabel* labNewres = nullptr;
    QPushButton* cmdOptcan = nullptr;
    // The chooser's ticks and their rules; the boxes mirror it.
    std::shared_ptr<struct PopChooser> chooser_;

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
    // Unticks and disables Use Tare File and forgets the tare file (class options).
    void DropTareFile();
    QSize FrameExtra() const;

    // The text Save would have written at the last open, save or new start; none for a
    // document that was never saved (a finished composite).
    std::optional<std::string> savedText_;
    Services& services_;
    std::unique_ptr<SettingsStore> regStore_;
    QPointer<QWidget> cumulative_;
    QPointer<QWidget> stats_;
    std::unique_ptr<frmPrint> print_;
    bool unloaded_ = false;
};

}  // namespace dunmor
