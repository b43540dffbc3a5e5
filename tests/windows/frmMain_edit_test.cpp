// The edit view of the main window: grid, histogram and read-out, the coarse-bin spinner,
// weight entry with tare and millimetre sieves, normalising and the buttons of the view.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "common/ErrorReport.h"
#include "common/Format.h"
#include "frmMain_Fixture.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/Twips.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {

const QString kQuestion = "Do you wish to normalize your data (recommended)?";

class EditView : public test::MainWindowTest {
protected:
    // A started window with an empty sample of the given class option selected.
    frmMain& Open(const char* option = "opHalf")
    {
        frmMain& w = Start();
        find<QRadioButton>(&w, option)->setChecked(true);
        return w;
    }
    // Enter in a text box, as typed.
    static void Enter(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    }
    // A weight typed for grid row r.
    void Store(int r, const QString& text)
    {
        main().edit().gridData->ClickCell(r, 1);
        Enter(main().edit().txtEwt, text);
    }
    QString Cell(int r) const { return const_cast<EditView*>(this)->main().edit().gridData->TextAt(r, 1); }
    // Weights put straight into the document, with the totals rebuilt.
    void SetWeights(std::initializer_list<std::pair<int, float>> weights)
    {
        for (auto [i, w] : weights) main().doc.data.wt[i] = w;
        RebuildTotals(main().doc);
    }
    QString Label(int point)
    {
        return QString::fromStdString(main().graphDat->Plot().labels.at(point - 1).value_or(""));
    }
    // Moves the pointer over the histogram to the given phi.
    void PointAt(double phicur)
    {
        frmMain& w = main();
        const double W = w.graphDat->WidthTwips();
        const double left = (W - 7575) * 0.075 + 1155, right = W - 610 - (W - 7575) * 0.08;
        const double r =
            w.doc.data.ndat == 51 ? (phicur - w.doc.show.phiorg + 0.5) / 15.5 : (phicur - w.doc.show.phiorg + 1) / 16;
        w.edit().graphDat_MouseMove(0, 0, static_cast<float>(left + r * (right - left)), 1000);
    }
};

TEST_F(EditView, HalfAndFullPhiGridAndBars)
{
    struct Case {
        const char* option;
        int rows, bars, colour;
    };
    frmMain& w = Start();
    for (const Case c : {Case{"opHalf", 52, 31, 10}, Case{"opFull", 27, 16, 12}}) {
        SCOPED_TRACE(c.option);
        find<QRadioButton>(&w, c.option)->setChecked(true);
        EXPECT_TRUE(w.frEdit->isVisible());
        EXPECT_TRUE(w.edit().gridData->isVisible());
        EXPECT_TRUE(w.graphDat->isVisible());
        EXPECT_EQ(w.edit().gridData->Rows(), c.rows);
        EXPECT_EQ(w.edit().gridData->TextAt(0, 0), "Phi ");
        EXPECT_EQ(w.edit().gridData->TextAt(0, 1), "Wt ");
        EXPECT_EQ(w.edit().gridData->TextAt(1, 0), "-10.0");
        EXPECT_EQ(w.edit().gridData->TextAt(c.rows - 1, 0), "15.0");
        EXPECT_EQ(w.edit().gridData->FixedAlignment(0), 1);
        EXPECT_EQ(w.edit().gridData->ColAlignment(1), 1);
        // No data yet: blank weights, a total of 0 and every bar at 0.
        for (int r = 1; r < c.rows; ++r) EXPECT_EQ(Cell(r), "") << r;
        EXPECT_EQ(w.edit().labTotal->text(), "Total: 0.000 Wt%");
        EXPECT_TRUE(w.edit().labTotal->isVisible());
        EXPECT_TRUE(w.edit().cmd100->isVisible());
        EXPECT_TRUE(w.edit().txtEwt->isVisible());
        EXPECT_FALSE(w.edit().frNon->isVisible());
        EXPECT_EQ(w.graphDat->Plot().Points(), c.bars);
        EXPECT_TRUE(w.graphDat->Plot().bars);
        EXPECT_EQ(w.graphDat->Plot().grid, GridLines::Both);
        w.edit().chkGrid->setChecked(false);
        EXPECT_EQ(w.graphDat->Plot().grid, GridLines::None);
        w.edit().chkGrid->setChecked(true);
        ASSERT_EQ(w.graphDat->Plot().sets.size(), 1u);
        EXPECT_EQ(w.graphDat->Plot().sets[0].values, std::vector<float>(c.bars, 0.0f));
        EXPECT_EQ(w.graphDat->Plot().sets[0].colour, c.colour);
        EXPECT_EQ(w.edit().gridData->SelStartRow(), 1);
        EXPECT_EQ(w.doc.fit.imodel, 3);
        EXPECT_TRUE(w.mnuFileOpenParam->isEnabled());
        EXPECT_FALSE(w.mnuEditData->isEnabled());
    }
}

