// The texts the user reads in the windows: the captions and tool tips of the controls, looked
// up by name on the live windows, the submenus that hold the menu items (their captions and
// shortcuts are checked with the shell's menu tree), the statistics report read whole in its
// box, and the message boxes that no other test drives.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

#include "Reports_Fixture.h"
#include "platform/DataGrid.h"
#include "ScriptedFileDialogs.h"
#include "sample/WeightEntry.h"
#include "windows/shell/frmAbout.h"
#include "windows/shell/frmAboutSoft.h"

using namespace dunmor;

namespace {

enum class Prop { Caption, ToolTip };

struct Row {
    const char* name;  // the control's object name
    Prop prop;
    const char* text;  // exactly as the user reads it, access keys written with "&"
};

// The caption of a control: a button's or label's text, a box's text, a frame's title (a group
// box's title, or the caption label "<frame>Caption" of a plain frame).
std::optional<QString> CaptionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* c = w->findChild<QLabel*>(w->objectName() + "Caption", Qt::FindDirectChildrenOnly)) return c->text();
    return std::nullopt;
}

void CheckTexts(QWidget* window, std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(window->objectName().toStdString() + "." + r.name);
        QWidget* w = window->findChild<QWidget*>(r.name);
        ASSERT_NE(w, nullptr) << "no control";
        if (r.prop == Prop::ToolTip) {
            EXPECT_EQ(w->toolTip(), r.text);
            continue;
        }
        const std::optional<QString> caption = CaptionOf(w);
        ASSERT_TRUE(caption.has_value()) << "no caption";
        EXPECT_EQ(*caption, r.text);
    }
}

// The width a button leaves its caption, by the style's own contents rectangle.
int TextRoom(QAbstractButton* b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    QStyle::SubElement part = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QPushButton*>(b)) part = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(b)) part = QStyle::SE_RadioButtonContents;
    return b->style()->subElementRect(part, &o, b).width();
}

constexpr Prop C = Prop::Caption;
constexpr Prop T = Prop::ToolTip;

class WindowTexts : public test::ReportsTest {
protected:
    static void Enter(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    }
    // The one box shown, as an error report of the program.
    void ExpectReport(const QString& text)
    {
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, text);
        EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
        EXPECT_EQ(dialogs().last().buttons, MsgButtons::OK);
        dialogs().clear();
    }
};

TEST_F(WindowTexts, MainWindowEditView)
{
    CheckTexts(&main(), {
        {"frEdit", C, "Edit File:"},
        {"frWav", C, "Composite File List:"},
        {"opHalf", C, "Half Phi"},
        {"opHalf", T, "Select to enter half-phi data"},
        {"opFull", C, "Full Phi"},
        {"opFull", T, "Select to enter full-phi data"},
        {"opNon", C, "Non Standard"},
        {"opNon", T, "Select to enter non-standard data"},
        {"Label5", C, "Enter Wt:"},
        {"labNonHead", C, "  Size (mm)            Wt"},
        {"chkTare", C, "Use Tare File"},
        {"cmd100", C, "Normalize"},
        {"cmdClear", C, "Clear Data"},
        {"cmdEok", C, "&Analyze..."},
        {"cmdGraph", C, "&Cumulative Graph..."},
        {"Label17", C, "Coarse Bin"},
        {"chkGrid", C, "Show Grid"},
        {"gridData", T, "Select for data entry"},
    });
}

