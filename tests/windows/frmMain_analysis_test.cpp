// The analysis view of the main window: Analyze and the goodness-of-fit labels, the model
// options, truncation, the subpopulation table and its entries, the chart with its buttons,
// read-out, popup and scroll bar, the chooser with optimisation and subtraction, and the cost
// of the progress display during a search.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/AnalysisGraph.h"
#include "analysis/Optimize.h"
#include "analysis/SubPops.h"
#include "windows/main/AnalysisProgress.h"
#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "frmMain_Fixture.h"
#include "windows/output/frmStats.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "ScriptedFileDialogs.h"
#include "SteppingClock.h"
#include "platform/Sounds.h"
#include "platform/Twips.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/WeightEntry.h"
#include "ScriptedDialogs.h"

using namespace dunmor;

namespace {

class AnalysisView : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        services().sounds.SetListener([this](const QString& name) { sounds.push_back(name); });
        Start();
    }
    void TearDown() override
    {
        if (frmStats* s = main().ExistingStats()) s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    // The edit view of a sample file beside the program, as opening it leaves the window.
    void Load(const char* data, const char* params = nullptr)
    {
        frmMain& w = main();
        const bool full = QString(data).endsWith(".sdf");
        (full ? w.edit().opFull : w.edit().opHalf)->setChecked(true);
        ReadDataFileInto(w.doc, (prog() + data).toStdString());
        if (params) ReadParameterFileInto(w.doc, (prog() + params).toStdString());
        w.doc.show.phiorg = CoarseBinFor(w.doc);
        ShowDocument();
    }
    // The boxes and the edit view for what the document holds.
    void ShowDocument()
    {
        frmMain& w = main();
        w.edit().titleBox->setText(QString::fromStdString(w.doc.data.title));
        w.edit().sampleBox->setText(QString::fromStdString(w.doc.data.sample));
        w.edit().labCoarse->setText(QString::fromStdString(Format(w.doc.show.phiorg, "0")));
        w.EditData();
    }
    // Analyze, normalising when asked.
    void Analyze()
    {
        frmMain& w = main();
        if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
        w.edit().cmdEok->setEnabled(true);
        w.edit().cmdEok->click();
        dialogs().clear();
    }
    // A sample of the half-phi grid built from lognormal subpopulations (mode, sigma,
    // fraction), 250 g, each class taking the weight of its phi interval; the model is
    // lognormal and the start parameters are given.
    void Synthetic(std::vector<std::array<double, 3>> pops, std::vector<std::array<float, 2>> start)
    {
        frmMain& w = main();
        w.edit().opHalf->setChecked(true);
        SampleDoc& d = w.doc;
        for (int i = 1; i <= 51; ++i) {
            double wt = 0;
            for (auto [m, s, f] : pops) {
                auto cdf = [&](double x) { return 0.5 * std::erfc(-(x - m) / (s * std::sqrt(2.0))); };
                wt += 250 * f * (cdf(d.data.phi[i]) - cdf(d.data.phi[i] - 0.5));
            }
            d.data.wt[i] = static_cast<float>(wt);
        }
        RebuildTotals(d);
        d.fit.imodel = 1;
        d.fit.npop = static_cast<int16_t>(start.size());
        for (size_t k = 0; k < start.size(); ++k) {
            d.fit.pmode[k + 1] = start[k][0];
            d.fit.pdisp[k + 1] = start[k][1];
        }
        d.data.title = "Synthetic";
        d.data.sample = "Three lognormal";
        d.show.phiorg = -5;
        ShowDocument();
        Analyze();
    }
    static void Enter(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    }
    // A parameter typed into the table's cell (row, col).
    void Type(int row, int col, const QString& text)
    {
        main().analysis().gridSubs->ClickCell(row, col);
        Enter(main().analysis().txtSub, text);
    }
    QString Cell(int row, int col) { return main().analysis().gridSubs->TextAt(row, col); }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& s : const_cast<AnalysisView*>(this)->dialogs().shown()) t << s.text;
        return t;
    }
    // The chart's value of set s at point p.
    float Data(int set, int point)
    {
        return main().analysis().graphFit->Plot().sets.at(set - 1).values.at(point - 1);
    }
    // The pointer at phi over the chart (by the read-out's own edges).
    float XAt(double phi)
    {
        const frmMain& w = main();
        const PlotArea e = PlotAreaTwips(PlotAreaRule::Analysis, w.analysis().graphFit->WidthTwips(), w.analysis().graphFit->HeightTwips(),
                                         w.analysis().graphFit->Plot().YAxisMin());
        return static_cast<float>(e.left + (phi - w.doc.show.phiorg) * (e.right - e.left) / 16);
    }

    std::vector<QString> sounds;
};

// ---- Analyze and the goodness-of-fit labels ----

TEST_F(AnalysisView, AnalyzeOfTheHalfPhiSample)
{
    frmMain& w = main();
    // Before the first fit.
    EXPECT_EQ(w.analysis().labC->text(), "Truncated Coarse");
    EXPECT_EQ(w.analysis().labF->text(), "Truncated Fine");
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Pop");
    EXPECT_EQ(w.analysis().labR->text(), "Residual");
    EXPECT_EQ(w.analysis().labG->text(), "Gaussian Stats");
    EXPECT_EQ(w.analysis().labP->toolTip(), "Size range over which fitting is done");
    EXPECT_EQ(w.analysis().tableHeading->text(), "Subpopulation Parameters");

    Load("TESTHALF.sdh");
    w.mnuFileSaveAsSpline->setEnabled(false);
    Analyze();
    EXPECT_TRUE(w.frCalc->isVisible());
    EXPECT_FALSE(w.frEdit->isVisible());
    EXPECT_TRUE(w.mnuEditData->isEnabled());
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveAsSpline->isEnabled());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_FLOAT_EQ(w.doc.data.wtot, 100);
    EXPECT_FLOAT_EQ(w.doc.data.cumwt[51], 100);
    EXPECT_EQ(w.analysis().labC->text(), "Truncated Coarse Tail   =  0.00 Wt%");
    EXPECT_EQ(w.analysis().labF->text(), "Truncated Fine Tail       =   0.00 Wt%");
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -10.00 to 15.00 phi");
    EXPECT_TRUE(QRegularExpression(R"(^Res\. = \d+\.\d\d%---Sq\. Res\. = \d+\.\d\d$)").match(w.analysis().labR->text()).hasMatch())
        << w.analysis().labR->text().toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^Mean Diam\. = -?\d+\.\d\d---St\. Dev\. = \d+\.\d\d$)").match(w.analysis().labG->text()).hasMatch())
        << w.analysis().labG->text().toStdString();
    EXPECT_EQ(w.analysis().tableHeading->text(), "Dunmor Parameters");
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 2u);  // labels and data
    EXPECT_EQ(w.analysis().graphFit->Plot().Points(), 321);
    EXPECT_EQ(w.analysis().txtSub->text(), "0.00");
    EXPECT_TRUE(dialogs().shown().empty()) << Texts().join("|").toStdString();
}

// The one-class sample of full phi: the residuals of the whole data curve and its mean.
TEST_F(AnalysisView, OneClassSampleLabels)
{
    frmMain& w = main();
    w.edit().opFull->setChecked(true);
    w.doc.data.wt[11] = 100;
    RebuildTotals(w.doc);
    ShowDocument();
    Analyze();
    EXPECT_EQ(w.analysis().labR->text(), "Res. = 100.00%---Sq. Res. = 345.02");
    EXPECT_EQ(w.analysis().labG->text(), "Mean Diam. = -0.50---St. Dev. = 0.39");
    EXPECT_NEAR(w.doc.fit.md, -0.55, 1e-5);
    // No subpopulation: headers and zero averages only.
    EXPECT_EQ(Cell(0, 0), "Subpop.");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(4, 7), "0.00");
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(w.analysis().cmdP[k]->isEnabled());
    EXPECT_FALSE(w.analysis().cmdPCom->isEnabled());
    EXPECT_FALSE(w.analysis().cmdPSub->isEnabled());
    EXPECT_TRUE(w.analysis().cmdDat->isEnabled());
    EXPECT_TRUE(w.analysis().cmdPClear->isEnabled());
}

TEST_F(AnalysisView, MillimetreSievesAreAnalysedAsHalfPhi)
{
    frmMain& w = main();
    w.edit().opNon->setChecked(true);
    Enter(w.edit().txtNonS, "0.5");
    Enter(w.edit().txtNonWt, "12");
    Enter(w.edit().txtNonS, "0.25");
    Enter(w.edit().txtNonWt, "8");
    w.edit().txtNonS->setText("1");
    Analyze();
    EXPECT_FALSE(w.edit().opNon->isEnabled());
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    EXPECT_TRUE(w.edit().opHalf->isEnabled());
    EXPECT_TRUE(w.edit().opFull->isEnabled());
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_EQ(w.edit().txtNonS->text(), "");
    EXPECT_EQ(w.edit().txtNonWt->text(), "");
    EXPECT_FALSE(w.edit().frNon->isVisible());
    // The analysis view, with the menus of the analysis view.
    EXPECT_TRUE(w.frCalc->isVisible());
    EXPECT_FALSE(w.frEdit->isVisible());
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_TRUE(w.mnuEditData->isEnabled());
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -10.00 to 15.00 phi");
}