// A vertical scroll bar while the grid is lower than all its rows need.
TEST_F(EditView, GridScrollBarByHeight)
{
    struct Case {
        const char* option;
        int heightTwips, bars;
    };
    frmMain& w = Start();
    for (const Case c : {Case{"opHalf", 12000, 2}, Case{"opHalf", 12700, 0}, Case{"opFull", 6000, 2},
                         Case{"opFull", 6600, 0}}) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.heightTwips));
        find<QRadioButton>(&w, c.option)->setChecked(true);
        w.edit().gridData->SetHeight(c.heightTwips);
        w.Refresh(kTable);
        EXPECT_EQ(w.edit().gridData->ScrollBars(), c.bars);
    }
}

// Labels of the histogram: the coarse bin first, a run of blanks that grows with the width,
// every second label on a half-phi chart and a narrow full-phi chart.
TEST_F(EditView, HistogramLabelsFollowWidth)
{
    struct Case {
        const char* option;
        int widthTwips, labelEvery, blanks;
    };
    const Case cases[] = {
        {"opHalf", 7575, 2, 0},  {"opHalf", 10500, 2, 1}, {"opHalf", 12500, 2, 2}, {"opHalf", 16500, 2, 4},
        {"opFull", 7575, 2, 2},  {"opFull", 9500, 1, 2},  {"opFull", 11000, 1, 3}, {"opFull", 13000, 1, 5},
        {"opFull", 16500, 1, 7},
    };
    frmMain& w = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.widthTwips));
        find<QRadioButton>(&w, c.option)->setChecked(true);
        w.graphDat->resize(TwipsToPixelsX(c.widthTwips), w.graphDat->height());
        w.Refresh(kHistogram);
        const int W = static_cast<int>(std::lround(w.graphDat->WidthTwips()));
        ASSERT_NEAR(W, c.widthTwips, 15);
        EXPECT_EQ(w.graphDat->Plot().labelEvery, c.labelEvery);
        const QString lead(c.blanks, ' ');
        EXPECT_EQ(Label(1), lead + "-5");  // the coarse bin of the label "-5.0"
        if (w.doc.data.ndat == 51) {
            EXPECT_EQ(Label(2), lead + "-5");  // phi -4.5 in "0", the half away from zero
            EXPECT_EQ(Label(3), lead + "-4");
            EXPECT_EQ(Label(31), lead + "10");
        } else {
            EXPECT_EQ(Label(2), lead + "-4");
            EXPECT_EQ(Label(16), lead + "10");
        }
    }
}