// The analysis view as designed, before any fit: its frames, labels, buttons and boxes.
TEST_F(WindowTexts, MainWindowAnalysisView)
{
    CheckTexts(&main(), {
        {"opLN", C, "LogNormal"},
        {"opDunfra", C, "Dunfra"},
        {"frStats", C, "Goodness of Fit:"},
        {"labC", T, "Wt% coarse tail material ignored"},
        {"labF", T, "Wt% fine tail material ignored"},
        {"labR", T, "Current goodness of fit"},
        {"labG", T, "Lognormal statistics"},
        {"frTrun", C, "Tuncate:"},  // spelt as designed
        {"labCoarseCut", C, "Coarse Cutoff:"},
        {"labFineCut", C, "Fine Cutoff:"},
        {"txtC", T, "Type coarse truncation size"},
        {"txtF", T, "Type fine truncation size"},
        {"cmdTrunok", C, "OK"},
        {"cmdTrunok", T, "Press to make truncation"},
        {"cmdTrun", C, "Truncate"},
        {"cmdTrun", T, "Press to truncate coarse/fine tails"},
        {"cmdOpt", C, "Optimize"},
        {"cmdOpt", T, "Press to select optimization parameters"},
        {"cmdSubtract", C, "Subtract"},
        {"cmdSubtract", T, "Show subtraction curve for distribution ignoring selected subpopulations"},
        {"cmdStats", C, "Log Normal Statistics"},
        {"cmdCalcret", C, "Edit Data"},
        {"Label3", C, "Enter New Param."},
        {"Label6", C, "Scroll Data"},
        {"frPops", C, "Choose Subpopulations"},
        {"frPops", T, "Select subpopulations and parameters to optimize"},
        {"ch1", C, "Subpop 1"},
        {"ch2", C, "Subpop 2"},
        {"ch3", C, "Subpop 3"},
        {"ch4", C, "Subpop 4"},
        {"ch5", C, "Subpop 5"},
        {"ch6", C, "Subpop 6"},
        {"chall", C, "All"},
        {"chM", C, "Mode"},
        {"chD", C, "Disp."},
        {"cmdPopOK", C, "OK"},
        {"cmdPopOK", T, "Press to do optimization"},
        {"cmdPopcan", C, "Cancel"},
        {"cmdPopcan", T, "Press to cancel optimization"},
        {"frOpt", C, "Optimization"},
        {"frOpt", T, "Optimization progress"},
        {"labOptCap1", C, "Population:"},
        {"labPop", T, "Current subpopulation being optimized"},
        {"labOptCap2", C, "Mode:"},
        {"labMode", T, "Current subpopulation mode being optimized"},
        {"labOptCap3", C, "Dispersion:"},
        {"labDisp", T, "Current subpopulation dispersion being optimized"},
        {"labOptCap4", C, "Old Resid.:"},
        {"labOldres", T, "Previous residual"},
        {"labOptCap5", C, "New Resid.:"},
        {"labNewres", T, "New residual"},
        {"cmdOptcan", C, "Stop"},
        {"cmdOptcan", T, "Stop optimization"},
        {"cmdDat", C, "Data"},
        {"cmdDat", T, "Press to display/remove data curve"},
        {"cmdP1", C, "Pop 1"},
        {"cmdP1", T, "Press to display/remove subpopulation 1 curve"},
        {"cmdP2", C, "Pop 2"},
        {"cmdP2", T, "Press to display/remove subpopulation 2 curve"},
        {"cmdP3", C, "Pop 3"},
        {"cmdP3", T, "Press to display/remove subpopulation 3 curve"},
        {"cmdP4", C, "Pop 4"},
        {"cmdP4", T, "Press to display/remove subpopulation 4 curve"},
        {"cmdP5", C, "Pop 5"},
        {"cmdP5", T, "Press to display/remove subpopulation 5 curve"},
        {"cmdP6", C, "Pop 6"},
        {"cmdP6", T, "Press to display/remove subpopulation 6 curve"},
        {"cmdPCom", C, "Composite"},
        {"cmdPCom", T, "Press to display/remove subpopulation composite curve"},
        {"cmdPSub", C, "Subtraction"},
        {"cmdPSub", T, "Press to display/remove subtraction (residual) curve"},
        {"cmdPClear", C, "Clear"},
        {"cmdPClear", T, "Clear plot"},
        {"labComp", C, "Composite"},
    });
}