TEST_F(AnalysisView, AnalysisWithoutWeightsReports)
{
    frmMain& w = main();
    w.edit().opHalf->setChecked(true);
    w.Calculate();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Calculate error:\r\n\r\nDivision by zero");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    EXPECT_TRUE(w.frCalc->isVisible());
    EXPECT_EQ(w.analysis().labR->text(), "Residual");  // no fit ran
}

// ---- Model options ----

TEST_F(AnalysisView, ModelOptionsConvertTheDispersions)
{
    frmMain& w = main();
    w.edit().opHalf->setChecked(true);
    w.doc.fit.npop = 1;
    w.doc.fit.pdisp[1] = 0.5f;
    w.doc.fit.imodel = 1;
    w.EditData();
    EXPECT_TRUE(w.edit().opLN->isChecked());
    EXPECT_EQ(w.doc.fit.pdisp[1], 0.5f);
    w.edit().opDunfra->click();
    EXPECT_EQ(w.doc.fit.imodel, 2);
    EXPECT_NEAR(w.doc.fit.pdisp[1], -0.58351, 1e-5);
    const float gamma = w.doc.fit.pdisp[1];
    w.edit().opDunmor->click();
    EXPECT_EQ(w.doc.fit.imodel, 3);
    EXPECT_EQ(w.doc.fit.pdisp[1], gamma);
    w.edit().opLN->click();
    EXPECT_EQ(w.doc.fit.imodel, 1);
    EXPECT_NEAR(w.doc.fit.pdisp[1], 0.5, 1e-5);
    EXPECT_TRUE(dialogs().shown().empty());

    // A gamma of -1 or below cannot become a sigma: reported, the model stays.
    w.edit().opDunmor->click();
    w.doc.fit.pdisp[1] = -1.5f;
    w.edit().opLN->click();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().last().text.startsWith("opLN error:\r\n")) << dialogs().last().text.toStdString();
    EXPECT_FALSE(dialogs().last().text.startsWith("opLN error:\r\n\r\n"));
    EXPECT_EQ(w.doc.fit.imodel, 3);
    EXPECT_EQ(w.doc.fit.pdisp[1], -1.5f);
}

// The model options sit in the edit frame's head without covering any of its controls, and
// their captions fit, at the smallest, the designed and a large window size.
TEST_F(AnalysisView, ModelOptionsDoNotOverlapTheEditView)
{
    frmMain& w = main();
    w.edit().opHalf->setChecked(true);
    for (auto [width, height] : {std::pair{9600.0, 7200.0}, {11055.0, 8115.0}, {16000.0, 12000.0}}) {
        SCOPED_TRACE(width);
        w.MoveTwips(0, 0, width, height);
        QCoreApplication::processEvents();
        const QRect frame1 = w.edit().modelFrame->geometry();
        EXPECT_TRUE(w.frEdit->rect().contains(frame1));
        for (QWidget* other : w.frEdit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == w.edit().modelFrame || other->objectName() == "frEditCaption") continue;
            EXPECT_FALSE(frame1.intersects(other->geometry())) << other->objectName().toStdString();
        }
        for (QRadioButton* o : {w.edit().opLN, w.edit().opDunfra, w.edit().opDunmor})
            EXPECT_LE(o->sizeHint().width(), o->width()) << o->objectName().toStdString();
    }
}

// ---- Truncation ----

TEST_F(AnalysisView, TruncationClampsShowsAndRefits)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();
    struct Case {
        const char *coarse, *fine, *shownCoarse, *shownFine;
        bool empty;  // no weight inside the range: the fit fails
    };
    QString shownBefore = "-10.00";  // the file's limits, then those of the last truncation
    for (const Case c : {Case{"5", "4", "3.00", "4.00", false}, Case{"-20", "30", "-10.00", "15.00", false},
                         Case{"-2", "x", "-2.00", "0.00", false}, Case{"0", "-12", "-13.00", "-12.00", true},
                         Case{"-1", "6", "-1.00", "6.00", false}}) {
        SCOPED_TRACE(c.coarse + std::string(" ") + c.fine);
        w.analysis().cmdTrun->click();
        EXPECT_TRUE(w.analysis().frTrun->isVisible());
        for (QWidget* b : std::initializer_list<QWidget*>{w.analysis().cmdOpt, w.analysis().cmdSubtract, w.analysis().txtSub, w.analysis().cmdTrun, w.analysis().cmdStats,
                                                           w.analysis().cmdCalcret})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
        EXPECT_EQ(w.analysis().txtC->text(), shownBefore);
        shownBefore = c.shownCoarse;
        EXPECT_TRUE(w.analysis().txtC->hasFocus());
        w.analysis().txtC->setText(c.coarse);
        w.analysis().txtF->setText(c.fine);
        w.analysis().cmdTrunok->click();
        EXPECT_EQ(w.analysis().txtC->text(), c.shownCoarse);
        EXPECT_EQ(w.analysis().txtF->text(), c.shownFine);
        EXPECT_FALSE(w.analysis().frTrun->isVisible());
        EXPECT_TRUE(w.analysis().cmdOpt->isEnabled());
        EXPECT_TRUE(w.analysis().cmdCalcret->isEnabled());
        EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
        if (c.empty) {
            ASSERT_EQ(dialogs().shown().size(), 1u);
            EXPECT_EQ(dialogs().last().text, "Fit error:\r\n\r\nDivision by zero");
            dialogs().clear();
            EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -2.00 to 0.00 phi");  // the last good fit's
        } else {
            EXPECT_EQ(w.analysis().labP->text(), QString("Analyzed Range = %1 to %2 phi").arg(c.shownCoarse, c.shownFine));
        }
    }
    // The last limits cut tails off both ends. The file's classes coarser than -1 phi hold
    // 0.104 of 96.4 g (0.108 %), those finer than 6 phi 0.122 g (0.127 %); the curve spreads
    // them a little (0.117 % and 0.125 %), divided by 10 on the half-phi grid.
    EXPECT_NEAR(w.doc.fit.wtcoarse, 0.108, 0.015);
    EXPECT_NEAR(w.doc.fit.wtfine, 0.127, 0.015);
    EXPECT_EQ(w.analysis().labC->text(), "Truncated Coarse Tail   =  0.12 Wt%");
    EXPECT_EQ(w.analysis().labF->text(), "Truncated Fine Tail       =   0.13 Wt%");
    EXPECT_TRUE(dialogs().shown().empty()) << Texts().join("|").toStdString();
}

// The truncation boxes and the parameter box select their whole text however they get the
// focus, so that a value typed after a click replaces the old one.
TEST_F(AnalysisView, ClickedEntryBoxTakesWhatIsTypedWhole)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();
    auto clickAndType = [](QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        QTest::keyClicks(box, text);
        EXPECT_EQ(box->text(), QString(text)) << box->objectName().toStdString();
    };
    w.analysis().cmdTrun->click();
    clickAndType(w.analysis().txtF, "6.5");
    clickAndType(w.analysis().txtC, "-1.5");
    w.analysis().cmdTrunok->click();
    EXPECT_EQ(w.doc.fit.trcoarse, -1.5f);
    EXPECT_EQ(w.doc.fit.trfine, 6.5f);

    w.analysis().gridSubs->ClickCell(1, 2);
    w.analysis().gridSubs->setFocus();
    clickAndType(w.analysis().txtSub, "2.25");
    Enter(w.analysis().txtSub, w.analysis().txtSub->text());
    EXPECT_EQ(w.doc.fit.pmode[2], 2.25f);
}

// ---- The subpopulation table ----

