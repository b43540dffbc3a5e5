// Use Tare File, Edit > Tare File and the tare editor: the check against the class grid, the
// default file of the stack, the editor's rows, keys and Save, and the tare in weight entry.
#include <QAction>
#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>

#include "common/AppInfo.h"
#include "common/FieldReader.h"
#include "common/SafeFile.h"
#include "NotRegularFiles.h"
#include "frmMain_Fixture.h"
#include "platform/DataGrid.h"
#include "ScriptedFileDialogs.h"
#include "platform/Twips.h"
#include "sample/SampleDoc.h"
#include "sample/TareFile.h"
#include "windows/sample/frmTare.h"

using namespace dunmor;

namespace {

const QString kHalfForFull = "Tare file is for half-phi data, full-phi data are selected!";
const QString kFullForHalf = "Tare file is for full-phi data, half-phi data are selected!";

std::vector<TareRow> Stack(int n, float width, float tare = 0)
{
    std::vector<TareRow> rows;
    for (int i = 0; i < n; ++i) rows.push_back({-10 + width * i, tare + 0.25f * i});
    return rows;
}

void Enter(QLineEdit* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(box, &press);
}

class TareTest : public test::MainWindowTest {
protected:
    // A started window with the empty sample of a class option.
    frmMain& Open(const char* option)
    {
        frmMain& w = Start();
        find<QRadioButton>(&w, option)->setChecked(true);
        return w;
    }
    QString WriteTare(const QString& name, const std::vector<TareRow>& rows)
    {
        const QString path = dataDir() + name;
        WriteWholeFile(path.toStdString(), TareFileText(rows));
        return path;
    }
    // Runs act on the tare editor once it is open (the main window waits for it), then closes
    // it unless act did.
    void OnEditor(std::function<void(frmTare&)> act)
    {
        QTimer::singleShot(0, &guard_, [this, act] {
            frmTare* editor = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<frmTare*>(w); t && t->isVisible()) editor = t;
            if (!editor) {
                ADD_FAILURE() << "no tare editor";
                return;
            }
            editorSeen_ = true;
            // The modal editor is the active window, so its boxes take the focus.
            editor->activateWindow();
            QApplication::processEvents();
            if (QApplication::activeWindow() != editor) QApplication::setActiveWindow(editor);
            mainEnabledWhileOpen_ = main().isEnabled();
            act(*editor);
            if (editor->isVisible()) editor->reject();
        });
    }
    // Ticks Use Tare File, which runs Edit > Tare File.
    void Tick() { main().chkTare->setChecked(true); }

    ScriptedFileDialogs files_{services()};
    QObject guard_;  // ends a timer that never fired with the test
    bool editorSeen_ = false;
    bool mainEnabledWhileOpen_ = true;
};

TEST_F(TareTest, FileOfAnotherStackRefused)
{
    struct Case {
        const char* option;
        int lines;
        float width;
        QString message;
    };
    const Case cases[] = {
        {"opHalf", 26, 1.0f, kFullForHalf},  // a full-phi file with half-phi data
        {"opFull", 51, 0.5f, kHalfForFull},  // a half-phi file with full-phi data
        {"opFull", 25, 1.0f, kFullForHalf},  // a line missing
        {"opHalf", 52, 0.5f, kFullForHalf},  // a line too many
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        frmMain& w = main();
        find<QRadioButton>(&w, c.option)->setChecked(true);
        files_.QueueAnswer(WriteTare("stack.tar", Stack(c.lines, c.width)));
        dialogs().clear();
        Tick();
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, c.message);
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialogs().last().title, kProgramTitle);
        EXPECT_EQ(w.doc.data.tarefile, "");
        EXPECT_FALSE(w.chkTare->isChecked());
        EXPECT_FALSE(w.mnuEditTare->isEnabled());
        EXPECT_FALSE(editorSeen_);
    }
    // The open dialog of each run.
    const FileDialogRequest& r = files_.last();
    EXPECT_EQ(r.dialogTitle, "Open Sieve Tare File");
    EXPECT_EQ(r.filter, "Half-Phi Tare Files (*.sth)|*.sth");
    EXPECT_EQ(r.flags, kFileMustExist);
    EXPECT_TRUE(r.cancelError);
    EXPECT_EQ(r.fileName, "");
    EXPECT_EQ(files_.shown()[1].filter, "Full-Phi Tare Files (*.stf)|*.stf");
}

