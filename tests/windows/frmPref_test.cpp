// The preferences dialog: loading the stored values, OK and Cancel, New Folder, and
// File > Preferences of the main window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/RunError.h"
#include "frmMain_Fixture.h"
#include "platform/FolderList.h"
#include "platform/Twips.h"
#include "windows/shell/frmPref.h"

using namespace dunmor;

namespace {

// Each test gets its own settings store wired into the shared services, a data folder named
// Samples under the temporary folder, and two logs: the settings written and the sounds played.
class Prefs : public test::MainWindowTest {
protected:
    // The base SetUp runs first, so services() and tempPath exist before the store and the data
    // folder are set up on them.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        store_ = services().NewSettingsStore();  // on this test's settings
        // services().settings only points at the store; store_ owns it and keeps it alive until
        // TearDown.
        services().settings = store_.get();
        QDir(tempPath("")).mkpath("Samples");
        // The data path ends in one separator, e.g. ".../Samples/", while the folder list reports
        // it without one, so tests compare Dir1->Path() with Native("Samples").
        services().dataPath = Native("Samples") + QDir::separator();
        // The section is ignored; each write is kept in order as "name=value", so tests can check
        // both the order and the exact text stored.
        services().SetSettingsWriteListener([this](const QString&, const QString& name, const QString& value) {
            written << name + "=" + value;
        });
        services().sounds.SetListener([this](const QString& name) { sounds << name; });
    }
    void TearDown() override
    {
        // The pointer is cleared before the store is destroyed, so services never points at a
        // freed store, and the data path is cleared so the next test does not inherit it.
        services().settings = nullptr;
        store_.reset();
        services().dataPath.clear();
        MainWindowTest::TearDown();
    }
    QString Native(const QString& name) const { return QDir::toNativeSeparators(tempPath(name)); }

    QStringList written;  // settings written, "name=value"
    QStringList sounds;

private:
    std::unique_ptr<SettingsStore> store_;
};

