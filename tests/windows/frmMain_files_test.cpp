// The file commands of the main window: File > Open > Data, Spline, Parameters, File > Save
// and Save As > Data, Spline, Parameters, with their dialogs, captions and enabling.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

#include "analysis/Spline.h"
#include "common/FieldReader.h"
#include "common/SafeFile.h"
#include "frmMain_Fixture.h"
#include "ScriptedFileDialogs.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/SplineFile.h"
#include "NotRegularFiles.h"
#include "TestDocs.h"

using namespace dunmor;

namespace {

using test::GridDoc;

const QString kTitle = "Pexor Dunmor";
const QString kDataFilter = "Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*";
const QString kSplineFilter = "Spline Files (*.ss*)|*.ss*|Data Files (*.sd*)|*.sd*";

class MainFiles : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        files_ = std::make_unique<ScriptedFileDialogs>(services());
        Start();
        QDir().mkpath(Folder());
    }
    void TearDown() override
    {
        files_.reset();
        MainWindowTest::TearDown();
    }
    ScriptedFileDialogs& files() { return *files_; }

    // A folder of its own beside the data folder, for files chosen elsewhere.
    QString Folder() const { return QDir::toNativeSeparators(tempPath("samples")) + QDir::separator(); }
    QString Put(const QString& name, const std::string& text) const
    {
        const QString path = Folder() + name;
        WriteWholeFile(path.toStdString(), text);
        return path;
    }
    static std::string Read(const QString& path) { return ReadWholeFile(path.toStdString()); }

    // Runs a command whose dialog is answered with path (or cancelled when path is empty).
    void Run(QAction* command, const QString& path)
    {
        if (path.isEmpty()) files().QueueCancel();
        else files().QueueAnswer(path);
        command->setEnabled(true);  // the commands are tested here, not the item's enabling
        command->trigger();
    }
    static void Enter(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    }
    // A new sample on the given option with weights put into the document as if entered.
    void NewSample(QRadioButton* option, std::initializer_list<std::pair<int, float>> weights)
    {
        frmMain& w = main();
        if (w.DocumentChanged()) dialogs().QueueAnswer(kAnswerNo);  // the sample before is not kept
        w.mnuFileNew->trigger();
        dialogs().clear();  // the question about the sample before
        option->setChecked(true);
        for (auto [i, v] : weights) w.doc.data.wt[i] = v;
        RebuildTotals(w.doc);
        w.Refresh(kTable);
    }
    void ExpectDialog(const FileDialogRequest& r, bool save, const QString& title, const QString& filter, int flags,
                      const QString& fileName)
    {
        EXPECT_EQ(r.save, save);
        EXPECT_EQ(r.dialogTitle, title);
        EXPECT_EQ(r.filter, filter);
        EXPECT_EQ(r.flags, flags);
        EXPECT_TRUE(r.cancelError);
        EXPECT_EQ(r.fileName, fileName);
    }

private:
    std::unique_ptr<ScriptedFileDialogs> files_;
};

// A half-phi sample with the Dunmor model, four subpopulations and limits.
void FillParameters(SampleDoc& doc, int npop)
{
    doc.fit.imodel = 3;
    doc.fit.npop = static_cast<int16_t>(npop);
    for (int k = 1; k <= npop; ++k) {
        doc.fit.pmode[k] = -1.25f + 1.5f * k;
        doc.fit.pdisp[k] = -0.3f - 0.1234567f * k;
        doc.fit.pfrac[k] = 0.1f * k;
    }
    doc.fit.trcoarse = -2.5f;
    doc.fit.trfine = 9;
}

TEST_F(MainFiles, OpenDataShowsTheFileAndSetsTheWindow)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(51);
    file.data.title = "River, bar";
    file.data.sample = "R2";
    file.data.wt[21] = 2.5f;  // phi 0
    file.data.wt[22] = 7.5f;
    FillParameters(file, 2);
    const QString path = Put("river.sdh", DataFileText(file));

    Run(w.mnuFileOpenData, path);
    ExpectDialog(files().last(), false, "Open Data File", kDataFilter, 4096, "");
    EXPECT_EQ(files().last().filterIndex, 1);
    EXPECT_EQ(w.windowTitle(), kTitle + " (river.sdh)");
    EXPECT_EQ(w.edit().fileNameBox->text(), "river");
    EXPECT_EQ(w.edit().titleBox->text(), "River, bar");
    EXPECT_EQ(w.edit().sampleBox->text(), "R2");
    EXPECT_EQ(w.edit().labCoarse->text(), "-2");
    EXPECT_EQ(w.doc.show.phiorg, -2.0f);
    EXPECT_EQ(w.doc.data.datafile, path.toStdString());
    EXPECT_EQ(w.DialogInitDir(), Folder());
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_FLOAT_EQ(w.doc.data.wtot, 10);
    EXPECT_EQ(w.doc.fit.npop, 2);
    EXPECT_FALSE(w.frEdit->isHidden());
    EXPECT_EQ(w.edit().gridData->TextAt(22, 1), "7.500");
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(w.mnuAnalyze->isEnabled());
    EXPECT_TRUE(w.mnuFileCopy->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(w.edit().opNon->isEnabled());
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_TRUE(w.mnuFileOpenParam->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveAsParam->isEnabled());
    EXPECT_FALSE(w.mnuFileSaveAsSpline->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());

    // The next open proposes the current file; cancelling it changes nothing. (The edited
    // title is not to be saved.)
    w.edit().titleBox->setText("Edited");
    dialogs().QueueAnswer(kAnswerNo);
    Run(w.mnuFileOpenData, "");
    EXPECT_EQ(files().last().fileName, path);
    EXPECT_EQ(w.edit().titleBox->text(), "Edited");
    EXPECT_EQ(w.doc.data.title, "Edited");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.windowTitle(), kTitle + " (river.sdh)");

    // A full-phi file selects the full-phi grid; an empty one opens as an empty named sample.
    dialogs().QueueAnswer(kAnswerNo);
    Run(w.mnuFileOpenData, Put("empty.SDF", ""));
    EXPECT_TRUE(w.edit().opFull->isChecked());
    EXPECT_EQ(w.doc.data.ndat, 26);
    EXPECT_EQ(w.doc.data.wtot, 0.0f);
    EXPECT_EQ(w.edit().fileNameBox->text(), "empty");
    EXPECT_EQ(w.edit().titleBox->text(), "");
    EXPECT_EQ(w.edit().labCoarse->text(), "-5");
    EXPECT_EQ(w.windowTitle(), kTitle + " (empty.SDF)");
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "Save the changes to river.sdh?");
}