TEST_F(AnalysisView, TableOfTheParameterFile)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    w.mnuFileSaveAsParam->setEnabled(false);
    Analyze();
    ASSERT_EQ(w.doc.fit.npop, 2);
    DataGrid& g = *w.analysis().gridSubs;
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(w.analysis().tableHeading->text(), "Dunmor Parameters");
    const QStringList heads{"Subpop.", "1", "2", "3", "4", "5", "6", "Ave."};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Cell(0, c), heads[c]);
        EXPECT_EQ(g.FixedAlignment(c), 2);
        if (c > 0) {
            EXPECT_EQ(g.ColAlignment(c), 1);
        }
    }
    EXPECT_EQ(g.ColWidth(0), 1000);
    const QStringList rows{"Mode (phi)", "Dispersion", "Shift", "Fraction"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cell(r, 0), rows[r - 1]);
    // The file's modes 0.5 and 3 and exponents -0.75 and -0.85; the shifts 0.33333 / (gamma + 1).
    const QStringList fileCells[] = {{"0.50", "3.00"}, {"-0.75", "-0.85"}, {"1.33", "2.22"}};
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(Cell(r, k), fileCells[r - 1][k - 1]) << r << " " << k;
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cell(r, 3), "");
    EXPECT_NEAR(NumVal(Cell(4, 1).toStdString()) + NumVal(Cell(4, 2).toStdString()), 1, 0.015);
    EXPECT_EQ(Cell(4, 7), "1.00");
    EXPECT_TRUE(w.analysis().cmdP[1]->isEnabled());
    EXPECT_TRUE(w.analysis().cmdP[2]->isEnabled());
    EXPECT_FALSE(w.analysis().cmdP[3]->isEnabled());
    EXPECT_TRUE(w.optimize().ch[2]->isEnabled());
    EXPECT_FALSE(w.optimize().ch[3]->isEnabled());
    EXPECT_TRUE(w.analysis().cmdPCom->isEnabled());
    EXPECT_TRUE(w.analysis().cmdPSub->isEnabled());
    EXPECT_TRUE(w.mnuFileSaveAsParam->isEnabled());
    EXPECT_EQ(w.doc.show.bshowpop[1], 1);
    EXPECT_EQ(w.doc.show.bshowpop[3], 0);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 4u);  // labels, two subpopulations, data
    EXPECT_EQ(w.analysis().gridSubs->toolTip(), "Select parameter to edit or enter");
    EXPECT_EQ(w.analysis().txtSub->toolTip(), "Enter parameter");

    // A click takes the cell's text into the entry box, selected.
    g.ClickCell(2, 2);
    EXPECT_EQ(w.analysis().txtSub->text(), Cell(2, 2));
    EXPECT_EQ(w.analysis().txtSub->selectedText(), Cell(2, 2));
    EXPECT_TRUE(w.analysis().txtSub->hasFocus());

    // Fixed fractions 0.3 and 0.6: the averages weighted by them, by hand: mode (0.5 0.3 +
    // 3 0.6) / 0.9 = 2.167, exponent (-0.75 0.3 - 0.85 0.6) / 0.9 = -0.817, shift (1.33332 0.3
    // + 2.2222 0.6) / 0.9 = 1.926, fraction 0.9.
    Type(4, 1, "0.3");
    Type(4, 2, "0.6");
    EXPECT_EQ(Cell(4, 1), "0.30");
    EXPECT_EQ(Cell(4, 2), "0.60");
    const QStringList averages{"2.17", "-0.82", "1.93", "0.90"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cell(r, 7), averages[r - 1]) << r;
    EXPECT_TRUE(dialogs().shown().empty()) << Texts().join("|").toStdString();
}

TEST_F(AnalysisView, EntriesThatChangeNothingOrOnlyTell)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();
    const SampleDoc before = w.doc;

    // The averages column: a notice, no refit, the File menu usable again.
    w.analysis().labR->setText("unfitted");
    Type(1, 7, "3");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Cannot change this column");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    EXPECT_EQ(w.analysis().labR->text(), "unfitted");
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);

    // The shift row: a notice, then a refit with the same parameters.
    Type(3, 1, "9");
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "Cannot change shift, it is calculated");
    EXPECT_NE(w.analysis().labR->text(), "unfitted");
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());

    // A fraction of 0 in an empty column changes nothing.
    Type(4, 4, "0");
    EXPECT_EQ(w.doc.fit.npop, 2);
    EXPECT_EQ(dialogs().shown().size(), 2u);
}

TEST_F(AnalysisView, EntriesThatAddChangeAndDelete)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();

    // A mode typed into the fifth column with two subpopulations: the third, with an
    // estimated dispersion, then sorted in.
    const auto peak = std::max_element(w.doc.fit.gsub.begin() + 1, w.doc.fit.gsub.end()) - w.doc.fit.gsub.begin();
    const QString mode = QString::fromStdString(Format(w.doc.fit.gphi[peak], "0.00"));
    Type(1, 5, mode);
    ASSERT_EQ(w.doc.fit.npop, 3) << Texts().join("|").toStdString();
    const auto& m = w.doc.fit.pmode;
    EXPECT_TRUE(std::find(m.begin() + 1, m.begin() + 4, NumVal(mode.toStdString())) != m.begin() + 4);
    EXPECT_GT(w.doc.fit.pdisp[3], -0.9999f);
    EXPECT_TRUE(Cell(1, 1) == mode || Cell(1, 2) == mode || Cell(1, 3) == mode);
    EXPECT_TRUE(w.analysis().cmdP[3]->isEnabled());

    // A dispersion typed into an empty column: the mode of the largest three-point residual.
    SampleDoc copy = w.doc;
    const float expected = EstimateMode(copy);
    Type(2, 6, "0.8");
    ASSERT_EQ(w.doc.fit.npop, 4);
    EXPECT_TRUE(std::find(m.begin() + 1, m.begin() + 5, expected) != m.begin() + 5) << expected;

    // A fraction fixed, then released by editing the dispersion.
    Type(4, 1, "0.1");
    EXPECT_EQ(w.doc.fit.pfix[1], 0.1f);
    EXPECT_EQ(Cell(4, 1), "0.10");
    Type(2, 1, Cell(2, 1));
    EXPECT_EQ(w.doc.fit.pfix[1], 0);

    // Deleting empties the column and refits.
    Type(4, 4, "");
    EXPECT_EQ(w.doc.fit.npop, 3);
    EXPECT_EQ(Cell(1, 4), "");
    Type(4, 1, "none");
    EXPECT_EQ(w.doc.fit.npop, 2);
    EXPECT_TRUE(dialogs().shown().empty()) << Texts().join("|").toStdString();
}

// Four subpopulations with a fixed fraction in column 3, column 2 deleted: the fixed
// fractions stay with their columns.
TEST_F(AnalysisView, DeletingKeepsFixedFractionsByColumn)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}},
              {{0.5f, 0.6f}, {1.5f, 0.5f}, {2.2f, 0.4f}, {4.0f, 0.8f}});
    ASSERT_EQ(w.doc.fit.npop, 4);
    Type(4, 3, "0.4");
    ASSERT_EQ(w.doc.fit.pfix[3], 0.4f);
    w.doc.fit.pfix[2] = 0.05f;  // column 2's own
    Type(4, 2, "0");
    ASSERT_EQ(w.doc.fit.npop, 3);
    EXPECT_EQ(w.doc.fit.pfix[2], 0.05f);  // now the subpopulation of mode 2.2
    EXPECT_EQ(w.doc.fit.pfix[3], 0.4f);   // now that of mode 4.0
    EXPECT_NEAR(w.doc.fit.pmode[2], 2.2, 1e-6);
    EXPECT_NEAR(w.doc.fit.pfrac[2], 0.05, 1e-6);
    EXPECT_NEAR(w.doc.fit.pfrac[3], 0.4, 1e-6);
}

TEST_F(AnalysisView, DeletingTheOnlySubpopulation)
{
    frmMain& w = main();
    Synthetic({{2.0, 0.5, 1.0}}, {{2.0f, 0.5f}});
    ASSERT_EQ(w.doc.fit.npop, 1);
    Type(4, 1, "0");
    EXPECT_EQ(w.doc.fit.npop, 0);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cell(r, 1), "");
    EXPECT_EQ(Cell(1, 7), "0.00");
    EXPECT_EQ(Cell(4, 7), "0.00");
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(w.analysis().cmdP[k]->isEnabled());
    EXPECT_FALSE(w.analysis().cmdPCom->isEnabled());
    EXPECT_FALSE(w.analysis().cmdPSub->isEnabled());
    EXPECT_TRUE(w.analysis().cmdDat->isEnabled());
    EXPECT_TRUE(w.analysis().cmdPClear->isEnabled());
    // The data curve alone: all of it inside the range (100 %), and the squares of a normal
    // curve of 5 pdf per grid step: 25 / 0.05 times the integral of pdf^2, 500 / (2 s sqrt(pi)),
    // with s^2 = 0.5^2 + 0.5^2 / 12 for the class width: about 271.
    const QString labR = w.analysis().labR->text();
    ASSERT_TRUE(labR.startsWith("Res. = 100.00%---Sq. Res. = ")) << labR.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(\d+\.\d\d$)").match(labR).hasMatch()) << labR.toStdString();
    EXPECT_NEAR(NumVal(labR.mid(28).toStdString()), 271, 271 * 0.03) << labR.toStdString();
}

TEST_F(AnalysisView, PopupAddAndDelete)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{2.0f, 0.4f}, {2.05f, 0.5f}});
    ASSERT_EQ(w.doc.fit.npop, 2);
    // Two shown modes within 0.1 of the pointer: the first column goes.
    const QString second = Cell(1, 2);
    w.doc.show.phicur = (w.doc.fit.pmode[1] + w.doc.fit.pmode[2]) / 2;
    ASSERT_LT(std::fabs(w.doc.fit.pmode[2] - w.doc.fit.pmode[1]), 0.2);
    w.mnuFitDelete->trigger();
    ASSERT_EQ(w.doc.fit.npop, 1);
    EXPECT_EQ(Cell(1, 1).left(3), second.left(3));

    // Nothing near the pointer.
    w.doc.show.phicur = 9.0f;
    w.mnuFitDelete->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Subpopulation for deletion not found");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_EQ(w.analysis().txtSub->text(), "9.00");

    // Add at the pointer: the phi to two decimals as a new mode.
    w.doc.show.phicur = 0.456f;
    w.mnuFitAdd->trigger();
    ASSERT_EQ(w.doc.fit.npop, 2);
    EXPECT_EQ(w.analysis().txtSub->text(), "0.46");
    EXPECT_FLOAT_EQ(w.doc.fit.pmode[1], 0.46f);

    // Where the residual is nowhere positive the addition fails and leaves no trace.
    w.doc.fit.gsub.fill(0);
    w.doc.show.phicur = 7.0f;
    w.mnuFitAdd->trigger();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text,
              "Cannot add/edit subpopulation!\r\nTry decreasing fraction/dispersion of other subpopulations first.");
    EXPECT_EQ(dialogs().last().title, "Dunmor");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w.doc.fit.npop, 2);
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));

    // With six subpopulations there is no seventh column.
    w.doc.fit.npop = 6;
    for (int k = 3; k <= 6; ++k) {
        w.doc.fit.pmode[k] = static_cast<float>(k);
        w.doc.fit.pdisp[k] = 0.5f;
        w.doc.fit.pfrac[k] = 0.1f;
    }
    w.mnuFitAdd->trigger();
    EXPECT_EQ(dialogs().last().text, "Cannot change this column");
    EXPECT_EQ(w.doc.fit.npop, 6);
}

