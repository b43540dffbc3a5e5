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

#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/FieldReader.h"
#include "common/SafeFile.h"
#include "frmMain_Fixture.h"
#include "platform/Chart.h"
#include "platform/FileDialog.h"
#include "platform/Twips.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {

const QString kQuestion = "Continue with set-up of WEIGHTED composite file?";

class CompositeTest : public test::MainWindowTest {
protected:
    // A data file of the given grid with weights base + i in class i.
    QString DataFile(const QString& name, int ndat, float base)
    {
        SampleDoc doc;
        if (ndat == 26) SetUpFullPhi(doc);
        else SetUpHalfPhi(doc);
        for (int i = 1; i <= ndat; ++i) doc.wt[i] = base + i;
        RebuildTotals(doc);
        doc.title = "Title " + name.toStdString();
        doc.sample = "S";
        const QString path = dataDir() + name;
        WriteDataFile(doc, path.toStdString());
        return path;
    }
    static float W(float base, int i) { return base + i; }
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
            EXPECT_NEAR(main().doc.wt[i], v / total * 100, 1e-4) << i;
            running += main().doc.wt[i];
            EXPECT_NEAR(main().doc.cumwt[i], running, 1e-3) << i;
        }
        EXPECT_NEAR(main().doc.wtot, 100, 1e-3);
    }
    // The texts and enabling of a finished composite of n files.
    void ExpectFinished(int n)
    {
        frmMain& w = main();
        EXPECT_EQ(w.edit().Text1->text(), "COMP");
        EXPECT_EQ(w.edit().Text2->text(), "Composite");
        EXPECT_EQ(w.edit().Text3->text(), "Sample");
        EXPECT_EQ(w.doc.title, "Composite");
        EXPECT_EQ(w.doc.sample, "Sample");
        EXPECT_EQ(w.composite().labComp->text(), QString("Composite of %1 samples").arg(n));
        EXPECT_TRUE(w.composite().labComp->isVisible());
        EXPECT_EQ(w.doc.ncomp, n);
        EXPECT_TRUE(w.mnuAnalyze->isEnabled());
        EXPECT_TRUE(w.edit().cmdEok->isEnabled());
        EXPECT_TRUE(FileMenuEnabled());
        EXPECT_FALSE(w.frWav->isVisible());
        EXPECT_FALSE(w.composite().txtSwt->isVisible());
        EXPECT_TRUE(w.frEdit->isVisible());
        EXPECT_EQ(w.edit().gridData->TextAt(1, 1), QString::fromStdString(Format(w.doc.wt[1], "0.000")));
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
    EXPECT_EQ(w.doc.answer, kAnswerYes);
    // Waiting for the first file's weight.
    EXPECT_EQ(files_.shown().size(), 1u);
    EXPECT_EQ(files_.last().dialogTitle, "Open Data File");
    EXPECT_EQ(files_.last().filter, "Data Files (*.sd*)|*.sd*");
    EXPECT_TRUE(files_.last().cancelError);
    EXPECT_TRUE(w.frWav->isVisible());
    EXPECT_TRUE(w.composite().Label15->isVisible());
    EXPECT_TRUE(w.composite().txtSwt->isVisible());
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf");
    EXPECT_FALSE(FileMenuEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.doc.ncomp, 0);
    EXPECT_EQ(w.DialogInitDir(), dataDir());

    files_.QueueAnswer(b);
    Weight("1");
    // The second dialog offers files of the kind read, in the first file's folder.
    EXPECT_EQ(files_.last().filter, "Full-Phi Data (*.sdf)|*.sdf");
    EXPECT_EQ(files_.last().fileName, "");
    EXPECT_EQ(w.doc.ncomp, 1);
    EXPECT_EQ(w.doc.ndat, 26);
    EXPECT_TRUE(w.edit().opFull->isChecked());
    EXPECT_EQ(w.doc.wtot, 0.0f);  // running sums only, until the composite is finished
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf");
    EXPECT_TRUE(w.composite().txtSwt->isVisible());
    EXPECT_EQ(w.composite().txtSwt->text(), "");
    EXPECT_FALSE(FileMenuEnabled());

    files_.QueueCancel();
    Weight("3");
    ExpectComposite({{0, 1}, {10, 3}}, 26);
    ExpectFinished(2);
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdf=1.00   b.sdf=3.00   ");
    EXPECT_EQ(w.doc.complist, "a.sdf=1.00   b.sdf=3.00   ");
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
    EXPECT_EQ(w.doc.ndat, 51);
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    ExpectComposite({{2, 1}, {5, 1}}, 51);
    ExpectFinished(2);
    EXPECT_EQ(w.composite().txtCfile->toPlainText(), "a.sdh   b.dat   ");
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    // The class labels come from the files.
    EXPECT_EQ(w.doc.phi[51], 15.0f);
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
    EXPECT_EQ(w.edit().Text2->text(), "Composite");
    EXPECT_EQ(w.composite().labComp->text(), "Composite of 1 samples");
    EXPECT_EQ(w.doc.wtot, 0.0f);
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
    // The weights read so far stay as running sums; the view shows the empty sample.
    EXPECT_EQ(w.doc.wtot, 0.0f);
    EXPECT_EQ(w.doc.wt[1], 1.0f + 1.0f);
    EXPECT_TRUE(w.frEdit->isVisible());
    EXPECT_EQ(w.edit().gridData->TextAt(1, 1), "");
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());

    // A file that cannot be opened is reported without the hint.
    dialogs().clear();
    files_.QueueAnswer(dataDir() + "gone.sdf");  // the open dialog takes any name here
    w.mnuFileCompNW->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "CompData error: File not found");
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
    w.doc.wt[3] = 4;
    RebuildTotals(w.doc);
    dialogs().QueueAnswer(kAnswerNo);
    w.mnuFileCompW->trigger();
    EXPECT_EQ(w.doc.answer, kAnswerNo);
    EXPECT_TRUE(files_.shown().empty());
    EXPECT_EQ(w.doc.wtot, 4.0f);
    EXPECT_TRUE(FileMenuEnabled());
    // The first dialog cancelled: the reset document with the title picture showing. The
    // weights put in above are not kept (the question about them answered No).
    dialogs().QueueAnswer(kAnswerNo);
    for (QAction* item : {w.mnuFileCompNW, w.mnuFileCompW}) {
        files_.QueueCancel();
        item->trigger();
        EXPECT_EQ(w.doc.ndat, 0);
        EXPECT_EQ(w.doc.wtot, 0.0f);
        EXPECT_EQ(w.doc.ncomp, 0);
        EXPECT_FALSE(w.frEdit->isVisible());
        EXPECT_FALSE(w.frCalc->isVisible());
        EXPECT_FALSE(w.frWav->isVisible());
        EXPECT_TRUE(w.Image1->isVisible());
        EXPECT_TRUE(FileMenuEnabled());
        EXPECT_FALSE(w.mnuFileSave->isEnabled());
        EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    }
    ASSERT_EQ(dialogs().shown().size(), 3u);  // the three questions, no error
    EXPECT_EQ(dialogs().shown()[1].text, "Save the changes to the new file?");
}

TEST_F(CompositeTest, ListPlacedOverTheHistogram)
{
    frmMain& w = Start();
    w.activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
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
    EXPECT_EQ(w.composite().Label15->text(), "Enter file weight:");
    files_.QueueCancel();
    Weight("1.5");
    ExpectFinished(1);
}

}  // namespace