// The head of the subpopulation table names the model of the fit.
TEST_F(WindowTexts, TableHeadNamesTheModel)
{
    frmMain& w = main();
    Use(HalfSample());
    w.EditData();
    for (auto [option, head] : {std::pair{w.edit().opLN, "Log Normal Parameters"}, std::pair{w.edit().opDunfra, "Dunfra Parameters"}}) {
        w.analysis().cmdCalcret->click();  // the model options are in the edit view
        option->click();
        if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
        w.edit().cmdEok->setEnabled(true);
        w.edit().cmdEok->click();
        EXPECT_EQ(w.analysis().tableHeading->text(), head);
    }
}

// The about box in full and the software notice.
TEST_F(WindowTexts, AboutAndNotice)
{
    frmAbout about(services(), main().aboutRun, &main());
    CheckTexts(&about, {
        {"lblVersion", T, "Current Version"},
        {"Label2", T, "Author"},
        {"lblDescription", T, "Application description"},
        {"Label5", C, "* Runs on Windows 32- and 64-bit platforms"},
        {"cmdOK", C, "OK"},
        {"cmdOK", T, "Click to close this window and return to the program"},
        {"chkUp", T, "Check to automatically look for an update every 30 days"},
        {"cmdUp", C, "Update..."},
        {"cmdUp", T, "Check web for update now"},
        {"cmdSysInfo", C, "&System Info..."},
        {"cmdSysInfo", T, "Click to get system information"},
        {"cmdSoft", C, "Software Notice"},
        {"cmdSoft", T, "View software user notice"},
        {"lblDisclaimer1", T, "Disclaimer"},
        {"Image1", T, "Click to open the Pexor web page"},
        {"Label3", C, "Pexor"},
        {"Label3", T, "Click to open the Pexor web page"},
    });
    frmAboutSoft notice(services(), &main());
    CheckTexts(&notice, {
        {"Frame1", C, "Notice:"},
        {"Label4", T, "Software use notice"},
        {"Command1", C, "OK"},
        {"Command1", T, "Click to close this window"},
    });
}

// The notices of the analysis: an OK button alone, no icon, the program's title.
TEST_F(WindowTexts, AnalysisNotices)
{
    frmMain& w = main();
    SampleDoc doc = HalfSample();
    ReadParameterFileInto(doc, (prog() + "TESTHALF.par").toStdString());
    ASSERT_EQ(doc.fit.npop, 2);
    Use(doc);
    w.EditData();
    if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();
    dialogs().clear();
    const auto type = [&w](int row, int col, const QString& text) {
        w.analysis().gridSubs->ClickCell(row, col);
        Enter(w.analysis().txtSub, text);
    };
    const auto expectNotice = [this](const QString& text) {
        ASSERT_FALSE(dialogs().shown().empty()) << text.toStdString();
        EXPECT_EQ(dialogs().last().text, text);
        EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
        EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
        EXPECT_EQ(dialogs().last().buttons, MsgButtons::OK);
        dialogs().clear();
    };
    type(3, 1, "9");
    expectNotice("Cannot change shift, it is calculated");

    // A search whose failure flag is still set from an earlier run.
    w.analysis().cmdOpt->click();
    w.optimize().ch[1]->setChecked(true);
    w.optimize().chM->setChecked(false);
    w.optimize().chD->setChecked(false);
    w.doc.run.ierropt = 1;
    w.optimize().cmdPopOK->click();
    expectNotice("Optimization problem");

    // The second subpopulation made the same as the first: the fit is singular.
    type(1, 2, w.analysis().gridSubs->TextAt(1, 1));
    dialogs().clear();
    type(2, 2, w.analysis().gridSubs->TextAt(2, 1));
    expectNotice("Matrix singularity problem");
}