// ---- The chooser, optimisation and subtraction ----

TEST_F(AnalysisView, OptimizeWithoutSubpopulationsOpensNothing)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.optimize().chooser_->ticks.sub[1] = true;
    w.analysis().cmdOpt->click();
    EXPECT_FALSE(w.optimize().ch[1]->isChecked());
    EXPECT_FALSE(w.optimize().frPops->isVisible());
    EXPECT_EQ(w.doc.run.boptsel, 0);
    EXPECT_TRUE(w.analysis().cmdOpt->isEnabled());
}

TEST_F(AnalysisView, ChooserOpensWithItsRulesAndCancelChangesNothing)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    const SampleDoc before = w.doc;
    w.analysis().cmdOpt->click();
    EXPECT_TRUE(w.optimize().frPops->isVisible());
    EXPECT_FALSE(w.analysis().frStats->isVisible());
    for (QWidget* b : std::initializer_list<QWidget*>{w.analysis().cmdOpt, w.analysis().cmdSubtract, w.analysis().txtSub, w.analysis().cmdTrun, w.analysis().cmdCalcret})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.analysis().cmdStats->isEnabled());
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_EQ(w.doc.run.boptsel, 1);
    EXPECT_TRUE(w.optimize().chM->isVisible() && w.optimize().chM->isChecked());
    EXPECT_TRUE(w.optimize().chD->isVisible() && w.optimize().chD->isChecked());
    EXPECT_TRUE(w.optimize().ch[3]->isEnabled());
    EXPECT_FALSE(w.optimize().ch[4]->isEnabled());
    EXPECT_TRUE(w.optimize().chall->isEnabled());

    // "All" ticks the enabled boxes; unticking one of them unticks "All" and with it all.
    w.optimize().chall->setChecked(true);
    EXPECT_TRUE(w.optimize().ch[1]->isChecked() && w.optimize().ch[2]->isChecked() && w.optimize().ch[3]->isChecked());
    EXPECT_FALSE(w.optimize().ch[4]->isChecked());
    w.optimize().ch[2]->setChecked(false);
    EXPECT_FALSE(w.optimize().chall->isChecked());
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(w.optimize().ch[k]->isChecked()) << k;

    // Entries and table clicks are ignored meanwhile.
    const QString kept = w.analysis().txtSub->text();
    w.analysis().gridSubs->ClickCell(1, 2);
    EXPECT_EQ(w.analysis().txtSub->text(), kept);
    w.analysis().txtSub->setText("3");
    int enter = 13;
    w.analysis().txtSub_KeyPress(enter);
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
    EXPECT_TRUE(dialogs().shown().empty());

    w.optimize().ch[1]->setChecked(true);
    w.optimize().cmdPopcan->click();
    EXPECT_FALSE(w.optimize().frPops->isVisible());
    EXPECT_TRUE(w.analysis().frStats->isVisible());
    EXPECT_TRUE(w.analysis().cmdOpt->isEnabled() && w.analysis().txtSub->isEnabled() && w.analysis().cmdCalcret->isEnabled());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_EQ(w.doc.run.boptsel, 0);
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
    EXPECT_EQ(w.doc.fit.pdisp, before.fit.pdisp);
    EXPECT_EQ(w.doc.fit.gsub, before.fit.gsub);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_TRUE(sounds.empty());
}

// "All" needs two subpopulations: with one, only its own box can be chosen.
TEST_F(AnalysisView, ChooserOfOneSubpopulationOffersNoAll)
{
    frmMain& w = main();
    Synthetic({{2.2, 0.4, 1.0}}, {{2.6f, 0.6f}});
    ASSERT_EQ(w.doc.fit.npop, 1);
    w.analysis().cmdOpt->click();
    ASSERT_TRUE(w.optimize().frPops->isVisible());
    EXPECT_TRUE(w.optimize().ch[1]->isEnabled());
    EXPECT_FALSE(w.optimize().ch[2]->isEnabled());
    EXPECT_FALSE(w.optimize().chall->isEnabled());
    w.optimize().cmdPopcan->click();
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(AnalysisView, OkWithNothingTickedSearchesNothing)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    const SampleDoc before = w.doc;
    w.analysis().cmdOpt->click();
    for (int k = 1; k <= 3; ++k) w.optimize().ch[k]->setChecked(false);
    w.optimize().cmdPopOK->click();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(w.doc.fit.pmode, before.fit.pmode);
    EXPECT_EQ(w.doc.run.boptsel, 0);
    EXPECT_FALSE(w.optimize().frOpt->isVisible());
    EXPECT_TRUE(w.analysis().frStats->isVisible());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
}

// A search of a sample built from three known lognormal subpopulations, started off their
// parameters: lower residual, modes near the true ones, the beep, the message and a fit.
TEST_F(AnalysisView, OptimizeAllFindsTheSubpopulations)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.5, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 0.7f}});
    const float start = w.doc.fit.sqres;
    w.analysis().cmdOpt->click();
    w.optimize().chall->setChecked(true);
    w.analysis().labR->setText("unfitted");
    w.optimize().cmdPopOK->click();
    ASSERT_EQ(dialogs().shown().size(), 1u) << Texts().join("|").toStdString();
    EXPECT_EQ(dialogs().last().text, "Optimization complete!");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
    EXPECT_EQ(sounds, std::vector<QString>{"Beep"});
    EXPECT_LT(w.doc.fit.sqres, start);
    const double truth[] = {0, 0.5, 2.2, 4.0};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(w.doc.fit.pmode[k], truth[k], 0.05) << k;
    EXPECT_NE(w.analysis().labR->text(), "unfitted");
    EXPECT_TRUE(QRegularExpression(R"(^\d\.\d\d$)").match(Cell(1, 2)).hasMatch()) << Cell(1, 2).toStdString();
    EXPECT_NEAR(NumVal(Cell(1, 2).toStdString()), truth[2], 0.05);  // the table refreshed from 2.60
    EXPECT_FALSE(w.optimize().frOpt->isVisible());
    EXPECT_TRUE(w.analysis().frStats->isVisible());
    EXPECT_EQ(w.optimize().labPop->text(), "3");
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d{4}$)").match(w.optimize().labNewres->text()).hasMatch());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_EQ(w.doc.run.boptsel, 0);
}

// When the run's message appears, the progress frame is still up and shows where the search
// ended: the subpopulation searched last, its mode and dispersion, and the last residual.
// Message boxes that note, when the run's message comes, whether the progress frame is up,
// what its labels read and what they should read: where the search ended.
struct ProgressAtTheMessage : ScriptedDialogs {
    frmMain* w = nullptr;
    bool frameUp = false;
    QStringList labels, wanted;
    int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override
    {
        frameUp = w->optimize().frOpt->isVisible();
        labels = {w->optimize().labPop->text(), w->optimize().labMode->text(), w->optimize().labDisp->text(), w->optimize().labNewres->text()};
        const SampleDoc& d = w->doc;
        wanted = {Q(OptPopCaption(d.run.ipop)), Q(OptValueCaption(d.fit.pmode[d.run.ipop])),
                  Q(OptValueCaption(d.fit.pdisp[d.run.ipop])), Q(OptValueCaption(d.fit.sqres))};
        return ScriptedDialogs::ShowMessageBox(text, title, icon, buttons);
    }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }
};

TEST_F(AnalysisView, ProgressShowsTheLastValuesBeforeTheMessage)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.5, 0.2}}, {{0.5f, 0.6f}, {2.7f, 0.6f}, {4.0f, 0.5f}});
    const float mode2 = w.doc.fit.pmode[2];
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "All" : "Subpop 2");
        w.analysis().cmdOpt->click();
        w.optimize().chall->setChecked(all);
        for (int k = 1; k <= 3; ++k) w.optimize().ch[k]->setChecked(all || k == 2);
        ProgressAtTheMessage watch;
        watch.w = &w;
        services().SetDialogs(&watch);
        w.optimize().cmdPopOK->click();
        services().SetDialogs(&dialogs());
        ASSERT_EQ(watch.shown().size(), 1u);
        EXPECT_EQ(watch.last().text, "Optimization complete!");
        EXPECT_TRUE(watch.frameUp);
        EXPECT_EQ(watch.labels, watch.wanted) << watch.labels.join(" ").toStdString() << " | "
                                              << watch.wanted.join(" ").toStdString();
        EXPECT_EQ(watch.labels.value(0), all ? "3" : "2");
        if (!all) {
            EXPECT_NE(w.doc.fit.pmode[2], mode2);
        }
    }
}