// Written through Save As > Data and read back through Open > Data, field for field.
TEST_F(MainFiles, DataRoundTripsThroughTheCommands)
{
    frmMain& w = main();
    struct Case {
        const char* name;
        QRadioButton* option;
        int npop;
        const char* ext;
    };
    const Case cases[] = {{"half", w.edit().opHalf, 4, ".sdh"}, {"full", w.edit().opFull, 0, ".sdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSample(c.option, {{3, 1.25f}, {10, 40}, {20, 0.0625f}, {26, 3e-5f}});
        w.edit().titleBox->setText("Beach, north end");
        w.edit().sampleBox->setText("B-17");
        FillParameters(w.doc, c.npop);
        const SampleDoc saved = w.doc;

        files().clear();
        const QString folder = w.DialogInitDir();
        const QString path = Folder() + c.name + c.ext;
        Run(w.mnuFileSaveAsData, path);
        ASSERT_EQ(files().shown().size(), 1u);
        const bool half = saved.data.ndat == 51;
        ExpectDialog(files().last(), true, "Save Data File",
                     half ? "Half-Phi Data (*.sdh)|*.sdh" : "Full-Phi Data (*.sdf)|*.sdf", 2,
                     folder + "Dunmor new" + c.ext);
        EXPECT_EQ(files().last().defaultExt, half ? "sdh" : "sdf");
        EXPECT_EQ(files().last().filterIndex, 1);
        EXPECT_EQ(w.edit().fileNameBox->text(), c.name);
        EXPECT_EQ(w.windowTitle(), kTitle + " (" + c.name + c.ext + ")");
        EXPECT_FALSE(w.mnuFileSave->isEnabled());
        const std::string text = Read(path);
        EXPECT_EQ(text, DataFileText(saved));
        if (c.npop == 0) {
            EXPECT_EQ(text.substr(text.size() - 15), "\r\n3,0\r\n-2.5,9\r\n");
        }

        Run(w.mnuFileOpenData, path);
        const SampleDoc& back = w.doc;
        EXPECT_EQ(back.data.title, "Beach, north end");
        EXPECT_EQ(back.data.sample, "B-17");
        EXPECT_EQ(back.data.ndat, saved.data.ndat);
        for (int i = 1; i <= back.data.ndat; ++i) ASSERT_EQ(back.data.phi[i], saved.data.phi[i]) << i;
        EXPECT_EQ(back.data.wt, saved.data.wt);
        EXPECT_EQ(back.data.wtot, saved.data.wtot);
        EXPECT_EQ(back.fit.imodel, 3);
        EXPECT_EQ(back.fit.npop, c.npop);
        EXPECT_EQ(back.fit.pmode, saved.fit.pmode);
        EXPECT_EQ(back.fit.pdisp, saved.fit.pdisp);
        EXPECT_EQ(back.fit.pfrac, saved.fit.pfrac);
        EXPECT_EQ(back.fit.bskipls, 1);  // the limits follow, so the fraction step ran
        EXPECT_EQ(back.fit.trcoarse, -2.5f);
        EXPECT_EQ(back.fit.trfine, 9.0f);
    }
}

TEST_F(MainFiles, MillimetreSampleIsSavedAsHalfPhi)
{
    frmMain& w = main();
    w.mnuFileNew->trigger();
    w.edit().opNon->setChecked(true);
    for (auto [size, weight] : {std::pair{"22", "1.5"}, {"1", "2"}, {"0.1", "4.25"}}) {
        Enter(w.edit().txtNonS, size);
        Enter(w.edit().txtNonWt, weight);
    }
    const SampleDoc saved = w.doc;
    Run(w.mnuFileSaveAsData, Folder() + "sieves");  // the dialog adds the extension
    EXPECT_EQ(files().last().filter, "Half-Phi Data (*.sdh)|*.sdh");
    EXPECT_EQ(files().last().fileName, services().dataPath + "Dunmor new.sdh");
    const QString path = Folder() + "sieves.sdh";
    const std::string text = Read(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 51 + 1 + 1);

    Run(w.mnuFileOpenData, path);
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    EXPECT_FALSE(w.edit().opNon->isChecked());
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_EQ(w.doc.data.wt, saved.data.wt);
    EXPECT_FLOAT_EQ(w.doc.data.wtot, 7.75f);
}

// Save writes without a dialog only into a data file the user chose, of the current grid.
TEST_F(MainFiles, SaveWritesOnlyWhereTheUserConfirmed)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(26);
    file.data.wt[12] = 5;
    const QString opened = Put("opened.sdf", DataFileText(file));
    Run(w.mnuFileOpenData, opened);
    w.edit().titleBox->setText("Changed");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    files().clear();
    w.mnuFileSave->trigger();
    EXPECT_TRUE(files().shown().empty());
    const std::string written = Read(opened);
    EXPECT_NE(written.find("\"Changed\""), std::string::npos);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.windowTitle(), kTitle + " (opened.sdf)");

    // The file box emptied: Save is Save As, and the opened file is left as it is.
    w.edit().titleBox->setText("Changed again");
    w.edit().fileNameBox->setText("");
    files().clear();
    Run(w.mnuFileSave, "");
    ASSERT_EQ(files().shown().size(), 1u);
    EXPECT_EQ(files().last().dialogTitle, "Save Data File");
    EXPECT_EQ(Read(opened), written);

    // Save As cancelled after the name changed: the proposed path is not written by Save,
    // which asks again.
    w.edit().fileNameBox->setText("other");
    Run(w.mnuFileSaveAsData, "");
    const QString proposed = Folder() + "other.sdf";
    EXPECT_EQ(w.doc.data.datafile, proposed.toStdString());
    EXPECT_EQ(files().last().fileName, proposed);
    files().clear();
    Run(w.mnuFileSave, "");
    ASSERT_EQ(files().shown().size(), 1u);
    EXPECT_EQ(files().last().dialogTitle, "Save Data File");
    EXPECT_FALSE(QFile::exists(proposed));

    // A data file of the other grid is not written over either: a full-phi file converted to
    // half phi would not read back.
    dialogs().QueueAnswer(kAnswerNo);  // the changed sample before is not kept
    Run(w.mnuFileOpenData, opened);
    w.edit().opHalf->setChecked(true);
    ASSERT_EQ(w.doc.data.ndat, 51);
    files().clear();
    Run(w.mnuFileSave, Folder() + "opened.sdh");
    EXPECT_EQ(files().last().fileName, Folder() + "opened.sdh");
    EXPECT_EQ(Read(opened), written);
    EXPECT_TRUE(QFile::exists(Folder() + "opened.sdh"));
    EXPECT_EQ(w.doc.data.datafile, (Folder() + "opened.sdh").toStdString());

    // Nothing opened: Save is Save As with the new name.
    w.mnuFileNew->trigger();
    dialogs().clear();  // the question about the sample before
    w.edit().opHalf->setChecked(true);
    files().clear();
    Run(w.mnuFileSave, "");
    EXPECT_EQ(files().last().fileName, Folder() + "Dunmor new.sdh");
    EXPECT_EQ(w.edit().fileNameBox->text(), "Dunmor new");
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(MainFiles, SaveReportsAWriteFailure)
{
    frmMain& w = main();
    const QString path = Put("gone.sdh", DataFileText(GridDoc(51)));
    Run(w.mnuFileOpenData, path);
    QDir(tempPath("samples")).removeRecursively();
    w.edit().titleBox->setText("x");
    w.mnuFileSave->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuFileSave error:\r\nPath not found");
    EXPECT_EQ(dialogs().last().title, kTitle);
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
}