// A chosen file that is no tare file at all: reported, and the tare file in use and its
// table stay; ticking Use Tare File with none in use is undone.
TEST_F(TareTest, FileOfNoTareKindChangesNothing)
{
    frmMain& w = Open("opFull");
    const QString picture = dataDir() + "picture.stf";
    WriteWholeFile(picture.toStdString(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01,\0\xc8\x08\r\n\xff", 25));
    files_.QueueAnswer(picture);
    Tick();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuEditTare error:\r\nThis file is not a tare file.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(w.doc.data.tarefile, "");
    EXPECT_FALSE(w.chkTare->isChecked());
    EXPECT_FALSE(editorSeen_);

    // With a tare file in use, Edit > Tare File on the picture keeps it and its weights.
    const QString stack = WriteTare("stack.stf", Stack(26, 1.0f, 3));
    files_.QueueAnswer(stack);
    OnEditor([](frmTare& e) { e.cmdCancel->click(); });
    Tick();
    ASSERT_EQ(w.doc.data.tarefile, stack.toStdString());
    const auto table = w.doc.data.taretab;
    dialogs().clear();
    editorSeen_ = false;
    files_.QueueAnswer(picture);
    w.mnuEditTare->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuEditTare error:\r\nThis file is not a tare file.");
    EXPECT_EQ(w.doc.data.tarefile, stack.toStdString());
    EXPECT_EQ(w.doc.data.taretab, table);
    EXPECT_TRUE(w.chkTare->isChecked());
    EXPECT_FALSE(editorSeen_);
}

// A named pipe or a link to a device chosen as the tare file is not read: told, and ticking
// Use Tare File with no tare file in use is undone. (The link to /dev/zero is tried only once
// the link to /dev/null was refused, see NotRegularFiles.h.)
TEST_F(TareTest, PipesAndDevicesAreNotRead)
{
    frmMain& w = Open("opFull");
    const std::string path = (dataDir() + "stack.stf").toStdString();
    for (const char* kind : test::kNotRegularKinds) {
        SCOPED_TRACE(kind);
        const test::NotRegularFile thing(path, kind);
        ASSERT_TRUE(thing.made());
        files_.QueueAnswer(QString::fromStdString(path));
        dialogs().clear();
        Tick();
        ASSERT_EQ(dialogs().shown().size(), 1u);
        ASSERT_EQ(dialogs().last().text, "mnuEditTare error:\r\nNot a regular file");
        EXPECT_EQ(w.doc.data.tarefile, "");
        EXPECT_FALSE(w.chkTare->isChecked());
        EXPECT_FALSE(editorSeen_);
    }
}

TEST_F(TareTest, CancelledDialogCreatesTheDefaultHalfPhiFile)
{
    frmMain& w = Open("opHalf");
    files_.QueueCancel();
    bool checked = false;
    OnEditor([&](frmTare& e) {
        checked = true;
        EXPECT_EQ(e.windowTitle(), "Tare File Edit");
        EXPECT_EQ(e.labFile->text(), "File: TARE");
        EXPECT_EQ(e.sieveHeading->text(), " Sieve");
        EXPECT_EQ(e.tareHeading->text(), "Tare Wt.");
        EXPECT_EQ(e.cmdCancel->text(), "Cancel");
        EXPECT_EQ(e.cmdOK->text(), "Save");
        EXPECT_EQ(e.cmdOK->toolTip(), "Edit the empty sieve weight in the second column");
        EXPECT_EQ(e.rowsScroll->maximum(), 35);
        EXPECT_EQ(e.rowsScroll->pageStep(), 5);
        ASSERT_EQ(e.txtTare.size(), 51u);
        EXPECT_EQ(e.labSieve[0]->text(), "-10.0");
        EXPECT_EQ(e.labSieve[1]->text(), "-9.5");
        EXPECT_EQ(e.labSieve[50]->text(), "15.0");
        EXPECT_EQ(e.txtTare[0]->text(), "0.00");
        EXPECT_EQ(e.txtTare[50]->text(), "0.00");
        // Rows 240 twips apart; the viewport shows the first 16.
        EXPECT_EQ(e.txtTare[10]->y() - e.txtTare[0]->y(), TwipsToPixelsY(2400));
        EXPECT_EQ(e.txtTare[50]->y(), TwipsToPixelsY(12000));
        EXPECT_TRUE(e.txtTare[50]->isVisibleTo(&e));
        EXPECT_NEAR(e.rowsViewport->height(), TwipsToPixelsY(3900), 1);
        EXPECT_NEAR(e.rowsBox->height(), TwipsToPixelsY(12240), 1);
        // Moving the scroll bar moves the inner box 240 twips a step.
        const int top = e.rowsBox->y();
        e.rowsScroll->setValue(5);
        EXPECT_NEAR(e.rowsBox->y(), top - TwipsToPixelsY(1200), 1);
        // The editor sits over the main window.
        EXPECT_NEAR(e.frameGeometry().center().x(), main().frameGeometry().center().x(), 2);
        EXPECT_NEAR(e.frameGeometry().center().y(), main().frameGeometry().center().y(), 2);
        e.cmdCancel->click();
    });
    Tick();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(mainEnabledWhileOpen_);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());
    const QString def = services().dataPath + "TARE.sth";
    EXPECT_EQ(w.doc.data.tarefile, def.toStdString());
    const std::string text = ReadWholeFile(def.toStdString());
    EXPECT_EQ(text, DefaultTareFileText(51));
    EXPECT_EQ(text.substr(0, 34), "Sieve         Tare Wt\r\n\r\n-10  0 \r\n");
    EXPECT_NE(text.find("\r\n 15  0 \r\n"), std::string::npos);
    ASSERT_EQ(w.doc.data.taretab.size(), 52u);
    EXPECT_EQ(w.doc.data.taretab[1][1], -10.0f);
    EXPECT_EQ(w.doc.data.taretab[51][1], 15.0f);
    EXPECT_TRUE(w.chkTare->isChecked());
    EXPECT_TRUE(w.mnuEditTare->isEnabled());
}

TEST_F(TareTest, CancelledDialogKeepsAnExistingDefaultFile)
{
    frmMain& w = Open("opFull");
    const QString def = services().dataPath + "TARE.stf";
    WriteWholeFile(def.toStdString(), TareFileText(Stack(26, 1.0f, 12)));
    const std::string before = ReadWholeFile(def.toStdString());
    files_.QueueCancel();
    QString first, last;
    int maximum = 0;
    OnEditor([&](frmTare& e) {
        first = e.txtTare[0]->text();
        last = e.txtTare[25]->text();
        maximum = e.rowsScroll->maximum();
    });
    Tick();
    EXPECT_EQ(first, "12.00");
    EXPECT_EQ(last, "18.25");
    EXPECT_EQ(maximum, 10);
    EXPECT_EQ(ReadWholeFile(def.toStdString()), before);
    EXPECT_EQ(w.doc.data.taretab[26][2], 18.25f);
    // Edit > Tare File again, a file chosen this time.
    const QString other = WriteTare("stack.stf", Stack(26, 1.0f, 1));
    files_.QueueAnswer(other);
    OnEditor([](frmTare& e) { EXPECT_EQ(e.labFile->text(), "File: stack"); });
    w.mnuEditTare->trigger();
    EXPECT_EQ(w.doc.data.tarefile, other.toStdString());
    EXPECT_EQ(w.doc.data.taretab[1][2], 1.0f);
}

TEST_F(TareTest, DefaultFileThatCannotBeCreated)
{
    frmMain& w = Open("opHalf");
    services().dataPath = QDir::toNativeSeparators(tempPath("missing/folder")) + QDir::separator();
    files_.QueueCancel();
    Tick();
    EXPECT_FALSE(editorSeen_);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Error reading Tare file.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(w.doc.data.tarefile, (services().dataPath + "TARE.sth").toStdString());
}

TEST_F(TareTest, EditorKeysAndSave)
{
    frmMain& w = Open("opFull");
    const QString chosen = WriteTare("TARE.stf", Stack(26, 1.0f));
    const QString saved = dataDir() + "mine.stf";
    files_.QueueAnswer(chosen);
    files_.QueueAnswer("mine");  // the save dialog: a bare name, the extension added
    OnEditor([&](frmTare& e) {
        // A click on a sieve's label puts the focus into its box, whose text is selected.
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(e.labSieve[2], &press);
        EXPECT_TRUE(e.txtTare[2]->hasFocus());
        EXPECT_EQ(e.txtTare[2]->selectedText(), "0.50");
        // Enter moves down; the box below the rows shown is scrolled into view.
        e.txtTare[2]->setText("7.5");
        Enter(e.txtTare[2]);
        EXPECT_TRUE(e.txtTare[3]->hasFocus());
        EXPECT_EQ(e.txtTare[3]->selectedText(), "0.75");
        e.txtTare[16]->setFocus();
        EXPECT_EQ(e.rowsScroll->value(), 1);
        // Enter in the last box keeps the focus there.
        e.txtTare[25]->setFocus();
        Enter(e.txtTare[25]);
        EXPECT_TRUE(e.txtTare[25]->hasFocus());
        EXPECT_EQ(e.txtTare[25]->text(), "6.25");
        EXPECT_EQ(e.rowsScroll->value(), 10);
        // Typed as the user types: the box gets the characters, Enter does not.
        e.txtTare[0]->setText("");  // an empty box is written as 0
        e.txtTare[1]->setText("2.5 g");
        e.labSieve[4]->setText("-6.04");  // the phi written as NumVal of the caption
        e.cmdOK->click();
        EXPECT_FALSE(e.isVisible());
    });
    Tick();
    // The save dialog.
    const FileDialogRequest& r = files_.last();
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.dialogTitle, "Save Sieve Tare File");
    EXPECT_EQ(r.filter, "Full-Phi Tare Files (*.stf)|*.stf");
    EXPECT_EQ(r.defaultExt, "stf");
    EXPECT_EQ(r.flags, kFileOverwritePrompt);
    EXPECT_EQ(r.fileName, chosen);
    // The new file is the one in use, and the table was read from it.
    EXPECT_EQ(w.doc.data.tarefile, saved.toStdString());
    const TareReadResult back = ReadTareFile(saved.toStdString());
    ASSERT_EQ(back.rows.size(), 26u);
    EXPECT_EQ(back.rows[0].tare, 0.0f);
    EXPECT_EQ(back.rows[1].tare, 2.5f);
    EXPECT_EQ(back.rows[2].tare, 7.5f);
    EXPECT_EQ(back.rows[4].phi, -6.04f);
    const std::string text = ReadWholeFile(saved.toStdString());
    EXPECT_NE(text.find("\r\n-9  2.5 \r\n-8  7.5 \r\n"), std::string::npos);
    EXPECT_EQ(w.doc.data.taretab[3][2], 7.5f);
    EXPECT_EQ(w.doc.data.taretab[5][1], -6.04f);
    // The file chosen first is untouched.
    EXPECT_EQ(ReadWholeFile(chosen.toStdString()), TareFileText(Stack(26, 1.0f)));
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_TRUE(w.isEnabled());
}

