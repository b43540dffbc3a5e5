// File > Create Composite: the loop of open dialogs, the weight box, the list, the finished
// composite and the failures.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMenuBar>
#include <QCheckBox>
#include <QtTest/QTest>

#include "TestDocs.h"
#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/FieldReader.h"
#include "common/SafeFile.h"
#include "frmMain_Fixture.h"
#include "platform/Chart.h"
#include "ScriptedFileDialogs.h"
#include "platform/Twips.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/Histogram.h"

using namespace dunmor;

namespace {

const QString kQuestion = "Continue with set-up of WEIGHTED composite file?";

class CompositeTest : public test::MainWindowTest {
protected:
    // A data file of the given grid with weights base + i in class i.
    QString DataFile(const QString& name, int ndat, float base)
    {
        SampleDoc doc = test::GridDoc(ndat);
        for (int i = 1; i <= ndat; ++i) doc.data.wt[i] = base + i;
        RebuildTotals(doc);
        doc.data.title = "Title " + name.toStdString();
        doc.data.sample = "S";
        const QString path = dataDir() + name;
        WriteDataFile(doc, path.toStdString());
        return path;
    }
    static float W(float base, int i) { return base + i; }
    // A full-phi data file with the given weights from class 11 (phi 0) on.
    QString Classes(const QString& name, std::initializer_list<float> weights)
    {
        SampleDoc doc;
        SetUpFullPhi(doc);
        int i = 11;
        for (float w : weights) doc.data.wt[i++] = w;
        RebuildTotals(doc);
        doc.data.title = "Title " + name.toStdString();
        const QString path = dataDir() + name;
        WriteDataFile(doc, path.toStdString());
        return path;
    }
    // The window shown and active, so that clicks and typed keys reach it as a user's do.
    frmMain& StartActive()
    {
        frmMain& w = Start();
        w.activateWindow();
        QApplication::processEvents();
        if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
        return w;
    }
    // Keys typed as a user types them: to the control that has the focus.
    static void Type(const QString& text, bool enter)
    {
        QWidget* const focus = nullptr;
        QTest::keyClicks(focus, text);
        if (enter) QTest::keyClick(focus, Qt::Key_Return);
    }
    // The histogram as drawn from the document as it stands.
    void ExpectHistogramOfDocument()
    {
        frmMain& w = main();
        const PlotDescription drawn = w.graphDat->Plot();
        EXPECT_EQ(drawn,
                  HistogramPlot(w.doc, w.graphDat->WidthTwips(), w.edit().chkGrid->isChecked(),
                                (w.edit().titleBox->text() + ": " + w.edit().sampleBox->text()).toStdString()));
        EXPECT_EQ(QString::fromStdString(drawn.labels.at(0).value_or("")).trimmed(),
                  QString::fromStdString(Format(w.doc.show.phiorg, "0")));
    }
    void Weight(const QString& text)
    {
        main().composite().txtSwt->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(main().composite().txtSwt, &press);
    }
    bool FileMenuEnabled() { return frmMain::MenuEnabled(main().mnuFile); }
    // The composite expected from weights base + i of each file times its multiplier.
    void ExpectComposite(std::initializer_list<std::pair<float, float>> parts, int ndat)
    {
        double total = 0;
        for (int i = 1; i <= ndat; ++i)
            for (auto [base, m] : parts) total += W(base, i) * m;
        double running = 0;
        for (int i = 1; i <= ndat; ++i) {
            double v = 0;
            for (auto [base, m] : parts) v += W(base, i) * m;
            EXPECT_NEAR(main().doc.data.wt[i], v / total * 100, 1e-4) << i;
            running += main().doc.data.wt[i];
            EXPECT_NEAR(main().doc.data.cumwt[i], running, 1e-3) << i;
        }
        EXPECT_NEAR(main().doc.data.wtot, 100, 1e-3);
    }
    // The texts and enabling of a finished composite of n files.
    void ExpectFinished(int n)
    {
        frmMain& w = main();
        EXPECT_EQ(w.edit().fileNameBox->text(), "COMP");
        EXPECT_EQ(w.edit().titleBox->text(), "Composite");
        EXPECT_EQ(w.edit().sampleBox->text(), "Sample");
        EXPECT_EQ(w.doc.data.title, "Composite");
        EXPECT_EQ(w.doc.data.sample, "Sample");
        EXPECT_EQ(w.composite().labComp->text(), QString("Composite of %1 samples").arg(n));
        EXPECT_TRUE(w.composite().labComp->isVisible());
        EXPECT_EQ(w.doc.run.ncomp, n);
        EXPECT_TRUE(w.mnuAnalyze->isEnabled());
        EXPECT_TRUE(w.edit().cmdEok->isEnabled());
        EXPECT_TRUE(FileMenuEnabled());
        EXPECT_FALSE(w.frWav->isVisible());
        EXPECT_FALSE(w.composite().txtSwt->isVisible());
        EXPECT_TRUE(w.frEdit->isVisible());
        EXPECT_EQ(w.edit().gridData->TextAt(1, 1), QString::fromStdString(Format(w.doc.data.wt[1], "0.000")));
        EXPECT_EQ(w.edit().labTotal->text(), "Total: 100.000 Wt%");
    }

