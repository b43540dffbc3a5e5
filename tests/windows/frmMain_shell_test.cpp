// Start-up, layout, shut-down and the menus of the main window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QPushButton>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ModalWait.h"
#include "frmMain_Fixture.h"
#include "platform/HelpViewer.h"
#include "platform/Twips.h"
#include "sample/SampleDoc.h"
#include "windows/shell/frmAbout.h"

using namespace dunmor;

namespace {

class MainShell : public test::MainWindowTest {
protected:
    static double ScreenW() { return PixelsToTwipsX(QGuiApplication::primaryScreen()->geometry().width()); }
    static double ScreenH() { return PixelsToTwipsY(QGuiApplication::primaryScreen()->geometry().height()); }
};

QString ReadFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST_F(MainShell, DesignOfTheWindow)
{
    frmMain& w = Start();
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.client->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(w.font().bold());
    // The title view: the picture and the credit line show, both frames are hidden.
    EXPECT_TRUE(w.titlePicture->isVisible());
    EXPECT_FALSE(w.titlePicture->pixmap().isNull());
    EXPECT_TRUE(w.creditLine->isVisible());
    EXPECT_EQ(w.creditLine->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(w.creditLine->font().pointSize(), 12);
    EXPECT_TRUE(w.frEdit->isHidden());
    EXPECT_TRUE(w.frCalc->isHidden());
    EXPECT_TRUE(w.frWav->isHidden());
    EXPECT_TRUE(w.pagePicture->isHidden());
    EXPECT_EQ(w.frEdit->pos(), QPoint(0, 0));
    // Picture centred in the window, the credit line right under it.
    EXPECT_NEAR(PixelsToTwipsX(w.titlePicture->x()), (w.WidthTwips() - 8415) / 2, 15);
    EXPECT_EQ(w.creditLine->y(), w.titlePicture->y() + w.titlePicture->height());
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuEdit));
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_EQ(services().dataPath, docs() + "Pexor" + QDir::separator() + "Dunmor" + QDir::separator());
    EXPECT_EQ(w.DialogInitDir(), services().dataPath);
    EXPECT_EQ(AppDescription, "Dunmor: Calculates Dunmor and LogNormal parameter for particle size distributions.");
    EXPECT_EQ(&w.services(), &services());
}

TEST_F(MainShell, MenuTree)
{
    frmMain& w = Start();
    struct Item {
        const char* name;
        const char* caption;
        const char* keys;
    };
    const Item items[] = {
        {"mnuFile", "&File", ""}, {"mnuFileNew", "&New", "Ctrl+N"}, {"mnuFileOpen", "&Open", ""},
        {"mnuFileOpenData", "&Data...", ""}, {"mnuFileOpenSpline", "&Spline...", ""},
        {"mnuFileOpenParam", "&Parameters...", ""}, {"mnuFileComp", "&Create Composite", ""},
        {"mnuFileCompNW", "&Non Weighted", ""}, {"mnuFileCompW", "&Weighted", ""},
        {"mnuFileSave", "&Save", "Ctrl+S"}, {"mnuFileSaveAs", "Save &As", ""},
        {"mnuFileSaveAsData", "&Data...", ""}, {"mnuFileSaveAsSpline", "&Spline...", ""},
        {"mnuFileSaveAsParam", "&Parameters...", ""}, {"mnuFileCopy", "Copy", "Ctrl+C"},
        {"mnuFilePrint", "&Print", ""}, {"mnuFilePrintData", "Print &Data...", ""},
        {"mnuFilePrintGraph", "Print &Graph...", ""}, {"mnuFilePrefs", "Pre&ferences...", ""},
        {"mnuExit", "&Exit", "Ctrl+E"}, {"mnuEdit", "&Edit", ""}, {"mnuEditData", "&Data", ""},
        {"mnuEditTare", "&Tare File", ""}, {"mnuAnalyze", "&Analyze", ""}, {"mnuHelp", "&Help", ""},
        {"mnuHelpIndex", "&Contents", ""}, {"mnuHelpPX", "Send Email to &Pexor", ""},
        {"mnuHelpAbout", "&About", ""}, {"mnuFit", "&Fit", ""},
        {"mnuFitAdd", "&Add Subpopulation", ""}, {"mnuFitDelete", "&Delete Subpopulation", ""},
        {"mnuFitCancel", "&Cancel", ""},
    };
    for (const Item& it : items) {
        QAction* a = w.findChild<QAction*>(it.name);
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), it.caption) << it.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(it.keys)) << it.name;
    }
    for (const char* sep : {"sep11", "sep1", "sep3"}) {
        QAction* a = w.findChild<QAction*>(sep);
        ASSERT_NE(a, nullptr) << sep;
        EXPECT_TRUE(a->isSeparator());
    }
    // The File menu in its order; the popup is not in the bar.
    QStringList names;
    for (QAction* a : w.mnuFile->actions()) names << a->objectName();
    EXPECT_EQ(names, QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileComp", "mnuFileSave", "mnuFileSaveAs",
                                  "mnuFileCopy", "mnuFilePrint", "sep11", "mnuFilePrefs", "sep1", "mnuExit"}));
    QStringList bar;
    for (QAction* a : w.menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar, QStringList({"mnuFile", "mnuEdit", "mnuAnalyze", "mnuHelp"}));
}

