// The statistics window: Display from both callers, Copy, the printed page and the caller
// given back control.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "Reports_Fixture.h"
#include "output/StatsReport.h"
#include "platform/PictureBox.h"
#include "platform/FileDialog.h"
#include "platform/Twips.h"

using namespace dunmor;

namespace {

// Fixture for the statistics window: builds one worked sample and opens the window through the
// cumulative window's Stats button.
class StatsTest : public test::ReportsTest {
protected:
    // The worked example: 0 % up to phi 1, 40 % at phi 2, 100 % from phi 3 (full phi).
    static SampleDoc Example()
    {
        // The vector is filled with 100 first, but the loop overwrites every entry. With phi = i -
        // 11, entries 0 to 25 cover phi -10 to 15: i = 12 gives phi 1 and 0 %, i = 13 gives phi 2
        // and 40 %, and from i = 14 on the value is 100 %.
        std::vector<float> cum(26, 100);
        for (int i = 1; i <= 26; ++i) {
            const float phi = float(i) - 11;
            cum[i - 1] = phi <= 1 ? 0 : phi == 2 ? 40 : 100;
        }
        // 26 classes whose first phi is -10, the full-phi stack.
        return CumulativeDoc(26, cum, -10);
    }
    frmStats& FromCumulative(const SampleDoc& doc)
    {
        // The order matters: the document is loaded, then the cumulative window is opened, then
        // its Stats button is clicked. Only after that click does ExistingStats hold a window to
        // dereference.
        Use(doc);
        main().OpenCumulative();
        main().ExistingCumulative()->cmdStats->click();
        return *main().ExistingStats();
    }
    // The report starts with a newline, so the first element of the split is an empty string.
    static QStringList Lines(const frmStats& s) { return s.statsText->toPlainText().split('\n'); }
};

TEST_F(StatsTest, WorkedExampleFromTheCumulativeWindow)
{
    frmStats& s = FromCumulative(Example());
    EXPECT_EQ(s.windowTitle(), "Dunmor Statistics");
    EXPECT_EQ(s.heading->text(), "Graphical (Log Normal) Statistics");
    EXPECT_EQ(s.sampleLabel->text(), "Sample: T: S");
    EXPECT_EQ(s.fileLabel->text(), "File: ");
    EXPECT_EQ(s.interpolationLabel->text(), "Cumulative Curve Interpolation");
    const QStringList lines = Lines(s);
    // Two lines are added to what the checks below test: the blank first line and the rule. Rows 3
    // and 7 to 13 are not checked here.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " Inman Graphical Statistics:");
    EXPECT_EQ(lines[2], " " + QString(56, '_'));
    // The expected values fit straight-line reading between the points. The 50 % point lies
    // between phi 2 (40 %) and phi 3 (100 %), so Md = 2 + 10/60 = 2.1667. Likewise phi16 = 1 +
    // 16/40 = 1.4 and phi84 = 2 + 44/60 = 2.7333, which give Mz = 6.3/3 = 2.10 and Sigma-Phi =
    // 1.3333/2 = 0.67.
    EXPECT_EQ(lines[4], "   Median Diameter (Md-phi): \t\t\t2.17");
    EXPECT_EQ(lines[5], "   Graphic Standard Deviation (Sigma-Phi): \t0.67");
    EXPECT_EQ(lines[6], "   Graphic Skewness (SkG): \t\t\t-0.15");
    EXPECT_EQ(lines[14], "   Graphic Mean (Mz): \t\t\t2.10");
    EXPECT_EQ(lines[15], "   Inclusive Graphic Standard Deviation (Sigma-I): \t0.60  (moderately well sorted)");
    EXPECT_EQ(lines[16], "   Phi Quartile Deviation (QD-phi): \t\t0.48");
    EXPECT_EQ(lines[17], "   Inclusive Graphic Skewness (SkI): \t\t-0.16");
    EXPECT_EQ(lines[18], "   Phi Quartile Skewness (Skq-phi): \t\t-0.06");
    EXPECT_EQ(lines[19], "   Graphic Kurtosis (KG): \t\t\t0.77  (platykurtic)");
    // An exact float comparison: the stored measure must be 2 + 10/60 as a float, not the rounded
    // text.
    EXPECT_EQ(s.measures().md(), 2.1666667f);
    // Centred over the main window.
    const QRect m = main().frameGeometry(), w = s.frameGeometry();
    // The 2-pixel tolerance allows for the integer halving of odd size differences.
    EXPECT_NEAR(w.x(), m.x() + (m.width() - w.width()) / 2, 2);
    EXPECT_NEAR(w.y(), m.y() + (m.height() - w.height()) / 2, 2);
}

TEST_F(StatsTest, TheValuesStandInOneColumn)
{
    frmStats& s = FromCumulative(Example());
    s.show();
    QTextDocument* doc = s.statsText->document();
    int column = -1;
    int lines = 0;
    // Only lines with a tab carry a value. The heading, the rule and the blank lines are skipped,
    // and the expected count of 9 is one per measure.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int tab = b.text().lastIndexOf('\t');
        if (tab < 0) continue;
        QTextCursor at(b);
        // The position just after the last tab is where the value's first character is drawn, so
        // its left edge is the column.
        at.setPosition(b.position() + tab + 1);
        const int x = s.statsText->cursorRect(at).left();
        if (column < 0) column = x;
        EXPECT_EQ(x, column) << b.text().toStdString();
        ++lines;
    }
    EXPECT_EQ(lines, 9);
}