    ScriptedFileDialogs files_{services()};
};

TEST_F(CompositeTest, WeightedOneAndThree)
{
    frmMain& w = Start();
    const QString a = DataFile("a.sdf", 26, 0), b = DataFile("b.sdf", 26, 10);
    files_.QueueAnswer(a);
    w.mnuFileCompW->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, kQuestion);
    EXPECT_EQ(dialogs().last().title, "Dunmor");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Question);
    EXPECT_EQ(dialogs().last().buttons, MsgButtons::YesNo);
    // Answered Yes (the box's first button): the set-up goes on, waiting for the first file's
    // weight.
    EXPECT_EQ(files_.shown().size(), 1u);
    EXPECT_EQ(files_.last().dialogTitle, "Open Data File");
    EXPECT_EQ(files_.last().filter, "Data Files (*.sd*)|*.sd*");
    EXPECT_TRUE(files_.last().cancelError);
    EXPECT_TRUE(w.frWav->isVisible());
    EXPECT_TRUE(w.composite().fileWeightLabel->isVisible());
    EXPECT_TRUE(w.composite().txtSwt->isVisible());
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf");
    EXPECT_FALSE(FileMenuEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.doc.run.ncomp, 0);
    EXPECT_EQ(w.DialogInitDir(), dataDir());

    files_.QueueAnswer(b);
    Weight("1");
    // The second dialog offers files of the kind read, in the first file's folder.
    EXPECT_EQ(files_.last().filter, "Full-Phi Data (*.sdf)|*.sdf");
    EXPECT_EQ(files_.last().fileName, "");
    EXPECT_EQ(w.doc.run.ncomp, 1);
    EXPECT_EQ(w.doc.data.ndat, 26);
    EXPECT_TRUE(w.edit().opFull->isChecked());
    EXPECT_EQ(w.doc.data.wtot, 0.0f);  // running sums only, until the composite is finished
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf");
    EXPECT_TRUE(w.composite().txtSwt->isVisible());
    EXPECT_EQ(w.composite().txtSwt->text(), "");
    EXPECT_FALSE(FileMenuEnabled());

    files_.QueueCancel();
    Weight("3");
    ExpectComposite({{0, 1}, {10, 3}}, 26);
    ExpectFinished(2);
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf=3.00   ");
    EXPECT_EQ(w.doc.run.complist, "a.sdf=1.00   b.sdf=3.00   ");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

TEST_F(CompositeTest, NonWeightedHalfPhiWhateverTheExtension)
{
    frmMain& w = Start();
    files_.QueueAnswer(DataFile("a.sdh", 51, 2));
    files_.QueueAnswer(DataFile("b.dat", 51, 5));  // not ".sdf": half phi
    files_.QueueCancel();
    w.mnuFileCompNW->trigger();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(files_.shown().size(), 3u);
    EXPECT_EQ(files_.shown()[1].filter, "Half-Phi Data (*.sdh)|*.sdh");
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    ExpectComposite({{2, 1}, {5, 1}}, 51);
    ExpectFinished(2);
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdh   b.dat   ");
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    // The class labels come from the files.
    EXPECT_EQ(w.doc.data.phi[51], 15.0f);
}