// The progress labels on the services' clock: cleared as a run starts, then kept until a
// display interval has passed since the first yield, whatever the search reports in between,
// and set again only after another interval. The event loop is passed over at the first yield
// and at yields soon after, the start of another subpopulation among them, and runs once the
// least gap has passed. Flush shows the last values at once.
TEST_F(AnalysisView, ProgressLabelsWaitForTheDisplayInterval)
{
    using analysis_view::AnalysisProgress;
    frmMain& w = main();
    OptimizeView& v = w.optimize();
    const qint64 start = 5000;
    qint64 now = start;
    services().clock.ticks = [&now] { return now; };
    auto labels = [&] {
        return QStringList{v.labPop->text(), v.labMode->text(), v.labDisp->text(), v.labOldres->text(),
                           v.labNewres->text()}
            .join(" ")
            .toStdString();
    };
    // Whether the event loop has run: a queued call waits for it.
    bool looped = false;
    auto queue = [&] {
        looped = false;
        QMetaObject::invokeMethod(&w, [&looped] { looped = true; }, Qt::QueuedConnection);
    };
    const std::string blank = "    ";
    for (QLabel* l : {v.labPop, v.labMode, v.labDisp, v.labOldres, v.labNewres}) l->setText("9.9999");
    {
        AnalysisProgress progress(v, services());
        EXPECT_EQ(labels(), blank);  // not the values an earlier run left
        progress.ShowPopulation(1);
        progress.ShowMode(0.5f);
        progress.ShowDisp(0.6f);
        progress.ShowOldRes(2.0f);
        progress.ShowNewRes(2.0f);
        queue();
        progress.Yield();
        EXPECT_FALSE(looped);
        EXPECT_EQ(labels(), blank);

        now += AnalysisProgress::kMinYieldGapMs - 1;
        progress.ShowMode(0.4f);
        progress.ShowNewRes(1.5f);
        progress.Yield();
        EXPECT_FALSE(looped);
        progress.ShowPopulation(2);
        progress.ShowMode(2.5f);
        progress.ShowDisp(0.7f);
        progress.ShowOldRes(1.5f);
        progress.ShowNewRes(1.5f);
        progress.Yield();
        EXPECT_FALSE(looped);
        now += 1;
        progress.Yield();
        EXPECT_TRUE(looped);
        EXPECT_EQ(labels(), blank);

        now = start + AnalysisProgress::kShowEveryMs - 1;
        progress.ShowMode(2.45f);
        progress.Yield();
        EXPECT_EQ(labels(), blank);
        now += 1;
        progress.ShowMode(2.4f);
        progress.ShowNewRes(1.25f);
        progress.Yield();
        const std::string shown = "2 2.4000 0.7000 1.5000 1.2500";
        EXPECT_EQ(labels(), shown);

        now += AnalysisProgress::kShowEveryMs - 1;
        progress.ShowDisp(0.65f);
        progress.Yield();
        EXPECT_EQ(labels(), shown);
        progress.ShowNewRes(1.125f);
        progress.Flush();
        EXPECT_EQ(labels(), "2 2.4000 0.6500 1.5000 1.1250");
    }
    services().clock.ticks = nullptr;
}

// A whole run on a clock that stands still never lets the event loop run, and the frame shows
// where it ended when the message comes; on a clock that passes a display interval at every
// reading the labels follow the search as it goes, from the yield after the first.
TEST_F(AnalysisView, ProgressLabelsChangeOnlyAsTheClockAllows)
{
    frmMain& w = main();
    struct Case {
        const char* name;
        qint64 step;  // how far the clock moves at each reading
        bool follows;
    };
    const Case cases[] = {
        {"clock standing still", 0, false},
        {"a display interval at every reading", analysis_view::AnalysisProgress::kShowEveryMs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (w.DocumentChanged()) dialogs().QueueAnswer(kAnswerNo);
        w.mnuFileNew->trigger();
        Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
        services().clock.ticks = test::SteppingClock(c.step, 1000);
        w.analysis().cmdOpt->click();
        w.optimize().chall->setChecked(true);
        // What the labels read at each turn of the event loop during the search, up to its
        // message.
        ProgressAtTheMessage watch;
        watch.w = &w;
        QStringList seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            if (!watch.labels.isEmpty() || !w.optimize().frOpt->isVisible()) return;
            const QString now = w.optimize().labPop->text() + " " + w.optimize().labMode->text() + " " +
                                w.optimize().labDisp->text() + " " + w.optimize().labNewres->text();
            if (seen.isEmpty() || seen.last() != now) seen << now;
        });
        poll.start(0);
        services().SetDialogs(&watch);
        w.optimize().cmdPopOK->click();
        services().SetDialogs(&dialogs());
        poll.stop();
        services().clock.ticks = nullptr;
        ASSERT_EQ(watch.shown().size(), 1u);
        EXPECT_EQ(watch.last().text, "Optimization complete!");
        EXPECT_EQ(watch.labels, watch.wanted) << watch.labels.join(" ").toStdString();
        if (c.follows) {
            ASSERT_GT(seen.size(), 3) << seen.join("|").toStdString();
            EXPECT_TRUE(seen.first().startsWith("1 ")) << seen.first().toStdString();
        } else {
            EXPECT_EQ(seen.size(), 0) << seen.join("|").toStdString();
        }
    }
}

// Whatever runs while the search lets the event loop turn finds the document's curves as the
// last trial left them: the composite the sum of the subpopulations, the subtraction curve the
// data less the composite, and the residual (which every trial writes) that of the composite.
TEST_F(AnalysisView, EventsDuringASearchSeeItsLastTrial)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    services().clock.ticks = test::SteppingClock(analysis_view::AnalysisProgress::kMinYieldGapMs);
    w.analysis().cmdOpt->click();
    w.optimize().chall->setChecked(true);
    int turns = 0;
    std::string wrong;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        const SampleDoc& d = w.doc;
        if (d.run.boptsel == 0 || !wrong.empty()) return;
        ++turns;
        const float step = d.data.nstep;
        float sqres = 0;
        for (int j = 1; j <= kGridPoints; ++j) {
            float c = 0;
            for (int k = 1; k <= d.fit.npop; ++k) c += d.fit.gpop[j][k];
            if (!(c == d.fit.gcomp[j] && d.fit.gwt[j] - c == d.fit.gsub[j]))
                wrong = "the composite at point " + std::to_string(j);
            if (d.fit.gphi[j] < d.fit.trcoarse || d.fit.gphi[j] > d.fit.trfine) continue;
            const float dj = d.fit.gwt[j] / step - c / step;
            sqres += dj * dj;
        }
        if (wrong.empty() && sqres != d.fit.sqres) wrong = "the residual at turn " + std::to_string(turns);
    });
    poll.start(0);
    w.optimize().cmdPopOK->click();
    poll.stop();
    services().clock.ticks = nullptr;
    EXPECT_EQ(wrong, "");
    EXPECT_GT(turns, 20);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Optimization complete!");
}

// "Stop" pressed while the run yields: it ends after the first subpopulation's step, with the
// message and a fit.
TEST_F(AnalysisView, StopEndsTheRunAfterTheCurrentStep)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    w.analysis().cmdOpt->click();
    w.optimize().chall->setChecked(true);
    bool shown = false;
    // Stop is pressed at the first turn of the event loop that finds the progress frame up: on
    // a clock that moves the least gap at every reading, as in a slow search, at the search's
    // second yield.
    services().clock.ticks = test::SteppingClock(analysis_view::AnalysisProgress::kMinYieldGapMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (!w.optimize().frOpt->isVisible()) return;
        shown = true;
        poll.stop();
        w.optimize().cmdOptcan->click();
    });
    poll.start(0);
    w.optimize().cmdPopOK->click();
    poll.stop();
    services().clock.ticks = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.doc.run.bstopopt, 1);
    EXPECT_EQ(w.optimize().labPop->text(), "1");  // the second subpopulation never started
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Optimization complete!");
    EXPECT_NEAR(w.doc.fit.pmode[3], 4.5, 1e-6);
}

