// The settings migration window on a temporary settings tree: finding the old key, the copy
// with its renaming, the removal, the data-folder move, the log on the screen and in
// "Update.log".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

#include "common/RunError.h"
#include "frmMain_Fixture.h"
#include "platform/Twips.h"
#include "windows/shell/frmUpdate.h"

using namespace dunmor;

namespace {

// Both keys are spelled as the store takes them, with backslashes. The legacy root comes from
// frmUpdate itself, so these tests search wherever the window searches. kNew is the program's key
// that every copied value is expected under.
const QString kLegacy = frmUpdate::kLegacyRoot;
const QString kNew = "Software\\Pexor\\Dunmor";

// Each test starts on MainWindowTest's settings tree. SetUp adds a fixed clock and recorded
// pauses, so the log's time lines and its pacing can be compared exactly, without waiting.
class Update : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With no data path at the start, the data path section reports "not found" unless a test
        // stores a DataPath value in the old key.
        services().dataPath.clear();
        // Each requested delay is recorded instead of slept. The log test then counts the 25 ms
        // and 1000 ms entries.
        services().clock.pause = [this](int ms) { pauses.push_back(ms); };
        // A frozen moment makes the start and end time lines of the log identical, known text.
        services().clock.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        // These three numbers are expected as "1.05" in the caption and "1.05.0042" in the log.
        // The minor number 5 is padded to two digits and the revision 42 to four.
        services().versionMajor = 1;
        services().versionMinor = 5;
        services().versionRevision = 42;
    }
    void TearDown() override
    {
        // Some tests install listeners that throw on writes or deletions. Clearing the listener
        // here keeps it from failing store calls in the next test.
        services().SetSettingsRawChangeListener(nullptr);
        services().dataPath.clear();
        MainWindowTest::TearDown();
    }

    // Each helper builds its own SettingsStore, so no key path or value name set by one call
    // carries over into another.
    static void Put(const QString& key, const QString& name, const QString& value)
    {
        SettingsStore s;
        s.SetKeyPath(key);
        s.SetValueName(name);
        s.PutValue(value);
    }
    static QString Get(const QString& key, const QString& name)
    {
        SettingsStore s;
        s.SetKeyPath(key);
        s.SetValueName(name);
        return s.GetValue();
    }
    static QStringList Keys(const QString& key)
    {
        SettingsStore s;
        s.SetKeyPath(key);
        QStringList names;
        s.ListKeys(names);
        // mid(1) drops the first entry ListKeys gives. What remains is just the sub-key names the
        // tests compare against.
        return names.mid(1);
    }
    static QStringList Values(const QString& key)
    {
        SettingsStore s;
        s.SetKeyPath(key);
        QStringList names;
        s.ListValues(names);
        // Values are listed the same way. The tests expect them in name order, as in FastPrint,
        // MainLeft, MainTop.
        return names.mid(1);
    }

    // Runs RegCheck, pressing OK once it is enabled; keeps what the window showed.
    void Check()
    {
        // These are reset so that a check showing no window leaves shown false and screenLog
        // empty. log is not reset here, so tests that loop clear it themselves.
        shown = false;
        screenLog.clear();
        // The timer fires only while RegCheck processes events. When RegCheck decides nothing
        // needs migrating, it returns before any click is made.
        QTimer ok;
        QObject::connect(&ok, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* u = qobject_cast<frmUpdate*>(w);
                // Other top-level windows, such as the main window, and any hidden frmUpdate are
                // ignored.
                if (!u || !u->isVisible()) continue;
                shown = true;
                caption = u->windowTitle();
                // While OK is disabled the update is still running. The caption is taken at once,
                // but the log is read only when OK becomes enabled, that is, once the update has
                // finished.
                if (!u->cmdOK->isEnabled()) continue;
                screenLog = u->txtUpdate->toPlainText();
                log = u->LogText();
                // At the end the wait cursor must be gone. The field defaults to true, so a run
                // that never reaches this point fails that expectation.
                waitCursorAtEnd = u->cursor().shape() == Qt::WaitCursor;
                // Clicking OK ends RegCheck's wait. The timer is local and stops when Check
                // returns.
                u->cmdOK->click();
            }
        });
        ok.start(5);
        frmUpdate::RegCheck(services());
    }

    // The lines of Update.log (without its final line break).
    QStringList LogFileLines() const
    {
        // A missing or unreadable file gives an empty list, which is what the test with a missing
        // program folder relies on.
        QFile f(prog() + "Update.log");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString text = QString::fromLocal8Bit(f.readAll());
        EXPECT_TRUE(text.endsWith("\r\n"));
        // The file is written with CRLF line ends. Dropping the final one keeps split from adding
        // an empty last element, so the list equals the expected lines.
        text.chop(2);
        return text.split("\r\n");
    }
    // The lines of one section of the log, from its heading to the line before the next empty one.
    QStringList Section(const QString& heading) const
    {
        // The window's log text, not the file, is searched. For example, "Beginning data path
        // update" gives that heading and the lines down to "Completed data path update". When the
        // data path is not found, it gives the heading and one line.
        const QStringList lines = log.split("\r\n");
        const qsizetype at = lines.indexOf(heading);
        if (at < 0) return {};
        QStringList part;
        // The loop stops at the first empty line or at the end of the log, so the heading itself
        // is always the first element.
        for (qsizetype i = at; i < lines.size() && !lines[i].isEmpty(); ++i) part << lines[i];
        return part;
    }

    // Every delay the window asked for, in order.
    std::vector<int> pauses;
    bool shown = false;
    QString caption, screenLog, log;
    bool waitCursorAtEnd = true;
};