TEST_F(CompositeTest, WeightOfZeroOrNoNumberAddsNothing)
{
    frmMain& w = Start();
    files_.QueueAnswer(DataFile("a.sdf", 26, 1));
    w.mnuFileCompW->trigger();
    files_.QueueAnswer(DataFile("b.sdf", 26, 50));
    Weight("2");
    files_.QueueAnswer(DataFile("c.sdf", 26, 70));
    Weight("0");
    files_.QueueCancel();
    Weight("heavy");
    ExpectComposite({{1, 2}}, 26);
    ExpectFinished(3);
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=2.00   b.sdf=0.00   c.sdf=0.00   ");
}

TEST_F(CompositeTest, EveryWeightZero)
{
    // The sum of 0 cannot be normalised: the other finishing steps run, then the report.
    frmMain& w = Start();
    files_.QueueAnswer(DataFile("a.sdf", 26, 1));
    w.mnuFileCompW->trigger();
    files_.QueueCancel();
    Weight("0");
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "CompData error: Division by zero");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, kProgramTitle);
    EXPECT_EQ(w.edit().titleBox->text(), "Composite");
    EXPECT_EQ(w.composite().labComp->text(), "Composite of 1 samples");
    EXPECT_EQ(w.doc.data.wtot, 0.0f);
    EXPECT_TRUE(FileMenuEnabled());
    EXPECT_FALSE(w.frWav->isVisible());
}

TEST_F(CompositeTest, EarlierLayoutFileStopsTheSetUp)
{
    frmMain& w = Start();
    const QString old = dataDir() + "old.sdf";
    WriteWholeFile(old.toStdString(), "\"Old\",\"S\"\r\n-10,1\r\n-9,2\r\n-8,3\r\n");
    files_.QueueAnswer(DataFile("a.sdf", 26, 0));
    files_.QueueAnswer(old);
    w.mnuFileCompNW->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "CompData error: Input past end of file\r\nData file likely of old format.\r\n"
                                     "Correct it by opening it and the saving it.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(files_.shown().size(), 2u);  // no further dialog
    EXPECT_TRUE(FileMenuEnabled());
    EXPECT_FALSE(w.frWav->isVisible());
    EXPECT_FALSE(w.composite().labComp->isVisible());
    // What the set-up read is dropped: the document is the empty sample the view shows, with
    // the labels of its grid and neither weights nor texts of the files.
    EXPECT_EQ(w.doc.data.wtot, 0.0f);
    for (int i = 1; i <= 26; ++i) {
        EXPECT_EQ(w.doc.data.wt[i], 0.0f) << i;
        EXPECT_EQ(w.doc.data.phi[i], -11.0f + i) << i;
    }
    EXPECT_EQ(w.doc.data.title, "");
    EXPECT_EQ(w.doc.data.sample, "");
    EXPECT_TRUE(w.frEdit->isVisible());
    EXPECT_TRUE(w.frEdit->isEnabled());
    EXPECT_EQ(w.edit().gridData->TextAt(1, 1), "");
    ExpectHistogramOfDocument();
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());

    // A file that cannot be opened is reported without the hint.
    dialogs().clear();
    files_.QueueAnswer(dataDir() + "gone.sdf");  // the open dialog takes any name here
    w.mnuFileCompNW->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "CompData error: File not found");
}