// The window closed while a search yields, by its close box or File > Exit: the search ends
// as "Stop" ends it, with its message and the fit, and only then comes the question about
// saving. Cancel keeps the window as Stop leaves it; Yes saves what Stop leaves, never the
// trial under way, and the program ends.
TEST_F(AnalysisView, ClosingDuringASearchStopsItFirst)
{
    frmMain& w = main();
    ScriptedFileDialogs files(services());
    struct AtTheQuestion : ScriptedDialogs {
        frmMain* w = nullptr;
        int answer = kAnswerCancel;
        QStringList before;  // the boxes shown before the question
        bool searching = true;
        int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override
        {
            if (!text.startsWith("Save the changes")) {
                before << text;
                return ScriptedDialogs::ShowMessageBox(text, title, icon, buttons);
            }
            searching = w->doc.run.boptsel != 0 || w->optimize().frOpt->isVisible();
            QueueAnswer(answer);
            return ScriptedDialogs::ShowMessageBox(text, title, icon, buttons);
        }
    };
    // The same sample each time, the search over all three subpopulations, and `act` done at
    // the yield where the second subpopulation starts. The clock moves on a whole display
    // interval at every reading, so that every yield shows its values, as in a slow search.
    services().clock.ticks = test::SteppingClock(analysis_view::AnalysisProgress::kShowEveryMs);
    std::string start;
    auto search = [&](AtTheQuestion& watch, const std::function<void()>& act) {
        if (w.DocumentChanged()) dialogs().QueueAnswer(kAnswerNo);
        w.mnuFileNew->trigger();
        Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
        if (start.empty()) start = DataFileText(w.doc);
        EXPECT_EQ(DataFileText(w.doc), start);
        w.analysis().cmdOpt->click();
        w.optimize().chall->setChecked(true);
        w.optimize().labPop->clear();
        bool acted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            if (!w.optimize().frOpt->isVisible() || w.optimize().labPop->text() != "2") return;
            poll.stop();
            acted = true;
            act();
        });
        poll.start(0);
        watch.w = &w;
        services().SetDialogs(&watch);
        w.optimize().cmdPopOK->click();
        services().SetDialogs(&dialogs());
        poll.stop();
        EXPECT_TRUE(acted);
    };

    AtTheQuestion stopped;
    search(stopped, [&] { w.optimize().cmdOptcan->click(); });
    EXPECT_EQ(stopped.before.join("|").toStdString(), "Optimization complete!");
    const std::string afterStop = DataFileText(w.doc);
    ASSERT_NE(afterStop, start);

    struct Case {
        const char* name;
        std::function<void()> close;
        int answer;
    };
    const Case cases[] = {
        {"close box, Cancel", [&] { w.close(); }, kAnswerCancel},
        {"File > Exit, Cancel", [&] { w.mnuExit->trigger(); }, kAnswerCancel},
        {"close box, Yes", [&] { w.close(); }, kAnswerYes},
    };
    const QString saved = dataDir() + "closed.sdh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtTheQuestion watch;
        watch.answer = c.answer;
        if (c.answer == kAnswerYes) files.QueueAnswer(saved);
        search(watch, c.close);
        EXPECT_EQ(watch.before.join("|").toStdString(), "Optimization complete!");
        ASSERT_EQ(watch.shown().size(), 2u);
        EXPECT_EQ(watch.last().text, "Save the changes to the new file?");
        EXPECT_FALSE(watch.searching);
        EXPECT_EQ(DataFileText(w.doc), afterStop);
        if (c.answer == kAnswerCancel) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
            EXPECT_TRUE(w.analysis().frStats->isVisible());
            EXPECT_NE(services().settings, nullptr);
        } else {
            ASSERT_TRUE(QFile::exists(saved));
            EXPECT_EQ(ReadWholeFile(saved.toStdString()), afterStop);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(services().settings, nullptr);
        }
    }
}

// A fit that fails still sorts the subpopulations by mode: the table shows them as sorted, so
// that the next entry goes to the subpopulation its column shows.
TEST_F(AnalysisView, FailedFitShowsTheSubpopulationsSorted)
{
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    // Subpopulation 1 made the same as subpopulation 3: sorted behind subpopulation 2, and the
    // fraction fit singular.
    Type(2, 1, Cell(2, 3));
    struct TableAtTheBox : ScriptedDialogs {
        std::function<std::string()> table;
        std::string atTheBox;
        int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override
        {
            atTheBox = table();
            return ScriptedDialogs::ShowMessageBox(text, title, icon, buttons);
        }
    } watch;
    const auto table = [this] {
        QStringList cells;
        for (int c = 1; c <= 3; ++c) cells << Cell(1, c) + "/" + Cell(2, c);
        return cells.join(" ").toStdString();
    };
    watch.table = table;
    services().SetDialogs(&watch);
    Type(1, 1, Cell(1, 3));
    services().SetDialogs(&dialogs());
    ASSERT_EQ(watch.shown().size(), 1u);
    EXPECT_EQ(watch.last().text, "Matrix singularity problem");
    EXPECT_EQ(watch.atTheBox, "2.60/0.60 4.50/1.10 4.50/1.10");
    EXPECT_EQ(table(), "2.60/0.60 4.50/1.10 4.50/1.10");

    // The same from a fit run outside a command, as the search's end runs it.
    SampleDoc& d = main().doc;
    std::swap(d.fit.pmode[1], d.fit.pmode[3]);
    std::swap(d.fit.pdisp[1], d.fit.pdisp[3]);
    std::swap(d.fit.pshift[1], d.fit.pshift[3]);
    std::swap(d.fit.pfrac[1], d.fit.pfrac[3]);
    main().Refresh(kSubPopTable);
    ASSERT_EQ(table(), "4.50/1.10 4.50/1.10 2.60/0.60");
    watch.clear();
    watch.atTheBox.clear();
    services().SetDialogs(&watch);
    main().analysis().Fit();
    services().SetDialogs(&dialogs());
    ASSERT_EQ(watch.shown().size(), 1u);
    EXPECT_EQ(watch.last().text, "Matrix singularity problem");
    EXPECT_EQ(watch.atTheBox, "2.60/0.60 4.50/1.10 4.50/1.10");
    EXPECT_EQ(table(), "2.60/0.60 4.50/1.10 4.50/1.10");
}

TEST_F(AnalysisView, SingularRunShowsItsMessageAndNoFit)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.0f, 0.9f}, {2.6f, 0.6f}, {4.5f, 1.1f}});
    // Subpopulations 2 and 3 made identical: every fraction fit is singular.
    Type(1, 3, Cell(1, 2));
    Type(2, 3, Cell(2, 2));
    ASSERT_FALSE(dialogs().shown().empty());
    EXPECT_EQ(dialogs().last().text, "Matrix singularity problem");
    dialogs().clear();
    w.analysis().labR->setText("unfitted");
    const QString table = Cell(1, 1);
    w.analysis().cmdOpt->click();
    w.optimize().ch[1]->setChecked(true);
    for (int k = 2; k <= 3; ++k) w.optimize().ch[k]->setChecked(false);
    w.optimize().cmdPopOK->click();
    ASSERT_EQ(dialogs().shown().size(), 1u) << Texts().join("|").toStdString();
    EXPECT_EQ(dialogs().last().text, "Matrix singularity problem");
    EXPECT_EQ(w.doc.run.ierrls, 0);
    EXPECT_EQ(w.analysis().labR->text(), "unfitted");
    EXPECT_EQ(Cell(1, 1), table);
    EXPECT_FALSE(w.optimize().frOpt->isVisible());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));

    // Both parameters unticked: nothing moves, the run completes and refits; with the
    // search's failure flag still set from before, it ends with a problem.
    w.analysis().cmdOpt->click();
    w.optimize().ch[1]->setChecked(true);
    w.optimize().chM->setChecked(false);
    w.optimize().chD->setChecked(false);
    const float mode1 = w.doc.fit.pmode[1];
    dialogs().clear();
    w.optimize().cmdPopOK->click();
    EXPECT_EQ(dialogs().shown().front().text, "Optimization complete!");
    EXPECT_EQ(w.doc.fit.pmode[1], mode1);
    w.doc.run.ierropt = 1;
    w.analysis().cmdOpt->click();
    w.optimize().ch[1]->setChecked(true);
    w.optimize().chM->setChecked(false);
    w.optimize().chD->setChecked(false);
    w.optimize().cmdPopOK->click();
    EXPECT_EQ(dialogs().last().text, "Optimization problem");
}

TEST_F(AnalysisView, SubtractShowsTheDataLessTheUntickedSubpopulations)
{
    frmMain& w = main();
    Synthetic({{0.5, 0.6, 0.3}, {2.2, 0.4, 0.5}, {4.0, 0.8, 0.2}}, {{0.5f, 0.6f}, {2.2f, 0.4f}, {4.0f, 0.8f}});
    w.optimize().chooser_->ticks.sub[5] = true;  // a tick left from a sample with more subpopulations
    w.analysis().cmdSubtract->click();
    EXPECT_TRUE(w.optimize().frPops->isVisible());
    EXPECT_EQ(w.doc.run.bsubsel, 1);
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    w.optimize().ch[1]->setChecked(false);
    w.optimize().ch[2]->setChecked(true);
    w.optimize().ch[3]->setChecked(false);
    w.optimize().cmdPopOK->click();
    EXPECT_EQ(w.doc.show.bshowsub, 1);
    EXPECT_EQ(w.doc.show.bshowdat, 0);
    EXPECT_EQ(w.doc.show.bshowcomp, 0);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(w.doc.show.bshowpop[k], 0);
    for (int j = 1; j <= kGridPoints; ++j)
        ASSERT_NEAR(w.doc.fit.gsub[j], w.doc.fit.gwt[j] - (w.doc.fit.gpop[j][1] + w.doc.fit.gpop[j][3]), 1e-5) << j;
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 2u);
    const int k0 = PlotStart(w.doc);
    EXPECT_FLOAT_EQ(Data(2, 1), w.doc.fit.gsub[k0]);
    EXPECT_EQ(w.doc.run.bsubsel, 0);
    EXPECT_TRUE(w.analysis().frStats->isVisible());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_TRUE(dialogs().shown().empty());
}

