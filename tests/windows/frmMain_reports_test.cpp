// File > Copy, Print Data and Print Graph of the main window.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "Reports_Fixture.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "output/DataReport.h"
#include "platform/Chart.h"
#include "ScriptedFileDialogs.h"
#include "platform/Twips.h"
#include "PageTexts.h"

using namespace dunmor;

namespace {

// Rule of 47 underscores that the copied report puts above and below each heading and table; the
// expected texts below are built from it.
const std::string U(47, '_');

// Adds to the reports fixture a fixed sample document and a helper that runs File > Copy and reads
// back the clipboard text.
class MainReportsTest : public test::ReportsTest {
protected:
    // The worked example on half phi: class 27 (phi 3) beside class 1, two subpopulations.
    SampleDoc Example(int npop = 2)
    {
        // Class 1 stands at phi -10 and each class adds half a phi, so class 27 is at phi 3 and
        // class 26 at phi 2.5, as the copied rows show.
        SampleDoc doc = CumulativeDoc(51, {}, -5);
        doc.data.wt[27] = 12.345f;
        doc.data.cumwt[27] = 80.1f;
        doc.data.wtot = 100;
        doc.fit.npop = static_cast<int16_t>(npop);
        // Worked average over the two subpopulations, weighted by fraction: mode 2.5*0.75 +
        // 1.234*0.25 = 2.18, dispersion 0.9*0.75 - 0.5*0.25 = 0.55, fractions summing to 1.00.
        doc.fit.pmode[1] = 2.5f, doc.fit.pdisp[1] = 0.9f, doc.fit.pfrac[1] = 0.75f;
        doc.fit.pmode[2] = 1.234f, doc.fit.pdisp[2] = -0.5f, doc.fit.pfrac[2] = 0.25f;
        return doc;
    }
    // Runs File > Copy as the user would and returns what it left on the clipboard as text.
    QString Copied()
    {
        main().mnuFileCopy->setEnabled(true);  // as opening a file or a weight entry leaves it
        main().mnuFileCopy->trigger();
        return clipboard().text();
    }
    // Leaves a picture on the clipboard as a drawn chart does, for Print Graph to find.
    void ChartOnClipboard(const QImage& picture) { clipboard().setImage(picture); }
};

TEST_F(MainReportsTest, CopyPutsTheWholeReportOnTheClipboard)
{
    Use(Example());
    // Log Normal chosen here, so the copied parameter table is headed "Log Normal Parameters".
    main().findChild<QRadioButton*>("opLN")->setChecked(true);
    const std::string text = Copied().toStdString();
    // The 51 classes run in two columns side by side, so the first row pairs class 1 (phi -10.00,
    // weight 0) with class 27 (phi 3.00, weight 12.345).
    const std::string head = "T: S\r\nFile: \r\n\r\n" + U + "\r\n\r\n" + "  Phi \tWeight\t\t  Phi \tWeight\r\n" + U +
                             "\r\n\r\n" + "-10.00\t00.000\t\t  3.00\t12.345\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Row 26 holds class 26 (phi 2.5) alone, after one blank.
    EXPECT_NE(text.find("\r\n 2.50\t00.000\r\n" + U + "\r\n\r\n\t\t\tTotal  = 100.000\r\n\r\n"
                        "Log Normal Parameters\r\n" + U + "\r\n\r\nSubpop\tMode\tDispersion\tFraction\r\n" + U +
                        "\r\n\r\n"),
              std::string::npos);
    // Each subpopulation prints with two decimals, so mode 1.234 shows as 1.23; the Ave. row
    // carries the weighted values worked out in Example.
    const std::string tail = "  1\t 2.50\t 0.90\t\t   0.75\r\n"
                             "  2\t 1.23\t-0.50\t\t   0.25\r\n\r\n" + U + "\r\n\r\n" +
                             " Ave.\t 2.18\t 0.55\t\t   1.00\r\n" + U + "\r\n\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Equal counts of carriage returns and line feeds: every line of the copy ends in CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    // A successful copy raises no message box.
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(MainReportsTest, CopyEndingsWithoutSubpopulationsAndWithoutFractions)
{
    // With no subpopulations the parameter table closes with "None Calculated..." in place of
    // rows.
    Use(Example(0));
    std::string text = Copied().toStdString();
    std::string end = "Fraction\r\n" + U + "\r\n\r\nNone Calculated...\r\n" + U + "\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);

    SampleDoc zero = Example(2);
    // With every fraction zero the Ave. row shows dashes in place of numbers.
    zero.fit.pfrac[1] = zero.fit.pfrac[2] = 0;
    Use(zero);
    text = Copied().toStdString();
    end = " Ave.\t  --.--\t     --.--\t\t    --.--\r\n" + U + "\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// Copy sets text on the clipboard, which takes the place of the chart picture left there before.
TEST_F(MainReportsTest, CopyReplacesAChartPictureSoPrintGraphFindsNone)
{
    Use(Example());
    QImage chart(40, 30, QImage::Format_RGB32);
    chart.fill(Qt::black);
    ChartOnClipboard(chart);
    Copied();
    EXPECT_TRUE(clipboard().image().isNull());

    // With no picture left, Print Graph only warns and opens no print window, and the main window
    // stays enabled.
    main().mnuFilePrintGraph->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "There is no graph on the clipboard to print.\r\n"
                                     "Show the graph again, then choose Print Graph.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    EXPECT_TRUE(main().ExistingPrint() == nullptr || !main().ExistingPrint()->isVisible());
    EXPECT_TRUE(main().isEnabled());
}

// Rows of the page picture where a rule runs from x1 to x2.
std::vector<int> RuleRows(const QImage& page, int x1, int x2)
{
    // A row counts as a rule from x1 to x2 when every pixel in that span is dark and the pixel
    // just past x2 is light or off the page. A rule to x = 500 thus is not counted as one to 450,
    // for its pixel at 451 is dark.
    std::vector<int> rows;
    for (int y = 0; y < page.height(); ++y) {
        bool all = true;
        for (int x = x1; x <= x2 && all; ++x) all = qGray(page.pixel(x, y)) < 60;
        if (all && (x2 + 1 >= page.width() || qGray(page.pixel(x2 + 1, y)) > 200)) rows.push_back(y);
    }
    return rows;
}

TEST_F(MainReportsTest, PrintDataDrawsThePageAndHandsItOver)
{
    Use(Example());
    main().findChild<QRadioButton*>("opDunmor")->setChecked(true);
    // Half size without Fit, so that both margins are kept as preset.
    main().Print().chkFit->setChecked(false);
    main().Print().txtScale->setText("50");
    main().mnuFilePrintData->trigger();
    EXPECT_TRUE(dialogs().shown().empty());

    // 0.8 of the Letter page of the scripted printer.
    PictureBox* page = main().pagePicture;
    // The Letter page is 12240 by 15840 twips (8.5 by 11 inches); the picture is 0.8 of it, turned
    // into pixels.
    EXPECT_EQ(page->width(), TwipsToPixelsX(0.8 * 12240));
    EXPECT_EQ(page->height(), TwipsToPixelsY(0.8 * 15840));
    const QImage& drawn = page->Picture();  // frozen by the hand-over
    ASSERT_FALSE(drawn.isNull());
    // Rules: above and below the heading and under the class rows to 500; above and below the
    // subpopulation heading, one under each subpopulation and the closing one to 450.
    EXPECT_EQ(RuleRows(drawn, 100, 500).size(), 3u);
    // Two rules above and below the subpopulation heading, one under each of the two
    // subpopulations and the closing one: five in all.
    EXPECT_EQ(RuleRows(drawn, 100, 450).size(), 2u + 2u + 1u);
    // Nothing is drawn left of x = 100.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < 100; ++x) ASSERT_GT(qGray(drawn.pixel(x, y)), 200) << x << "," << y;

    frmPrint* f = main().ExistingPrint();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Pexor Dunmor Print");
    EXPECT_EQ(f->txtLeft->text(), "2.00");
    EXPECT_EQ(f->txtTop->text(), "1.00");
    // While the print window is open the main window is disabled; Cancel enables it again.
    EXPECT_FALSE(main().isEnabled());
    EXPECT_EQ(f->layout().offx, 2520);
    EXPECT_EQ(f->layout().offy, 1080);

    // The queued printer dialog answers with defaults; Print then hands over one document whose
    // first page draw is the very picture drawn before.
    printer->QueueDialog({});
    f->cmdPrint->click();
    ASSERT_EQ(printer->docs().size(), 1u);
    EXPECT_EQ(printer->docs()[0].pages[0].draws[0].picture, drawn);
    f->cmdCancel->click();
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(MainReportsTest, PrintDataFailureLeavesThePrintWindowHidden)
{
    Use(Example());
    // Every attempt to make a printer throws; the menu's handler reports it with its own name, a
    // CR LF and the error text.
    services().printerFactory = []() -> std::shared_ptr<PagePrinter> { throw RunError("No printer installed"); };
    main().mnuFilePrintData->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "mnuFilePrintData error:\r\nNo printer installed");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_TRUE(main().ExistingPrint() == nullptr || !main().ExistingPrint()->isVisible());
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(MainReportsTest, PrintGraphInvertsTheClipboardPicture)
{
    // Black background with two colored pixels, to check that each channel is inverted as 255
    // minus its value.
    QImage chart(60, 40, QImage::Format_RGB32);
    chart.fill(Qt::black);
    chart.setPixelColor(10, 10, QColor(255, 255, 0));
    chart.setPixelColor(20, 5, QColor(12, 200, 99));
    ChartOnClipboard(chart);
    main().mnuFilePrintGraph->trigger();
    EXPECT_TRUE(dialogs().shown().empty());

    // Both the page picture and the graph picture take the clipboard picture's size.
    EXPECT_EQ(main().pagePicture->size(), QSize(60, 40));
    EXPECT_EQ(main().graphPicture->size(), QSize(60, 40));
    const QImage& inverted = main().graphPicture->Picture();
    EXPECT_EQ(inverted.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(inverted.pixelColor(10, 10), QColor(0, 0, 255));
    // 255 - (12, 200, 99) gives (243, 55, 156); likewise yellow (255, 255, 0) gives blue (0, 0,
    // 255) and black gives white.
    EXPECT_EQ(inverted.pixelColor(20, 5), QColor(243, 55, 156));
    frmPrint* f = main().ExistingPrint();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(main().isEnabled());
    f->cmdCancel->click();
    EXPECT_TRUE(main().isEnabled());
}

// A chart drawn in the program leaves its picture; Print Graph prints it inverted: the black
// background prints white.
TEST_F(MainReportsTest, PrintGraphOfADrawnChart)
{
    Chart chart;
    chart.resize(300, 200);
    PlotDescription plot;
    // Sixteen points, none labelled, in one series with values 1 to 16.
    plot.labels.assign(16, std::nullopt);
    plot.sets = {PlotSeries{}};
    for (int i = 1; i <= 16; ++i) plot.sets[0].values.push_back(float(i));
    chart.Draw(plot);
    // Leaves the drawn chart's picture on the clipboard, the same path the program takes after
    // showing a graph.
    chart.CopyPicture();
    main().mnuFilePrintGraph->trigger();
    const QImage& inverted = main().graphPicture->Picture();
    ASSERT_EQ(inverted.size(), QSize(300, 200));
    EXPECT_EQ(inverted.pixelColor(2, 2), QColor(255 - qRed(chart.Picture().pixel(2, 2)),
                                                255 - qGreen(chart.Picture().pixel(2, 2)),
                                                255 - qBlue(chart.Picture().pixel(2, 2))));
    // The corner is background, so a light inverted pixel shows the chart's background was dark.
    EXPECT_GT(qGray(inverted.pixel(2, 2)), 200);
}

// The page steps drawn on a picture: every text in order at x = 100, one under the other, and
// ink where each text stands.
TEST_F(MainReportsTest, ReportPageTextsAtTheirPlaces)
{
    const SampleDoc doc = Example();
    const std::vector<PageOp> ops = DataReportPage(doc, "EX.sdh", {true, false, false});
    PictureBox page;
    // Letter page in twips, at full size here.
    SizePagePicture(page, 12240, 15840);
    const std::vector<PagePlaced> placed = DrawPage(page, ops);
    std::vector<std::string> texts;
    int lastY = -1;
    for (const PagePlaced& p : placed) {
        if (p.isRule) continue;
        texts.push_back(p.text);
        EXPECT_EQ(p.x, 100) << p.text;
        EXPECT_GT(p.y, lastY) << p.text;
        lastY = p.y;
        // Texts of only blanks and tabs leave no ink and are not checked for it.
        if (p.text.find_first_not_of(" \t") == std::string::npos) continue;
        bool ink = false;
        // Looks for dark ink within 20 rows from the text's top, anywhere right of x = 100.
        for (int y = p.y; y < p.y + 20 && !ink; ++y)
            for (int x = 100; x < page.width() && !ink; ++x) ink = qGray(page.Image().pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << p.text;
    }
    // The drawn texts come in the same order as the page steps list them.
    EXPECT_EQ(texts, test::PageTexts(ops));
    EXPECT_EQ(texts[1], "File: EX.sdh");
    EXPECT_EQ(texts[3], "-10.00\t00.000\t00.000\t\t  3.00\t12.345\t80.100");
    EXPECT_EQ(texts.back(), "   Ave.\t 2.18\t     0.55\t\t   1.00");
    // Nothing drawn left of x = 100.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < 100; ++x) ASSERT_GT(qGray(page.Image().pixel(x, y)), 200);
}

// The page as drawn with the picture's own fonts: every column of both tables under its
// heading, and no ink right of the tables' rules.
TEST_F(MainReportsTest, PrintedColumnsStandUnderTheirHeadingsOnThePicture)
{
    SampleDoc doc = HalfSample();
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 0.5f, doc.fit.pdisp[1] = -0.75f, doc.fit.pfrac[1] = 0.35f;
    doc.fit.pmode[2] = 3, doc.fit.pdisp[2] = -0.85f, doc.fit.pfrac[2] = 0.65f;
    PictureBox page;
    SizePagePicture(page, 12240, 15840);
    const std::vector<PagePlaced> placed = DrawPage(page, DataReportPage(doc, "TESTHALF.sdh", {false, false, true}));
    const PageMeasure measure = PictureMeasure();
    std::vector<const PagePlaced*> classes, pops;
    for (const PagePlaced& p : placed) {
        if (p.isRule || p.text.find('\t') == std::string::npos) continue;
        (p.text.starts_with("Subpop") || !pops.empty() ? pops : classes).push_back(&p);
    }
    ASSERT_EQ(classes.size(), 28u);
    ASSERT_EQ(pops.size(), 4u);
    EXPECT_EQ(test::ColumnFaults(classes, measure, 500), std::vector<std::string>{});
    EXPECT_EQ(test::ColumnFaults(pops, measure, 450), std::vector<std::string>{});
    // Returns the first x right of the given rule end with ink in the table's rows, down to the
    // bottom of its last line; 0 when there is none.
    auto inkRightOf = [&](int right, const PagePlaced* from, const PagePlaced* to) {
        const int bottom = to->y + measure.lineHeight(to->font);
        for (int y = from->y; y < bottom; ++y)
            for (int x = right + 1; x < page.width(); ++x)
                if (qGray(page.Image().pixel(x, y)) < 160) return x;
        return 0;
    };
    EXPECT_EQ(inkRightOf(500, classes.front(), classes.back()), 0);
    EXPECT_EQ(inkRightOf(450, pops.front(), pops.back()), 0);
}

// Printing to a file asks for the file once, in the folder that the main window's file
// dialogs share: the data folder at first, then the folder of the file last opened.
TEST_F(MainReportsTest, PrintToFileOpensInTheSharedFolder)
{
    ScriptedFileDialogs files{services()};
    Use(HalfSample());
    main().KeepAsSaved();  // as opened: the later Open asks nothing
    // Enables and triggers Print Data, answers the printer dialog for printing to a file, then
    // cancels the file dialog so nothing is printed; returns the file dialog request.
    auto printToFile = [&] {
        main().mnuFilePrintData->setEnabled(true);
        main().mnuFilePrintData->trigger();
        printer->QueueDialog({true, true, 1, std::nullopt, std::nullopt});
        files.QueueCancel();
        main().ExistingPrint()->cmdPrint->click();
        main().ExistingPrint()->cmdCancel->click();
        return files.last();
    };
    const FileDialogRequest first = printToFile();
    EXPECT_EQ(first.dialogTitle, "Print To File");
    // Before any file is opened, the dialog starts in the data folder, in native separators.
    EXPECT_EQ(first.startDir, QDir::toNativeSeparators(QDir::cleanPath(services().dataPath)));

    const QString folder = QDir::toNativeSeparators(tempPath("samples"));
    QDir().mkpath(folder);
    const QString path = folder + QDir::separator() + "x.sdh";
    WriteWholeFile(path.toStdString(), DataFileText(HalfSample()));
    // Opening this file moves the folder shared by the main window's dialogs to the samples
    // folder.
    files.QueueAnswer(path);
    main().mnuFileOpenData->trigger();
    EXPECT_EQ(printToFile().startDir, folder);
    // Three file dialogs in all: two for printing to a file and the one for Open.
    EXPECT_EQ(files.shown().size(), 3u);
    EXPECT_TRUE(printer->docs().empty());
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