// A file that is not a data file, in either set-up: refused as soon as it is chosen, as
// opening it would refuse it; the composite so far stays and the next dialog follows. The
// finished composite holds the data files alone, and the window shows and Save writes it.
TEST_F(CompositeTest, FileThatIsNotADataFileRefused)
{
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01,\0\0\0\xc8\x08\x06\0\xff", 28);
    const std::string letter = "Dear Ann,\r\nthe samples came today.\r\nBest, Tom\r\n";
    struct Case {
        const char* name;
        const std::string* text;
        bool weighted;
    };
    const Case cases[] = {
        {"picture.sdf", &picture, false},
        {"picture.sdf", &picture, true},
        {"letter.sdf", &letter, false},
        {"letter.sdf", &letter, true},
    };
    frmMain& w = Start();
    const QString a = DataFile("a.sdf", 26, 0), b = DataFile("b.sdf", 26, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.weighted ? " weighted" : " non-weighted"));
        const QString bad = dataDir() + c.name;
        WriteWholeFile(bad.toStdString(), *c.text);
        dialogs().clear();
        files_.clear();
        files_.QueueAnswer(a);
        if (c.weighted) {
            w.mnuFileCompW->trigger();
            files_.QueueAnswer(bad);
            files_.QueueAnswer(b);
            Weight("1");
            files_.QueueCancel();
            Weight("3");
        } else {
            files_.QueueAnswer(bad);
            files_.QueueAnswer(b);
            files_.QueueCancel();
            w.mnuFileCompNW->trigger();
        }
        ASSERT_FALSE(dialogs().shown().empty());
        const auto refusal = std::find_if(dialogs().shown().begin(), dialogs().shown().end(),
                                          [](const auto& m) { return m.text.startsWith("CompData"); });
        ASSERT_NE(refusal, dialogs().shown().end());
        EXPECT_EQ(refusal->text, "CompData error: This file is not a data file.");
        EXPECT_EQ(refusal->icon, MsgIcon::Information);
        EXPECT_EQ(refusal->title, kProgramTitle);
        EXPECT_EQ(files_.shown().size(), 4u);
        ExpectComposite({{0, 1}, {10, c.weighted ? 3.0f : 1.0f}}, 26);
        ExpectFinished(2);
        EXPECT_EQ(w.composite().txtCfile->toPlainText(), c.weighted ? "a.sdf=1.00   b.sdf=3.00   " : "a.sdf   b.sdf   ");
        for (int i = 1; i <= 26; ++i) {
            EXPECT_EQ(w.doc.data.phi[i], -11.0f + i) << i;
            EXPECT_EQ(w.edit().gridData->TextAt(i, 1), QString::fromStdString(Format(w.doc.data.wt[i], "0.000"))) << i;
        }
        ExpectHistogramOfDocument();

        // Saved, the file holds the composite as shown, nothing of the refused file.
        const QString saved = dataDir() + "saved.sdf";
        files_.QueueAnswer(saved);
        w.mnuFileSaveAsData->trigger();
        const std::string written = ReadWholeFile(saved.toStdString());
        EXPECT_EQ(written, DataFileText(w.doc));
        EXPECT_EQ(written.substr(0, 20), "\"Composite\",\"Sample\"");
    }
}

TEST_F(CompositeTest, FileOfAnotherGridRefused)
{
    frmMain& w = Start();
    files_.QueueAnswer(DataFile("a.sdf", 26, 0));
    w.mnuFileCompW->trigger();
    files_.QueueAnswer(DataFile("h.sdh", 51, 0));  // typed past the filter
    files_.QueueAnswer(DataFile("b.sdf", 26, 4));
    Weight("1");
    // Refused before its weight is asked; the next dialog follows at once.
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "h.sdh is a half-phi data file and cannot be added to a composite of full-phi data.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(files_.shown().size(), 3u);
    EXPECT_EQ(files_.last().fileName, "");
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf");
    files_.QueueCancel();
    Weight("1");
    ExpectComposite({{0, 1}, {4, 1}}, 26);
    ExpectFinished(2);
}