// A box clicked into has its whole text selected, so that what is typed replaces the weight;
// a click into the box that has the focus already places the cursor.
TEST_F(TareTest, ClickedBoxTakesWhatIsTypedWhole)
{
    frmMain& w = Open("opFull");
    files_.QueueAnswer(WriteTare("TARE.stf", Stack(26, 1.0f)));
    files_.QueueAnswer("typed");
    OnEditor([&](frmTare& e) {
        for (int i : {1, 4, 2}) {
            QTest::mouseClick(e.txtTare[i], Qt::LeftButton, Qt::NoModifier, e.txtTare[i]->rect().center());
            ASSERT_TRUE(e.txtTare[i]->hasFocus()) << i;
            EXPECT_EQ(e.txtTare[i]->selectedText(), e.txtTare[i]->text()) << i;
            QTest::keyClicks(e.txtTare[i], "150.5");
            EXPECT_EQ(e.txtTare[i]->text(), "150.5") << i;
        }
        QTest::mouseClick(e.txtTare[2], Qt::LeftButton, Qt::NoModifier, e.txtTare[2]->rect().center());
        EXPECT_EQ(e.txtTare[2]->selectedText(), "");
        // Enter moves on to a box whose text is selected as well.
        Enter(e.txtTare[2]);
        QTest::keyClicks(e.txtTare[3], "9");
        EXPECT_EQ(e.txtTare[3]->text(), "9");
        e.cmdOK->click();
    });
    Tick();
    const TareReadResult back = ReadTareFile((dataDir() + "typed.stf").toStdString());
    ASSERT_EQ(back.rows.size(), 26u);
    EXPECT_EQ(back.rows[1].tare, 150.5f);
    EXPECT_EQ(back.rows[2].tare, 150.5f);
    EXPECT_EQ(back.rows[3].tare, 9.0f);
    EXPECT_EQ(back.rows[4].tare, 150.5f);
    EXPECT_EQ(w.doc.data.taretab[2][2], 150.5f);
}