// Each save command on a disk that fills up part-way: the old file stays byte for byte, no
// file is left beside it, and the report names the full disk. With room the save replaces the
// file whole.
TEST_F(MainFiles, SaveOnAFullDiskKeepsTheOldFile)
{
    frmMain& w = main();
    const QString data = Put("kept.sdh", DataFileText(GridDoc(51)));
    Run(w.mnuFileOpenData, data);
    w.doc.data.wt[20] = 12.5f;
    FillParameters(w.doc, 3);
    struct Case {
        const char* name;
        QAction* command;
        QString path;  // the file the command replaces
        std::function<std::string()> text;
    };
    const Case cases[] = {
        {"mnuFileSave", w.mnuFileSave, data, [&] { return DataFileText(w.doc); }},
        {"mnuFileSaveAsParam", w.mnuFileSaveAsParam, Put("kept.par", "1,0\r\n"),
         [&] { return ParameterFileText(w.doc); }},
        {"mnuFileSaveAsSpline", w.mnuFileSaveAsSpline, Put("kept.ssh", "\"old\",\"\"\r\n"),
         [&] { return SplineFileText(w.doc); }},
    };
    const QStringList names = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Save writes without a dialog; the others are answered with their file.
        auto save = [&] {
            if (c.command == w.mnuFileSave) {
                c.command->setEnabled(true);
                c.command->trigger();
            } else {
                Run(c.command, c.path);
            }
        };
        const std::string before = Read(c.path);
        dialogs().clear();
        {
            test::DiskLimit full(services(), 20, ENOSPC);
            save();
        }
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, QString(c.name) + " error:\r\nDisk full");
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
        EXPECT_EQ(Read(c.path), before);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), names);

        dialogs().clear();
        save();
        EXPECT_TRUE(dialogs().shown().empty());
        EXPECT_EQ(Read(c.path), c.text());
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), names);
    }
}

// Save As of a data or spline file on a full disk: the document keeps the file it had, and
// the file box, Save's enabling and the caption stay as before the command. A later Save
// writes the file it had, without a dialog; a sample that had no file is asked for one again.
TEST_F(MainFiles, FailedSaveAsKeepsTheDocumentsFile)
{
    frmMain& w = main();
    struct Case {
        QAction* command;
        const char* name;
        bool opened;  // a data file opened before; else a new sample
    };
    const Case cases[] = {
        {w.mnuFileSaveAsData, "mnuFileSave", true},
        {w.mnuFileSaveAsSpline, "mnuFileSaveAsSpline", true},
        {w.mnuFileSaveAsData, "mnuFileSave", false},
        {w.mnuFileSaveAsSpline, "mnuFileSaveAsSpline", false},
    };
    SampleDoc file = GridDoc(51);
    file.data.wt[20] = 3;
    const QString kept = Put("kept.sdh", DataFileText(file));
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command->objectName().toStdString() << (c.opened ? " opened" : " new"));
        if (c.opened) {
            if (w.DocumentChanged()) dialogs().QueueAnswer(kAnswerNo);
            Run(w.mnuFileOpenData, kept);
            w.edit().titleBox->setText("Changed " + QString::number(++round));
        } else {
            NewSample(w.edit().opHalf, {{20, 4}});
        }
        const std::string datafile = w.doc.data.datafile;
        const QString box = w.edit().fileNameBox->text();
        const QString caption = w.windowTitle();
        const bool saveEnabled = w.mnuFileSave->isEnabled();
        const std::string before = Read(kept);
        const QString chosen = Folder() + "never" + (c.command == w.mnuFileSaveAsData ? ".sdh" : ".ssh");
        dialogs().clear();
        {
            test::DiskLimit full(services(), 20, ENOSPC);
            Run(c.command, chosen);
        }
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, QString(c.name) + " error:\r\nDisk full");
        EXPECT_EQ(w.doc.data.datafile, datafile);
        EXPECT_EQ(w.edit().fileNameBox->text(), box);
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_EQ(w.mnuFileSave->isEnabled(), saveEnabled);
        EXPECT_FALSE(QFile::exists(chosen));
        EXPECT_EQ(Read(kept), before);
        EXPECT_TRUE(w.DocumentChanged());

        dialogs().clear();
        files().clear();
        if (c.opened) {
            w.mnuFileSave->trigger();
            EXPECT_TRUE(files().shown().empty());
            EXPECT_EQ(Read(kept), DataFileText(w.doc));
            EXPECT_EQ(w.windowTitle(), kTitle + " (kept.sdh)");
        } else {
            Run(w.mnuFileSave, "");
            ASSERT_EQ(files().shown().size(), 1u);
            EXPECT_EQ(files().last().dialogTitle, "Save Data File");
            EXPECT_EQ(files().last().fileName, w.DialogInitDir() + "Dunmor new.sdh");
        }
        EXPECT_FALSE(QFile::exists(chosen));
        EXPECT_TRUE(dialogs().shown().empty());
    }
}