// The expected places are in twips and relative to each control's parent, so controls inside a
// frame, such as chkFastPrint at 300,300, are measured from the frame and not from the dialog.
TEST_F(Prefs, ControlsAtTheirPlaces)
{
    frmPref dlg(services());
    EXPECT_EQ(dlg.windowTitle(), "Preferences");
    struct Case {
        const char* name;
        QString caption;
        double left, top, width, height;
        QString tip;
    };
    const std::vector<Case> cases = {
        {"Frame1", "Data Folder", 60, 120, 4095, 2355, ""},
        {"Label2", "Data Drive:", 60, 360, 915, 195, ""},
        {"Drive1", "", 1080, 300, 2895, 315, ""},
        {"Label1", "Data Folder:", 60, 720, 915, 255, ""},
        {"Dir1", "", 1080, 720, 2895, 1440, ""},
        {"cmdCreate", "New Folder", 180, 1140, 675, 435, "Create new folder in which to save layouts"},
        {"chkUp", "Check for software update every 30 days", 420, 2580, 3315, 195, ""},
        {"Frame2", "Printing ", 180, 2880, 1875, 1095, ""},
        {"chkFastPrint", "Fast printing", 300, 300, 1320, 255, ""},
        {"txtPrevSize", "", 1080, 600, 615, 315, ""},
        {"Frame3", "Scanning", 2280, 2880, 1875, 1095, ""},
        {"chkScanShow", "Show interface", 300, 480, 1455, 195, ""},
        {"cmdCancel", "&Cancel", 180, 4080, 915, 315, "Exit without changes"},
        {"cmdOK", "&OK", 3180, 4080, 975, 315, "Commit changes"},
    };
    // The tolerance is one pixel expressed in twips, for example 15 twips at 96 dots per inch,
    // because the twips are rounded to whole pixels.
    const double tol = PixelsToTwipsX(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = find<QWidget>(&dlg, c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(PixelsToTwipsX(w->x()), c.left, tol);
        EXPECT_NEAR(PixelsToTwipsY(w->y()), c.top, tol);
        EXPECT_NEAR(PixelsToTwipsX(w->width()), c.width, tol);
        EXPECT_NEAR(PixelsToTwipsY(w->height()), c.height, tol);
        EXPECT_EQ(w->toolTip(), c.tip);
        // The caption comes from whichever of button, label or group box the widget is; the drive
        // box, folder list and text box are none of these and so expect "".
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        EXPECT_EQ(caption, c.caption);
    }
    EXPECT_EQ(dlg.labPrintSize->text(), "Preview size:  ");
    EXPECT_EQ(dlg.labPrintSize->pos(), QPoint(TwipsToPixelsX(60), TwipsToPixelsY(660)));
    EXPECT_EQ(dlg.labPrintSize->parentWidget(), dlg.printingFrame);
    EXPECT_EQ(dlg.Dir1->parentWidget(), dlg.dataFolderFrame);
    EXPECT_EQ(dlg.chkScanShow->parentWidget(), dlg.scanningFrame);
    // Shown only: nothing enables them.
    EXPECT_FALSE(dlg.chkUp->isEnabled());
    EXPECT_FALSE(dlg.scanningFrame->isEnabled());
    EXPECT_FALSE(dlg.chkScanShow->isEnabled());
    EXPECT_TRUE(dlg.chkFastPrint->isEnabled());
    EXPECT_TRUE(dlg.txtPrevSize->alignment().testFlag(Qt::AlignHCenter));
}

// Nothing stored gives "6060", fast printing ticked and the other two unticked. "0.6" ticks
// Update, the words True and False are read, and "2", "abc" or "-1" leave every box unticked, even
// FastPrint, whose default is ticked.
TEST_F(Prefs, LoadShowsTheDataFolderAndTheStoredValues)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> stored;
        QString prevSize;
        bool up, fast, scan;
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, "6060", false, true, false},
        {"all stored", {{"Update", "1"}, {"FastPrint", "0"}, {"ShowScan", "1"}, {"PrintPreviewSize", "7200"}},
         "7200", true, false, true},
        {"Booleans and rounding", {{"Update", "0.6"}, {"FastPrint", "True"}, {"ShowScan", "False"}}, "6060",
         true, true, false},
        {"values a box cannot take", {{"Update", "2"}, {"FastPrint", "abc"}, {"ShowScan", "-1"}}, "6060",
         false, false, false},
        {"preview size as typed", {{"PrintPreviewSize", "wide"}}, "wide", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting the key removes the previous case's values, so each case starts from an empty
        // store.
        services().settings->SetKeyPath("Software\\Pexor\\Dunmor");
        services().settings->DeleteKey();  // nothing stored from the case before
        for (const auto& [name, value] : c.stored) Store(name, value);
        // Cleared just before the dialog is made, so the check below sees only that dialog's
        // sounds.
        sounds.clear();
        frmPref dlg(services());
        EXPECT_EQ(dlg.txtPrevSize->text(), c.prevSize);
        EXPECT_EQ(dlg.chkUp->isChecked(), c.up);
        EXPECT_EQ(dlg.chkFastPrint->isChecked(), c.fast);
        EXPECT_EQ(dlg.chkScanShow->isChecked(), c.scan);
        EXPECT_EQ(dlg.Dir1->Path(), Native("Samples"));
        EXPECT_EQ(dlg.Drive1->Drive(), DriveList::RootOf(dlg.Drive1->Roots(), Native("Samples")));
        EXPECT_EQ(dlg.height(), TwipsToPixelsY(4965 - 405));
        // Loading plays "RestoreUp" exactly once.
        EXPECT_EQ(sounds, QStringList({"RestoreUp"}));
    }
}

// With no data path the folder list shows the program folder. With a path that is gone it falls
// back to the drive's current folder instead of failing.
TEST_F(Prefs, LoadWithoutDataFolderOrWithAMissingOne)
{
    services().dataPath.clear();
    {
        // The braces destroy this first dialog before the second one is made.
        frmPref dlg(services());  // the program folder instead
        EXPECT_EQ(dlg.Dir1->Path(), Native("prog"));
    }
    services().dataPath = Native("gone") + QDir::separator();
    frmPref dlg(services());  // the folder list stays on the drive's current folder
    EXPECT_EQ(dlg.Dir1->Path(), dlg.Drive1->CurrentFolderOf(dlg.Drive1->Drive()));
}

