// The texts the user reads in the windows: the captions and tool tips of the controls, looked
// up by name on the live windows, the submenus that hold the menu items (their captions and
// shortcuts are checked with the shell's menu tree), the statistics report read whole in its
// box, and the message boxes that no other test drives.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

#include "Reports_Fixture.h"
#include "platform/DataGrid.h"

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
    frmCumulative* c = frmCumulative::Existing();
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
    frmCumulative::Existing()->cmdStats->click();
    frmStats* s = frmStats::Existing();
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
    main().doc.bCum = true;
    frmStats& s = frmStats::Instance();
    s.Display("T", "S", m);
    s.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.Text1->toPlainText().contains("(extremely poorly sorted)"));
    ASSERT_TRUE(s.Text1->toPlainText().contains("(extremely leptokurtic)"));
    const qreal room = s.Text1->viewport()->width() - 2 * s.Text1->document()->documentMargin();
    for (QTextBlock b = s.Text1->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        ASSERT_NE(layout, nullptr);
        for (int i = 0; i < layout->lineCount(); ++i)
            EXPECT_LE(layout->lineAt(i).naturalTextWidth(), room + 0.5) << b.text().toStdString();
    }
}

// The print window as designed, before any page is handed to it.
TEST_F(WindowTexts, PrintWindow)
{
    CheckTexts(&frmPrint::Instance(), {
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
    EXPECT_FALSE(frmPrint::Instance().cmdPrint->icon().isNull());
    EXPECT_TRUE(frmPrint::Instance().cmdPrint->isDefault());
}

// A weight whose total lies beyond the single-precision range is reported by the entry box
// and nothing of it is stored.
TEST_F(WindowTexts, WeightEntryOverflowReports)
{
    frmMain& w = main();
    w.opHalf->setChecked(true);
    w.gridData->ClickCell(10, 1);
    Enter(w.txtEwt, "3e38");
    ASSERT_TRUE(dialogs().shown().empty());
    const QString cell = w.gridData->TextAt(11, 1);
    const QString total = w.labTotal->text();
    Enter(w.txtEwt, "3e38");  // class 11 now
    ExpectReport("txtEwt error:\r\nOverflow");
    EXPECT_EQ(w.doc.wt[11], 0.0f);
    EXPECT_EQ(w.doc.wtot, 3e38f);
    EXPECT_EQ(w.gridData->TextAt(11, 1), cell);
    EXPECT_EQ(w.labTotal->text(), total);

    w.Clear();
    w.opNon->setChecked(true);
    Enter(w.txtNonS, "1");
    Enter(w.txtNonWt, "3e38");
    ASSERT_TRUE(dialogs().shown().empty());
    Enter(w.txtNonS, "2");
    Enter(w.txtNonWt, "3e38");
    ExpectReport("txtNonWt error:\r\nOverflow");
    EXPECT_EQ(w.doc.wt[19], 0.0f);
    EXPECT_EQ(w.doc.wtot, 3e38f);
    EXPECT_EQ(w.labTotal->text(), QString::fromStdString("Total: " + Format(3e38f, "0.00") + " Wt%"));
}

}  // namespace