// At the window's own size every line of the report stands whole on one line of the box,
// and all of them show without scrolling, also with the longest verbal classes and wide values.
TEST_F(StatsTest, EveryLineReadsWholeWithoutScrolling)
{
    frmStats& s = FromCumulative(Example());
    s.show();
    // One number fills every measure, then values 5 and 8 are set to the values the cases use to
    // pick the longest verbal classes.
    auto measures = [](float value, float sigi, float kg) {
        GraphicalMeasures m;
        m.value.fill(value);
        m.value[5] = sigi;
        m.value[8] = kg;
        return m;
    };
    const GraphicalMeasures cases[] = {
        measures(2.5f, 0.6f, 1.2f),       // moderately well sorted, leptokurtic
        measures(-88.88f, 0.8f, 0.5f),    // moderately sorted, very platykurtic
        measures(-88.88f, 8.88f, 8.88f),  // extremely poorly sorted, extremely leptokurtic
    };
    for (const GraphicalMeasures& m : cases) {
        s.Display("T", "S", m);
        QCoreApplication::processEvents();
        // Row 15 in each failure message names which case's sorting class broke the layout.
        SCOPED_TRACE(s.statsText->toPlainText().split('\n')[15].toStdString());
        QTextDocument* doc = s.statsText->document();
        ASSERT_EQ(doc->blockCount(), 21);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // Without this call a block may not be laid out yet, and lineCount would not reflect
            // wrapping.
            doc->documentLayout()->blockBoundingRect(b);  // lays the block out
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        }
        const QScrollBar* bar = s.statsText->verticalScrollBar();
        // A hidden bar and a bar with maximum 0 both mean the text fits in the box.
        EXPECT_TRUE(bar->isHidden() || bar->maximum() == 0) << bar->maximum();
        // Display must not resize the window: it stays at 5700 by 6615 twips whatever the text.
        EXPECT_EQ(s.size(), QSize(TwipsToPixelsX(5700), TwipsToPixelsY(6615)));
    }
}