TEST_F(MainShell, Placement)
{
    const double W = ScreenW(), H = ScreenH();
    struct Case {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        double wantLeft, wantTop, wantWidth, wantHeight;
    };
    const Case cases[] = {
        {"1500", "900", "10500", "7800", 1500, 900, 10500, 7800},  // as stored
        {"99999", "-15", "10500", "7800", 0, 0, 10500, 7800},      // off the screen: 0
        {"-30", "99999", "999999", "999999", 0, 0, W, H},          // too large: the screen
        {"abc", "12x", "0", "0", 0, 0, 9600, 7200},                // no number; 0 gives the minimum
    };
    for (const Case& c : cases) {
        Store("MainLeft", c.left);
        Store("MainTop", c.top);
        Store("MainWidth", c.width);
        Store("MainHeight", c.height);
        frmMain& w = Start();
        EXPECT_NEAR(w.LeftTwips(), c.wantLeft, 15) << c.left;
        EXPECT_NEAR(w.TopTwips(), c.wantTop, 15) << c.top;
        EXPECT_NEAR(w.WidthTwips(), std::max(c.wantWidth, 9600.0), 15) << c.width;
        EXPECT_NEAR(w.HeightTwips(), std::max(c.wantHeight, 7200.0), 15) << c.height;
        w.close();
    }
}

// A stored place that the screen's rules keep (it lies on the screen) but that would leave the
// window partly off the available area, as after a change of screen or display scale, is
// moved in; so is one that the smallest size enlarges past the edge.
TEST_F(MainShell, PlacementKeptInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const double W = PixelsToTwipsX(area.width()), H = PixelsToTwipsY(area.height());
    struct Case {
        double left, top, width, height;
    };
    const Case cases[] = {
        {W - 1000, H - 1000, 9600, 7200},  // near the far corner
        {W - 3000, 0, 0, 0},               // enlarged to the smallest size
        {0, H - 500, W, 8000},             // as wide as the screen, low down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Store("MainLeft", QString::number(c.left));
        Store("MainTop", QString::number(c.top));
        Store("MainWidth", QString::number(c.width));
        Store("MainHeight", QString::number(c.height));
        frmMain& w = Start();
        EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
        EXPECT_NEAR(w.WidthTwips(), std::max(c.width, 9600.0), 15);
        w.close();
    }
}

TEST_F(MainShell, DefaultPlacementWithNothingStored)
{
    const double W = ScreenW(), H = ScreenH();
    frmMain& w = Start();
    EXPECT_NEAR(w.LeftTwips(), W * 0.125, 15);
    EXPECT_NEAR(w.TopTwips(), H * 0.125, 15);
    EXPECT_NEAR(w.WidthTwips(), std::max(W * 0.75, 9600.0), 15);
    EXPECT_NEAR(w.HeightTwips(), std::max(H * 0.75, 7200.0), 15);
}