// A freshly built window has no update running. OK stays disabled, and neither close() nor Escape
// hides it.
TEST_F(Update, WindowCannotBeClosedWhileItRuns)
{
    frmUpdate w(services());
    // The sizes are designed in twips and converted per axis, so they scale with the screen's
    // resolution.
    EXPECT_EQ(w.size(), QSize(TwipsToPixelsX(9930), TwipsToPixelsY(2445)));
    EXPECT_EQ(w.txtUpdate->geometry(), QRect(TwipsToPixelsX(60), TwipsToPixelsY(60), TwipsToPixelsX(9795),
                                             TwipsToPixelsY(1935)));
    EXPECT_EQ(w.cmdOK->geometry(), QRect(TwipsToPixelsX(4320), TwipsToPixelsY(2100), TwipsToPixelsX(1275),
                                         TwipsToPixelsY(255)));
    EXPECT_EQ(w.cmdOK->text(), "&OK");
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_TRUE(w.cmdOK->isDefault());
    EXPECT_TRUE(w.txtUpdate->isReadOnly());
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
    // A tool window without a close button, so the user can only leave it through OK.
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    w.show();
    w.close();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    // It is still visible after both the close request and the Escape key.
    EXPECT_TRUE(w.isVisible());
}

// Main's values gain their sub-key's name as a prefix ("Left" becomes "MainLeft"), while Print's
// "FastPrint" keeps its name. After that the legacy root is left empty.
TEST_F(Update, SubKeysCopiedIntoTheProgramsKeyAndTheWholeLog)
{
    const QString old = kLegacy + "\\Dunmor";
    Put(old + "\\Main", "Left", "1200");
    Put(old + "\\Main", "Top", "900");
    Put(old + "\\Print", "FastPrint", "0");
    Check();

    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, "DUNMOR 1.05 : Settings Update");
    // A single information message announces the update before the window runs.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Settings for Pexor Dunmor will now be updated");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");

    EXPECT_EQ(Get(kNew, "MainLeft"), "1200");
    EXPECT_EQ(Get(kNew, "MainTop"), "900");
    EXPECT_EQ(Get(kNew, "FastPrint"), "0");
    EXPECT_EQ(Values(kNew), QStringList({"FastPrint", "MainLeft", "MainTop"}));
    EXPECT_TRUE(Keys(kLegacy).isEmpty());

    const QStringList expected = {
        "",
        "Beginning update of DUNMOR settings",
        "   DUNMOR Version: 1.05.0042",
        "   Date: 03-04-2026   Time:05:06:07",
        "   Found registry settings in: '" + old + "'",
        "",
        "Beginning registry key copy",
        "   Found:  2 registry keys",
        "   Beginning to copy registry values from key Main'",
        "   Found:  2 registry values in key Main",
        "   'MainLeft' copied",
        "   'MainTop' copied",
        "   Beginning to copy registry values from key Print'",
        "   Found:  1 registry values in key Print",
        "   'FastPrint' copied",
        "Completed registry key copy",
        "",
        "Beginning old registry key removal",
        "   'Main' removed",
        "   'Print' removed",
        "   '" + old + "' removed",
        "Completed old registry key removal",
        "",
        "Beginning data path update",
        "   Data path for DUNMOR not found; data path not updated",
        "",
        "Completed update of DUNMOR settings",
        "   Date: 03-04-2026   Time:05:06:07",
        "",
        "Press the 'OK' button to continue with DUNMOR",
    };
    // Missing lines are filled with "(none)", so a length mismatch reports the first absent or
    // extra line by number instead of only failing the whole list.
    const QStringList lines = log.split("\r\n");
    for (qsizetype i = 0; i < std::max(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines.value(i, "(none)"), expected.value(i, "(none)")) << "line " << i + 1;
    // Update.log holds the same lines as the window's log.
    EXPECT_EQ(LogFileLines(), expected);
    // The window shows the same text, without a line break after the last line.
    EXPECT_EQ(screenLog, QString(log).replace("\r\n", "\n"));
    EXPECT_FALSE(waitCursorAtEnd);

    // The log is paced: 25 ms after each addition, a second before the data folder.
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 1000), 1);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 25), static_cast<long>(pauses.size()) - 1);
}