TEST_F(MainFiles, ParameterFiles)
{
    frmMain& w = main();
    NewSample(w.edit().opHalf, {{20, 10}});
    FillParameters(w.doc, 3);
    w.edit().fileNameBox->setText("");

    // Save As > Parameters with an empty name box proposes ".par" in the initial folder; it
    // changes no state of the window.
    w.mnuFileSave->setEnabled(true);
    Run(w.mnuFileSaveAsParam, Folder() + "three.par");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    ExpectDialog(files().last(), true, "Save Parameter File", "Parameter (*.par)|*.par", 2, services().dataPath + ".par");
    EXPECT_EQ(files().last().defaultExt, "par");
    EXPECT_EQ(Read(Folder() + "three.par"), ParameterFileText(w.doc));
    EXPECT_EQ(w.windowTitle(), kTitle + " (New Unsaved File)");
    EXPECT_EQ(w.doc.data.datafile, "");

    // Open > Parameters keeps the class data and the filter index; it proposes the bare name.
    const SampleDoc before = w.doc;
    w.doc.fit.npop = 0;
    w.edit().fileNameBox->setText("three");
    w.openSaveDialog->SetFilterIndex(2);
    w.mnuFileSave->setEnabled(true);
    Run(w.mnuFileOpenParam, Folder() + "three.par");
    ExpectDialog(files().last(), false, "Open Parameter File", "Parameters (*.par)|*.par", 4096, "three.par");
    EXPECT_EQ(files().last().filterIndex, 2);
    EXPECT_EQ(w.doc.fit.npop, 3);
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
    EXPECT_EQ(w.doc.fit.pfrac, before.fit.pfrac);
    EXPECT_EQ(w.doc.fit.bskipls, 1);
    EXPECT_EQ(w.doc.data.wt, before.data.wt);
    EXPECT_TRUE(w.mnuFileSaveAsParam->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());

    // With the analysis showing, the data curve is shown for the refit.
    w.Calculate();
    w.doc.show.bshowdat = 0;
    dialogs().clear();
    Run(w.mnuFileOpenParam, Folder() + "three.par");
    EXPECT_EQ(w.doc.show.bshowdat, 1);
    EXPECT_TRUE(dialogs().shown().empty());
    w.EditData();

    // "3,0" has no subpopulations; an empty name box keeps the last name.
    w.edit().fileNameBox->setText("");
    Run(w.mnuFileOpenParam, Put("none.par", "3,0\r\n"));
    EXPECT_EQ(files().last().fileName, Folder() + "three.par");
    EXPECT_EQ(w.doc.fit.npop, 0);
    EXPECT_EQ(w.doc.fit.imodel, 3);
    EXPECT_TRUE(dialogs().shown().empty());

    // A file that ends early: the report, the modes read so far, the menus as they were.
    w.mnuFileSaveAsParam->setEnabled(false);
    w.mnuFileSave->setEnabled(true);
    Run(w.mnuFileOpenParam, Put("cut.par", "1,2\r\n1.5,-.5\r\n"));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuFileOpenParam error:\r\nInput past end of file");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(w.doc.fit.npop, 2);
    EXPECT_EQ(w.doc.fit.pmode[1], 1.5f);
    EXPECT_FALSE(w.mnuFileSaveAsParam->isEnabled());
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
}

TEST_F(MainFiles, SaveAfterOpeningParametersNamesTheParameterFile)
{
    frmMain& w = main();
    const QString data = Put("sand.sdh", DataFileText(GridDoc(51)));
    Run(w.mnuFileOpenData, data);
    Run(w.mnuFileOpenParam, Put("model.par", "1,1\r\n2,-1\r\n"));
    w.edit().titleBox->setText("t");
    files().clear();
    w.mnuFileSave->trigger();
    EXPECT_TRUE(files().shown().empty());
    EXPECT_EQ(Read(data).substr(0, 7), "\"t\",\"\"\r");
    EXPECT_EQ(w.windowTitle(), kTitle + " (model.par)");
}