TEST_F(MainShell, MinimumSizeAndMinimisedLayout)
{
    frmMain& w = Start();
    w.resize(100, 100);
    EXPECT_NEAR(w.WidthTwips(), 9600, 15);
    EXPECT_NEAR(w.HeightTwips(), 7200, 15);
    // A minimised window is not laid out.
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    w.titlePicture->move(3, 4);
    w.Form_Resize();
    EXPECT_EQ(w.titlePicture->pos(), QPoint(3, 4));
}

TEST_F(MainShell, DataFolder)
{
    const QString sep = QDir::separator();
    // A stored folder that still exists is kept and not written back by the start.
    QDir().mkpath(tempPath("mine"));
    const QString mine = QDir::toNativeSeparators(tempPath("mine")) + sep;
    Store("DataPath", mine);
    QStringList written;
    services().SetSettingsWriteListener([&](const QString&, const QString& name, const QString&) {
        if (!name.startsWith("Update")) written << name;  // the splash's own settings aside
    });
    Start().close();
    EXPECT_EQ(services().dataPath, mine);
    EXPECT_EQ(written.value(0), "MainTop");  // the first write is the shut-down's
    EXPECT_TRUE(QFile::exists(mine + "TESTFULL.sdf"));

    // A stored folder that is gone: the default one is created with its parent and stored.
    Store("DataPath", QDir::toNativeSeparators(tempPath("gone")) + sep);
    written.clear();
    frmMain& w = Start();
    const QString def = docs() + "Pexor" + sep + "Dunmor" + sep;
    EXPECT_EQ(services().dataPath, def);
    EXPECT_TRUE(QFileInfo(def).isDir());
    EXPECT_EQ(Stored("DataPath"), def);
    EXPECT_EQ(written.value(0), "DataPath");
    w.close();

    // No documents folder: "Files" below the program folder.
    services().sys.SetDocumentsFolder(QString());
    Store("DataPath", "");
    Start();
    EXPECT_EQ(services().docsPath, prog());
    EXPECT_EQ(services().dataPath, prog() + "Files" + sep);
    EXPECT_TRUE(QFileInfo(services().dataPath).isDir());
    EXPECT_EQ(Stored("DataPath"), services().dataPath);
}

TEST_F(MainShell, SampleFilesCopiedWhenMissingAndKeptWhenPresent)
{
    const QString sep = QDir::separator();
    const QString data = docs() + "Pexor" + sep + "Dunmor" + sep;
    QDir().mkpath(data);
    {
        QFile own(data + "TESTFULL.sdf");
        own.open(QIODevice::WriteOnly);
        own.write("\"my own work\",\"\"\r\n");
    }
    Start().close();
    EXPECT_EQ(ReadFile(data + "TESTFULL.sdf"), "\"my own work\",\"\"\r\n");
    EXPECT_EQ(ReadFile(data + "TESTHALF.sdh"), ReadFile(prog() + "TESTHALF.sdh"));
    EXPECT_EQ(ReadFile(data + "TESTHALF.par"), ReadFile(prog() + "TESTHALF.par"));
    // Deleted by the user: back at the next start.
    QFile::remove(data + "TESTHALF.par");
    Start();
    EXPECT_EQ(ReadFile(data + "TESTHALF.par"), ReadFile(prog() + "TESTHALF.par"));
}

TEST_F(MainShell, ShutDownWritesInOrder)
{
    QStringList written;
    services().SetSettingsWriteListener([&](const QString& section, const QString& name, const QString& value) {
        EXPECT_EQ(section, "Dunmor");
        written << name + "=" + value;
    });
    frmMain& w = Start();
    w.MoveTwips(1200, 1500, 10200, 7650);
    written.clear();
    w.mnuExit->trigger();
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(services().settings, nullptr);  // released
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0], "MainTop=1500");
    EXPECT_EQ(written[1], "MainLeft=1200");
    EXPECT_EQ(written[2], "MainHeight=7650");
    EXPECT_EQ(written[3], "MainWidth=10200");
    EXPECT_EQ(written[4], "DataPath=" + services().dataPath);
    EXPECT_EQ(Stored("MainWidth"), "10200");
}