// A data file whose weights sum beyond the single-precision range: opening it and taking it
// into a composite report "Overflow"; the weights stay as the file holds them.
TEST_F(WindowTexts, FileWeightsBeyondRangeReport)
{
    ScriptedFileDialogs files{services()};
    frmMain& w = main();
    SampleDoc big;
    SetUpHalfPhi(big);
    for (int i = 1; i <= 3; ++i) big.data.wt[i] = 3e38f;
    big.data.title = "Big";
    big.data.sample = "S";
    const QString path = dataDir() + "big.sdh";
    WriteDataFile(big, path.toStdString());

    files.QueueAnswer(path);
    w.mnuFileOpenData->trigger();
    ExpectReport("OpenFile error:\r\n\r\nOverflow");
    EXPECT_EQ(w.edit().titleBox->text(), "Big");
    EXPECT_EQ(w.doc.data.wt[3], 3e38f);

    w.mnuFileNew->trigger();
    dialogs().clear();
    files.QueueAnswer(path);
    files.QueueCancel();
    w.mnuFileCompNW->trigger();
    ASSERT_FALSE(dialogs().shown().empty());
    EXPECT_EQ(dialogs().last().text, "CompData error: Overflow");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.doc.data.wt[i], 3e38f) << i;
    EXPECT_EQ(w.doc.data.wt[4], 0.0f);
}

// Saving parameters or a spline into a folder that is gone reports the command's failure.
TEST_F(WindowTexts, SaveAsFailureReports)
{
    ScriptedFileDialogs files{services()};
    frmMain& w = main();
    Use(HalfSample());
    w.edit().fileNameBox->setText("gone");
    const QString gone = QDir::toNativeSeparators(tempPath("gone")) + QDir::separator();
    files.QueueAnswer(gone + "gone.par");
    w.mnuFileSaveAsParam->setEnabled(true);
    w.mnuFileSaveAsParam->trigger();
    ExpectReport("mnuFileSaveAsParam error:\r\nPath not found");

    if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
    w.EditData();
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();
    dialogs().clear();
    files.QueueAnswer(gone + "gone.ssh");
    w.mnuFileSaveAsSpline->trigger();
    ExpectReport("mnuFileSaveAsSpline error:\r\nPath not found");
    EXPECT_FALSE(QFile::exists(gone));
}

// Captions and shortcuts of every item are checked with the menu tree of the shell; here each
// submenu holds its own items, in their order.
TEST_F(WindowTexts, MainWindowSubmenus)
{
    struct Menu {
        const char* name;
        QStringList items;
    };
    const Menu menus[] = {
        {"mnuFileOpen", {"mnuFileOpenData", "mnuFileOpenSpline", "mnuFileOpenParam"}},
        {"mnuFileComp", {"mnuFileCompNW", "mnuFileCompW"}},
        {"mnuFileSaveAs", {"mnuFileSaveAsData", "mnuFileSaveAsSpline", "mnuFileSaveAsParam"}},
        {"mnuFilePrint", {"mnuFilePrintData", "mnuFilePrintGraph"}},
        {"mnuEdit", {"mnuEditData", "mnuEditTare"}},
        {"mnuHelp", {"mnuHelpIndex", "sep3", "mnuHelpPX", "mnuHelpAbout"}},
        {"mnuFit", {"mnuFitAdd", "mnuFitDelete", "mnuFitCancel"}},
    };
    for (const Menu& m : menus) {
        QMenu* menu = main().findChild<QMenu*>(m.name);
        ASSERT_NE(menu, nullptr) << m.name;
        QStringList names;
        for (QAction* a : menu->actions()) names << a->objectName();
        EXPECT_EQ(names, m.items) << m.name;
    }
    // The popup never shows in the bar; Analyze is a command of the bar itself.
    EXPECT_FALSE(main().menuBar()->actions().contains(main().mnuFit->menuAction()));
    EXPECT_EQ(main().mnuAnalyze->menu(), nullptr);
}