// The curve shown in the analysis graph goes to the spline file and comes back as the sample.
TEST_F(MainFiles, SplineRoundTripsThroughTheCommands)
{
    frmMain& w = main();
    enum Kind { Dat, Pop, PopAlone, Comp, Sub, None };
    struct Case {
        Kind kind;
        QRadioButton* option;
        int npopBack;
    };
    const Case cases[] = {{Dat, w.edit().opHalf, 2},  {Pop, w.edit().opHalf, 1}, {PopAlone, w.edit().opFull, 1}, {Comp, w.edit().opFull, 2},
                          {Sub, w.edit().opHalf, 0},  {None, w.edit().opFull, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " ndat option " << c.option->objectName().toStdString());
        NewSample(c.option, {{5, 10}});
        SampleDoc& d = w.doc;
        d.data.title = "Curve";
        FillParameters(d, c.kind == PopAlone ? 1 : 2);
        std::array<float, 522> expected{};
        for (int j = 1; j <= kGridPoints; ++j) {
            d.fit.gwt[j] = 0.02f * j;
            d.fit.gcomp[j] = 0.03f * j;
            d.fit.gsub[j] = 0.01f * j - 1;
            d.fit.gpop[j][1] = 0.004f * j;
            d.fit.gpop[j][2] = 0.005f * j;
            const float values[] = {
                d.fit.gwt[j], d.fit.gpop[j][2], d.fit.gpop[j][1], d.fit.gcomp[j], std::max(0.0f, d.fit.gsub[j]), 0};
            expected[j] = values[c.kind];
        }
        switch (c.kind) {
        case Dat: d.show.bshowdat = 1; break;
        case Pop: d.show.bshowpop[2] = 1; break;
        case PopAlone: d.show.bshowpop[1] = 1; break;
        case Comp: d.show.bshowcomp = 1; break;
        case Sub: d.show.bshowsub = 1; break;
        case None: break;
        }
        const bool half = d.data.ndat == 51;
        const QString ext = half ? ".ssh" : ".ssf";
        const QString path = Folder() + "curve" + ext;
        const QString folder = w.DialogInitDir();
        files().clear();
        Run(w.mnuFileSaveAsSpline, path);
        ExpectDialog(files().last(), true, "Save Spline File",
                     half ? "Half-Phi Spline (*.ssh)|*.ssh" : "Full-Phi Spline (*.ssf)|*.ssf", 2,
                     folder + "Dunmor new" + ext);
        EXPECT_EQ(files().last().defaultExt, half ? "ssh" : "ssf");
        EXPECT_EQ(w.windowTitle(), kTitle + " (curve" + ext + ")");
        EXPECT_EQ(w.edit().fileNameBox->text(), "curve");
        EXPECT_EQ(w.doc.data.datafile, path.toStdString());

        // Open > Spline proposes the bare name of the grid's extension. The sample itself was
        // saved only as a curve, and is not kept.
        w.openSaveDialog->SetFilterIndex(2);
        dialogs().QueueAnswer(kAnswerNo);
        Run(w.mnuFileOpenSpline, path);
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, "Save the changes to curve" + ext + "?");
        dialogs().clear();
        ExpectDialog(files().last(), false, "Open Spline File", kSplineFilter, 4096, "curve" + ext);
        EXPECT_EQ(files().last().filterIndex, 1);
        EXPECT_EQ(w.doc.data.ndat, half ? 51 : 26);
        EXPECT_TRUE((half ? w.edit().opHalf : w.edit().opFull)->isChecked());
        int wrong = 0;
        for (int j = 1; j <= kGridPoints; ++j) wrong += w.doc.fit.gwt[j] != expected[j];
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(w.doc.data.wt[2], expected[1 + w.doc.data.nstep]);
        EXPECT_EQ(w.doc.fit.npop, c.npopBack);
        if (c.kind == Pop) {
            EXPECT_EQ(w.doc.fit.pmode[1], 1.75f);  // subpopulation 2's own set
        }
        EXPECT_EQ(w.doc.fit.trfine, 9.0f);
        EXPECT_EQ(w.edit().titleBox->text(), "Curve");
        EXPECT_EQ(w.windowTitle(), kTitle + " (curve" + ext + ")");
        EXPECT_TRUE(w.mnuFileSaveAsSpline->isEnabled());
        EXPECT_TRUE(w.mnuFileCopy->isEnabled());
        EXPECT_TRUE(w.edit().cmdEok->isEnabled());
        EXPECT_FALSE(w.mnuFileSave->isEnabled());
        EXPECT_FALSE(w.edit().opNon->isEnabled());
        EXPECT_TRUE(w.edit().opHalf->isEnabled() && w.edit().opFull->isEnabled());
        EXPECT_FALSE(w.frEdit->isHidden());
    }
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(MainFiles, SplineSavedRightAfterOpeningHoldsNoCurve)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(51);
    file.show.bshowdat = 1;
    file.fit.gwt[11] = 4;
    FillParameters(file, 2);
    Run(w.mnuFileOpenSpline, Put("one.ssh", SplineFileText(file)));
    EXPECT_EQ(w.doc.data.wt[2], 4.0f);
    // The reset cleared the show flags: every value empty and no parameter set.
    Run(w.mnuFileSaveAsSpline, Folder() + "again.ssh");
    EXPECT_EQ(files().last().fileName, Folder() + "one.ssh");
    const std::string text = Read(Folder() + "again.ssh");
    EXPECT_NE(text.find("\r\n-10.25,\r\n-10.2,\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "3,0\r\n-2.5,9\r\n");

    // Save after a spline file does not write data into it: it is Save As > Data.
    w.edit().titleBox->setText("t");
    files().clear();
    Run(w.mnuFileSave, "");
    ASSERT_EQ(files().shown().size(), 1u);
    EXPECT_EQ(files().last().dialogTitle, "Save Data File");
    EXPECT_EQ(files().last().fileName, Folder() + "again.sdh");
    EXPECT_EQ(Read(Folder() + "again.ssh"), text);
}

// Two curves shown, or three: the message, every curve hidden and no file.
TEST_F(MainFiles, SeveralCurvesShownGiveTheMessageAndNoFile)
{
    struct Case {
        const char* name;
        bool data, pop3, sub;
    };
    const Case cases[] = {{"two", true, false, true}, {"three", true, true, true}};
    frmMain& w = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSample(w.edit().opHalf, {{5, 1}});
        files().clear();
        dialogs().clear();
        w.doc.show.bshowdat = c.data ? 1 : 0;
        w.doc.show.bshowpop[3] = c.pop3 ? 1 : 0;
        w.doc.show.bshowsub = c.sub ? 1 : 0;
        Run(w.mnuFileSaveAsSpline, Folder() + "x.ssh");
        EXPECT_TRUE(files().shown().empty());
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, "Display only one curve to be saved");
        EXPECT_EQ(dialogs().last().title, kTitle);
        EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
        EXPECT_EQ(dialogs().last().buttons, MsgButtons::OK);
        EXPECT_EQ(ShownCurveCount(w.doc), 0);
        EXPECT_FALSE(QFile::exists(Folder() + "x.ssh"));
        EXPECT_EQ(w.edit().fileNameBox->text(), "");
        EXPECT_EQ(w.doc.data.datafile, "");
    }
}