// A first check creates the program's key. A second check then shows nothing, writes no log and
// leaves both the new value (5) and the legacy value that reappeared (7) as they are.
TEST_F(Update, SecondCheckEndsAtOnce)
{
    Put(kLegacy + "\\Dunmor\\Main", "Left", "5");
    Check();
    ASSERT_TRUE(shown);
    // The log file and the messages are removed so that their absence afterwards proves the second
    // check produced neither.
    QFile::remove(prog() + "Update.log");
    dialogs().clear();
    // The old layout turning up again does not matter once the program's key exists.
    Put(kLegacy + "\\Dunmor\\Main", "Left", "7");
    Check();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(QFile::exists(prog() + "Update.log"));
    EXPECT_EQ(Get(kNew, "MainLeft"), "5");
    EXPECT_EQ(Get(kLegacy + "\\Dunmor\\Main", "Left"), "7");
}

TEST_F(Update, WhereTheOldKeyIsLookedFor)
{
    struct Case {
        const char* what;
        QString put;     // key given a value
        QString oldKey;  // "" when nothing is migrated
    };
    const std::vector<Case> cases = {
        {"nothing stored", "", ""},
        {"program name", kLegacy + "\\Dunmor\\Main", kLegacy + "\\Dunmor"},
        {"maker and program name", kLegacy + "\\Pexor Dunmor\\Main", kLegacy + "\\Pexor Dunmor"},
        {"below the maker's key", kLegacy + "\\Pexor\\Dunmor\\Main", kLegacy + "\\Pexor\\Dunmor"},
        {"case counts", kLegacy + "\\dunmor\\Main", ""},
        {"another program", kLegacy + "\\Other\\Main", ""},
    };
    // Deleting the whole "Software" tree before each case keeps one case's keys from deciding the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore s;
        s.SetKeyPath("Software");
        s.DeleteKey();
        if (!c.put.isEmpty()) Put(c.put, "Left", "1");
        // Clearing it keeps a case that migrates nothing from seeing the previous case's log.
        log.clear();
        Check();
        EXPECT_EQ(shown, !c.oldKey.isEmpty());
        if (!c.oldKey.isEmpty()) {
            // Index 4 is the "Found registry settings" line. It follows the empty first line, the
            // heading, the version line and the time line.
            EXPECT_EQ(log.split("\r\n").value(4), "   Found registry settings in: '" + c.oldKey + "'");
        }
    }
}

// Both sub-keys yield the unprefixed name "FastPrint". B is copied after A, so its "1" is what
// remains.
TEST_F(Update, SameValueInTwoSubKeysTheLastWins)
{
    Put(kLegacy + "\\Dunmor\\A", "FastPrint", "0");
    Put(kLegacy + "\\Dunmor\\B", "FastPrint", "1");
    Check();
    EXPECT_EQ(Get(kNew, "FastPrint"), "1");
    // mid(2) skips the heading and the "Found:  2 registry keys" line.
    EXPECT_EQ(Section("Beginning registry key copy").mid(2),
              QStringList({"   Beginning to copy registry values from key A'", "   Found:  1 registry values in key A",
                           "   'FastPrint' copied", "   Beginning to copy registry values from key B'",
                           "   Found:  1 registry values in key B", "   'FastPrint' copied",
                           "Completed registry key copy"}));
}