TEST_F(MainShell, ShutDownWhileMinimisedKeepsThePlacement)
{
    Store("MainLeft", "1111");
    QStringList written;
    services().SetSettingsWriteListener([&](const QString&, const QString& name, const QString&) { written << name; });
    frmMain& w = Start();
    w.showMinimized();
    written.clear();
    w.close();
    EXPECT_EQ(written, QStringList({"DataPath"}));
    EXPECT_EQ(Stored("MainLeft"), "1111");
}

TEST_F(MainShell, FileMenuEnabling)
{
    frmMain& w = Start();
    // No data, title view: Save, Save As and Print disabled.
    w.mnuFileSave->setEnabled(true);
    emit w.mnuFile->aboutToShow();
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFileSaveAs));
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFilePrint));
    // Edit view with data: Save As and Print enabled, Save keeps its state.
    w.mnuFileNew->trigger();
    w.doc.data.wt[20] = 4;
    w.doc.data.wtot = 4;
    emit w.mnuFile->aboutToShow();
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFileSaveAs));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFilePrint));
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
}

TEST_F(MainShell, NoPrinterDisablesPrint)
{
    services().printersPresent = false;
    frmMain& w = Start();
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFilePrint));
    w.mnuFileNew->trigger();
    emit w.mnuFile->aboutToShow();
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFilePrint));
    services().printersPresent = std::nullopt;
    EXPECT_TRUE(services().HavePrinters());  // the PDF printer counts
}

TEST_F(MainShell, NewWithAndWithoutData)
{
    frmMain& w = Start();
    // Without data: no question, an empty half-phi sample in the edit view.
    w.mnuFileNew->trigger();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (New Unsaved File)");
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_FALSE(w.frEdit->isHidden());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuEdit));
    EXPECT_FALSE(w.mnuEditData->isEnabled());

    // With data: asked first; No leaves the sample untouched.
    w.doc.data.wt[5] = 2.5f;
    w.doc.data.wtot = 2.5f;
    w.KeepAsSaved();  // as a file opened holds it
    w.setWindowTitle("Pexor Dunmor (a.sdh)");
    dialogs().QueueAnswer(kAnswerNo);
    w.mnuFileNew->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Continue with set-up of new file?");
    EXPECT_EQ(dialogs().last().title, "Dunmor");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Question);
    EXPECT_EQ(dialogs().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs().pendingAnswers(), 0u);  // the No was taken
    EXPECT_EQ(w.doc.data.wtot, 2.5f);
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (a.sdh)");

    // Yes starts afresh.
    dialogs().QueueAnswer(kAnswerYes);
    w.mnuFileNew->trigger();
    EXPECT_EQ(dialogs().pendingAnswers(), 0u);  // the Yes was taken
    EXPECT_EQ(w.doc.data.wtot, 0);
    EXPECT_EQ(w.doc.data.wt[5], 0);
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (New Unsaved File)");
}