// Which reader runs goes by the chosen name's extension, whichever command chose it.
TEST_F(MainFiles, TheExtensionChoosesTheReader)
{
    frmMain& w = main();
    SampleDoc data = GridDoc(51);
    data.data.title = "As data";
    data.data.wt[7] = 3;
    Run(w.mnuFileOpenSpline, Put("d.sdh", DataFileText(data)));
    EXPECT_EQ(files().last().dialogTitle, "Open Spline File");
    EXPECT_EQ(w.doc.data.wt[7], 3.0f);
    EXPECT_EQ(w.edit().titleBox->text(), "As data");
    EXPECT_FALSE(w.mnuFileSaveAsSpline->isEnabled());

    SampleDoc curve = GridDoc(51);
    curve.show.bshowdat = 1;
    curve.fit.gwt[21] = 6;  // the centre of class 3 on the half-phi grid
    const std::string text = SplineFileText(curve);
    for (const char* name : {"c.txt", "c.SSH"}) {
        SCOPED_TRACE(name);
        Run(w.mnuFileOpenData, Put(name, text));
        EXPECT_TRUE(w.edit().opHalf->isChecked());
        EXPECT_EQ(w.doc.fit.gwt[21], 6.0f);
        EXPECT_EQ(w.doc.data.wt[3], 6.0f);
        EXPECT_TRUE(w.mnuFileSaveAsSpline->isEnabled());
    }
    // A full-phi spline name in capitals selects the full-phi grid.
    Run(w.mnuFileOpenData, Put("c.SSF", text));
    EXPECT_TRUE(w.edit().opFull->isChecked());
    EXPECT_EQ(w.doc.data.ndat, 26);
    EXPECT_TRUE(dialogs().shown().empty());
}

// A chosen name that cannot be read (here a folder): the data reader opens an empty sample
// without a message; the spline reader reports and leaves the reset sample. Both commands
// go on with their last steps.
TEST_F(MainFiles, UnreadableChoiceOpensAnEmptySample)
{
    frmMain& w = main();
    QDir().mkpath(Folder() + "dir.sdh");
    QDir().mkpath(Folder() + "dir.ssh");
    Run(w.mnuFileOpenData, Folder() + "dir.sdh");
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_EQ(w.doc.data.wtot, 0.0f);
    EXPECT_EQ(w.windowTitle(), kTitle + " (dir.sdh)");

    w.edit().labCoarse->setText("-4");
    Run(w.mnuFileOpenSpline, Folder() + "dir.ssh");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "OpenFile error:\r\n\r\nPermission denied");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(w.edit().labCoarse->text(), "-4");  // the finishing steps were not done
    EXPECT_FALSE(w.mnuFileSaveAsSpline->isEnabled());
    EXPECT_EQ(w.windowTitle(), kTitle + " (dir.ssh)");
    EXPECT_FALSE(w.frEdit->isHidden());
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
}

// A file of which not one record reads as the kind opened, or whose title the box cannot
// hold whole, or a path that names no regular file: reported by the command, and the sample
// open before stays as it was.
TEST_F(MainFiles, FileOfAnotherKindChangesNothing)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(51);
    file.data.title = "River, bar";
    file.data.wt[21] = 2.5f;
    FillParameters(file, 2);
    Run(w.mnuFileOpenData, Put("river.sdh", DataFileText(file)));
    const SampleDoc before = w.doc;
    const QString caption = w.windowTitle();

    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01,\0\0\0\xc8\x08\x06\0\xff", 28);
    const std::string letter = "Dear Ann,\r\nthe samples came today.\r\nBest, Tom\r\n";
    std::string longTitle = DataFileText(file);
    longTitle.replace(1, 10, std::string(32768, 'T'));
    struct Case {
        QAction* command;
        const char* name;
        std::string text;
        QString message;
    };
    const Case cases[] = {
        {w.mnuFileOpenData, "picture.sdh", picture, "mnuFileOpenData error:\r\nThis file is not a data file."},
        {w.mnuFileOpenData, "picture.ssh", picture, "mnuFileOpenData error:\r\nThis file is not a spline file."},
        {w.mnuFileOpenSpline, "letter.ssf", letter, "mnuFileOpenSpline error:\r\nThis file is not a spline file."},
        {w.mnuFileOpenSpline, "letter.sdf", letter, "mnuFileOpenSpline error:\r\nThis file is not a data file."},
        {w.mnuFileOpenParam, "picture.par", picture, "mnuFileOpenParam error:\r\nThis file is not a parameter file."},
        {w.mnuFileOpenData, "long.sdh", longTitle,
         "mnuFileOpenData error:\r\nThe title of this file is longer than 32767 characters."},
    };
    // The one message, and the sample as it was.
    auto toldAndKept = [&](const QString& message) {
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, message);
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
        EXPECT_EQ(w.doc.data.wt, before.data.wt);
        EXPECT_EQ(w.doc.fit.npop, 2);
        EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
        EXPECT_EQ(w.doc.fit.trfine, before.fit.trfine);
        EXPECT_EQ(w.doc.data.datafile, before.data.datafile);
        EXPECT_EQ(w.edit().titleBox->text(), "River, bar");
        EXPECT_EQ(w.windowTitle(), caption);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        Run(c.command, Put(c.name, c.text));
        toldAndKept(c.message);
    }

    // A named pipe or a link to a device is not read, for it might never end. (A link to
    // /dev/zero is tried only once the link to /dev/null was refused, see NotRegularFiles.h.)
    const std::pair<QAction*, const char*> commands[] = {{w.mnuFileOpenData, "mnuFileOpenData"},
                                                         {w.mnuFileOpenSpline, "mnuFileOpenSpline"},
                                                         {w.mnuFileOpenParam, "mnuFileOpenParam"}};
    for (const char* kind : test::kNotRegularKinds) {
        for (const auto& [command, name] : commands) {
            for (const char* file : {"thing.sdh", "thing.ssf", "thing.par"}) {
                SCOPED_TRACE(std::string(name) + " " + file + " " + kind);
                const test::NotRegularFile thing((Folder() + file).toStdString(), kind);
                ASSERT_TRUE(thing.made());
                dialogs().clear();
                Run(command, Folder() + file);
                toldAndKept(QString(name) + " error:\r\nNot a regular file");
                if (HasFailure()) return;
            }
        }
    }
}