TEST_F(StatsTest, CopyPutsTheSampleFileAndReport)
{
    frmStats& s = FromCumulative(Example());
    // The clipboard is seeded first, so a Copy that writes nothing leaves "before" and fails the
    // check.
    clipboard().setText("before");
    s.cmdCopy->click();
    const std::string text = clipboard().text().toStdString();
    // The copy uses CRLF line ends. The sample line and the file line come first, then an empty
    // line, then the report with its own empty first line, which is why three CRLFs follow "File:
    // ".
    const std::string head = "Sample: T: S\r\nFile: \r\n\r\n\r\n Inman Graphical Statistics:\r\n " +
                             std::string(56, '_') + "\r\n\r\n   Median Diameter (Md-phi): \t\t\t2.17\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = "\r\n " + std::string(56, '_') + "\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(StatsTest, FromTheAnalysisViewAndBackToTheMainWindow)
{
    SampleDoc doc = Example();
    doc.fit.md = 2.1666667f, doc.fit.sigphi = 0.6666667f, doc.fit.skg = -0.15f, doc.fit.mz = 2.1f,
    doc.fit.qdphi = 0.4791667f;
    doc.fit.sigi = 0.6047980f, doc.fit.skqphi = -0.0625f, doc.fit.ski = -0.1563973f, doc.fit.kg = 0.7661612f;
    doc.show.bCum = true;
    Use(doc);
    main().ShowFitStatistics();
    frmStats* s = main().ExistingStats();
    ASSERT_NE(s, nullptr);
    // Showing the fit statistics clears the cumulative-view flag.
    EXPECT_FALSE(main().doc.show.bCum);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(main().isEnabled());
    EXPECT_EQ(s->sampleLabel->text(), "Sample: T: S");  // the document's title and sample name
    EXPECT_EQ(s->interpolationLabel->text(), "Cubic Spline Curve Interpolation");
    EXPECT_EQ(Lines(*s)[15], "   Inclusive Graphic Standard Deviation (Sigma-I): \t0.60  (moderately well sorted)");
    s->cmdClose->click();
    // Closing is completed only once Flush has run the pending events. After that the window is
    // gone and the main window is enabled again.
    Flush();
    EXPECT_EQ(main().ExistingStats(), nullptr);
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(StatsTest, AnEmptyCurveShowsTheDividedMeasuresAsNotDefined)
{
    // An empty curve makes every measure 0.00. The measures that divide by a spread then print
    // "not defined" instead of raising a message box.
    frmStats& s = FromCumulative(CumulativeDoc(26, {}, -10));
    const QStringList lines = Lines(s);
    EXPECT_EQ(lines[6], "   Graphic Skewness (SkG): \t\t\tnot defined");
    EXPECT_EQ(lines[19], "   Graphic Kurtosis (KG): \t\t\tnot defined");
    EXPECT_EQ(lines[4], "   Median Diameter (Md-phi): \t\t\t0.00");
    EXPECT_TRUE(dialogs().shown().empty());
}

// The page as drawn with the picture's own fonts: the nine values in one column, as in the
// window, each drawn where its column starts.
TEST_F(StatsTest, PrintedValuesStandInOneColumnOnThePicture)
{
    frmStats& s = FromCumulative(Example());
    PictureBox page;
    // 12240 by 15840 twips is 8.5 by 11 inches at 1440 twips per inch.
    SizePagePicture(page, 12240, 15840);
    const std::vector<PagePlaced> placed =
        DrawPage(page, StatsPage(s.interpolationLabel->text().toStdString(), "T", "S", "", s.measures()));
    const PageMeasure measure = PictureMeasure();
    int rows = 0;
    double column = -1;
    for (const PagePlaced& p : placed) {
        // A value row is drawn as exactly two pieces, label then value. Rules and single-piece
        // text are not counted.
        if (p.isRule || p.pieces.size() != 2) continue;
        ++rows;
        const double x = p.pieces[1].x;
        if (column < 0) column = x;
        EXPECT_EQ(x, column) << p.text;
        // Ink at the value and none between the label and it.
        const int labelEnd = static_cast<int>(std::ceil(measure.textWidth(p.font, p.pieces[0].text)));
        bool atValue = false, between = false;
        for (int y = p.y; y < p.y + measure.lineHeight(p.font); ++y) {
            for (int i = labelEnd + 2; i < static_cast<int>(x) - 1; ++i) between = between || qGray(page.Image().pixel(i, y)) < 160;
            for (int i = static_cast<int>(x); i < x + 12; ++i) atValue = atValue || qGray(page.Image().pixel(i, y)) < 160;
        }
        EXPECT_TRUE(atValue) << p.text;
        EXPECT_FALSE(between) << p.text;
    }
    EXPECT_EQ(rows, 9);
}

TEST_F(StatsTest, PrintHandsThePageToThePrintWindow)
{
    frmStats& s = FromCumulative(Example());
    // Fit is off and the scale is 50, yet the picture is expected at 0.8 of the page size in both
    // directions.
    main().Print().chkFit->setChecked(false);
    main().Print().txtScale->setText("50");
    s.cmdPrint->click();
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(s.pagePicture->width(), TwipsToPixelsX(0.8 * 12240));
    EXPECT_EQ(s.pagePicture->height(), TwipsToPixelsY(0.8 * 15840));
    frmPrint* f = main().ExistingPrint();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Dunmor Statistics Print");
    EXPECT_EQ(f->txtLeft->text(), "1.50");
    EXPECT_EQ(f->txtTop->text(), "1.00");
    // The statistics window stays disabled while the print window is open, and Cancel re-enables
    // it.
    EXPECT_FALSE(s.isEnabled());
    // The page: black text from the top-left corner, the rules from x = 0 to 590.
    const QImage& page = s.pagePicture->Picture();
    int rules = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool all = true;
        // A rule row is dark (gray below 60) on every pixel from x = 0 to 590 and light at 591.
        // Four rows must pass, counting each pixel row of every rule.
        for (int x = 0; x <= 590 && all; ++x) all = qGray(page.pixel(x, y)) < 60;
        if (all && qGray(page.pixel(591, y)) > 200) ++rules;
    }
    EXPECT_EQ(rules, 4);
    f->cmdCancel->click();
    EXPECT_TRUE(s.isEnabled());
}

}  // namespace
