/*
 * Tests a dialog wrapper that takes its settings through setters, shows an open or save dialog,
 * and reports the chosen full name, bare title and filter index. Most cases swap the real dialog
 * for ScriptedFileDialogs, which records each request it is shown and answers from a queue of
 * names or cancels. FileDialog keeps its settings between shows, so later checks in a test rest on
 * what earlier calls set. The last test drives Qt's own dialog through a polling timer, which must
 * be armed before the blocking show call.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "WindowTest.h"
#include "ScriptedFileDialogs.h"

using namespace dunmor;

namespace {

class FileDialogTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Made after the base set-up and dropped before the base tear-down, so it never outlives
        // what the base fixture provides.
        files_ = std::make_unique<ScriptedFileDialogs>(services());
        dialog_.SetInitDir(dataDir());
    }
    void TearDown() override
    {
        files_.reset();
        WindowTest::TearDown();
    }

    // A file in the data folder; its full native path.
    QString MakeFile(const QString& name)
    {
        // Plain concatenation works because dataDir() ends with a separator; the file is created
        // empty and closed when f leaves scope.
        QString path = dataDir() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    QString DataFolder() const { return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(dataDir()))); }

    std::unique_ptr<ScriptedFileDialogs> files_;
    FileDialog dialog_{services(), nullptr};
};

TEST_F(FileDialogTest, EachDialogIsGivenWhatTheCommandsSetAndKeepsTheRest)
{
    QString chosen = MakeFile("TESTHALF.sdh");
    dialog_.SetDialogTitle("Open Data File");
    dialog_.SetFlags(kFileMustExist);
    dialog_.SetCancelError(true);
    dialog_.SetFilter("Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*");
    dialog_.SetFilterIndex(1);
    dialog_.SetFileName("");
    files_->QueueAnswer(chosen);
    ASSERT_TRUE(dialog_.ShowOpen());
    const FileDialogRequest& open = files_->last();
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.dialogTitle, "Open Data File");
    // The request records kFileMustExist as the number 4096.
    EXPECT_EQ(open.flags, 4096);
    EXPECT_TRUE(open.cancelError);
    EXPECT_EQ(open.filter, "Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*");
    // Each description|pattern pair becomes one Qt name filter; see the FileDialogFilter cases
    // below.
    EXPECT_EQ(open.nameFilters, (QStringList{"Data Files (*.sd*)", "Spline Files (*.ss*)"}));
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(open.initDir, dataDir());
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.startDir, DataFolder());
    EXPECT_EQ(open.proposedName, "");
    EXPECT_EQ(dialog_.FileName(), chosen);
    EXPECT_EQ(dialog_.FileTitle(), "TESTHALF.sdh");

    // The parameter dialog sets only title, filter and a bare name; the rest stays.
    MakeFile("TESTHALF.par");
    dialog_.SetDialogTitle("Open Parameter File");
    dialog_.SetFilter("Parameters (*.par)|*.par");
    dialog_.SetFileName("TESTHALF.par");
    // A bare answer is resolved against the start folder, the data folder here, so FileName
    // becomes a full path.
    files_->QueueAnswer("TESTHALF.par");
    ASSERT_TRUE(dialog_.ShowOpen());
    const FileDialogRequest& param = files_->last();
    // Flags, cancel error and filter index were not set again, so the first show's values carry
    // over.
    EXPECT_EQ(param.flags, 4096);
    EXPECT_TRUE(param.cancelError);
    EXPECT_EQ(param.filterIndex, 1);
    EXPECT_EQ(param.startDir, DataFolder());
    EXPECT_EQ(param.proposedName, "TESTHALF.par");
    EXPECT_EQ(dialog_.FileName(), dataDir() + "TESTHALF.par");
    EXPECT_EQ(dialog_.FileTitle(), "TESTHALF.par");
    EXPECT_EQ(dialog_.InitDir(), dataDir());  // a dialog never moves it itself
    EXPECT_EQ(files_->shown().size(), 2u);
}

TEST_F(FileDialogTest, CancelAnswersFalseAndChangesNothing)
{
    QString chosen = MakeFile("a.sdf");
    // The second argument is the filter index the answer comes back with.
    files_->QueueAnswer(chosen, 1);
    ASSERT_TRUE(dialog_.ShowOpen());
    dialog_.SetFileName(dataDir() + "Dunmor new.sdh");
    dialog_.SetFilterIndex(1);
    // A cancel leaves FileName as the command set it and FileTitle from the last accepted answer.
    files_->QueueCancel();
    EXPECT_FALSE(dialog_.ShowSave());
    EXPECT_EQ(dialog_.FileName(), dataDir() + "Dunmor new.sdh");
    EXPECT_EQ(dialog_.FileTitle(), "a.sdf");
    // No answer queued: cancelled as well, but the dialog was shown.
    EXPECT_FALSE(dialog_.ShowOpen());
    // Three shows: the open, the cancelled save and the open with an empty queue.
    EXPECT_EQ(files_->shown().size(), 3u);
    EXPECT_EQ(files_->pending(), 0u);
}

TEST_F(FileDialogTest, WhereTheDialogOpensAndTheNameItProposes)
{
    QDir(QDir::fromNativeSeparators(dataDir())).mkpath("sub");
    QString sub = DataFolder() + QDir::separator() + "sub";
    struct Case {
        QString fileName;
        QString startDir;
        QString proposed;
    };
    // A full path opens in its own folder and proposes its name; a bare or empty name opens in the
    // data folder; a pattern proposes nothing; a path into a missing folder falls back to the data
    // folder yet keeps its name.
    const std::vector<Case> cases = {
        {sub + QDir::separator() + "x.sdf", sub, "x.sdf"},                    // a full path
        {"TARE.sth", DataFolder(), "TARE.sth"},                               // a bare name
        {"", DataFolder(), ""},                                               // nothing proposed
        {"*.prn", DataFolder(), ""},                                          // a pattern
        {".par", DataFolder(), ".par"},                                       // an empty file-name box
        {DataFolder() + QDir::separator() + "gone" + QDir::separator() + "y.sdh", DataFolder(), "y.sdh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        dialog_.SetFileName(c.fileName);
        (void)dialog_.ShowSave();
        EXPECT_EQ(files_->last().startDir, c.startDir);
        EXPECT_EQ(files_->last().proposedName, c.proposed);
        // The request keeps the name exactly as the command set it, whatever is derived from it.
        EXPECT_EQ(files_->last().fileName, c.fileName);
    }
    // Without a usable initial folder the dialog opens in the current one.
    dialog_.SetInitDir(dataDir() + "missing");
    dialog_.SetFileName("");
    (void)dialog_.ShowOpen();
    // The current folder is compared in native form, as every startDir is.
    EXPECT_EQ(files_->last().startDir, QDir::toNativeSeparators(QDir::currentPath()));
}

TEST_F(FileDialogTest, TheChosenNameIsCompletedAsTheDialogWould)
{
    dialog_.SetDefaultExt("sdh");
    dialog_.SetFlags(kFileOverwritePrompt);
    struct Case {
        QString answer;
        QString fileName;
        QString title;
    };
    // The default extension is added only when the name has none: "new" becomes
    // dataDir()+"new.sdh", while "old.txt" keeps its own.
    const std::vector<Case> cases = {
        {"new", dataDir() + "new.sdh", "new.sdh"},                   // typed bare, no extension
        {"old.txt", dataDir() + "old.txt", "old.txt"},               // an extension of its own
        {dataDir() + "whole", dataDir() + "whole.sdh", "whole.sdh"},  // a full path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        files_->QueueAnswer(c.answer);
        ASSERT_TRUE(dialog_.ShowSave());
        EXPECT_EQ(dialog_.FileName(), c.fileName);
        EXPECT_EQ(dialog_.FileTitle(), c.title);
    }
    // The filter the user switched to comes back.
    dialog_.SetFilter("Half-Phi Data (*.sdh)|*.sdh|All (*.*)|*.*");
    // Indexes are 1-based, so 2 is the "All" pair the user is taken to have switched to.
    files_->QueueAnswer("x.sdh", 2);
    ASSERT_TRUE(dialog_.ShowSave());
    EXPECT_EQ(dialog_.FilterIndex(), 2);
}

TEST_F(FileDialogTest, AnOpenDialogForExistingFilesRefusesAMissingOne)
{
    QString there = MakeFile("there.sdf");
    dialog_.SetFlags(kFileMustExist);
    // With kFileMustExist a missing answer is refused and the dialog shown again, which takes the
    // next queued answer.
    files_->QueueAnswer("missing.sdf");
    files_->QueueAnswer(there);
    ASSERT_TRUE(dialog_.ShowOpen());
    EXPECT_EQ(dialog_.FileName(), there);
    files_->QueueAnswer("missing.sdf");
    // Refused with nothing left in the queue, the repeated show cancels, so FileName keeps the
    // earlier choice.
    EXPECT_FALSE(dialog_.ShowOpen());
    EXPECT_EQ(dialog_.FileName(), there);
    // Without the flag any name is taken.
    dialog_.SetFlags(0);
    files_->QueueAnswer("missing.sdf");
    EXPECT_TRUE(dialog_.ShowOpen());
    EXPECT_EQ(dialog_.FileTitle(), "missing.sdf");
}

TEST(FileDialogFilter, PairsBecomeTheDialogsFilterList)
{
    struct Case {
        QString filter;
        QStringList list;
    };
    // Empty gives no list; a description already ending in its patterns is kept; semicolon
    // patterns join with spaces in parentheses; a lone description gets (*).
    const std::vector<Case> cases = {
        {"", {}},
        {"Parameters (*.par)|*.par", {"Parameters (*.par)"}},
        {"Printer Files (*.prn)|*.prn", {"Printer Files (*.prn)"}},
        {"Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*", {"Data Files (*.sd*)", "Spline Files (*.ss*)"}},
        {"Data|*.sdf;*.sdh", {"Data (*.sdf *.sdh)"}},
        {"Lone description", {"Lone description (*)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FileDialog::NameFilters(c.filter), c.list) << c.filter.toStdString();
}

// Qt's own dialog, driven by a timer as a user would: pick a file, type a name, cancel.
class RealFileDialogTest : public test::WindowTest {
protected:
    // Runs the action on the file dialog once it shows; one the action leaves open is closed.
    void WhenShown(std::function<void(QFileDialog*)> action)
    {
        // The show call blocks in a modal loop, so the action is armed first: a timer polls every
        // 20 ms, up to 400 tries (about 8 s), for a visible QFileDialog.
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, action, tries = 0]() mutable {
            QFileDialog* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            // Keeps polling until a dialog shows or the tries run out; either way the timer then
            // stops.
            if (!dialog && ++tries < 400) return;
            poll->stop();
            // deleteLater, since the timer is running this very slot.
            poll->deleteLater();
            if (!dialog) return;
            // seen is static, so the lambda can write it without capturing the fixture.
            seen = dialog->windowTitle();
            action(dialog);
            // Closing a dialog the action left open keeps the show call from blocking the test.
            if (dialog->isVisible()) dialog->reject();
        });
        poll->start();
    }
    // Types a name into the dialog's file-name box.
    static void Type(QFileDialog* d, const QString& name)
    {
        // The box is found by its object name; a failed ASSERT_NE returns only from Type, so the
        // caller's action carries on.
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
    }
    static inline QString seen;
};

TEST_F(RealFileDialogTest, ChoosesTypesAndCancels)
{
    QWidget owner;
    FileDialog dialog(services(), &owner);
    dialog.SetInitDir(dataDir());
    QString existing = dataDir() + "TESTFULL.sdf";
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dialog.SetDialogTitle("Open Data File");
    dialog.SetFlags(kFileMustExist);
    dialog.SetFilter("Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*");
    // Index 2 selects the second pair, which the dialog is expected to show as "Spline Files
    // (*.ss*)".
    dialog.SetFilterIndex(2);
    dialog.SetFileName("");
    QString filterShown;
    WhenShown([&](QFileDialog* d) {
        filterShown = d->selectedNameFilter();
        // Switching to the first filter before accepting makes FilterIndex report 1 afterwards.
        d->selectNameFilter("Data Files (*.sd*)");
        Type(d, "TESTFULL.sdf");
        static_cast<QDialog*>(d)->accept();  // the Open or Save button
    });
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(seen, "Open Data File");
    EXPECT_EQ(filterShown, "Spline Files (*.ss*)");
    EXPECT_EQ(dialog.FileName(), existing);
    EXPECT_EQ(dialog.FileTitle(), "TESTFULL.sdf");
    EXPECT_EQ(dialog.FilterIndex(), 1);

    // Save: a name typed without extension gets the default one.
    dialog.SetDialogTitle("Save Data File");
    dialog.SetFlags(kFileOverwritePrompt);
    dialog.SetFilter("Half-Phi Data (*.sdh)|*.sdh");
    dialog.SetFilterIndex(1);
    dialog.SetDefaultExt("sdh");
    dialog.SetFileName(dataDir() + "Dunmor new.sdh");
    QString proposed;
    WhenShown([&](QFileDialog* d) {
        // The name proposed on showing is read before the typed name replaces it.
        proposed = d->selectedFiles().value(0);
        Type(d, "fresh");
        static_cast<QDialog*>(d)->accept();  // the Open or Save button
    });
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(seen, "Save Data File");
    EXPECT_EQ(QDir::toNativeSeparators(proposed), dataDir() + "Dunmor new.sdh");
    EXPECT_EQ(dialog.FileName(), dataDir() + "fresh.sdh");
    EXPECT_EQ(dialog.FileTitle(), "fresh.sdh");

    // Cancelling at once answers false and leaves the last accepted title in place.
    WhenShown([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileTitle(), "fresh.sdh");
}

}  // namespace