// ---- The chart ----

TEST_F(AnalysisView, CurveButtonsToggleAndClear)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();
    const auto& texts = CurveButtonTexts();
    for (const auto& t : texts) {
        auto* b = find<QPushButton>(w.frCalc, t.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), t.caption);
        EXPECT_EQ(b->toolTip(), t.toolTip);
    }
    EXPECT_EQ(w.analysis().cmdStats->toolTip(), "Show statistics of spline curve");
    EXPECT_EQ(w.analysis().cmdCalcret->toolTip(), "Close analysis window");
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 4u);
    w.analysis().cmdPCom->click();
    EXPECT_EQ(w.doc.show.bshowcomp, 1);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 5u);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.at(3).colour, 14);  // the composite comes before the data
    w.analysis().cmdPCom->click();
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 4u);
    w.analysis().cmdP[1]->click();
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 3u);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.at(1).colour, 11);  // subpopulation 2 is now the first curve
    w.analysis().cmdPClear->click();
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 1u);
    EXPECT_EQ(w.doc.show.bshowdat, 0);
    w.analysis().cmdDat->click();
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 2u);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.at(1).style, SeriesStyle::Data);
}

TEST_F(AnalysisView, PlotStartAndYTops)
{
    frmMain& w = main();
    // The coarse bin at 0: the matching index (211 at full phi, 206 at half phi) lies beyond
    // 200, so the plot starts at 200 while the read-out keeps 0 as its left edge.
    for (const char* file : {"TESTFULL.sdf", "TESTHALF.sdh"}) {
        SCOPED_TRACE(file);
        Load(file);
        Analyze();
        w.doc.show.phiorg = 0;
        w.Refresh(kAnalysisChart);
        EXPECT_EQ(w.analysis().graphFit->Plot().labels.at(0), Format(w.doc.fit.gphi[200], "0"));
        EXPECT_FLOAT_EQ(Data(2, 1), w.doc.fit.gwt[200]);
        EXPECT_FLOAT_EQ(Data(2, 321), w.doc.fit.gwt[520]);
        w.analysis().graphFit_MouseMove(0, 0, XAt(0.0), 1000);
        EXPECT_NEAR(w.doc.show.phicur, 0, 1e-4);
        EXPECT_TRUE(w.analysis().graphFit->ToolTipText().startsWith("Phi = 0.00 "));
        w.analysis().cmdCalcret->click();
    }
    // A grid with no point exactly at the coarse bin (as from a spline file with shifted
    // points) starts at 200 too.
    w.doc.show.phiorg = -5;
    for (int j = 1; j <= kGridPoints; ++j) w.doc.fit.gphi[j] += 0.01f;
    w.doc.fit.gwt[200] = 7.5f;
    w.Refresh(kAnalysisChart);
    EXPECT_FLOAT_EQ(Data(2, 1), 7.5f);

    struct Case {
        float max, top;
    };
    Analyze();
    for (const Case c : {Case{10, 10}, Case{10.01f, 20}, Case{90.5f, 100}, Case{150, 100}}) {
        SCOPED_TRACE(c.max);
        w.doc.fit.gwt.fill(0);
        w.doc.fit.gcomp.fill(0);
        w.doc.fit.gsub.fill(0);
        w.doc.fit.gwt[300] = c.max;
        w.Refresh(kAnalysisChart);
        ASSERT_TRUE(w.analysis().graphFit->Plot().range.has_value());
        EXPECT_EQ(w.analysis().graphFit->Plot().range->max, c.top);
        EXPECT_EQ(w.analysis().graphFit->Plot().range->min, 0);
    }
    w.doc.fit.gsub[100] = -3.2f;
    w.Refresh(kAnalysisChart);
    EXPECT_FLOAT_EQ(static_cast<float>(w.analysis().graphFit->Plot().YAxisMin()), -3.2f);
}

TEST_F(AnalysisView, PointerReadout)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.doc.show.phiorg = -5;
    w.Refresh(kAnalysisChart);
    ASSERT_EQ(w.analysis().graphFit->Plot().YAxisMin(), 0);
    const float x = XAt(2.0);
    w.analysis().graphFit_MouseMove(0, 0, x, 1000);
    EXPECT_NEAR(w.doc.show.phicur, 2.0, 1e-4);
    EXPECT_EQ(w.analysis().graphFit->ToolTipText(),
              "Phi = 2.00 " + QString::fromStdString(PlainNumber(x)) + " (0.250 mm)");
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
    // Beyond the window's ends: stored, but no tip and the default pointer.
    w.analysis().graphFit_MouseMove(0, 0, XAt(-5.6), 1000);
    EXPECT_NEAR(w.doc.show.phicur, -5.6, 1e-4);
    EXPECT_EQ(w.analysis().graphFit->ToolTipText(), "");
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    w.analysis().graphFit_MouseMove(0, 0, XAt(11.45), 1000);
    EXPECT_NE(w.analysis().graphFit->ToolTipText(), "");
    EXPECT_TRUE(w.analysis().graphFit->ToolTipText().endsWith(" nm)"));
    w.analysis().graphFit_MouseMove(0, 0, XAt(11.6), 1000);
    EXPECT_EQ(w.analysis().graphFit->ToolTipText(), "");
    // The size formats on either side of their switches, and the window's two ends.
    struct Case {
        double phi;
        const char* size;  // "" for outside
    };
    for (const Case c : {Case{-5.49, " (44.9 mm)"}, Case{-5.51, ""}, Case{-3.33, " (10.1 mm)"},
                         Case{-3.31, " (9.92 mm)"}, Case{-0.01, " (1.01 mm)"}, Case{0.01, " (0.993 mm)"},
                         Case{7.49, " (0.006 mm)"}, Case{7.51, " (5486 nm)"}, Case{11.49, " (348 nm)"},
                         Case{11.51, ""}}) {
        SCOPED_TRACE(c.phi);
        w.analysis().graphFit_MouseMove(0, 0, XAt(c.phi), 1000);
        if (*c.size == 0) {
            EXPECT_EQ(w.analysis().graphFit->ToolTipText(), "");
        } else {
            EXPECT_TRUE(w.analysis().graphFit->ToolTipText().startsWith(
                "Phi = " + QString::fromStdString(Format(w.doc.show.phicur, "0.00"))));
            EXPECT_TRUE(w.analysis().graphFit->ToolTipText().endsWith(c.size)) << w.analysis().graphFit->ToolTipText().toStdString();
        }
    }
    // A negative subtraction curve moves the left edge by 110 twips.
    const float at0 = XAt(0.0);
    w.doc.fit.gsub[100] = -3.2f;
    w.Refresh(kAnalysisChart);
    w.analysis().graphFit_MouseMove(0, 0, at0, 1000);
    const PlotArea e = PlotAreaTwips(PlotAreaRule::Analysis, w.analysis().graphFit->WidthTwips(), w.analysis().graphFit->HeightTwips(), -3.2);
    EXPECT_NEAR(w.doc.show.phicur, -5 + 16 * (at0 - e.left) / (e.right - e.left), 1e-4);
    EXPECT_LT(w.doc.show.phicur, 0);
}

TEST_F(AnalysisView, RightButtonOpensThePopupAtThePointer)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    const QPoint at(200, 100);
    QMouseEvent left(QEvent::MouseButtonPress, at, w.analysis().graphFit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.analysis().graphFit, &left);
    EXPECT_FALSE(w.mnuFit->isVisible());
    QMouseEvent right(QEvent::MouseButtonPress, at, w.analysis().graphFit->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.analysis().graphFit, &right);
    EXPECT_TRUE(w.mnuFit->isVisible());
    EXPECT_EQ(w.mnuFit->pos(), w.analysis().graphFit->mapToGlobal(at));
    w.mnuFit->close();
}

TEST_F(AnalysisView, ScrollBarMovesTheCoarseBinOnce)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.doc.show.phiorg = -4;
    w.edit().labCoarse->setText("-4");
    w.analysis().dataScroll->setValue(1);
    EXPECT_EQ(w.doc.show.phiorg, -5);
    EXPECT_EQ(w.edit().labCoarse->text(), "-5");
    EXPECT_EQ(w.analysis().dataScroll->value(), 0);
    EXPECT_EQ(w.edit().coarseBinSpinner->value(), 0);
    EXPECT_EQ(Data(2, 1), w.doc.fit.gwt[PlotStart(w.doc)]);
    w.analysis().dataScroll->setValue(-1);
    EXPECT_EQ(w.doc.show.phiorg, -4);
    // Hidden, the analysis view's scroll bar moves nothing.
    w.frCalc->hide();
    w.analysis().dataScroll->setValue(1);
    EXPECT_EQ(w.doc.show.phiorg, -4);
}