// A data file's model record with a count no sample can hold: the weights open, the count
// is reported as the parameter reader reports it, and the fit and the limits are not taken.
TEST_F(MainFiles, CountBeyondSixIsReported)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(26);
    file.data.wt[12] = 4;
    std::string text = DataFileText(file);
    const std::string model = "\r\n15,0\r\n0,0\r\n";
    text.replace(text.find(model), model.size(), "\r\n15,0\r\n3,9\r\n1,.5\r\n");
    Run(w.mnuFileOpenData, Put("nine.sdf", text));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "OpenFile error:\r\n\r\nThe number of subpopulations in this file (9) is not 0 to 6.");
    EXPECT_EQ(w.doc.data.wt[12], 4.0f);
    EXPECT_EQ(w.doc.fit.npop, 0);
    EXPECT_EQ(w.doc.fit.pmode[1], 0.0f);
    EXPECT_EQ(w.doc.fit.trcoarse, -10.0f);
    EXPECT_EQ(w.doc.fit.trfine, 15.0f);
    EXPECT_EQ(w.windowTitle(), kTitle + " (nine.sdf)");

    dialogs().clear();
    Run(w.mnuFileOpenParam, Put("nine.par", "3,9\r\n1,.5\r\n"));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuFileOpenParam error:\r\nThe number of subpopulations in this file (9) is not 0 to 6.");
    EXPECT_EQ(w.doc.fit.npop, 0);
    EXPECT_EQ(w.doc.fit.pmode[1], 0.0f);
}

// Texts of a data file written by an earlier version on Windows, in Windows-1252: they show as
// written, and Save As writes the file back byte for byte. A text beyond that code page is
// saved so that it reads back whole; a byte-order mark is no part of the title.
TEST_F(MainFiles, TextsOfEarlierVersionsShowAndSaveWhole)
{
    frmMain& w = main();
    SampleDoc file = GridDoc(26);
    file.data.wt[12] = 4;
    file.fit.imodel = 3;  // the model the edit view selects for a sample without one
    const std::string ascii = DataFileText(file);
    std::string text = ascii;
    text.replace(0, text.find("\r\n"), "\"K\xF6rnung\",\"Probe \xB5m\"");
    Run(w.mnuFileOpenData, Put("old.sdf", text));
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(w.edit().titleBox->text(), "Körnung");
    EXPECT_EQ(w.edit().sampleBox->text(), "Probe µm");
    Run(w.mnuFileSaveAsData, Folder() + "copy.sdf");
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(Read(Folder() + "copy.sdf"), text);

    w.edit().titleBox->setText("Ø 2 µm – 漢");
    Run(w.mnuFileSaveAsData, Folder() + "mixed.sdf");
    const std::string mixed = Read(Folder() + "mixed.sdf");
    EXPECT_EQ(mixed.substr(0, mixed.find("\r\n")), "\"Ø 2 µm – 漢\",\"Probe \xB5m\"");
    Run(w.mnuFileOpenData, Folder() + "mixed.sdf");
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(w.edit().titleBox->text(), "Ø 2 µm – 漢");
    EXPECT_EQ(w.edit().sampleBox->text(), "Probe µm");

    Run(w.mnuFileOpenData, Put("mark.sdf", "\xEF\xBB\xBF" + ascii));
    EXPECT_EQ(w.edit().titleBox->text(), "");
    Run(w.mnuFileSaveAsData, Folder() + "unmarked.sdf");
    EXPECT_EQ(Read(Folder() + "unmarked.sdf"), ascii);
}

// What the title and sample boxes hold is saved and reads back whole: double quotes, a comma
// and the longest text they take.
TEST_F(MainFiles, TitleAndSampleReadBackWhole)
{
    frmMain& w = main();
    NewSample(w.edit().opFull, {{12, 3}});
    const QString title = "Core 3, \"upper\" 5\" unit";
    const QString sample = QString(32766, 'S') + "\"";
    w.edit().titleBox->setText(title);
    w.edit().sampleBox->setText(sample);
    Run(w.mnuFileSaveAsData, Folder() + "core.sdf");
    Run(w.mnuFileOpenData, Folder() + "core.sdf");
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(w.edit().titleBox->text(), title);
    EXPECT_EQ(w.edit().sampleBox->text(), sample);
    EXPECT_EQ(w.doc.data.wt[12], 3.0f);
}

// Typing or pasting that would make a box's text longer than it holds is refused with a
// message; the text stays as it was. Up to the limit everything is taken.
TEST_F(MainFiles, TitleBoxesRefuseTextsTheyCannotHoldWhole)
{
    frmMain& w = main();
    NewSample(w.edit().opFull, {{12, 3}});
    struct Case {
        QLineEdit* box;
        const std::string* field;
        QString message;
    };
    const Case cases[] = {
        {w.edit().titleBox, &w.doc.data.title,
         "The title can hold at most 32767 characters; the text was left as it was."},
        {w.edit().sampleBox, &w.doc.data.sample,
         "The sample name can hold at most 32767 characters; the text was left as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setText("Short");
        c.box->end(false);
        dialogs().clear();
        QGuiApplication::clipboard()->setText(QString(32763, 'p'));
        c.box->paste();
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, c.message);
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialogs().last().title, kTitle);
        EXPECT_EQ(c.box->text(), "Short");
        EXPECT_EQ(*c.field, "Short");

        // One character less fills the box; a key typed then is refused too.
        QGuiApplication::clipboard()->setText(QString(32762, 'p'));
        c.box->paste();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(c.box->text().size(), 32767);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(c.box, &key);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs().shown().size(), 2u);
        EXPECT_EQ(c.box->text().size(), 32767);
        EXPECT_EQ(c.field->size(), 32767u);
    }
}


// ---- Unsaved changes ----