TEST_F(EditView, StandardEntryStoresAndMovesOn)
{
    frmMain& w = Open();
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    w.edit().gridData->ClickCell(11, 1);
    EXPECT_EQ(w.edit().txtEwt->text(), "0.000");
    EXPECT_EQ(w.edit().txtEwt->selectedText(), "0.000");

    // Other keys reach the box; Enter is taken by the entry and never reaches it.
    int returns = 0;
    QObject::connect(w.edit().txtEwt, &QLineEdit::returnPressed, [&returns] { ++returns; });
    w.edit().txtEwt->setText("12.");
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(w.edit().txtEwt, &five);
    ASSERT_EQ(w.edit().txtEwt->text(), "12.5");
    Enter(w.edit().txtEwt, "12.5");
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(w.doc.data.wt[11], 12.5f);
    EXPECT_EQ(w.doc.data.wtot, 12.5f);
    EXPECT_EQ(w.doc.data.cumwt[11], 12.5f);
    EXPECT_EQ(w.doc.data.cumwt[51], 12.5f);
    EXPECT_EQ(Cell(11), "12.500");
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 12.500 Wt%");
    EXPECT_EQ(w.edit().gridData->SelStartRow(), 12);
    EXPECT_EQ(w.edit().gridData->SelEndRow(), 12);
    EXPECT_EQ(w.edit().gridData->Col(), 1);
    EXPECT_EQ(w.edit().txtEwt->text(), "0.000");
    EXPECT_EQ(w.edit().txtEwt->selectedText(), "0.000");
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(w.mnuAnalyze->isEnabled());
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuFileCopy->isEnabled());
    EXPECT_FALSE(w.edit().opNon->isEnabled());
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_EQ(w.graphDat->Plot().sets.at(0).values.at(0), 12.5f);  // the first bar is class 11, phi -5

    // The last class keeps the selection and shows its new weight.
    Store(51, "3");
    EXPECT_EQ(w.edit().gridData->SelStartRow(), 51);
    EXPECT_EQ(w.edit().txtEwt->text(), "3.000");
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 15.500 Wt%");
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(EditView, StoringZeroEnablesNoAnalysis)
{
    frmMain& w = Open();
    Store(5, "0");
    EXPECT_EQ(Cell(5), "0.000");
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 0.000 Wt%");
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.edit().gridData->SelStartRow(), 6);
    // A stored 0 does not disable what an earlier weight enabled.
    Store(7, "2");
    Store(7, "0");
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
    EXPECT_EQ(w.doc.data.wtot, 0);
}

TEST_F(EditView, TareOfTheLastMatchingRow)
{
    frmMain& w = Open();
    {
        // Ticked without running Edit > Tare File: the table is set here.
        const QSignalBlocker quiet(w.chkTare);
        w.chkTare->setChecked(true);
    }
    w.doc.data.taretab.assign(52, {0, 0, 0});
    for (int i = 1; i <= 51; ++i) w.doc.data.taretab[i] = {0, w.doc.data.phi[i], 0};
    w.doc.data.taretab[3] = {0, -9.0f, 1.0f};  // phi -9 twice: the later row wins
    w.doc.data.taretab[7] = {0, -9.0f, 2.5f};
    w.doc.data.taretab[4] = {0, -8.5f, 4.0f};

    // A tare above the weight: nothing stored, the selection stays, yet the entry is locked.
    ASSERT_TRUE(w.edit().opNon->isEnabled());
    ASSERT_TRUE(w.chkTare->isEnabled());
    Store(4, "3");
    EXPECT_EQ(w.doc.data.wt[4], 0);
    EXPECT_EQ(w.edit().gridData->SelStartRow(), 4);
    EXPECT_EQ(w.edit().txtEwt->text(), "3");
    EXPECT_EQ(Cell(4), "");
    EXPECT_FALSE(w.edit().opNon->isEnabled());
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());

    Store(3, "10");
    EXPECT_EQ(w.doc.data.wt[3], 7.5f);
    EXPECT_EQ(Cell(3), "7.500");
    EXPECT_EQ(w.doc.data.wtot, 7.5f);

    // Unticked, no tare is taken.
    w.chkTare->setChecked(false);
    Store(4, "3");
    EXPECT_EQ(w.doc.data.wt[4], 3);
}