// A command draws each chart that its change of the document left out of date once, after its
// handler, in the order in which they were last marked (so that the chart changed last leaves
// its picture on the clipboard), and before a box or a chart drawn at once comes over them;
// outside a command a change is drawn at once. Every chart drawn puts its picture on the
// clipboard, which tells the draws apart.
TEST_F(AnalysisView, CommandsDrawEachChangedChartOnce)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.doc.show.phiorg = -4;
    w.edit().labCoarse->setText("-4");
    std::vector<std::string> drawn;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMetaObject::Connection probe = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        const QImage shown = clipboard->image();
        drawn.push_back(shown == w.graphDat->Picture()                ? "histogram"
                        : shown == w.analysis().graphFit->Picture() ? "fit"
                                                                    : "other");
    });
    auto enterWeight = [&] {
        w.edit().gridData->ClickCell(3, 1);
        w.edit().txtEwt->setText("2.5");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(w.edit().txtEwt, &press);
    };
    const struct {
        const char* command;
        std::function<void()> run;
        std::vector<std::string> draws;
    } cases[] = {
        {"coarse bin scrolled in the analysis view", [&] { w.analysis().dataScroll->setValue(1); }, {"histogram", "fit"}},
        {"curve button", [&] { find<QPushButton>(&w, "cmdDat")->click(); }, {"fit"}},
        {"Save As Spline with two curves shown",
         [&] {
             w.doc.show.bshowdat = 1;
             w.doc.show.bshowpop[1] = 1;
             w.mnuFileSaveAsSpline->trigger();
             EXPECT_EQ(dialogs().last().text, "Display only one curve to be saved");
         },
         {"fit"}},
        {"views marked twice inside a command",
         [&] {
             w.RunCommand([&] {
                 w.Changed(kAnalysisChart);
                 w.Changed(kHistogram | kAnalysisChart);
                 EXPECT_TRUE(drawn.empty());
             });
         },
         {"histogram", "fit"}},
        {"views drawn in the order last marked",
         [&] {
             w.RunCommand([&] {
                 w.Changed(kHistogram | kAnalysisChart);
                 w.Changed(kHistogram);
             });
         },
         {"fit", "histogram"}},
        {"marked views drawn before a chart drawn at once",
         [&] {
             w.RunCommand([&] {
                 w.Changed(kAnalysisChart | kHistogram);
                 w.Refresh(kHistogram);
                 EXPECT_EQ(drawn, (std::vector<std::string>{"fit", "histogram"}));
             });
         },
         {"fit", "histogram"}},
        {"marked views drawn before a box comes over them",
         [&] {
             w.RunCommand([&] {
                 w.Changed(kAnalysisChart);
                 MsgBox(dialogs(), "Over the chart");
                 EXPECT_EQ(drawn, std::vector<std::string>{"fit"});
                 w.Changed(kHistogram);
             });
         },
         {"fit", "histogram"}},
        {"a failed command's marks not drawn under the box that tells the fault",
         [&] {
             EXPECT_THROW(w.RunCommand([&] {
                 w.Changed(kAnalysisChart);
                 throw std::logic_error("a fault");
             }),
                          std::logic_error);
             MsgBox(dialogs(), "The last command ended on an unexpected fault");
             EXPECT_TRUE(drawn.empty());
             w.RunCommand([] {});  // drawn when the next command ends
         },
         {"fit"}},
        {"a view marked outside a command", [&] { w.Changed(kAnalysisChart); }, {"fit"}},
        {"edit view opened", [&] { w.EditData(); }, {"histogram"}},
        {"Show Grid unticked", [&] { w.edit().chkGrid->setChecked(false); }, {"histogram"}},
        {"weight entered", enterWeight, {"histogram"}},
        // The normalised histogram is drawn before the cumulative-curve window draws its own
        // chart (the window stays open: the last case).
        {"Cumulative Graph with the weights normalised",
         [&] {
             ASSERT_TRUE(OffersNormalising(w.doc.data.wtot));
             dialogs().QueueAnswer(kAnswerYes);
             w.edit().cmdGraph->click();
             EXPECT_FALSE(w.isEnabled());
         },
         {"histogram", "other"}},
    };
    for (const auto& c : cases) {
        drawn.clear();
        c.run();
        EXPECT_EQ(drawn, c.draws) << c.command;
    }
    QObject::disconnect(probe);
}

TEST_F(AnalysisView, StatisticsAndEditData)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.analysis().cmdStats->click();
    frmStats* s = main().ExistingStats();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(w.isEnabled());
    EXPECT_FALSE(w.doc.show.bCum);
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isEnabled());
    w.analysis().cmdCalcret->click();
    EXPECT_TRUE(w.frEdit->isVisible());
    EXPECT_FALSE(w.frCalc->isVisible());
    EXPECT_TRUE(w.mnuAnalyze->isEnabled());
    EXPECT_FALSE(w.mnuEditData->isEnabled());
}

TEST_F(AnalysisView, ResizePlacesTheAnalysisControls)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.MoveTwips(0, 0, 14000, 10000);
    QCoreApplication::processEvents();
    const int fw = w.frCalc->width();
    EXPECT_EQ(w.analysis().graphFit->width(), fw - TwipsToPixelsX(240));
    EXPECT_EQ(w.analysis().frStats->x() + w.analysis().frStats->width(), fw - TwipsToPixelsX(120));
    EXPECT_EQ(w.optimize().frPops->x() + w.optimize().frPops->width(), fw);
    EXPECT_EQ(w.analysis().cmdCalcret->x() + w.analysis().cmdCalcret->width(), fw - TwipsToPixelsX(120));
    const int top = w.analysis().graphFit->y() + w.analysis().graphFit->height();
    for (QPushButton* b : {w.analysis().cmdDat, w.analysis().cmdP[3], w.analysis().cmdPCom, w.analysis().cmdPSub, w.analysis().cmdPClear}) EXPECT_EQ(b->y(), top);
    EXPECT_EQ(w.analysis().cmdPClear->x() + w.analysis().cmdPClear->width(), w.analysis().graphFit->x() + w.analysis().graphFit->width());
    EXPECT_EQ(w.analysis().cmdPSub->x() + w.analysis().cmdPSub->width(), w.analysis().cmdPClear->x());
    EXPECT_EQ(w.analysis().cmdPCom->x() + w.analysis().cmdPCom->width(), w.analysis().cmdPSub->x());
    EXPECT_LT(w.analysis().cmdP[6]->x() + w.analysis().cmdP[6]->width(), w.analysis().cmdPCom->x());
}

// In the idle view no two controls cover each other, at the smallest window and larger.
TEST_F(AnalysisView, IdleControlsDoNotOverlap)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    for (auto [width, height] : {std::pair{9600.0, 7200.0}, {11055.0, 8115.0}, {16000.0, 12000.0}}) {
        SCOPED_TRACE(width);
        w.MoveTwips(0, 0, width, height);
        QCoreApplication::processEvents();
        std::vector<QWidget*> shown;
        for (QWidget* c : w.frCalc->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isHidden()) shown.push_back(c);
        ASSERT_GE(shown.size(), 20u);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(w.frCalc->rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " " << shown[j]->objectName().toStdString();
        }
    }
}

// ---- Looks ----

// Pixels of a picture, in the given rectangle, in exactly the given colour.
int PixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// The chooser's boxes of subpopulations that do not exist are disabled and read so: their
// captions are not drawn in the enabled white.
TEST_F(AnalysisView, DisabledChooserBoxesLookDisabled)
{
    frmMain& w = main();
    Load("TESTHALF.sdh", "TESTHALF.par");
    Analyze();
    w.analysis().cmdOpt->click();
    ASSERT_TRUE(w.optimize().ch[2]->isEnabled());
    for (int k = 3; k <= 6; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(w.optimize().ch[k]->isEnabled());
        const QImage off = w.optimize().ch[k]->grab().toImage();
        EXPECT_EQ(PixelsOf(off, off.rect(), Qt::white), 0);
    }
    const QImage on = w.optimize().ch[2]->grab().toImage();
    EXPECT_GT(PixelsOf(on, on.rect(), Qt::white), 0);
    w.optimize().cmdPopcan->click();
}

// At the smallest size the title screen's credit line lies behind the analysis view: the
// view's own blue fills the row of curve buttons and the room beneath it.
TEST_F(AnalysisView, TheTitleScreenDoesNotShowThroughTheView)
{
    frmMain& w = main();
    Load("TESTHALF.sdh");
    Analyze();
    w.MoveTwips(0, 0, 9600, 7200);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.creditLine->geometry().intersects(w.frCalc->geometry()));
    // The window's own picture of the view's place, so that what lies behind it counts.
    const QImage view = w.client->grab(w.frCalc->geometry()).toImage();
    const int top = w.analysis().graphFit->y() + w.analysis().graphFit->height();
    std::vector<QRect> buttons;
    for (QPushButton* b : w.frCalc->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden()) buttons.push_back(b->geometry());
    int other = 0;
    for (int y = top; y < view.height() - 2; ++y)
        for (int x = 2; x < view.width() - 2; ++x) {
            const QPoint at(x, y);
            if (std::any_of(buttons.begin(), buttons.end(), [&](const QRect& r) { return r.contains(at); })) continue;
            if (view.pixelColor(at) != QColor(0, 0, 255)) ++other;
        }
    EXPECT_EQ(other, 0);
}

}  // namespace