TEST_F(TareTest, SaveCancelledOrFailing)
{
    frmMain& w = Open("opHalf");
    const QString chosen = WriteTare("a.sth", Stack(51, 0.5f));
    const std::string before = ReadWholeFile(chosen.toStdString());
    // Cancelled save: the editor closes, nothing is written.
    files_.QueueAnswer(chosen);
    files_.QueueCancel();
    OnEditor([](frmTare& e) {
        e.txtTare[0]->setText("99");
        e.cmdOK->click();
        EXPECT_FALSE(e.isVisible());
    });
    Tick();
    EXPECT_EQ(ReadWholeFile(chosen.toStdString()), before);
    EXPECT_EQ(w.doc.data.taretab[1][2], 0.0f);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(files_.last().filter, "Half-Phi Tare Files (*.sth)|*.sth");
    EXPECT_EQ(files_.last().defaultExt, "sth");

    // A file that cannot be written: the warning, Use Tare File unticked, and the table read
    // again from the file named, which fails in turn.
    files_.QueueAnswer(chosen);
    files_.QueueAnswer(tempPath("no/such/folder/b.sth"));
    OnEditor([](frmTare& e) { e.cmdOK->click(); });
    w.mnuEditTare->trigger();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().shown()[0].text, "Error writing tare file.");
    EXPECT_EQ(dialogs().shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().shown()[0].title, kProgramTitle);
    EXPECT_EQ(dialogs().shown()[1].text, "Error reading Tare file.");
    EXPECT_FALSE(w.chkTare->isChecked());
    EXPECT_FALSE(w.mnuEditTare->isEnabled());
    EXPECT_TRUE(w.isEnabled());
}