TEST_F(WindowTexts, CumulativeWindow)
{
    Use(CumulativeDoc(26, {10, 50, 100}, -10));
    main().OpenCumulative();
    frmCumulative* c = main().ExistingCumulative();
    ASSERT_NE(c, nullptr);
    CheckTexts(c, {
        {"Frame1", C, "Y-Axis"},
        {"optLine", C, "Arithmetic"},
        {"optLog", C, "Log"},
        {"optProb", C, "Probability"},
        {"chkGrid", C, "Show Grid"},
        {"chkStats", C, "Statistical"},
        {"chkStats", T, "Show divisions at 5, 16, 25, 50, 75, 84, and 95th percentiles"},
        {"cmdStats", C, "Statistics..."},
        {"cmdStats", T, "Show cumulative curve statistics"},
        {"cmdPrint", C, "Print..."},
        {"cmdPrint", T, "Print this graph"},
        {"cmdClose", C, "Close"},
        {"cmdClose", T, "Return to data display and edit"},
    });
}

TEST_F(WindowTexts, StatisticsWindow)
{
    Use(CumulativeDoc(26, {10, 50, 100}, -10));
    main().OpenCumulative();
    main().ExistingCumulative()->cmdStats->click();
    frmStats* s = main().ExistingStats();
    ASSERT_NE(s, nullptr);
    CheckTexts(s, {
        {"cmdPrint", C, "&Print"},
        {"cmdCopy", C, "&Copy"},
        {"cmdCopy", T, "Copy to clipboard to paste into another application"},
        {"cmdClose", C, "Clos&e"},
    });
    EXPECT_TRUE(s->cmdClose->isDefault());  // Enter closes
}

// Every line of the statistics report can be read whole in its box, the longest verbal
// classes included: no line runs past the box's right edge.
TEST_F(WindowTexts, StatisticsReportFitsItsBox)
{
    GraphicalMeasures m;
    m.value = {-12.34f, 4.56f, -0.78f, -12.34f, 4.56f, 4.5f, -0.78f, -0.78f, 3.5f};
    main().doc.show.bCum = true;
    frmStats& s = main().Stats();
    s.Display("T", "S", m);
    s.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.statsText->toPlainText().contains("(extremely poorly sorted)"));
    ASSERT_TRUE(s.statsText->toPlainText().contains("(extremely leptokurtic)"));
    const qreal room = s.statsText->viewport()->width() - 2 * s.statsText->document()->documentMargin();
    for (QTextBlock b = s.statsText->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        ASSERT_NE(layout, nullptr);
        for (int i = 0; i < layout->lineCount(); ++i)
            EXPECT_LE(layout->lineAt(i).naturalTextWidth(), room + 0.5) << b.text().toStdString();
    }
}

// The total label reads whole for a sample weighed in grams (four figures before the point)
// and once it is normalised.
TEST_F(WindowTexts, TotalFitsItsLabel)
{
    frmMain& w = main();
    w.show();
    Use(CumulativeDoc(51, {1234.567f}, -10));
    w.EditData();
    QCoreApplication::processEvents();
    const auto fits = [&w](const QString& text) {
        ASSERT_EQ(w.edit().labTotal->text(), text);
        EXPECT_LE(w.edit().labTotal->fontMetrics().horizontalAdvance(text), w.edit().labTotal->contentsRect().width()) << text.toStdString();
    };
    fits("Total: 1234.567 Wt%");
    w.edit().cmd100->click();
    dialogs().clear();
    fits("Total: 100.000 Wt%");
}

// The one-line captions of the edit view and of the analysis view, its frames included, read
// whole at the smallest window, the designed size and a large one.
TEST_F(WindowTexts, ViewCaptionsReadWhole)
{
    frmMain& w = main();
    w.show();
    Use(HalfSample());
    w.EditData();
    const auto check = [&w](QWidget* view) {
        for (auto [width, height] : {std::pair{9600.0, 7200.0}, {11055.0, 8115.0}, {16000.0, 12000.0}}) {
            w.MoveTwips(0, 0, width, height);
            QCoreApplication::processEvents();
            for (QWidget* c : view->findChildren<QWidget*>()) {
                if (!c->isVisibleTo(view)) continue;
                int room = 0;
                QString text;
                if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap()) {
                    text = l->text();
                    room = l->contentsRect().width() - 2 * l->margin();
                } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                    text = QString(b->text()).remove('&');
                    room = TextRoom(b);
                }
                if (text.isEmpty() || text.contains('\n')) continue;
                EXPECT_LE(c->fontMetrics().horizontalAdvance(text), room)
                    << width << " " << c->objectName().toStdString() << " " << text.toStdString();
            }
        }
    };
    check(w.frEdit);
    if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();
    dialogs().clear();
    for (QWidget* f : {static_cast<QWidget*>(w.optimize().frPops), static_cast<QWidget*>(w.optimize().frOpt), static_cast<QWidget*>(w.analysis().frTrun)})
        f->show();  // the frames that take their turn over the view
    check(w.frCalc);
}