TEST_F(EditView, MillimetreSievesFindTheirClass)
{
    frmMain& w = Open("opNon");
    EXPECT_TRUE(w.edit().frNon->isVisible());
    EXPECT_FALSE(w.edit().txtEwt->isVisible());
    EXPECT_FALSE(w.edit().weightLabel->isVisible());
    // Enter in an empty size box before any weight box: nothing.
    Enter(w.edit().txtNonS, "");
    EXPECT_TRUE(w.edit().txtNonWt->isHidden());
    EXPECT_TRUE(dialogs().shown().empty());

    struct Case {
        const char* size;
        int cls;
    };
    const Case cases[] = {{"22", 13},  {"22.667", 12}, {"16", 13}, {"15.99", 14}, {"1", 21},
                          {"0.00004", 51}, {"0", 51}, {"-2", 51}, {"", 51}, {"1024", 1}, {"5000", 1}};
    float total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const float before = w.doc.data.wt[c.cls];
        Enter(w.edit().txtNonS, c.size);
        EXPECT_FALSE(w.edit().txtNonWt->isHidden());
        EXPECT_EQ(w.edit().txtNonWt->text(), "");
        Enter(w.edit().txtNonWt, "1.5");
        total += 1.5f;
        EXPECT_EQ(w.doc.data.wt[c.cls], before + 1.5f);
        EXPECT_EQ(Cell(c.cls), QString::fromStdString(Format(before + 1.5f, "0.00")));
        EXPECT_EQ(w.edit().labTotal->text(), QString::fromStdString("Total: " + Format(total, "0.00") + " Wt%"));
        EXPECT_EQ(w.edit().txtNonS->text(), "");
        EXPECT_EQ(w.edit().txtNonWt->text(), "1.5");
    }
    // 22 and 16 mm share class 13; class 51 took four sieves.
    EXPECT_EQ(Cell(13), "3.00");
    EXPECT_EQ(Cell(51), "6.00");
    EXPECT_EQ(w.doc.data.cumwt[51], total);
    EXPECT_FALSE(w.edit().opFull->isEnabled());
    EXPECT_FALSE(w.edit().opHalf->isEnabled());
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(w.mnuAnalyze->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());

    // Grid and histogram clicks choose nothing under Non Standard.
    w.edit().txtEwt->setText("x");
    w.edit().gridData->ClickCell(20, 1);
    PointAt(0);
    w.edit().graphDat_Click();
    EXPECT_EQ(w.edit().txtEwt->text(), "x");
}

TEST_F(EditView, NormalizeTwentyAndThirty)
{
    frmMain& w = Open();
    Store(12, "20");
    Store(13, "30");
    w.edit().cmd100->click();
    EXPECT_EQ(Cell(12), "40.000");
    EXPECT_EQ(Cell(13), "60.000");
    EXPECT_FLOAT_EQ(w.doc.data.cumwt[12], 40);
    EXPECT_FLOAT_EQ(w.doc.data.cumwt[13], 100);
    EXPECT_FLOAT_EQ(w.doc.data.cumwt[51], 100);
    EXPECT_EQ(w.doc.data.wtot, 100);
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 100.000 Wt%");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());  // Normalize asks nothing
}

// A total of 0 (here +5 and -5 from millimetre sieves) cannot be normalised: each button
// reports it and the weights stay; Cumulative Graph opens nothing.
TEST_F(EditView, TotalOfZeroIsReported)
{
    frmMain& w = Open();
    SetWeights({{3, 5.0f}, {4, -5.0f}});
    ASSERT_EQ(w.doc.data.wtot, 0);
    const QString reason = "Division by zero";

    w.edit().cmd100->click();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, QString::fromStdString(ErrorText("cmd100", reason.toStdString())));
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    EXPECT_EQ(w.doc.data.wt[3], 5);
    EXPECT_EQ(w.doc.data.wt[4], -5);

    dialogs().clear();
    dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().shown()[0].text, kQuestion);
    EXPECT_EQ(dialogs().last().text, QString::fromStdString(ErrorText("cmdEok", reason.toStdString())));
    EXPECT_EQ(w.doc.data.wt[3], 5);
    EXPECT_FALSE(w.frCalc->isVisible());

    dialogs().clear();
    dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdGraph->click();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, QString::fromStdString(ErrorText("cmdGraph", reason.toStdString())));
    EXPECT_EQ(w.doc.data.wt[3], 5);
    EXPECT_TRUE(w.isEnabled());  // no cumulative window was opened
}