// An old key with values of its own and no sub-keys: its values are copied, Width and Height
// gaining the "Main" prefix while DataPath keeps its name. The log's copy lines then lack the
// "from key" parts.
TEST_F(Update, OldKeyWithValuesAndNoSubKeysAndTheDataFolderMoved)
{
    const QString old = kLegacy + "\\Pexor Dunmor";
    // The stored path has native separators and ends in a separator, as a stored data path would.
    const QString oldData = QDir::toNativeSeparators(tempPath("olddata")) + QDir::separator();
    QDir(tempPath("")).mkpath("olddata");
    QFile f(tempPath("olddata/mine.sdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("weights");
    f.close();
    Put(old, "Width", "9600");
    Put(old, "Height", "7200");
    Put(old, "DataPath", oldData);
    Check();

    EXPECT_EQ(Get(kNew, "MainWidth"), "9600");
    EXPECT_EQ(Get(kNew, "MainHeight"), "7200");
    const QString sep = QDir::separator();
    // The new data folder lies under the documents folder and ends in a separator.
    const QString N = docs() + "Pexor" + sep + "Dunmor" + sep;
    EXPECT_EQ(Section("Beginning registry key copy"),
              QStringList({"Beginning registry key copy", "   Found:  0 registry keys",
                           "   Beginning to copy registry values", "   Found:  3 registry values",
                           "   'DataPath' copied", "   'MainHeight' copied", "   'MainWidth' copied",
                           "Completed registry key copy"}));
    EXPECT_EQ(Section("Beginning old registry key removal"),
              QStringList({"Beginning old registry key removal", "   '" + old + "' removed",
                           "Completed old registry key removal"}));
    EXPECT_EQ(Section("Beginning data path update"),
              QStringList({"Beginning data path update", "   Moved '" + oldData + "' to '" + N + "'",
                           "Completed data path update"}));
    // The moved-to folder becomes the running data path and is stored under the new key.
    EXPECT_EQ(services().dataPath, N);
    EXPECT_EQ(Get(kNew, "DataPath"), N);
    // The old folder is gone and its file arrives with its contents.
    EXPECT_FALSE(QFileInfo::exists(tempPath("olddata")));
    QFile moved(N + "mine.sdf");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "weights");
}

TEST_F(Update, DataFolderCases)
{
    const QString sep = QDir::separator();
    const QString N = docs() + "Pexor" + sep + "Dunmor" + sep;
    const QString gone = QDir::toNativeSeparators(tempPath("gone")) + sep;
    // Without a trailing separator, "olddat" is still found and moved whole.
    const QString unsplit = QDir::toNativeSeparators(tempPath("olddat"));  // no separator at its end
    struct Case {
        const char* what;
        QString stored;  // "" for none
        bool noDocs, newExists;
        QStringList lines;  // after the heading
        QString dataPath;
    };
    // "No documents folder" stops before any path check. In "new folder exists" and "move fails"
    // the old path is kept; the folder named gone is never created, so the move reports "Path not
    // found".
    const std::vector<Case> cases = {
        {"no documents folder", "x", true, false,
         {"   'Documents folder' does not exist; data path not updated"}, ""},
        {"equal to the new folder", N, false, false, {"   Data path for DUNMOR already updated"}, N},
        {"new folder exists", gone, false, true, {"   Data path for DUNMOR already updated"}, gone},
        {"move fails", gone, false, false,
         {"   Failed move of '" + gone + "' to '" + N + "'", "      Path not found", "Completed data path update"},
         gone},
        // Only a separator is taken off the end: "olddat" is not "olda".
        {"no separator at its end", unsplit, false, false,
         {"   Moved '" + unsplit + "' to '" + N + "'", "Completed data path update"}, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore s;
        s.SetKeyPath("Software");
        s.DeleteKey();
        // The documents folder and both sibling folders are rebuilt for each case, so one case's
        // move cannot leave something behind for the next.
        QDir(docs()).removeRecursively();
        QDir().mkpath(docs());
        QDir(tempPath("olda")).removeRecursively();
        QDir().mkpath(tempPath("olda"));
        QDir().mkpath(tempPath("olddat"));
        if (c.newExists) QDir().mkpath(N);
        // An empty documents folder stands for one that cannot be found.
        services().sys.SetDocumentsFolder(c.noDocs ? QString() : QDir::toNativeSeparators(tempPath("docs")));
        services().dataPath.clear();
        // The data path is stored under a sub-key; the copy puts it into the program's key as
        // DataPath.
        Put(kLegacy + "\\Dunmor\\Settings", "DataPath", c.stored);
        Check();
        QStringList expected = QStringList({"Beginning data path update"}) + c.lines;
        EXPECT_EQ(Section("Beginning data path update"), expected);
        EXPECT_EQ(services().dataPath, c.dataPath);
        // In every case, "olda" survives: nothing beside the stored folder is moved or removed.
        EXPECT_TRUE(QFileInfo(tempPath("olda")).isDir());
    }
}

// The documents folder itself was the data folder: the new data folder lies inside it, so
// nothing is moved or made, and the log says why.
TEST_F(Update, OldDataFolderHoldingTheNewOneIsNotMoved)
{
    const QString sep = QDir::separator();
    const QString N = docs() + "Pexor" + sep + "Dunmor" + sep;
    QFile mine(docs() + "mine.sdf");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    // The documents folder itself is stored as the data folder, so the new folder would lie inside
    // it.
    Put(kLegacy + "\\Dunmor\\Settings", "DataPath", docs());
    Check();
    EXPECT_EQ(Section("Beginning data path update"),
              QStringList({"Beginning data path update", "   Failed move of '" + docs() + "' to '" + N + "'",
                           "      The new data folder lies inside the old one", "Completed data path update"}));
    EXPECT_EQ(services().dataPath, docs());
    EXPECT_EQ(QDir(docs()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"mine.sdf"}));

    // Moving a folder into itself is refused at once, whoever asks.
    QString why;
    // The target has no trailing separator and no window is passed. The reason is still given, and
    // nothing is moved.
    EXPECT_FALSE(services().sys.MoveFolder(nullptr, docs(), N.left(N.size() - 1), &why));
    EXPECT_EQ(why, "The target folder lies inside the folder to be moved");
    EXPECT_EQ(QDir(docs()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"mine.sdf"}));
}