// The print window as designed, before any page is handed to it.
TEST_F(WindowTexts, PrintWindow)
{
    CheckTexts(&main().Print(), {
        {"frPrint", C, "Print"},
        {"frPrint", T, "Select printing option"},
        {"optPlot", C, "Print Plot"},
        {"optPlot", T, "Precise print of the graph or plot"},
        {"optWindow", C, "Print Window"},
        {"optWindow", T, "Quick print of application window: Preview unavailabe"},
        {"frOrientation", C, "Orientation"},
        {"frOrientation", T, "Select orientation"},
        {"optPort", C, "Portrait"},
        {"optLand", C, "Landscape"},
        {"frScale", C, "Scale (%)"},
        {"frScale", T, "Adjust the printed size"},
        {"chkFit", C, "Fit to Page"},
        {"txtScale", C, "100"},
        {"frMargins", C, "Margins (in.)"},
        {"frMargins", T, "Adjust the page margins"},
        {"chkCenter", C, "Center on Page"},
        {"labTop", C, "Top:"},
        {"txtTop", C, ""},
        {"labLeft", C, "Left:"},
        {"txtLeft", C, ""},
        {"cmdPrinter", C, "Print Setup"},
        {"cmdPrinter", T, "Select the printer to use"},
        {"cmdPrint", C, ""},  // a picture alone
        {"cmdPrint", T, "Start printing"},
        {"cmdCancel", C, "Done"},
        {"cmdCancel", T, "Close this window"},
        {"Label3", C, "Preview"},
        {"Label4", C, "(Drag corner to resize)"},
    });
    EXPECT_FALSE(main().Print().cmdPrint->icon().isNull());
    EXPECT_TRUE(main().Print().cmdPrint->isDefault());
}

// A weight whose total lies beyond the single-precision range is reported by the entry box
// and nothing of it is stored.
TEST_F(WindowTexts, WeightEntryOverflowReports)
{
    frmMain& w = main();
    w.edit().opHalf->setChecked(true);
    w.edit().gridData->ClickCell(10, 1);
    Enter(w.edit().txtEwt, "3e38");
    ASSERT_TRUE(dialogs().shown().empty());
    const QString cell = w.edit().gridData->TextAt(11, 1);
    const QString total = w.edit().labTotal->text();
    Enter(w.edit().txtEwt, "3e38");  // class 11 now
    ExpectReport("txtEwt error:\r\nOverflow");
    EXPECT_EQ(w.doc.data.wt[11], 0.0f);
    EXPECT_EQ(w.doc.data.wtot, 3e38f);
    EXPECT_EQ(w.edit().gridData->TextAt(11, 1), cell);
    EXPECT_EQ(w.edit().labTotal->text(), total);

    w.Clear();
    w.edit().opNon->setChecked(true);
    Enter(w.edit().txtNonS, "1");
    Enter(w.edit().txtNonWt, "3e38");
    ASSERT_TRUE(dialogs().shown().empty());
    Enter(w.edit().txtNonS, "2");
    Enter(w.edit().txtNonWt, "3e38");
    ExpectReport("txtNonWt error:\r\nOverflow");
    EXPECT_EQ(w.doc.data.wt[19], 0.0f);
    EXPECT_EQ(w.doc.data.wtot, 3e38f);
    EXPECT_EQ(w.edit().labTotal->text(), QString::fromStdString("Total: " + Format(3e38f, "0.00") + " Wt%"));
}

}  // namespace