// The tare files on a disk that fills up part-way: the editor's Save keeps the old file byte
// for byte, and a default file that cannot be written whole is not left behind, so the next
// try creates it whole.
TEST_F(TareTest, FullDiskLeavesNoBrokenTareFile)
{
    frmMain& w = Open("opHalf");
    const QString chosen = WriteTare("stack.sth", Stack(51, 0.5f, 1));
    const QStringList names = QDir(dataDir()).entryList(QDir::Files | QDir::Hidden);
    const std::string before = ReadWholeFile(chosen.toStdString());
    files_.QueueAnswer(chosen);
    files_.QueueAnswer(chosen);
    OnEditor([this](frmTare& e) {
        e.txtTare[0]->setText("99");
        test::DiskLimit full(services(), 30, ENOSPC);
        e.cmdOK->click();
    });
    Tick();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Error writing tare file.");
    EXPECT_FALSE(w.chkTare->isChecked());
    EXPECT_EQ(ReadWholeFile(chosen.toStdString()), before);
    EXPECT_EQ(w.doc.data.taretab[1][2], 1.0f);  // read again from the file as it was
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), names);

    // The default file of the stack, on a full disk and then with room.
    const QString def = services().dataPath + "TARE.sth";
    QFile::remove(def);
    const QStringList inData = QDir(services().dataPath).entryList(QDir::Files | QDir::Hidden);
    dialogs().clear();
    files_.QueueCancel();
    {
        test::DiskLimit full(services(), 30, ENOSPC);
        Tick();
    }
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Error reading Tare file.");
    EXPECT_EQ(QDir(services().dataPath).entryList(QDir::Files | QDir::Hidden), inData);
    dialogs().clear();
    files_.QueueCancel();
    OnEditor([](frmTare&) {});
    w.mnuEditTare->trigger();
    EXPECT_TRUE(editorSeen_);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(ReadWholeFile(def.toStdString()), DefaultTareFileText(51));
}