TEST_F(Update, KeysHoldingSettingsThatWereNotCopiedAreKept)
{
    const QString old = kLegacy + "\\Dunmor";
    Put(old, "Own", "mine");                  // a value of the old key itself: not copied
    Put(old + "\\Main", "Left", "10");
    Put(old + "\\Print", "FastPrint", "1");   // its copy fails
    Put(old + "\\Print", "Orient", "2");
    Put(old + "\\Tools\\Deep", "X", "3");     // below a sub-key: not copied
    // Writing FastPrint to the program's key throws a permission error. The copy logs "copy error"
    // with the reason and then goes on with Orient.
    services().SetSettingsRawChangeListener([&](const QString& op, const QString& key, const QString& name) {
        if (op == "PutValue" && key == kNew && name == "FastPrint") throw RunError(kPermissionDenied);
    });
    Check();

    EXPECT_EQ(Get(kNew, "MainLeft"), "10");
    EXPECT_EQ(Get(kNew, "Orient"), "2");
    // FastPrint was never written, and Own is not copied because the old key has sub-keys.
    EXPECT_EQ(Get(kNew, "FastPrint"), "");
    EXPECT_EQ(Get(kNew, "Own"), "");
    EXPECT_EQ(Get(old, "Own"), "mine");
    EXPECT_EQ(Get(old + "\\Print", "FastPrint"), "1");
    EXPECT_EQ(Get(old + "\\Tools\\Deep", "X"), "3");
    // Main is removed. Print keeps its uncopied FastPrint and Tools keeps Deep below it, so both
    // stay and the old key stays with them.
    EXPECT_EQ(Keys(old), QStringList({"Print", "Tools"}));

    const QStringList copy = Section("Beginning registry key copy");
    EXPECT_TRUE(copy.contains("   'FastPrint' copy error")) << copy.join("|").toStdString();
    // The reason follows the error line, one level further indented.
    EXPECT_EQ(copy.value(copy.indexOf("   'FastPrint' copy error") + 1), "      Permission denied");
    EXPECT_EQ(Section("Beginning old registry key removal"),
              QStringList({"Beginning old registry key removal", "   'Main' removed",
                           "   'Print' kept: it holds settings that were not copied",
                           "   'Tools' kept: it holds settings that were not copied",
                           "   '" + old + "' kept: it holds a key that was kept",
                           "Completed old registry key removal"}));
}