TEST_F(CompositeTest, FirstDialogCancelledOrQuestionDeclined)
{
    frmMain& w = Start();
    // Declined: nothing is reset.
    w.edit().opHalf->setChecked(true);
    w.doc.data.wt[3] = 4;
    RebuildTotals(w.doc);
    dialogs().QueueAnswer(kAnswerNo);
    w.mnuFileCompW->trigger();
    EXPECT_EQ(dialogs().pendingAnswers(), 0u);  // the No was taken
    EXPECT_TRUE(files_.shown().empty());
    EXPECT_EQ(w.doc.data.wtot, 4.0f);
    EXPECT_TRUE(FileMenuEnabled());
    // The first dialog cancelled: the reset document with the title picture showing. The
    // weights put in above are not kept (the question about them answered No).
    dialogs().QueueAnswer(kAnswerNo);
    for (QAction* item : {w.mnuFileCompNW, w.mnuFileCompW}) {
        files_.QueueCancel();
        item->trigger();
        EXPECT_EQ(w.doc.data.ndat, 0);
        EXPECT_EQ(w.doc.data.wtot, 0.0f);
        EXPECT_EQ(w.doc.run.ncomp, 0);
        EXPECT_FALSE(w.frEdit->isVisible());
        EXPECT_FALSE(w.frCalc->isVisible());
        EXPECT_FALSE(w.frWav->isVisible());
        EXPECT_TRUE(w.titlePicture->isVisible());
        EXPECT_TRUE(FileMenuEnabled());
        EXPECT_FALSE(w.mnuFileSave->isEnabled());
        EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    }
    ASSERT_EQ(dialogs().shown().size(), 3u);  // the three questions, no error
    EXPECT_EQ(dialogs().shown()[1].text, "Save the changes to the new file?");
}

TEST_F(CompositeTest, ListPlacedOverTheHistogram)
{
    frmMain& w = StartActive();
    files_.QueueAnswer(DataFile("a.sdf", 26, 0));
    w.mnuFileCompW->trigger();
    const QRect chart = w.graphDat->geometry().translated(w.frEdit->pos());
    const QRect list = w.frWav->geometry();
    EXPECT_NEAR(list.center().x(), chart.center().x(), 2);
    EXPECT_NEAR(chart.bottom() - list.bottom(), TwipsToPixelsY(240), 2);
    EXPECT_TRUE(w.frWav->isVisible());
    EXPECT_TRUE(w.composite().txtSwt->hasFocus());
    EXPECT_EQ(w.composite().txtSwt->toolTip(), "Enter wieght value for sample");
    EXPECT_EQ(w.composite().txtCfile->toolTip(), "Sample files included in composite distribution");
    EXPECT_EQ(w.composite().fileWeightLabel->text(), "Enter file weight:");
    files_.QueueCancel();
    Weight("1.5");
    ExpectFinished(1);
}

// While the weighted set-up waits for a file's weight, the window takes no input but the weight
// box: the grid, the edit view's weight box, Analyze (button, menu and its key) and the menus
// do nothing, and the keys typed go to the file weight box.
TEST_F(CompositeTest, WindowTakesNoInputDuringTheSetUp)
{
    frmMain& w = StartActive();
    EditView& e = w.edit();
    files_.QueueAnswer(Classes("a.sdf", {2, 3, 4, 5}));
    w.mnuFileCompW->trigger();
    files_.QueueAnswer(Classes("b.sdf", {0, 1, 1, 2}));
    Weight("1");
    ASSERT_TRUE(e.gridData->isVisible());  // the grid of the file read, waiting for b's weight

    // A click on a class of the grid, one into the edit view's weight box, and a weight typed.
    files_.QueueAnswer(Classes("c.sdf", {0, 1, 1, 3}));
    e.gridData->ClickCell(12, 1);
    QTest::mouseClick(e.txtEwt, Qt::LeftButton, Qt::NoModifier, e.txtEwt->rect().center());
    Type("2", true);
    EXPECT_EQ(e.txtEwt->text(), "");
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf=2.00   c.sdf");
    EXPECT_TRUE(w.composite().txtSwt->hasFocus());
    // Analyze, by its button, its entry in the bar and its key; and the other menus.
    QTest::mouseClick(e.cmdEok, Qt::LeftButton, Qt::NoModifier, e.cmdEok->rect().center());
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(w.mnuAnalyze).center());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(w.mnuEdit->menuAction()).center());
    for (Qt::Key key : {Qt::Key_A, Qt::Key_E, Qt::Key_H}) QTest::keyClick(static_cast<QWidget*>(nullptr), key, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_FALSE(w.frCalc->isVisible());
    EXPECT_TRUE(w.frEdit->isVisible());
    EXPECT_EQ(dialogs().shown().size(), 1u);  // the set-up's question alone
    EXPECT_EQ(w.doc.data.wtot, 0.0f);
    EXPECT_EQ(w.doc.run.ncomp, 2);

    files_.QueueCancel();
    Weight("2");
    ExpectFinished(3);
    const char* expected[] = {"6.25", "21.88", "25.00", "46.88"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Format(w.doc.data.wt[11 + k], "0.00"), expected[k]) << k;
    // The window takes input again: a weight typed into the edit view is stored.
    EXPECT_TRUE(e.txtEwt->hasFocus());
    Type("0", true);
    EXPECT_EQ(w.doc.data.wt[1], 0.0f);
    EXPECT_EQ(e.gridData->TextAt(1, 1), "0.000");
    EXPECT_EQ(e.gridData->SelStartRow(), 2);
}