TEST_F(TareTest, LaterRowOfTheSamePhiSubtracted)
{
    frmMain& w = Open("opFull");
    std::vector<TareRow> rows = Stack(26, 1.0f, 0);
    for (TareRow& r : rows) r.tare = 1;
    rows[1] = {-9, 2};
    rows[5] = {-9, 3.5f};  // phi -9 again, later in the file
    files_.QueueAnswer(WriteTare("dup.stf", rows));
    OnEditor([](frmTare&) {});
    Tick();
    ASSERT_TRUE(w.chkTare->isChecked());
    w.edit().gridData->ClickCell(2, 1);  // phi -9
    w.edit().txtEwt->setText("10");
    Enter(w.edit().txtEwt);
    EXPECT_FLOAT_EQ(w.doc.data.wt[2], 6.5f);
    EXPECT_EQ(w.edit().gridData->TextAt(2, 1), "6.500");
}

// Back from the analysis, Edit > Tare File is enabled again only while Use Tare File is ticked.
TEST_F(TareTest, BackFromTheAnalysisTareFileFollowsUseTareFile)
{
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        frmMain& w = Open("opFull");
        if (ticked) {
            std::vector<TareRow> rows = Stack(26, 1.0f);
            for (TareRow& r : rows) r.tare = 0;
            files_.QueueAnswer(WriteTare("zero.stf", rows));
            OnEditor([](frmTare&) {});
            Tick();
            ASSERT_TRUE(w.chkTare->isChecked());
        }
        w.edit().gridData->ClickCell(12, 1);
        w.edit().txtEwt->setText("100");
        Enter(w.edit().txtEwt);
        ASSERT_EQ(w.doc.data.wtot, 100);
        dialogs().clear();
        w.mnuAnalyze->trigger();
        ASSERT_TRUE(w.frCalc->isVisible());
        EXPECT_FALSE(w.mnuEditTare->isEnabled());
        w.mnuEditData->trigger();
        EXPECT_FALSE(w.frCalc->isVisible());
        EXPECT_EQ(w.mnuEditTare->isEnabled(), ticked);
        EXPECT_TRUE(dialogs().shown().empty());
    }
}

// The editor closing gives the window back, not the File menu: the asked-for truncation limits
// still hold it in the edit view until their OK.
TEST_F(TareTest, ClosedEditorLeavesTheFileMenuToTheTruncation)
{
    frmMain& w = Open("opFull");
    std::vector<TareRow> rows = Stack(26, 1.0f);
    for (TareRow& r : rows) r.tare = 0;
    const QString file = WriteTare("zero.stf", rows);
    files_.QueueAnswer(file);
    OnEditor([](frmTare&) {});
    Tick();
    w.edit().gridData->ClickCell(12, 1);
    w.edit().txtEwt->setText("100");
    Enter(w.edit().txtEwt);
    dialogs().clear();
    w.mnuAnalyze->trigger();
    w.analysis().cmdTrun->click();
    w.mnuEditData->trigger();
    ASSERT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    ASSERT_TRUE(w.mnuEditTare->isEnabled());

    editorSeen_ = false;
    files_.QueueAnswer(file);
    OnEditor([](frmTare&) {});
    w.mnuEditTare->trigger();
    EXPECT_TRUE(editorSeen_);
    EXPECT_FALSE(mainEnabledWhileOpen_);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.states().Has(MainState::SecondaryOpen));
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuEdit));

    w.mnuAnalyze->trigger();
    w.analysis().cmdTrunok->click();
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
}

}  // namespace