// The menus' keys, pressed as the user presses them while the focus is in a text box or on a
// button: each chooses its item; the Analyze button's access key is the menu's.
TEST_F(MainShell, MenuKeysActWhateverHasTheFocus)
{
    frmMain& w = Start();
    w.mnuFileNew->trigger();
    w.edit().gridData->ClickCell(12, 1);
    QTest::keyClicks(w.edit().txtEwt, "4");
    QTest::keyClick(w.edit().txtEwt, Qt::Key_Return);
    ASSERT_EQ(w.doc.data.wt[12], 4.0f);
    ASSERT_TRUE(w.mnuFileCopy->isEnabled());
    // Each item's handler is held back: only who takes the key is looked at.
    for (QAction* a : {w.mnuFileNew, w.mnuFileSave, w.mnuFileCopy, w.mnuExit, w.mnuAnalyze})
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QSignalSpy button(w.edit().cmdEok, &QPushButton::clicked);
    struct Case {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QAction* item;
    };
    const Case cases[] = {
        {w.edit().txtEwt, Qt::Key_N, Qt::ControlModifier, w.mnuFileNew},
        {w.edit().txtEwt, Qt::Key_S, Qt::ControlModifier, w.mnuFileSave},
        {w.edit().txtEwt, Qt::Key_C, Qt::ControlModifier, w.mnuFileCopy},
        {w.edit().txtEwt, Qt::Key_E, Qt::ControlModifier, w.mnuExit},
        {w.edit().titleBox, Qt::Key_C, Qt::ControlModifier, w.mnuFileCopy},
        {w.edit().cmdEok, Qt::Key_E, Qt::ControlModifier, w.mnuExit},
        {w.edit().txtEwt, Qt::Key_A, Qt::AltModifier, w.mnuAnalyze},
        {w.edit().cmdGraph, Qt::Key_A, Qt::AltModifier, w.mnuAnalyze},
        {w.edit().txtEwt, Qt::Key_A, Qt::AltModifier, w.mnuAnalyze},
    };
    for (const Case& c : cases) {
        QSignalSpy chosen(c.item, &QAction::triggered);
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.mods);
        EXPECT_EQ(chosen.count(), 1) << c.item->objectName().toStdString() << " from "
                                     << c.focus->objectName().toStdString();
    }
    EXPECT_EQ(button.count(), 0);
    EXPECT_FALSE(w.edit().cmdEok->hasFocus() && QApplication::focusWidget() == w.edit().cmdEok);
    // The access keys of the menus open them.
    for (QMenu* menu : {w.mnuFile, w.mnuEdit, w.mnuHelp}) {
        const QKeySequence keys = QKeySequence::mnemonic(menu->title());
        QTest::keyClick(w.edit().txtEwt, keys[0].key(), keys[0].keyboardModifiers());
        EXPECT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
        menu->close();
    }

    // An item that cannot be chosen takes nothing: the box copies its own text, and a
    // disabled File menu keeps its shortcuts from acting.
    w.mnuFileCopy->setEnabled(false);
    QGuiApplication::clipboard()->clear();
    w.edit().txtEwt->setText("4.250");
    w.edit().txtEwt->selectAll();
    QSignalSpy copy(w.mnuFileCopy, &QAction::triggered);
    QTest::keyClick(w.edit().txtEwt, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4.250");
    frmMain::SetMenuEnabled(w.mnuFile, false);
    QSignalSpy save(w.mnuFileSave, &QAction::triggered);
    w.mnuFileSave->setEnabled(true);
    QTest::keyClick(w.edit().cmdEok, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(w.edit().txtEwt, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(save.count(), 0);
}

TEST_F(MainShell, HelpContents)
{
    frmMain& w = Start();
    w.mnuHelpIndex->trigger();
    ASSERT_NE(services().help.Window(), nullptr);
    EXPECT_TRUE(services().help.Window()->isVisible());
    EXPECT_TRUE(dialogs().shown().empty());
    // Shut-down closes the help window.
    w.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(services().help.Window() == nullptr || !services().help.Window()->isVisible());
}

TEST_F(MainShell, HelpWithoutAHelpFile)
{
    for (bool emptyName : {true, false}) {
        dialogs().clear();
        frmMain& w = Start();
        if (emptyName) services().helpFile.clear();
        else QFile::remove(services().helpFile);
        w.mnuHelpIndex->trigger();
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text,
                  "Unable to display Help Contents. There is no Help associated with this project.");
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
        EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
        w.close();
    }
}

TEST_F(MainShell, AboutKeepsTheCaption)
{
    frmMain& w = Start();
    w.setWindowTitle("Pexor Dunmor (x.sdf)");
    QString shown;
    const test::WhenModal<frmAbout> about([&](frmAbout*) { shown = w.windowTitle(); });
    w.mnuHelpAbout->trigger();
    EXPECT_EQ(shown, "Pexor Dunmor");
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (x.sdf)");
}

TEST_F(MainShell, PreferencesStoresTheDataFolder)
{
    frmMain& w = Start();
    services().dataPath = QDir::toNativeSeparators(tempPath("other")) + QDir::separator();
    // The dialog is modal: it is closed, storing nothing, as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    w.mnuFilePrefs->trigger();
    EXPECT_EQ(Stored("DataPath"), services().dataPath);
    EXPECT_EQ(w.DialogInitDir(), services().dataPath);
}

TEST_F(MainShell, SystemInformationUnavailable)
{
    Start();
    RunSysInfo(services());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
}

}  // namespace