// Cancel leaves everything as it was, the changed folder and boxes included: no settings write at
// all, the data path unchanged, and the "RestoreDown" sound.
TEST_F(Prefs, CancelAfterChoosingAnotherFolderStoresNothing)
{
    QDir(tempPath("")).mkpath("Other");
    const QString before = services().dataPath;
    frmPref dlg(services());
    dlg.Dir1->SetPath(Native("Other"));
    dlg.chkFastPrint->setChecked(false);
    dlg.txtPrevSize->setText("9000");
    sounds.clear();
    dlg.cmdCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(services().dataPath, before);
    EXPECT_TRUE(written.isEmpty()) << written.join(", ").toStdString();
    // The fixture never stores a DataPath, so any value here could only have come from the dialog.
    EXPECT_EQ(Stored("DataPath"), "");
    EXPECT_EQ(sounds, QStringList({"RestoreDown"}));
}

TEST_F(Prefs, OkWithoutChangesWritesTheShownValuesButNotTheFolder)
{
    Store("Update", "1");
    // Cleared after Store, so any write that Store itself makes is not counted.
    written.clear();
    const QString before = services().dataPath;
    frmPref dlg(services());
    dlg.cmdOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(services().dataPath, before);
    // When the folder is unchanged, DataPath is left out; the three other values are written in
    // this order even though they were not changed.
    EXPECT_EQ(written, QStringList({"Update=1", "FastPrint=1", "PrintPreviewSize=6060"}));
    EXPECT_EQ(Stored("PrintPreviewSize"), "6060");
}

TEST_F(Prefs, OkStoresTheChangedValues)
{
    QDir(tempPath("")).mkpath("Other");
    frmPref dlg(services());
    dlg.Dir1->SetPath(Native("Other"));
    dlg.chkFastPrint->setChecked(false);
    dlg.txtPrevSize->setText(" 7000 twips");  // stored exactly as typed
    dlg.cmdOK->click();
    const QString chosen = Native("Other") + QDir::separator();
    EXPECT_EQ(services().dataPath, chosen);
    // A changed folder is written first, with one separator added. Update is 0 because its box is
    // unticked by default.
    EXPECT_EQ(written, QStringList({"DataPath=" + chosen, "Update=0", "FastPrint=0", "PrintPreviewSize= 7000 twips"}));
}

// Each box is stored under its own name, also when the two boxes differ.
TEST_F(Prefs, OkStoresEachBoxUnderItsOwnName)
{
    // The two boxes are set to opposite states, so a value stored under the other box's name would
    // show as a mismatch.
    for (bool update : {true, false}) {
        SCOPED_TRACE(update ? "update ticked" : "fast printing ticked");
        written.clear();
        frmPref dlg(services());
        dlg.chkUp->setChecked(update);
        dlg.chkFastPrint->setChecked(!update);
        dlg.cmdOK->click();
        EXPECT_EQ(written, QStringList({update ? "Update=1" : "Update=0", update ? "FastPrint=0" : "FastPrint=1",
                                        "PrintPreviewSize=6060"}));
    }
}

// A root such as "/" or "C:\" already ends in a separator; the stored path must keep exactly one,
// so "/" stays "/" and does not become "//".
TEST_F(Prefs, RootFolderEndsInOneSeparator)
{
    frmPref dlg(services());
    const QString root = dlg.Drive1->Drive();
    dlg.Dir1->SetPath(root);
    EXPECT_EQ(dlg.Dir1->Path(), root);
    dlg.cmdOK->click();
    EXPECT_EQ(services().dataPath, WithSeparator(root));
    EXPECT_FALSE(services().dataPath.endsWith(QString(QDir::separator()) + QDir::separator()));
    EXPECT_EQ(Stored("DataPath"), services().dataPath);
}

// The input box names the current folder in angle brackets, proposes nothing and plays
// "SystemQuestion". The new folder is made inside the current folder and selected, and OK then
// stores it with a trailing separator.
TEST_F(Prefs, NewFolderIsMadeAndSelected)
{
    frmPref dlg(services());
    sounds.clear();
    dialogs().QueueInput(QString("Results"));
    dlg.cmdCreate->click();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const auto& box = dialogs().last();
    EXPECT_TRUE(box.input);
    EXPECT_EQ(box.title, "Create Folder");
    EXPECT_EQ(box.text, "Type the name of the new folder to create in <" + Native("Samples") + ">:");
    EXPECT_EQ(box.proposed, "");
    EXPECT_EQ(sounds, QStringList({"SystemQuestion"}));
    const QString made = Native("Samples") + QDir::separator() + "Results";
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(dlg.Dir1->Path(), made);

    dlg.cmdOK->click();
    EXPECT_EQ(services().dataPath, made + QDir::separator());
    EXPECT_EQ(Stored("DataPath"), made + QDir::separator());
}