// After either composite the options are those of an opened data file: the sample is not
// re-entered on millimetre sieves nor net of a tare file, and it can be analysed and copied.
TEST_F(CompositeTest, OptionsAfterAComposite)
{
    frmMain& w = StartActive();
    EditView& e = w.edit();
    for (bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted" : "non-weighted");
        files_.QueueAnswer(DataFile("a.sdf", 26, 0));
        if (weighted) {
            dialogs().QueueAnswer(kAnswerYes);
            dialogs().QueueAnswer(kAnswerNo);  // the composite before is not saved
            w.mnuFileCompW->trigger();
            files_.QueueCancel();
            Weight("1");
        } else {
            files_.QueueCancel();
            w.mnuFileCompNW->trigger();
        }
        ExpectFinished(1);
        const SampleDoc before = w.doc;
        QTest::mouseClick(e.opNon, Qt::LeftButton, Qt::NoModifier, e.opNon->rect().center());
        QTest::mouseClick(e.chkTare, Qt::LeftButton, Qt::NoModifier, e.chkTare->rect().center());
        EXPECT_TRUE(e.opFull->isChecked());
        EXPECT_FALSE(e.opNon->isChecked());
        EXPECT_FALSE(e.chkTare->isChecked());
        EXPECT_EQ(w.doc.data.phi, before.data.phi);
        EXPECT_EQ(w.doc.data.wt, before.data.wt);
        EXPECT_EQ(w.doc.data.ndat, 26);
        EXPECT_TRUE(w.mnuFileCopy->isEnabled());
        EXPECT_EQ(w.mnuFileSave->isEnabled(), weighted);
    }
}

}  // namespace

// Closing the window while a weighted set-up waits for a weight ends the set-up first, as a
// cancelled dialog does: what is asked about and saved is the composite of the files taken,
// never the running sums under the last file's title.
TEST_F(CompositeTest, ClosingWhileAWeightIsAwaitedSavesTheComposite)
{
    frmMain& w = StartActive();
    files_.QueueAnswer(DataFile("a.sdf", 26, 0));
    w.mnuFileCompW->trigger();
    files_.QueueAnswer(DataFile("b.sdf", 26, 10));
    Weight("1");
    ASSERT_TRUE(w.composite().txtSwt->isVisible());  // waiting for b's weight

    dialogs().QueueAnswer(kAnswerCancel);
    w.close();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "Save the changes to COMP?");
    EXPECT_TRUE(w.isVisible());
    ExpectComposite({{0, 1}}, 26);
    ExpectFinished(1);

    const QString saved = dataDir() + "comp.sdf";
    dialogs().QueueAnswer(kAnswerYes);
    files_.QueueAnswer(saved);
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(QFile::exists(saved));
    const std::string written = ReadWholeFile(saved.toStdString());
    EXPECT_EQ(written, DataFileText(w.doc));
    EXPECT_EQ(written.rfind("\"Composite\",\"Sample\"\r\n", 0), 0u);
}