// Alongside its sub-keys, the old key's own value is neither copied nor removed. So Main goes, but
// the old key stays for its value.
TEST_F(Update, OldKeyWithValuesOfItsOwnBesideItsSubKeys)
{
    const QString old = kLegacy + "\\Dunmor";
    Put(old, "Own", "mine");
    Put(old + "\\Main", "Top", "10");
    Check();
    EXPECT_EQ(Get(kNew, "MainTop"), "10");
    EXPECT_EQ(Get(kNew, "Own"), "");  // with sub-keys only their values are copied
    EXPECT_EQ(Get(old, "Own"), "mine");
    // No sub-keys remain, yet Own is still readable from the old key.
    EXPECT_TRUE(Keys(old).isEmpty());
    EXPECT_EQ(Section("Beginning old registry key removal"),
              QStringList({"Beginning old registry key removal", "   'Main' removed",
                           "   '" + old + "' kept: it holds values that were not copied",
                           "Completed old registry key removal"}));
}

// The old key lies below a legacy maker's key. That maker's key is removed once the old key's
// removal leaves it empty, and kept when another program's settings remain beneath it.
TEST_F(Update, RemovalErrorsAndTheMakersKey)
{
    struct Case {
        const char* what;
        QStringList otherKeys;  // further keys below the legacy maker's key
        QString failDelete;     // key whose deletion fails
        QStringList lines;      // the removal section after its heading
        bool makerKeyLeft;
    };
    const QString old = kLegacy + "\\Pexor\\Dunmor";
    const std::vector<Case> cases = {
        {"maker's key emptied", {}, "",
         {"   'Main' removed", "   '" + old + "' removed", "   Old Pexor key removed"}, false},
        {"another program's settings stay", {"Other"}, "", {"   'Main' removed", "   '" + old + "' removed"},
         true},
        {"sub-key cannot be deleted", {"Other"}, old + "\\Main",
         {"   'Main' remove error", "      Permission denied", "   '" + old + "' removed"}, true},
        {"maker's key cannot be deleted", {}, kLegacy + "\\Pexor",
         {"   'Main' removed", "   '" + old + "' removed", "   Old Pexor key remove error",
          "      Permission denied"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore s;
        s.SetKeyPath("Software");
        s.DeleteKey();
        Put(old + "\\Main", "Left", "1");
        for (const QString& k : c.otherKeys) Put(kLegacy + "\\Pexor\\" + k, "Setting", "kept");
        // Only deletion of the named key throws. The listener refers to the current case, so it is
        // removed right after Check and before that case ends.
        services().SetSettingsRawChangeListener([&](const QString& op, const QString& key, const QString&) {
            if (op == "DeleteKey" && key == c.failDelete) throw RunError(kPermissionDenied);
        });
        Check();
        services().SetSettingsRawChangeListener(nullptr);
        EXPECT_EQ(Section("Beginning old registry key removal"),
                  QStringList({"Beginning old registry key removal"}) + c.lines +
                      QStringList({"Completed old registry key removal"}));
        for (const QString& k : c.otherKeys) EXPECT_EQ(Get(kLegacy + "\\Pexor\\" + k, "Setting"), "kept");
        if (!c.makerKeyLeft) {
            // Only when the maker's key was emptied and deleted does the legacy root hold no keys.
            EXPECT_TRUE(Keys(kLegacy).isEmpty());
        }
    }
}

// The program folder does not exist, so Update.log cannot be written. That folder is not created,
// yet the window shows the whole log and the migration is done.
TEST_F(Update, LogThatCannotBeWrittenStaysOnTheScreen)
{
    services().sys.SetProgramFolder(QDir::toNativeSeparators(tempPath("missing")));
    Put(kLegacy + "\\Dunmor\\Main", "Left", "1");
    Check();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QFileInfo::exists(tempPath("missing")));
    EXPECT_TRUE(screenLog.endsWith("Press the 'OK' button to continue with DUNMOR"));
    EXPECT_EQ(Get(kNew, "MainLeft"), "1");
}

}  // namespace