// Analyze and Cumulative Graph offer to normalise only outside 99.9 .. 100.1.
TEST_F(EditView, NormaliseQuestionThresholds)
{
    frmMain& w = Open();
    struct Case {
        float total;
        bool asks;
    };
    for (const Case c : {Case{99.9f, false}, Case{100.1f, false}, Case{99.89f, true}, Case{100.11f, true}}) {
        for (QPushButton* button : {w.edit().cmdEok, w.edit().cmdGraph}) {
            SCOPED_TRACE(std::to_string(c.total) + " " + button->objectName().toStdString());
            w.EditData();
            w.setEnabled(true);
            w.doc.data.wt.fill(0);
            SetWeights({{15, c.total}});
            ASSERT_EQ(w.doc.data.wtot, c.total);
            dialogs().clear();
            if (c.asks) dialogs().QueueAnswer(kAnswerNo);
            button->setEnabled(true);
            button->click();
            if (c.asks) {
                ASSERT_EQ(dialogs().shown().size(), 1u);
                EXPECT_EQ(dialogs().last().text, kQuestion);
                EXPECT_EQ(dialogs().last().icon, MsgIcon::Question);
                EXPECT_EQ(dialogs().last().buttons, MsgButtons::YesNo);
                EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
                EXPECT_EQ(dialogs().pendingAnswers(), 0u);  // the No was taken
            } else {
                EXPECT_TRUE(dialogs().shown().empty());
            }
            // No, or no question: not normalised (the analysis itself then turns the weights
            // into percentages).
            if (button == w.edit().cmdEok) {
                EXPECT_FLOAT_EQ(w.doc.data.wt[15], 100);
            } else {
                EXPECT_EQ(w.doc.data.wt[15], c.total);
            }
            if (button == w.edit().cmdGraph) {
                EXPECT_FALSE(w.isEnabled());
            }
        }
    }
}

TEST_F(EditView, AnalyzeYesNormalisesThenHandsOver)
{
    frmMain& w = Open();
    Store(12, "20");
    Store(13, "30");
    w.mnuEditTare->setEnabled(true);
    dialogs().QueueAnswer(kAnswerYes);
    w.mnuAnalyze->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().pendingAnswers(), 0u);  // the Yes was taken
    EXPECT_EQ(Cell(12), "40.000");
    EXPECT_EQ(w.doc.data.wtot, 100);
    EXPECT_FALSE(w.mnuEditTare->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuFileCopy->isEnabled());
    EXPECT_TRUE(w.frCalc->isVisible());
}

// After the analysis the parameter box of the analysis view proposes the first mode.
TEST_F(EditView, AnalyzeProposesTheFirstMode)
{
    frmMain& w = Open();
    QLineEdit* txtSub = find<QLineEdit>(w.frCalc, "txtSub");
    SetWeights({{20, 100.0f}});
    w.doc.fit.pmode[1] = 2.346f;
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(txtSub->text(), "2.35");
    EXPECT_EQ(txtSub->selectedText(), "2.35");
}

TEST_F(EditView, CumulativeGraphYesNormalisesAndDisablesTheWindow)
{
    frmMain& w = Open();
    Store(12, "20");
    Store(13, "30");
    w.mnuFileSave->setEnabled(false);
    dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdGraph->click();
    EXPECT_EQ(w.doc.data.wt[13], 60);
    EXPECT_FLOAT_EQ(w.doc.data.cumwt[51], 100);
    EXPECT_EQ(Cell(13), "60.000");
    EXPECT_EQ(w.graphDat->Plot().sets.at(0).values.at(2), 60);  // class 13 is the third bar from phi -5
    EXPECT_FALSE(w.mnuFileSave->isEnabled());  // left as it was
    EXPECT_FALSE(w.isEnabled());
}