TEST_F(Prefs, NewFolderThatCannotBeMadeChangesNothing)
{
    QDir(tempPath("Samples")).mkpath("Results");
    // An empty file, so that a clash with a file name is tested as well as a clash with a folder
    // name.
    QFile(tempPath("Samples/notes.txt")).open(QIODevice::WriteOnly);
    struct Case {
        std::optional<QString> answer;
        QString message;  // "" for none
    };
    const QString in = "<" + Native("Samples") + ">";
    const QString invalid = " is not a valid folder name.\r\nA folder name cannot be blank, end in a blank or a dot, "
                            "or contain any of \\ / : * ? \" < > |";
    // Cancel (nullopt) and an empty answer show only the input box. A name that exists already, or
    // one with a separator, a wildcard, "..", a trailing blank or only blanks, adds an exclamation
    // box.
    const std::vector<Case> cases = {
        {std::nullopt, ""},
        {QString(""), ""},
        {QString("Results"), "The folder \"Results\" cannot be created in " + in +
                                 ": a folder or file of that name exists already."},
        {QString("notes.txt"), "The folder \"notes.txt\" cannot be created in " + in +
                                   ": a folder or file of that name exists already."},
        {QString("a/b"), "\"a/b\"" + invalid},
        {QString("a\\b"), "\"a\\b\"" + invalid},
        {QString("what?"), "\"what?\"" + invalid},
        {QString(".."), "\"..\"" + invalid},
        {QString("name "), "\"name \"" + invalid},
        {QString("   "), "\"   \"" + invalid},
    };
    frmPref dlg(services());
    // A snapshot of the folder's entries, used to prove that no case creates anything.
    const QStringList before = QDir(tempPath("Samples")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)").toStdString());
        dialogs().clear();
        dialogs().QueueInput(c.answer);
        dlg.cmdCreate->click();
        ASSERT_EQ(dialogs().shown().size(), c.message.isEmpty() ? 1u : 2u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs().last().text, c.message);
            EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
            EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
        }
        EXPECT_EQ(dlg.Dir1->Path(), Native("Samples"));
        EXPECT_EQ(QDir(tempPath("Samples")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
}

TEST_F(Prefs, NewFolderOnAReadOnlyFolder)
{
    // A folder without write permission, or, for a user who may write anywhere, a read-only
    // file system.
    QDir(tempPath("")).mkpath("Locked");
    // The owner may read and list the folder but not write to it.
    QFile::setPermissions(tempPath("Locked"), QFile::ReadOwner | QFile::ExeOwner);
    QString locked = Native("Locked");
    // If the folder can be written anyway, as for a user who may write anywhere, the test moves to
    // "/sys". When that is missing or writable too, permissions are restored before skipping so
    // the temporary folder can still be removed.
    if (QDir(tempPath("Locked")).mkdir("probe")) {
        QDir(tempPath("Locked")).rmdir("probe");
        locked = QDir::toNativeSeparators("/sys");
        if (!QFileInfo(locked).isDir() || QDir(locked).mkdir("Results")) {
            QFile::setPermissions(tempPath("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "no folder that this user cannot write to";
        }
    }
    frmPref dlg(services());
    dlg.Dir1->SetPath(locked);
    dialogs().QueueInput(QString("Results"));
    dlg.cmdCreate->click();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    const QString text = dialogs().last().text;
    EXPECT_TRUE(text.startsWith("The folder \"Results\" could not be created in <" + locked + ">:\r\n")) << text.toStdString();
    // Some reason text must follow the line break, not just the fixed first line.
    EXPECT_GT(text.size(), text.indexOf("\r\n") + 2);  // with the reason
    EXPECT_EQ(dlg.Dir1->Path(), locked);
    // Write permission is given back so the temporary folder can be cleaned up.
    QFile::setPermissions(tempPath("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Prefs, FolderListOpensAFolderOnActivation)
{
    QDir(tempPath("Samples")).mkpath("beta");
    QDir(tempPath("Samples")).mkpath("Alpha");
    frmPref dlg(services());
    FolderList* list = dlg.Dir1;
    QTreeWidgetItem* open = list->currentItem();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(0), "Samples");
    ASSERT_EQ(open->childCount(), 2);
    EXPECT_EQ(open->child(0)->text(0), "Alpha");  // sorted without regard to case
    EXPECT_EQ(open->child(1)->text(0), "beta");
    int changes = 0;
    // Counts Change signals, to show that each activation emits exactly one.
    QObject::connect(list, &FolderList::Change, [&] { ++changes; });
    emit list->itemActivated(open->child(1), 0);
    EXPECT_EQ(list->Path(), Native("Samples") + QDir::separator() + "beta");
    EXPECT_EQ(changes, 1);
    // The folders above stay listed: the parent opens again.
    emit list->itemActivated(list->currentItem()->parent(), 0);
    EXPECT_EQ(list->Path(), Native("Samples"));
    // Setting a folder that does not exist throws RunError and leaves the current path as it was.
    EXPECT_THROW(list->SetPath(Native("missing")), RunError);
    EXPECT_EQ(list->Path(), Native("Samples"));
}

// RootOf returns the entry of roots that the path lies on, or "" when there is none.
TEST(DriveListRoots, TheDriveOfAPath)
{
#ifdef Q_OS_WIN
    const QStringList roots = {"C:\\", "D:\\"};
    EXPECT_EQ(DriveList::RootOf(roots, "c:\\Data\\x"), "C:\\");
    // On Windows the drive letter matches without regard to case, and a bare letter is enough.
    EXPECT_EQ(DriveList::RootOf(roots, "D"), "D:\\");
    EXPECT_EQ(DriveList::RootOf(roots, "E:\\x"), "");
#else
    const QStringList roots = {"/", "/media/usb", "/media/usb2"};
    EXPECT_EQ(DriveList::RootOf(roots, "/home/u/Data/"), "/");
    EXPECT_EQ(DriveList::RootOf(roots, "/media/usb/Data"), "/media/usb");
    EXPECT_EQ(DriveList::RootOf(roots, "/media/usb2"), "/media/usb2");
    // "/media/usbx/a" is not under "/media/usb", because the match is checked by path component
    // and not by prefix, so it falls back to "/".
    EXPECT_EQ(DriveList::RootOf(roots, "/media/usbx/a"), "/");
    EXPECT_EQ(DriveList::MachineRoots().value(0), "/");
#endif
    EXPECT_EQ(DriveList::RootOf(roots, ""), "");
}

// File > Preferences through the main window: the dialog is modal; OK there, then the menu
// item stores the data folder and makes it the file dialogs' folder.
class PrefsMenu : public test::MainWindowTest {};

// The single-shot runs once the modal dialog's own event loop is running. It checks that the main
// window is the dialog's parent, picks a folder and clicks OK.
TEST_F(PrefsMenu, PreferencesChangesTheDataFolderAndTheDialogFolder)
{
    frmMain& w = Start();
    QDir(tempPath("")).mkpath("Chosen");
    const QString chosen = QDir::toNativeSeparators(tempPath("Chosen"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmPref*>(QApplication::activeModalWidget());
        if (!dlg) return;
        seen = true;
        EXPECT_EQ(dlg->parentWidget(), &w);
        dlg->Dir1->SetPath(chosen);
        dlg->cmdOK->click();
    });
    // After two seconds any modal widget still open is closed, so that trigger() returns even when
    // the lambda above found no dialog.
    QTimer guard;  // never hang on a dialog left open
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    guard.start(2000);
    w.mnuFilePrefs->trigger();
    // seen shows that the lambda really reached the dialog; without it, the checks below could
    // pass only because the folder was left unchanged.
    EXPECT_TRUE(seen);
    EXPECT_EQ(services().dataPath, chosen + QDir::separator());
    EXPECT_EQ(Stored("DataPath"), services().dataPath);
    EXPECT_EQ(w.DialogInitDir(), services().dataPath);
}

}  // namespace