class UnsavedChanges : public MainFiles {
protected:
    // river.sdh opened, then a weight typed into its grid: a changed sample.
    QString OpenAndChange()
    {
        frmMain& w = main();
        SampleDoc file = GridDoc(51);
        file.data.title = "River";
        file.data.wt[21] = 2.5f;
        const QString path = Put("river.sdh", DataFileText(file));
        if (w.DocumentChanged()) dialogs().QueueAnswer(kAnswerNo);
        Run(w.mnuFileOpenData, path);
        EXPECT_FALSE(w.DocumentChanged());
        w.edit().gridData->ClickCell(22, 1);
        Enter(w.edit().txtEwt, "4");
        EXPECT_TRUE(w.DocumentChanged());
        dialogs().clear();
        files().clear();
        return path;
    }
};

// Open, New and Create Composite ask before a changed sample goes: Cancel keeps it and runs
// nothing, No goes on without saving, Yes saves it in place and goes on.
TEST_F(UnsavedChanges, AskedBeforeACommandReplacesTheSample)
{
    frmMain& w = main();
    struct Command {
        QAction* item;
        bool opensADialog;  // the command goes on with an open dialog (else New)
        int questionsBefore;  // the command's own questions before the one about saving
    };
    const Command commands[] = {
        {w.mnuFileOpenData, true, 0}, {w.mnuFileOpenSpline, true, 0}, {w.mnuFileNew, false, 0},
        {w.mnuFileCompNW, true, 0},   {w.mnuFileCompW, true, 1},
    };
    for (const Command& c : commands) {
        for (int answer : {int(kAnswerCancel), int(kAnswerNo), int(kAnswerYes)}) {
            SCOPED_TRACE(c.item->objectName().toStdString() + " answered " + std::to_string(answer));
            const QString path = OpenAndChange();
            const std::string before = Read(path);
            const std::string changed = DataFileText(w.doc);
            for (int q = 0; q < c.questionsBefore; ++q) dialogs().QueueAnswer(kAnswerYes);
            dialogs().QueueAnswer(answer);
            if (c.opensADialog && answer != kAnswerCancel) files().QueueCancel();  // its open dialog
            c.item->setEnabled(true);
            c.item->trigger();
            ASSERT_EQ(dialogs().shown().size(), size_t(c.questionsBefore + 1));
            const auto& q = dialogs().last();
            EXPECT_EQ(q.text, "Save the changes to river.sdh?");
            EXPECT_EQ(q.title, "Pexor Dunmor");
            EXPECT_EQ(q.icon, MsgIcon::Question);
            EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(Read(path), answer == kAnswerYes ? changed : before);
            const bool wentOn = answer != kAnswerCancel;
            if (c.opensADialog) {
                EXPECT_EQ(files().shown().size(), wentOn ? 1u : 0u);
            } else {
                EXPECT_EQ(w.doc.data.wtot == 0, wentOn);
            }
            if (!wentOn) {
                EXPECT_EQ(w.doc.data.wt[22], 4.0f);
            }
            EXPECT_EQ(files().pending(), 0u);
            files().clear();
        }
    }
}

// The close box and File > Exit ask too; a save that does not happen keeps the window open.
TEST_F(UnsavedChanges, AskedBeforeTheProgramEnds)
{
    frmMain& w = main();
    OpenAndChange();
    dialogs().QueueAnswer(kAnswerCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(services().settings, nullptr);

    // A new sample has no file: Yes asks for one, and cancelling that dialog keeps the window.
    dialogs().QueueAnswer(kAnswerNo);
    w.mnuFileNew->trigger();
    w.edit().gridData->ClickCell(20, 1);
    Enter(w.edit().txtEwt, "3");
    dialogs().clear();
    dialogs().QueueAnswer(kAnswerYes);
    files().QueueCancel();
    w.mnuExit->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Save the changes to the new file?");
    ASSERT_EQ(files().shown().size(), 1u);
    EXPECT_EQ(files().last().dialogTitle, "Save Data File");
    EXPECT_TRUE(w.isVisible());

    // Yes with a file chosen saves, then the program ends.
    const QString saved = Folder() + "new.sdh";
    dialogs().QueueAnswer(kAnswerYes);
    files().QueueAnswer(saved);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(services().settings, nullptr);
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(Read(saved), DataFileText(w.doc));
}

// What makes a sample changed, and what makes it unchanged again.
TEST_F(UnsavedChanges, WhatCountsAsAChange)
{
    frmMain& w = main();
    // Nothing asked at the start, after New, or on an opened sample looked at only.
    EXPECT_FALSE(w.DocumentChanged());
    w.mnuFileNew->trigger();
    w.edit().opFull->setChecked(true);  // another grid for an empty sample
    EXPECT_FALSE(w.DocumentChanged());
    const QString par = Put("two.par", ParameterFileText([] {
                                SampleDoc d;
                                FillParameters(d, 2);
                                return d;
                            }()));
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"weight typed",
         [&] {
             w.edit().gridData->ClickCell(23, 1);
             Enter(w.edit().txtEwt, "1.5");
         }},
        {"title typed", [&] { w.edit().titleBox->setText("Bar top"); }},
        {"sample typed", [&] { w.edit().sampleBox->setText("B7"); }},
        {"normalised", [&] { w.edit().cmd100->click(); }},
        {"weights cleared", [&] { w.edit().cmdClear->click(); }},
        {"parameter file opened", [&] { Run(w.mnuFileOpenParam, par); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const QString path = OpenAndChange();
        w.mnuFileSave->trigger();  // written in place, no dialog
        EXPECT_TRUE(files().shown().empty());
        EXPECT_EQ(Read(path), DataFileText(w.doc));
        EXPECT_FALSE(w.DocumentChanged());
        change();
        EXPECT_TRUE(w.DocumentChanged());
        dialogs().clear();
    }
    // A finished composite is a new sample, not saved yet.
    SampleDoc one = GridDoc(51);
    one.data.wt[20] = 5;
    files().QueueAnswer(Put("one.sdh", DataFileText(one)));
    files().QueueCancel();
    dialogs().QueueAnswer(kAnswerNo);
    w.mnuFileCompNW->trigger();
    EXPECT_EQ(w.doc.run.ncomp, 1);
    EXPECT_TRUE(w.DocumentChanged());
}

}  // namespace