TEST_F(EditView, ClearDataEmptiesWeightsAndTotal)
{
    frmMain& w = Open();
    Store(12, "20");
    Store(13, "30");
    w.edit().cmdClear->click();
    for (int i = 1; i <= 51; ++i) {
        EXPECT_EQ(w.doc.data.wt[i], 0);
        EXPECT_EQ(w.doc.data.cumwt[i], 0);
    }
    EXPECT_EQ(w.doc.data.wtot, 0);
    EXPECT_EQ(Cell(12), "");  // a total of 0 shows blank cells
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 0.000 Wt%");
    EXPECT_EQ(w.edit().txtEwt->text(), "");
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
}

TEST_F(EditView, TitleSampleAndFileNameBoxes)
{
    frmMain& w = Open();
    w.mnuFileSave->setEnabled(false);
    w.edit().titleBox->setText("Beach");
    EXPECT_EQ(w.doc.data.title, "Beach");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    w.edit().fileNameBox->setText("b1");
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    w.edit().sampleBox->setText("Upper");
    EXPECT_EQ(w.doc.data.sample, "Upper");
    EXPECT_EQ(w.graphDat->Plot().title, "Beach: Upper");
    // Drawn again and put on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              w.graphDat->Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
}

// The spinner moves the window one phi at a time and stops at -10 and 0.
TEST_F(EditView, CoarseBinHeldWithinLimits)
{
    frmMain& w = Open();
    ASSERT_EQ(w.edit().labCoarse->text(), "-5.0");
    w.mnuFileSave->setEnabled(false);
    w.edit().coarseBinSpinner->setValue(1);  // towards the coarse end
    EXPECT_EQ(w.edit().labCoarse->text(), "-6");
    EXPECT_EQ(w.doc.show.phiorg, -6);
    EXPECT_EQ(w.edit().coarseBinSpinner->value(), 0);
    EXPECT_EQ(Label(1), "-6");
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    for (int k = 0; k < 4; ++k) w.edit().coarseBinSpinner->setValue(1);
    EXPECT_EQ(w.edit().labCoarse->text(), "-10");
    w.edit().coarseBinSpinner->setValue(1);  // past the limit: nothing moves, the spinner keeps its value
    EXPECT_EQ(w.doc.show.phiorg, -10);
    EXPECT_EQ(w.edit().labCoarse->text(), "-10");
    EXPECT_EQ(w.edit().coarseBinSpinner->value(), 1);
    EXPECT_EQ(Label(1), "-10");
    w.edit().coarseBinSpinner->setValue(0);  // its other arrow only brings it back
    EXPECT_EQ(w.edit().labCoarse->text(), "-10");
    for (int k = 0; k < 10; ++k) w.edit().coarseBinSpinner->setValue(-1);
    EXPECT_EQ(w.edit().labCoarse->text(), "0");
    EXPECT_EQ(Label(1), "0");
    w.edit().coarseBinSpinner->setValue(-1);
    EXPECT_EQ(w.doc.show.phiorg, 0);
    EXPECT_EQ(w.edit().labCoarse->text(), "0");
    EXPECT_EQ(w.edit().coarseBinSpinner->value(), -1);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(EditView, GridScrollKeepsAMargin)
{
    frmMain& w = Open();
    DataGrid& g = *w.edit().gridData;
    const int vis = g.Height() / DataGrid::kRowHeight;
    ASSERT_GT(vis, 8);
    ASSERT_EQ(g.TopRow(), 1);
    // Near the top of the list the step shrinks to 0.
    g.ClickCell(2, 1);
    EXPECT_EQ(g.TopRow(), 1);
    // Near the bottom of the view: at least 4 rows.
    g.ClickCell(vis - 2, 1);
    EXPECT_EQ(g.TopRow(), 5);
    // Near the top of the view: at least 3 rows back.
    g.ClickCell(6, 1);
    EXPECT_EQ(g.TopRow(), 2);
    // At the end of the list the step shrinks until the grid takes it.
    g.ClickCell(51, 1);
    const int last = g.TopRow();
    EXPECT_GT(last, 2);
    EXPECT_FALSE(g.TrySetTopRow(last + 1));
    g.ClickCell(51, 1);
    EXPECT_EQ(g.TopRow(), last);
    EXPECT_EQ(w.edit().txtEwt->text(), "0.000");
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(EditView, HistogramReadOutAndClick)
{
    frmMain& w = Open();
    Store(12, "22.25");  // phi -4.5
    struct Case {
        double phicur;
        const char* tip;
    };
    const Case cases[] = {
        {-4.75, "Phi = -4.5 (22.6 mm); Wt = 22.250"},
        {-3.25, "Phi = -3.0 (8.0 mm); Wt = "},
        {-2.75, "Phi = -2.5 (5.66 mm); Wt = "},
        {-0.25, "Phi = 0.0 (1.00 mm); Wt = "},
        {0.25, "Phi = 0.5 (0.707 mm); Wt = "},
        {7.25, "Phi = 7.5 (0.006 mm); Wt = "},
        {7.75, "Phi = 8.0 (3906 nm); Wt = "},
        {9.9, "Phi = 10.0 (977 nm); Wt = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phicur);
        PointAt(c.phicur);
        EXPECT_EQ(w.graphDat->ToolTipText(), c.tip);
        EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
    }
    // The pointer and a click of the mouse itself: the bar under it is chosen for entry.
    const double W = w.graphDat->WidthTwips();
    const double left = (W - 7575) * 0.075 + 1155, right = W - 610 - (W - 7575) * 0.08;
    const QPointF at(TwipsToPixelsX(left + (-4.75 + 5 + 0.5) / 15.5 * (right - left)), w.graphDat->height() / 2);
    w.edit().gridData->ClickCell(30, 1);
    QMouseEvent over(QEvent::MouseMove, at, w.graphDat->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.graphDat, &over);
    EXPECT_EQ(w.graphDat->ToolTipText(), "Phi = -4.5 (22.6 mm); Wt = 22.250");
    EXPECT_EQ(w.doc.show.icur, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.graphDat->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.graphDat->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.graphDat, &press);
    QApplication::sendEvent(w.graphDat, &release);
    EXPECT_EQ(w.edit().gridData->SelStartRow(), 12);
    EXPECT_EQ(w.edit().txtEwt->text(), "22.250");
    // Cells not refreshed since the first weight keep their blank text.
    // Out of range at both ends: no tool tip and the default pointer.
    for (double outside : {-5.6, 10.1}) {
        PointAt(-4.75);
        PointAt(outside);
        EXPECT_EQ(w.graphDat->ToolTipText(), "") << outside;
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    }
    // Over the frame the crosshair ends.
    PointAt(0);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.frEdit, &move);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

// Over the first class (phi -10) the read-out keeps its last text; on a full-phi chart the
// coarser half of the first bar gives none.
TEST_F(EditView, ReadOutAtTheCoarseEnd)
{
    frmMain& w = Open();
    for (int k = 0; k < 5; ++k) w.edit().coarseBinSpinner->setValue(1);
    ASSERT_EQ(w.doc.show.phiorg, -10);
    PointAt(-9.25);
    const QString tip = w.graphDat->ToolTipText();
    EXPECT_EQ(tip, "Phi = -9.0 (512.0 mm); Wt = ");
    PointAt(-10.25);
    EXPECT_EQ(w.graphDat->ToolTipText(), tip);
    EXPECT_EQ(w.doc.show.icur, 3);

    find<QRadioButton>(&w, "opFull")->setChecked(true);
    ASSERT_EQ(w.doc.data.ndat, 26);
    ASSERT_EQ(w.doc.show.phiorg, -10);
    PointAt(-9.5);  // phiorg still -10
    EXPECT_EQ(w.graphDat->ToolTipText(), "Phi = -9.0 (512.0 mm); Wt = ");
    PointAt(-10.75);
    EXPECT_EQ(w.graphDat->ToolTipText(), "");
    PointAt(-10.25);
    EXPECT_EQ(w.graphDat->ToolTipText(), "");
}

// ---- Looks ----

// The visible controls directly inside a widget, none covering another and, when asked, each
// inside it; the pairs given may lie over each other (the grid check box over the histogram's
// corner, a frame over the title picture).
void ExpectNoOverlap(QWidget* parent, std::vector<std::pair<QWidget*, QWidget*>> allowed, bool inside)
{
    std::vector<QWidget*> shown;
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden()) shown.push_back(c);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (inside) {
            EXPECT_TRUE(parent->rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const bool ok = std::find(allowed.begin(), allowed.end(), std::pair{shown[i], shown[j]}) != allowed.end() ||
                            std::find(allowed.begin(), allowed.end(), std::pair{shown[j], shown[i]}) != allowed.end();
            if (!ok) {
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " " << shown[j]->objectName().toStdString();
            }
        }
    }
}

// At every size the window allows (a smaller one is held at the smallest), the title screen
// and the edit view, with data and with the millimetre entry, have no control over another,
// and the captions of the options and check boxes fit them.
TEST_F(EditView, NoControlCoversAnotherAtAnySize)
{
    frmMain& w = Start();
    struct View {
        const char* name;
        std::function<void()> show;
    };
    const View views[] = {
        {"title", [&] { w.Clear(); }},
        {"sample", [&] {
             w.edit().opHalf->setChecked(true);
             ReadDataFileInto(w.doc, (prog() + "TESTHALF.sdh").toStdString());
             w.edit().titleBox->setText(QString::fromStdString(w.doc.data.title));
             w.EditData();
         }},
        {"millimetre", [&] {
             w.Clear();
             w.edit().opNon->setEnabled(true);
             w.edit().opNon->setChecked(true);
         }},
    };
    for (const View& v : views) {
        v.show();
        for (auto [width, height] : {std::pair{6000.0, 5000.0}, {9600.0, 7200.0}, {11055.0, 8115.0}, {16000.0, 12000.0}}) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(width));
            w.MoveTwips(0, 0, width, height);
            QCoreApplication::processEvents();
            EXPECT_GE(w.WidthTwips(), 9600 - 15);
            ExpectNoOverlap(w.client, {{w.frEdit, w.titlePicture}, {w.frEdit, w.creditLine}}, false);
            if (w.frEdit->isHidden()) continue;
            ExpectNoOverlap(w.frEdit, {{w.edit().chkGrid, w.graphDat}}, true);
            for (QAbstractButton* b : w.frEdit->findChildren<QAbstractButton*>())
                if (!b->isHidden() && !qobject_cast<QPushButton*>(b)) {
                    EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
                }
        }
    }
}

