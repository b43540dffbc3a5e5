// The cumulative-curve window: the three axes, the guides, the read-outs, the spinner, Print,
// Statistics and closing.
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "Reports_Fixture.h"
#include "output/Probability.h"
#include "platform/Chart.h"
#include "platform/Twips.h"

using namespace dunmor;

namespace {

// Each test loads a sample document and opens the curve window through the main window. It then
// checks the chart model that the window builds.
class CumulativeTest : public test::ReportsTest {
protected:
    frmCumulative& Open(const SampleDoc& doc)
    {
        Use(doc);
        main().OpenCumulative();
        frmCumulative* c = main().ExistingCumulative();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // A rising curve: class i holds i percent, up to 100.
    static std::vector<float> Rising(int n)
    {
        // Class i gets i*100/(n-4) percent, capped at 100. For n = 26, class 1 is about 4.55 and
        // class 22 reaches 100, so the last five classes sit at 100.
        std::vector<float> cum;
        for (int i = 1; i <= n; ++i) cum.push_back(std::min(100.0f, float(i) * 100 / float(n - 4)));
        return cum;
    }
    // Set and point numbers are 1-based here. at() throws when out of range, and a missing label
    // reads as "".
    static std::vector<float> Values(Chart* c, int set) { return c->Plot().sets.at(set - 1).values; }
    static QString Label(Chart* c, int point)
    {
        return QString::fromStdString(c->Plot().labels.at(point - 1).value_or(""));
    }
};

// The window opens centred on the main window within a pixel and disables the main window while it
// is open. Half-phi classes give 31 points over fifteen phi, labelled every second point: point 1
// is -10 and point 3 is -9.
TEST_F(CumulativeTest, OpensOnTheArithmeticAxis)
{
    SampleDoc doc = CumulativeDoc(51, Rising(51), -10);
    frmCumulative& c = Open(doc);
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(main().isEnabled());
    const QPoint centre = c.frameGeometry().center(), mainCentre = main().frameGeometry().center();
    EXPECT_NEAR(centre.x(), mainCentre.x(), 1);
    EXPECT_NEAR(centre.y(), mainCentre.y(), 1);
    EXPECT_EQ(c.windowTitle(), "Dunmor Cumulative Curve Data");
    EXPECT_TRUE(c.optLine->isChecked());
    EXPECT_TRUE(c.chkGrid->isChecked());
    EXPECT_FALSE(c.chkStats->isChecked());
    EXPECT_TRUE(c.chkStats->isHidden());
    EXPECT_FALSE(c.graphDat->isHidden());
    EXPECT_TRUE(c.graphProb->isHidden());
    EXPECT_EQ(c.graphDat->Plot().title, "T: S");
    EXPECT_EQ(c.graphDat->Plot().axis, ValueAxis::Arithmetic);
    EXPECT_EQ(c.graphDat->Plot().grid, GridLines::Both);
    EXPECT_EQ(c.graphDat->Plot().Points(), 31);
    EXPECT_EQ(c.graphDat->Plot().sets.at(0).colour, 10);
    EXPECT_EQ(c.graphDat->Plot().labelEvery, 2);
    EXPECT_EQ(c.graphDat->Plot().markerEvery, 1);
    const std::vector<float> v = Values(c.graphDat, 1);
    // cumwt is read from index 1, so point n is class n.
    for (int n = 1; n <= 31; ++n) EXPECT_EQ(v[n - 1], doc.data.cumwt[n]) << n;
    EXPECT_EQ(Label(c.graphDat, 1), "-10");
    EXPECT_EQ(Label(c.graphDat, 3), "-9");
    // The chart drawn last is on the clipboard.
    EXPECT_EQ(clipboard().image(), c.graphDat->Picture().convertToFormat(clipboard().image().format()));
    // The buttons in a row under the chart, Close at its right edge.
    EXPECT_EQ(c.cmdClose->x() + c.cmdClose->width(), c.graphDat->x() + c.graphDat->width());
    EXPECT_LT(c.cmdPrint->x(), c.cmdClose->x());
    EXPECT_LT(c.cmdStats->x(), c.cmdPrint->x());
    EXPECT_GT(c.cmdClose->y(), c.graphDat->y() + c.graphDat->height());
}

// The first plotted class: the class at the coarse bin, else class 1.
TEST_F(CumulativeTest, FifteenPhiWindowFromTheCoarseBin)
{
    struct Case {
        int ndat;
        float phiorg;
        int firstClass, points;
        const char* firstLabel;
    };
    // The classes are half a phi apart, so a coarse bin of 0 lies 20 classes above -10, at class
    // 21 of 51 and class 11 of 26. A bin of -3.25 is on no class, so plotting starts at class 1,
    // labelled -10. With 26 classes only 16 points are plotted.
    for (const Case& k : {Case{51, -10, 1, 31, "-10"}, Case{51, 0, 21, 31, "0"}, Case{26, -10, 1, 16, "-10"},
                          Case{26, 0, 11, 16, "0"}, Case{51, -3.25f, 1, 31, "-10"}}) {
        SCOPED_TRACE(testing::Message() << k.ndat << " classes, coarse bin " << k.phiorg);
        SampleDoc doc = CumulativeDoc(k.ndat, Rising(k.ndat), k.phiorg);
        frmCumulative& c = Open(doc);
        EXPECT_EQ(c.graphDat->Plot().Points(), k.points);
        EXPECT_EQ(Label(c.graphDat, 1), k.firstLabel);
        EXPECT_EQ(Values(c.graphDat, 1)[0], doc.data.cumwt[k.firstClass]);
        EXPECT_EQ(Values(c.graphDat, 1).back(), doc.data.cumwt[k.firstClass + k.points - 1]);
        // The window is closed and deferred deletions are flushed, so the next Open builds a fresh
        // window.
        c.cmdClose->click();
        Flush();
    }
}

TEST_F(CumulativeTest, LogarithmicAxisClampsTheEnds)
{
    SampleDoc doc = CumulativeDoc(26, {0, 0, 0.005f, 2, 50, 100}, -10);
    frmCumulative& c = Open(doc);
    c.optLog->setChecked(true);
    EXPECT_EQ(c.graphDat->Plot().axis, ValueAxis::Logarithmic);
    std::vector<float> v = Values(c.graphDat, 1);
    // On the log axis, values below 0.01001 are raised to it and 100 is lowered to 99.999. The
    // values in between stay as they are, and switching back to the line axis shows the raw 0 and
    // 100 again.
    EXPECT_EQ(v[0], 0.01001f);
    EXPECT_EQ(v[2], 0.01001f);
    EXPECT_EQ(v[3], 2.0f);
    EXPECT_EQ(v[5], 99.999f);
    c.optLine->setChecked(true);
    v = Values(c.graphDat, 1);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[5], 100.0f);
}

TEST_F(CumulativeTest, ProbabilityAxisWithGuides)
{
    SampleDoc doc = CumulativeDoc(26, Rising(26), -10);
    frmCumulative& c = Open(doc);
    c.optProb->setChecked(true);
    EXPECT_TRUE(c.graphDat->isHidden());
    EXPECT_FALSE(c.graphProb->isHidden());
    EXPECT_FALSE(c.chkStats->isHidden());
    EXPECT_EQ(c.graphProb->Plot().axis, ValueAxis::Probability);
    EXPECT_EQ(c.graphProb->Plot().sets.size(), 15u);
    EXPECT_EQ(c.graphProb->Plot().grid, GridLines::Both);
    // There are fourteen flat guide lines, then the data as set 15. The first guide sits at the 1
    // percent level over all 16 points.
    EXPECT_EQ(Values(c.graphProb, 1), std::vector<float>(16, Prob(1)));
    EXPECT_EQ(c.graphProb->Plot().sets.at(0).colour, 15);
    EXPECT_EQ(c.graphProb->Plot().sets.at(0).style, SeriesStyle::Line);
    // The data, last: the class positions on the probability scale.
    const std::vector<float> data = Values(c.graphProb, 15);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(data[n - 1], Prob(doc.data.cumwt[n])) << n;
    EXPECT_EQ(c.graphProb->Plot().sets.at(14).colour, 12);
    EXPECT_EQ(c.graphProb->Plot().sets.at(14).style, SeriesStyle::Data);

    // With Statistics checked, only the six levels at 5, 16, 25, 75, 84 and 95 percent stay as
    // guides, followed by the data.
    c.chkStats->setChecked(true);
    EXPECT_EQ(c.graphProb->Plot().sets.size(), 7u);
    std::vector<float> levels;
    for (int s = 1; s <= 6; ++s) levels.push_back(Values(c.graphProb, s)[0]);
    EXPECT_EQ(levels, (std::vector<float>{Prob(5), Prob(16), Prob(25), Prob(75), Prob(84), Prob(95)}));

    // With the grid unchecked, the data is the only set.
    c.chkGrid->setChecked(false);
    EXPECT_EQ(c.graphProb->Plot().sets.size(), 1u);
    EXPECT_EQ(c.graphProb->Plot().grid, GridLines::None);
    EXPECT_EQ(Values(c.graphProb, 1), data);
    // Back to a curve axis, the grid follows the box.
    c.optLine->setChecked(true);
    // The line chart takes its grid from the box, which is still unchecked.
    EXPECT_EQ(c.graphDat->Plot().grid, GridLines::None);
    EXPECT_TRUE(c.chkStats->isHidden());
}

TEST_F(CumulativeTest, ReadOuts)
{
    frmCumulative& c = Open(CumulativeDoc(26, Rising(26), -5));
    const float W = float(c.graphDat->WidthTwips()), H = float(c.graphDat->HeightTwips());
    const PlotArea a = c.graphDat->PlotAreaTwips();
    // The middle of the plot area: phi -5 + 7.5 and 50 %.
    c.graphDat_MouseMove(0, 0, float((a.left + a.right) / 2), float((a.top + a.bottom) / 2));
    EXPECT_EQ(c.cursor().shape(), Qt::CrossCursor);
    // The tip must be exactly CurveReadout's text for the chart's size and coarse bin.
    EXPECT_EQ(c.graphDat->ToolTipText().toStdString(), CurveReadout(float((a.left + a.right) / 2),
                                                                   float((a.top + a.bottom) / 2), W, H, -5, false)
                                                           .tooltip);
    EXPECT_TRUE(c.graphDat->ToolTipText().startsWith("Phi = 2.50; Wt% = 50.0"));
    // Left of phi -5.5: the default pointer and no tip.
    c.graphDat_MouseMove(0, 0, 10, float(a.top + 100));
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(c.graphDat->ToolTipText().isEmpty());

    c.optProb->setChecked(true);
    const PlotArea p = c.graphProb->PlotAreaTwips();
    // The top-left of the probability plot area reads phi -5 and a weight just under 100 percent.
    c.graphProb_MouseMove(0, 0, float(p.left), float(p.top));
    EXPECT_EQ(c.cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(c.graphProb->ToolTipText().startsWith("Phi = -5.00; Wt% = 99.9")) << c.graphProb->ToolTipText().toStdString();
    c.graphProb_MouseMove(0, 0, 0, 0);  // no range test on this chart
    EXPECT_EQ(c.cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(c.graphProb->ToolTipText().isEmpty());
    // Over the axis frame the pointer is the default one again.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.yAxisFrame, &move);
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CumulativeTest, SpinnerMovesTheMainWindowsCoarseBin)
{
    SampleDoc doc = CumulativeDoc(51, Rising(51), -10);
    frmCumulative& c = Open(doc);
    const std::vector<float> before = Values(c.graphDat, 1);
    // At -10 towards the coarse end: nothing moves, the chart is redrawn unchanged.
    c.coarseBinSpinner->setValue(1);
    EXPECT_EQ(c.coarseBinSpinner->value(), 0);
    EXPECT_EQ(main().edit().labCoarse->text(), "-10");
    EXPECT_EQ(c.data().phiorg, -10);
    EXPECT_EQ(Values(c.graphDat, 1), before);

    // One phi down moves the coarse bin from -10 to -9. That is two half-phi classes, so the first
    // point becomes class 3.
    c.coarseBinSpinner->setValue(-1);
    EXPECT_EQ(c.coarseBinSpinner->value(), 0);
    EXPECT_EQ(main().edit().labCoarse->text(), "-9");
    EXPECT_EQ(c.data().phiorg, -9);
    EXPECT_EQ(Label(c.graphDat, 1), "-9");
    EXPECT_EQ(Values(c.graphDat, 1)[0], doc.data.cumwt[3]);

    // On the probability chart the redraw is of that chart.
    c.optProb->setChecked(true);
    c.coarseBinSpinner->setValue(1);
    EXPECT_EQ(c.data().phiorg, -10);
    EXPECT_EQ(Values(c.graphProb, 15)[0], Prob(doc.data.cumwt[1]));
}

// Both the Close button and the close box remove the window once deferred deletions run, and both
// re-enable the main window. A reopened window starts again from its default options.
TEST_F(CumulativeTest, CloseAndTheCloseBoxEnableTheMainWindow)
{
    frmCumulative* c = &Open(CumulativeDoc(26, Rising(26), -10));
    c->cmdClose->click();
    Flush();
    EXPECT_EQ(main().ExistingCumulative(), nullptr);
    EXPECT_TRUE(main().isEnabled());

    // A fresh window each time, again on "Arithmetic" with the grid.
    c = &Open(CumulativeDoc(26, Rising(26), -10));
    EXPECT_TRUE(c->optLine->isChecked());
    EXPECT_FALSE(main().isEnabled());
    c->close();  // the close box
    Flush();
    EXPECT_EQ(main().ExistingCumulative(), nullptr);
    EXPECT_TRUE(main().isEnabled());
}

// The print window receives an inverted copy of the chart: each red, green and blue value becomes
// 255 minus itself, so white prints as black. Cancel gives control back to the curve window while
// the main window stays disabled.
TEST_F(CumulativeTest, PrintHandsTheInvertedChartToThePrintWindow)
{
    frmCumulative& c = Open(CumulativeDoc(26, Rising(26), -10));
    c.optProb->setChecked(true);
    c.cmdPrint->click();
    EXPECT_TRUE(dialogs().shown().empty());
    frmPrint* f = main().ExistingPrint();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(c.isEnabled());
    const QImage& shown = c.graphProb->Picture();
    const QImage& printed = main().graphPicture->Picture();
    ASSERT_EQ(printed.size(), shown.size());
    const QColor a = shown.pixelColor(3, 3), b = printed.pixelColor(3, 3);
    EXPECT_EQ(b, QColor(255 - a.red(), 255 - a.green(), 255 - a.blue()));
    f->cmdCancel->click();
    EXPECT_TRUE(c.isEnabled());
    EXPECT_FALSE(main().isEnabled());
}

// Statistics sets the document's bCum flag and opens the statistics window on cumulative
// interpolation. Closing it re-enables the curve window, and the main window stays disabled.
TEST_F(CumulativeTest, StatisticsOpensTheStatisticsWindowAndGivesControlBack)
{
    frmCumulative& c = Open(CumulativeDoc(26, Rising(26), -10));
    main().doc.show.bCum = false;
    c.cmdStats->click();
    frmStats* s = main().ExistingStats();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(main().doc.show.bCum);
    EXPECT_EQ(s->interpolationLabel->text(), "Cumulative Curve Interpolation");
    EXPECT_FALSE(c.isEnabled());
    s->close();
    Flush();
    EXPECT_EQ(main().ExistingStats(), nullptr);
    EXPECT_TRUE(c.isEnabled());
    EXPECT_FALSE(main().isEnabled());
}

}  // namespace
