#pragma once
// The main window: the one top-level window of the run. It owns the sample document and
// composes its views: the edit view (EditView, frame frEdit), the analysis view (AnalysisView,
// frame frCalc, with the optimisation's chooser and progress) and the composite list
// (CompositeView, frame frWav). Its own work is the menus, placement and resize, the files,
// the tare commands (TareCommands), reports, load and shut-down, over the files frmMain*.cpp:
// frmMain.cpp (design, start-up, layout, shut-down, the shell's menus and the switch between
// the views), frmMain_Document.cpp (the reset), _Enabling (what the user may do), _Reports,
// _Files, _About and _Prefs.
#include <QFrame>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ViewHost.h"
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
class QScrollArea;
class QScrollBar;

namespace dunmor {

class FileDialog;
class SettingsStore;
struct SampleDoc;
class frmCumulative;
class frmPrint;
class frmStats;

class AnalysisView;
class CompositeView;
class EditView;
class OptimizeView;
class TareCommands;

class frmMain : public QMainWindow, public CoarseBinOwner, public ViewHost, public MainMenus {
    Q_OBJECT
public:
    // The services must outlive the window.
    explicit frmMain(Services& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // The program's services, handed to every window this one opens.
    Services& services() const override { return services_; }
    MainMenus& menus() override { return *this; }

    // ---- What the user may do (frmMain_Enabling.cpp) ----
    // The states that hold, what the sample shows and the facts of the commands run; every
    // menu entry's and button's enabled state comes from them through DeriveEnabling, written
    // by UpdateEnabling alone.
    MainFacts& facts() override { return facts_; }
    const MainFacts& facts() const { return facts_; }
    const MainStates& states() const { return states_; }
    SampleFacts sampleFacts() const;
    void SetState(MainState state, bool on) override;
    void UpdateEnabling() override;

    // The views.
    EditView& edit() const { return *edit_; }
    AnalysisView& analysis() const { return *analysis_; }
    CompositeView& composite() const { return *composite_; }
    OptimizeView& optimize() const;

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
    float CoarseBin() const override;
    void MoveCoarseBin(int step) override;

private:
    // Held apart, so that a change to the document's layout recompiles only what reads it.
    std::unique_ptr<SampleDoc> docHeld_;

public:
    // The document of the one sample.
    SampleDoc& doc;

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
    // Resets the document and the controls of both views.
    void Clear() override;

    // ---- Start-up parts, public for tests and the other windows ----
    void SettleDataFolder();
    void CopySampleFiles();
    void PlaceWindow();
    // Outer place and size of the window in twips.
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;
    void MoveTwips(double left, double top, double width, double height);

    // ---- Switching views ----
    // Opens the edit view (from the analysis view too).
    void EditData() override;
    // Leaves the edit view for the analysis view and starts the analysis.
    void Calculate();
    void StartAnalysis() override;
    std::string ShownTitle() const override;
    std::string ShownSample() const override;
    // The redraw of the views (see ViewHost).
    void RunCommand(const std::function<void()>& handler) override;
    void Changed(unsigned views) override;
    void Refresh(unsigned views) override;

    void HoldInput(bool held) override;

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
    QWidget* client = nullptr;       // the window's client area (blue), parent of the controls,
                                     // in a scroll area that scrolls it on a small screen
    QLabel* titlePicture = nullptr;  // Image1: title picture
    QLabel* creditLine = nullptr;    // Label16: credit line under the picture
    QFrame* frEdit = nullptr;        // edit view, "Edit File:"
    QFrame* frCalc = nullptr;        // analysis view
    QFrame* frWav = nullptr;         // composite list, "Composite File List:"
    PictureBox* pagePicture = nullptr;     // Picture1: hidden page and chart images for printing
    PictureBox* graphPicture = nullptr;    // Picture2
    FileDialog* openSaveDialog = nullptr;  // CommonDialog1: the open and save dialog of the file commands
    FileDialog& fileDialog() override { return *openSaveDialog; }

    // Controls of the views that the other windows use.
    QCheckBox* chkTare = nullptr;  // Use Tare File, in the edit view
    Chart* graphDat = nullptr;  // the histogram chart of the edit view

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

    // ---- Files (frmMain_Files.cpp) ----
    // Connects the Open, Save and Save As commands of the File menu (run by the constructor).
    void BuildFiles();
    // Reads the file chosen in CommonDialog1 (also in doc.data.datafile) into the reset document:
    // the grid option by the extension (".sdf", ".ssf" full phi), a data file for ".sdf" and
    // ".sdh", a spline file for any other name; then the title boxes and the coarse bin. With
    // `content`, the file's text already read is used in place of reading the file.
    void OpenFile(const std::string* content = nullptr);
    void mnuFileOpenData_Click();
    void mnuFileOpenSpline_Click();
    void mnuFileOpenParam_Click();
    // Writes the data file in place only when doc.data.datafile is a data file of the current grid
    // that the user chose or confirmed in a dialog; otherwise runs Save As > Data.
    void mnuFileSave_Click();
    // Save As > Data and Spline: a cancelled dialog keeps the name and file proposed before
    // it; a write that fails leaves the file, Text1, Save's enabling and the caption as the
    // command found them.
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
    // test for writing without a dialog; Save's writing step (false when it failed, after
    // its report).
    void CaptionNamesFile();
    QString ProposedPath(const QString& extension) const;
    void TakeChosenFile(bool dataFile);
    bool OpenChosen(const QString& title, const QString& filter, const QString& proposed, bool propose);
    bool SaveWritesInPlace() const;
    bool WriteDataHere();
    // ---- Unsaved changes (frmMain_Files.cpp) ----
    // The document counts as changed when it holds something to save (weights, a title or
    // sample name, subpopulations) and differs from what Save wrote or Open read last, or from
    // the empty sample that New and the start begin with. A finished composite has never been
    // saved, so it counts as changed until it is.
    bool DocumentChanged() const;
    // The document as it stands counts as saved (after opening, saving, New and the start).
    void KeepAsSaved() override;
    void ForgetSaved() override { savedText_.reset(); }
    // The question before a command replaces a changed document: "Save the changes to <name>?"
    // (Yes / No / Cancel). Yes runs Save. True when the command may go on: nothing changed,
    // No, or Yes and the document was saved.
    bool SaveChangesFirst() override;
    // ---- About box (frmMain_About.cpp) ----
    // Connects Help > Send Email to Pexor (run by the constructor).
    void BuildAbout();
    // Help > Send Email to Pexor: the support e-mail, asking for the user's name first.
    void mnuHelpPX_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDesign();
    QSize FrameExtra() const;
    // The smallest inner size the window takes.
    QSize LeastSize() const;
    // The outer size of 9600 x 7200 twips in pixels, and what the window adds around its client.
    static QSize DesignedLeast();
    QSize AroundClient() const;
    // The frames and the title laid out for the client's size.
    void LayOut();

    // The text Save would have written at the last open, save or new start; none for a
    // document that was never saved (a finished composite).
    std::optional<std::string> savedText_;
    MainFacts facts_;
    MainStates states_;
    std::optional<Enabling> written_;  // the enabling as last written onto the controls
    // The window or the menu bar enabled again, which enables every menu under it.
    void MenusGivenBack();
    // The rule's enabling written onto the controls: all of them, or those it changed since
    // the last writing.
    void WriteEnabling(bool all);
    Services& services_;
    std::unique_ptr<SettingsStore> regStore_;
    QPointer<QWidget> cumulative_;
    QPointer<QWidget> stats_;
    std::unique_ptr<frmPrint> print_;
    std::unique_ptr<EditView> edit_;
    std::unique_ptr<AnalysisView> analysis_;
    std::unique_ptr<CompositeView> composite_;
    TareCommands* tare_ = nullptr;  // a child of the window
    QScrollArea* scroll_ = nullptr;  // the central widget, around the client
    QSize laidOut_;                  // the client's size at the last layout
    bool unloaded_ = false;
    // The views marked out of date and not drawn yet, in the order of their last marking, and
    // how deep the commands run now.
    std::vector<RefreshView> staleViews_;
    int commandDepth_ = 0;
    // The given views put last among the marked ones, in the order of RefreshView.
    void MarkViews(unsigned views);
    // The marked views drawn now, in their order, and unmarked: at the end of the outermost
    // command, and whenever something stands over them or must come after them during one (a
    // message box, a secondary window, a view drawn at once).
    void FlushChangedViews();
};

}  // namespace dunmor