// Pixels of a control's picture in exactly the given colour.
int PixelsOf(QWidget* w, const QColor& colour)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// A disabled option reads as disabled: its caption is not drawn in the enabled text colour.
// The grid check box is grey text on black.
TEST_F(EditView, DisabledOptionsLookDisabledAndTheGridBoxIsGreyOnBlack)
{
    frmMain& w = Open("opHalf");
    ReadDataFileInto(w.doc, (prog() + "TESTHALF.sdh").toStdString());
    w.edit().opHalf_Click();  // with data: Full Phi and Non Standard disabled
    ASSERT_FALSE(w.edit().opNon->isEnabled());
    ASSERT_FALSE(w.edit().opFull->isEnabled());
    for (QRadioButton* o : {w.edit().opNon, w.edit().opFull}) {
        SCOPED_TRACE(o->objectName().toStdString());
        EXPECT_EQ(PixelsOf(o, Qt::black), 0);
        o->setEnabled(true);
        EXPECT_GT(PixelsOf(o, Qt::black), 0);
    }
    const int all = w.edit().chkGrid->width() * w.edit().chkGrid->height();
    EXPECT_GT(PixelsOf(w.edit().chkGrid, Qt::black), all / 2);
    EXPECT_GT(PixelsOf(w.edit().chkGrid, QColor(192, 192, 192)), 0);
}

}  // namespace
